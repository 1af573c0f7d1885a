#pragma once

#include <QString>

namespace shell {
class App;
}

namespace results {

// Model > Scan Model Results, and the end of a run: reads the case's copy of
// the estimator's report (ReportFileName) once, block by block in the
// estimator's order, into "Output Data", "Output Data Plots" and "Output
// Parameters"; then the standard deviations (std_reader.h) and, when none
// were read, the estimates of the output parameter file (par_reader.h);
// then marks the results loaded, draws the result charts and brings
// "Output Data" to the front. The report, standard-deviation and output
// parameter files must all exist; a report of another version is refused
// with a notice. A block whose label is missing names itself; any failure
// shows "Error Scanning in Report File" and unloads the three result
// windows, so no half-filled window stays. Values cross as the report's
// text, never converted.
void ScanModelResults(shell::App& app);

// The reference year the input-data window shows (its cmbRefYr), as text:
// the ratio of F to the reference year is looked for under this year, so
// the window must still show the year the report was written with.
QString ReferenceYearText(shell::App& app);

}  // namespace results
