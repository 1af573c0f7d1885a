#pragma once

// The rules every result chart of "Output Data Plots" draws by: how a cell
// of a result table becomes a value or a hidden point, how the value axis
// is ranged, how the standard-deviation bands are laid out from their level
// boxes, what the charts' lists hold, and the trap of a drawing. A chart's
// drawing procedure is written on these and says only what is its own.

#include <algorithm>
#include <functional>
#include <optional>

#include <QString>

#include "desktop/resultcharts/chart_model.h"
#include "platform/control_array.h"

namespace platform {
class ComboBox;
class FlexGrid;
class OptionButton;
class TextBox;
}  // namespace platform

namespace shell {
class App;
struct CaseState;
}  // namespace shell

namespace resultcharts {

// --- Cells of the result tables (frmOutputData.MSFlexGrid(i), frmSTD's grids)

// Whether the cell reads "N/A", the mark of a value the report did not give.
bool isMissing(const platform::FlexGrid& table, int row, int col);

// The numeric value of a cell: its leading number ("." the decimal point);
// "N/A", a blank or a text without a number give 0. A cell outside the
// table raises the grid's run-time error.
double cellValue(const platform::FlexGrid& table, int row, int col);

// The Y value of a point of an observed-versus-predicted view: hidden for
// "N/A" or a negative value; a 0 is drawn.
double fitPoint(const platform::FlexGrid& table, int row, int col);

// The Y value of a point of a residual view: hidden for "N/A"; negative
// values are drawn.
double residualPoint(const platform::FlexGrid& table, int row, int col);

// --- The value axis

// The range of a chart's value axis: low and high start at 0; each value
// taken in lowers the low when smaller and raises the high when larger.
class ValueRange {
 public:
  void take(double value) {
    lowerTo(value);
    raiseTo(value);
  }
  void lowerTo(double value) { low_ = std::min(low_, value); }
  void raiseTo(double value) { high_ = std::max(high_, value); }
  // Every cell of rows first..last and columns firstCol..lastCol, by value.
  void takeCells(const platform::FlexGrid& table, int firstRow, int lastRow, int firstCol, int lastCol);

  double low() const { return low_; }
  double high() const { return high_; }

  // The shared rule: the axis from 1.05 x low to 1.05 x high.
  void setAxis(ChartModel& chart) const;
  // Observed-versus-predicted views: from 0 to 1.05 x high.
  void setFitAxis(ChartModel& chart) const;
  // Only the upper end, 1.05 x high; the lower end stays as the chart has it.
  void setAxisTop(ChartModel& chart) const;

 private:
  double low_ = 0;
  double high_ = 0;
};

// 1.05 x value, the widening of every axis end; "Overflow" when the product
// passes the largest number, as the original's arithmetic raised it.
double widened(double value);

// --- Standard-deviation bands

// The series of a band chart, from its pair of level boxes (txtSTDplus(i),
// txtSTDminus(i)): k+ and k- are the boxes' numeric values, a blank box 0.
// The chart has the estimate and one band for each level that is not 0: the
// upper band is series 0, the lower band series n - 2, the estimate series
// n - 1 (n = 1, 2 or 3).
class Bands {
 public:
  Bands(const platform::TextBox& plus, const platform::TextBox& minus);
  Bands(double plus, double minus) : plus_(plus), minus_(minus) {}

  double plus() const { return plus_; }
  double minus() const { return minus_; }
  int seriesCount() const { return 1 + (plus_ != 0) + (minus_ != 0); }
  int estimateSeries() const { return seriesCount() - 1; }

  // One point of estimate v and standard deviation s: the bands v + k+ x s
  // and v - k- x s (hidden when `hideBands`), the estimate v. Every series
  // gets the X value.
  void setPoint(ChartModel& chart, int point, double x, double v, double s, bool hideBands = false) const;
  // The range of a point: v - k- x s lowers the low, v + k+ x s raises the
  // high (with a level of 0 that is v itself).
  void take(ValueRange& range, double v, double s) const;
  // "Value + 2 Std Deviations", "Value - 1.5 Std Deviations" and the
  // estimate's name; the legend shown and laid out below the chart.
  void setLegends(ChartModel& chart, const QString& estimateName) const;

 private:
  double plus_;
  double minus_;
};

// --- Settings every chart makes alike

// Title 0 in size 10, bold.
void setTitle(ChartModel& chart, const QString& text);
// The category axis from `first` to `last`, with its title ("Year", "Age").
void setCategoryAxis(ChartModel& chart, double first, double last, const QString& title);
// Series 0 "Observed" as markers, series 1 "Predicted" as a line; the
// legend shown and laid out below the chart.
void setFitSeries(ChartModel& chart);
// The tail of the two sample-size charts, once their series "Input" and
// "Estimated" are set and the value axis ranged: the years `firstYear` to
// `lastYear` along the bottom, the title, "Sample Size" in general numbers
// on the value axis, both series as lines, the legend shown below the
// chart, and the drawing finished.
void finishSampleSizeChart(ChartModel& chart, double firstYear, double lastYear, const QString& title);
// What a handler does before it hands a choice over: the chart emptied and
// its legend hidden.
void clearChart(ChartModel& chart);

// --- Lists and choices of the chart window

// The years first..last as texts ("1995").
void fillYearList(platform::ComboBox& list, int first, int last);
// "Age 1" .. "Age n".
void fillAgeList(platform::ComboBox& list, int ages);
// The label of each survey 1..CaseNumSurveys (inputeditor::SurveyLabel).
void fillSurveyList(platform::ComboBox& list, const shell::CaseState& state);

// The index of the first selected button of an option group, tested in
// index order; nothing when none is.
std::optional<int> selectedOption(const platform::ControlArray<platform::OptionButton>& group);

// Position `position` of PlotChoices; "Subscript out of range" outside 0..4.
int& plotChoice(shell::CaseState& state, int position);
// Every position of PlotChoices back to 0.
void clearPlotChoices(shell::CaseState& state);

// The year of a year list's chosen entry, as a whole number (0 when none).
int listYear(const platform::ComboBox& list);

// --- The trap of a drawing

// Runs a drawing procedure's body under its error trap: a run-time error
// shows "Error Plotting Output Data", CR LF and the error's text, and ends
// the drawing; the chart keeps what it was given so far and whatever the
// body would have reset afterwards (PlotSelection) stays as it is.
void drawTrapped(shell::App& app, const std::function<void()>& drawing);
// The same trap with the box's first line given: the input charts say
// "Error Plotting Input Data".
void drawTrapped(shell::App& app, const QString& heading, const std::function<void()>& drawing);

}  // namespace resultcharts
