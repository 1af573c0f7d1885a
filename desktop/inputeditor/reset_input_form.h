#pragma once

namespace shell {
class App;
}

namespace inputeditor {

// Empties the input-data window before another input data file is read or
// a new one is created: the data file's label and the description read
// "None Selected", the run mode is a single run, the observation, weight,
// maturity, multiplier, period, ages-to-estimate, survey-option and
// emphasis grids are cleared (cells only, sizes kept), the boxes and fields
// of the options return to their start values, every survey of the store
// spans the whole case with empty values and "n" flags and survey 1 is
// shown from it, the data and result files are forgotten, the main
// window's commands that need a case are disabled, and tab 0 is shown.
// The dimensions, titles, model choices, phases, smoothers, epsilon,
// bootstrap fields, grid 12 and the parameter window keep their values.
// Runs with InputLoading clear: the survey lists' handlers show each
// survey as it is reset.
void ResetInputForm(shell::App& app);

}  // namespace inputeditor
