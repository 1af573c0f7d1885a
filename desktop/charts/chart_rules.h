#pragma once

// The rules both chart windows draw by, "Output Data Plots" and "Input Data
// and Parameter Values Plots": how the value axis is ranged, the settings
// every chart makes alike, what the charts' year and survey lists hold, the
// hand-over of a handler's choice, and the trap of a drawing. Each window
// adds the rules of its own (desktop/resultcharts/chart_rules.h,
// desktop/inputcharts/input_chart_rules.h).

#include <algorithm>
#include <functional>

#include <QString>

#include "platform/chart/chart_model.h"

namespace platform {
class ComboBox;
class FlexGrid;
}  // namespace platform

namespace shell {
class App;
struct CaseState;
}  // namespace shell

namespace charts {

// The numeric value of a grid cell: its leading number ("." the decimal
// point); "N/A", a blank or a text without a number give 0. A cell outside
// the grid raises the grid's run-time error.
double cellValue(const platform::FlexGrid& table, int row, int col);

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
  void setAxis(platform::ChartModel& chart) const;
  // Observed-versus-predicted views: from 0 to 1.05 x high.
  void setFitAxis(platform::ChartModel& chart) const;
  // Only the upper end, 1.05 x high; the lower end stays as the chart has it.
  void setAxisTop(platform::ChartModel& chart) const;

 private:
  double low_ = 0;
  double high_ = 0;
};

// 1.05 x value, the widening of every axis end; "Overflow" when the product
// passes the largest number, as the original's arithmetic raised it.
double widened(double value);

// --- Settings every chart makes alike

// Title 0 in size 10, bold.
void setTitle(platform::ChartModel& chart, const QString& text);
// The category axis from `first` to `last`, with its title ("Year", "Age").
void setCategoryAxis(platform::ChartModel& chart, double first, double last, const QString& title);

// --- Lists and choices of the chart windows

// The years first..last as texts ("1995").
void fillYearList(platform::ComboBox& list, int first, int last);
// The label of each survey 1..CaseNumSurveys (inputeditor::SurveyLabel).
void fillSurveyList(platform::ComboBox& list, const shell::CaseState& state);

// Position `position` of PlotChoices; "Subscript out of range" outside 0..4.
int& plotChoice(shell::CaseState& state, int position);
// Every position of PlotChoices back to 0.
void clearPlotChoices(shell::CaseState& state);

// The year of a year list's chosen entry, as a whole number (0 when none).
int listYear(const platform::ComboBox& list);

// --- The trap of a drawing

// Runs a drawing procedure's body under its error trap: a run-time error
// shows `heading` ("Error Plotting Output Data", "Error Plotting Input
// Data"), CR LF and the error's text, and ends the drawing; the chart keeps
// what it was given so far and whatever the body would have reset
// afterwards (PlotSelection) stays as it is.
void drawTrapped(shell::App& app, const QString& heading, const std::function<void()>& drawing);

}  // namespace charts
