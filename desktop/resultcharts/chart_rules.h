#pragma once

// The rules every result chart of "Output Data Plots" draws by, beside the
// rules both chart windows share (desktop/charts/chart_rules.h: the value
// range, titles, category axis, year and survey lists, hand-over, trap):
// how a cell of a result table becomes a hidden point, how the
// standard-deviation bands are laid out from their level boxes, the fit
// series, the option groups, and the trap's heading. A chart's drawing
// procedure is written on these and says only what is its own.

#include <functional>
#include <optional>

#include <QString>

#include "desktop/charts/chart_rules.h"
#include "platform/chart/chart_model.h"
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

// The chart component's codes, by the names every drawing here uses.
using platform::Axis;
using platform::ChartModel;
using platform::ChartType;
using platform::ClearAllData;
using platform::LabelFormat;
using platform::LegendLayout;
using platform::OpenPointCount;
using platform::SeriesKind;
using platform::ValuesChannel;
using platform::XAxisMode;

// The rules both chart windows share, by the names the drawings here use.
using charts::cellValue;
using charts::clearPlotChoices;
using charts::drawTrapped;
using charts::fillSurveyList;
using charts::fillYearList;
using charts::listYear;
using charts::plotChoice;
using charts::setCategoryAxis;
using charts::setTitle;
using charts::ValueRange;
using charts::widened;

// --- Cells of the result tables (frmOutputData.MSFlexGrid(i), frmSTD's grids)

// Whether the cell reads "N/A", the mark of a value the report did not give.
bool isMissing(const platform::FlexGrid& table, int row, int col);

// The Y value of a point of an observed-versus-predicted view: hidden for
// "N/A" or a negative value; a 0 is drawn.
double fitPoint(const platform::FlexGrid& table, int row, int col);

// The Y value of a point of a residual view: hidden for "N/A"; negative
// values are drawn.
double residualPoint(const platform::FlexGrid& table, int row, int col);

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

// --- Settings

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

// --- Lists and choices

// "Age 1" .. "Age n".
void fillAgeList(platform::ComboBox& list, int ages);

// The index of the first selected button of an option group, tested in
// index order; nothing when none is.
std::optional<int> selectedOption(const platform::ControlArray<platform::OptionButton>& group);

// --- The trap of a drawing

// Runs a drawing procedure's body under its error trap: a run-time error
// shows "Error Plotting Output Data", CR LF and the error's text, and ends
// the drawing; the chart keeps what it was given so far and whatever the
// body would have reset afterwards (PlotSelection) stays as it is.
void drawTrapped(shell::App& app, const std::function<void()>& drawing);

}  // namespace resultcharts
