#pragma once

namespace platform {
class TextBox;
}

namespace shell {
class App;
}

namespace results {

// The fallback of the standard-deviation reader, when a run left no usable
// standard deviations: marks every standard-deviation place of the result
// windows "N/A", switches off the band levels and Update Plot buttons of
// "Output Parameters" and has "Output Data Plots" switch off its own
// (StdDevsMissing, shown at once), and shows the point
// estimates of the case's output parameter file (the control file's root +
// "par") in "Output Parameters". Each of the sixteen parameter blocks is
// searched forward from where the last one stopped; a block not found is
// named in a notice and marked "N/A". Sets ParEstimatesAvailable when at
// least one block was read. A missing file is named and "Output
// Parameters" unloaded; any failure shows "Error Scanning in Output
// Parameters" and unloads it.
void ReadParFileEstimates(shell::App& app);

// A band level box that has nothing to draw without standard deviations:
// empty, grey and disabled.
void switchOffLevelBox(platform::TextBox& box);

}  // namespace results
