#pragma once

#include <QString>

namespace shell {
class App;
}

// The parameter window follows the model choices of the input-data window:
// which selectivity frames it shows, which rows of the parametric grids are
// hidden, which age cells of the nonparametric grids are estimated; and the
// selectivity-period labels of both windows.
namespace inputeditor {

// The messages of an ages-to-estimate value that is reset to the number of
// ages.
inline constexpr char FisheryAgesInvalid[] = "Number of Ages to Estimate Fishery Selectivity is Invalid";
inline constexpr char SurveyAgesInvalid[] = "Number of Ages to Estimate Survey Selectivity is Invalid";

// One of those messages, CR LF, "Resetting Value to " and the number of
// ages: shown the first time show() is called while `pending`, so that one
// procedure shows it at most once however many values it resets.
struct AgesResetWarning {
  const char* message;
  bool pending = true;
  void show(shell::App& app, int ages);
};

// Whether an ages-to-estimate text counts more than `ages`: its leading
// number is larger, or beyond any number.
bool exceedsAges(const QString& text, int ages);

// Shows the one fishery selectivity frame of the parameter window that the
// chosen model uses (parametric, by period, annual), switches between grid
// 11 and txtFishSelAge when the model needs the other one (and then runs
// ApplyFisherySelectivityAges and ApplyAnnualFisherySelectivityAges), and
// hides the log gamma row of parameter grid 2 under the flat-topped curve.
void ShowFisherySelectivityModel(shell::App& app);

// Shows the parametric or the nonparametric survey selectivity frame and
// hides the log gamma row of parameter grid 5 under the flat-topped curve.
void ShowSurveySelectivityModel(shell::App& app);

// The fishery ages to estimate per period (grid 11; period 1 from
// txtFishSelAge while it is shown, and then written into grid 11 row 1 as
// well): a value outside 1 to NumAges is reset to NumAges, the first one
// of the call after the message "Number of Ages to Estimate Fishery
// Selectivity is Invalid". Then parameter grid 4 marks, per period, the
// estimated ages (window background, blue text) and empties the others
// (button face on button face).
void ApplyFisherySelectivityAges(shell::App& app);

// The same check; then the age columns of parameter grid 7 are 1100 twips
// wide up to period 1's count and hidden beyond it.
void ApplyAnnualFisherySelectivityAges(shell::App& app);

// The survey ages to estimate (grid 12), checked the same way with the
// message "Number of Ages to Estimate Survey Selectivity is Invalid"; then
// parameter grid 6 marks the estimated ages per survey.
void ApplySurveySelectivityAges(shell::App& app);

// How period `period` is named in the grid of `code` (2 parameter grid 2,
// 3 grid 11, 4 parameter grid 4): "Select. Period p", the separator (":   "
// in parameter grid 2, ": " in the others) and the period's start and end
// year from grid 8 joined by " - ", as typed; "Select. Period p" alone for a
// period without a row in grid 8.
QString SelectivityPeriodLabel(shell::App& app, int period, int code);

// Writes the labels of periods 1 .. CaseNumSelPeriods: code 2 the headers of
// parameter grid 2, code 3 the rows of grid 11, code 4 the rows of
// parameter grid 4. Other codes: nothing.
void RefreshSelectivityPeriodLabels(shell::App& app, int code);

// Brings one age list to CaseNumAges ages: code 1 lstCPUEages (items "Age
// a" added unticked or removed at the end, the others keeping their ticks),
// code 2 the rows of grid 10 (rows of ages beyond dropped, new ones
// labelled and empty). Other codes: nothing.
void ChangeNumberOfAges(shell::App& app, int code);

}  // namespace inputeditor
