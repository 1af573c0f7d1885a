#pragma once

// The rules every input chart of "Input Data and Parameter Values Plots"
// draws by, beside the chart rules it shares with the result charts
// (desktop/charts/chart_rules.h: the value range, titles, category
// axis, survey list): how a cell typed into an input grid becomes a value or
// a gap, the no-data label, the one series of a chart, the first entry of a
// list, and the trap of a drawing.

#include <functional>

#include <QString>

#include "platform/chart/chart_model.h"

namespace platform {
class ComboBox;
class Label;
}  // namespace platform

namespace shell {
class App;
struct CaseState;
}  // namespace shell

namespace inputcharts {

// A cell of an input grid or of the survey store as the charts read it: its
// value is the leading number of its text (0 when the text does not begin
// with one, so "abc" is drawn at 0), and it is blank when nothing but
// blanks is left of it.
struct InputCell {
  double value = 0;
  bool blank = true;
};
InputCell readCell(const QString& text);

// The proportions at age and the CPUE also take a negative value for no
// value: the fill-blanks command writes -99 (any negative number) into the
// cells without data.
inline bool missingOrNegative(const InputCell& cell) { return cell.blank || cell.value < 0; }

// Shows the chart's no-data label, or hides it.
void showNoData(platform::Label& label, bool show);

// Point `point` of the one series: at `x`, and at the cell's value, or
// hidden when `missing`.
void setPoint(platform::ChartModel& chart, int point, double x, double value, bool missing);

// The closing calls of a one-series chart: its X-axis mode and chart type,
// no legend, the drawing finished.
void finishOneSeries(platform::ChartModel& chart, platform::XAxisMode mode, platform::ChartType type);

// Selects the first entry of a list that a filler has just filled (its
// handler runs and draws). A list left empty selects nothing: the chart is
// emptied and its no-data label shown, nothing is handed over, and false
// tells the filler to stop there.
bool selectFirstEntry(platform::ComboBox& list, platform::ChartModel& chart, platform::Label& noData,
                      shell::CaseState& state);

// Runs a drawing under its trap: a run-time error shows "Error Plotting
// Input Data", CR LF and the error's text, and ends the drawing; the chart
// keeps what it was given so far.
void drawTrapped(shell::App& app, const std::function<void()>& drawing);

}  // namespace inputcharts
