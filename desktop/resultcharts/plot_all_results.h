#pragma once

namespace shell {
class App;
}

namespace resultcharts {

// Draws every result chart of "Output Data Plots" from the result tables
// while results are loaded, then the two deviation charts of "Output
// Parameters" when standard deviations or parameter estimates were read.
// It traps nothing: an error goes to its caller's handler.
void PlotAllResults(shell::App& app);

}  // namespace resultcharts
