#pragma once

namespace shell {
class App;
}

// The field checks of the two input windows. Nothing leaves the windows
// unchecked: a save, a run and a plot first call the check of each window
// they use and go on only while InputValid is set afterwards. Each check
// tests the fields in one fixed order and stops at the first fault, which
// brings the window holding the field to the front on the field's tab with
// one message naming the field (and its year, age, period or survey). No
// value is corrected.
namespace inputeditor {

// Writes every cell still open in an editor of the two input windows into
// its cell, and runs what the input grid holding the focus would run when
// it loses it: the period labels after grid 8, the estimated ages after
// grid 11 (or txtFishSelAge, standing in for it), the store of the shown
// survey after grids 15 and 16. A command taken from the menu leaves the
// focus where it was, so without this a value still being typed would be
// neither checked nor saved. Nothing
// happens for grids of a window that is not the active one (their focus
// loss ran when the other window was activated).
void CommitActiveInputGridEdit(shell::App& app);

// What an input-data grid does on losing the focus: grid 8 the period
// labels, grid 11 the estimated fishery ages of the parameter window,
// grids 15 and 16 the shown survey's store; the others nothing.
void InputGridLostFocus(shell::App& app, int grid);

// The input-data window: clears InputValid, condenses the year grids whose
// Condense button is enabled, then tests every field from the case's years
// and ages to the natural mortality multipliers, each against its item of
// the input data file and against what the estimator needs of the fields
// together (a year chosen for fitting with a value above 0, a plus group
// with natural mortality, ...), so that a case that passes is one the
// estimator takes. Every survey is shown in turn while its grids are
// tested and the one shown before comes back (unless a survey holds the
// fault: it stays shown). An initial equilibrium catch below the smallest
// catch brings a warning, not a fault. Sets InputValid when every field
// passed.
void ValidateInputData(shell::App& app);

// The parameter window: clears InputValid, then tests every start value of
// the frames the model choices show, and sets InputValid when all passed:
// M is above 0, log gamma of a 3-parameter curve is below 0, and
// log_avg_fmort gives the fishing mortality deviations a spread (with the
// CV of F) while they are estimated. The counts of ages to estimate that
// decide which cells must be filled are fields of the input-data window and
// are reported there.
void ValidateParameterInput(shell::App& app);

}  // namespace inputeditor
