/*
 * Shared helpers of both chart windows: reading a grid cell as a number, ranging the value axis,
 * the common title and category-axis settings, filling year and survey lists, the bounds-checked
 * PlotChoices slot, and running a drawing under an error trap. A window collects values into a
 * ValueRange with take, raiseTo or takeCells and, once its points are written, sets the axis with
 * one of the setAxis forms. drawTrapped catches only platform::RuntimeError and reports it under
 * the given heading, so a failing drawing stops where it failed.
 */
#include "desktop/charts/chart_rules.h"

#include "desktop/app/app.h"
#include "desktop/inputeditor/survey_store.h"
#include "platform/flexgrid/flexgrid.h"
#include "platform/handler_guard.h"
#include "platform/list_controls.h"
#include "platform/numbers.h"
#include "platform/runtime_error.h"
#include "platform/services.h"

namespace charts {

using platform::Axis;
using platform::ChartModel;

double cellValue(const platform::FlexGrid& table, int row, int col) {
  return platform::leadingNumber(table.TextMatrix(row, col));
}

// --- The value axis

void ValueRange::takeCells(const platform::FlexGrid& table, int firstRow, int lastRow, int firstCol, int lastCol) {
  // Both bounds are inclusive; a first row past the last takes nothing, and low and high then stay
  // where earlier values left them, at 0 when none were taken.
  for (int row = firstRow; row <= lastRow; ++row) {
    for (int col = firstCol; col <= lastCol; ++col) take(cellValue(table, row, col));
  }
}

// Both ends widen away from 0, so a low of -20 gives -21 and a high of 40 gives 42; an end of 0
// stays 0.
double widened(double value) { return platform::checkedFinite(1.05 * value); }

void ValueRange::setAxis(ChartModel& chart) const {
  chart.ChartSetAxisMin(Axis::Value, widened(low_));
  chart.ChartSetAxisMax(Axis::Value, widened(high_));
}

void ValueRange::setFitAxis(ChartModel& chart) const {
  chart.ChartSetAxisMin(Axis::Value, 0);
  chart.ChartSetAxisMax(Axis::Value, widened(high_));
}

void ValueRange::setAxisTop(ChartModel& chart) const { chart.ChartSetAxisMax(Axis::Value, widened(high_)); }

// --- Settings

void setTitle(ChartModel& chart, const QString& text) {
  chart.ChartSetTitle(0, text);
  chart.ChartSetTitleFont(0, 10, true);
}

void setCategoryAxis(ChartModel& chart, double first, double last, const QString& title) {
  chart.ChartSetAxisMin(Axis::Category, first);
  chart.ChartSetAxisMax(Axis::Category, last);
  chart.ChartSetAxisTitle(Axis::Category, title);
}

// --- Lists and choices

void fillYearList(platform::ComboBox& list, int first, int last) {
  list.Clear();
  for (int year = first; year <= last; ++year) list.AddItem(QString::number(year));
}

void fillSurveyList(platform::ComboBox& list, const shell::CaseState& state) {
  list.Clear();
  for (int survey = 1; survey <= state.CaseNumSurveys; ++survey) list.AddItem(inputeditor::SurveyLabel(state, survey));
}

int& plotChoice(shell::CaseState& state, int position) {
  // The position is checked before indexing, so a bad position raises the platform's subscript
  // error instead of reaching past the array.
  if (position < 0 || position >= static_cast<int>(state.PlotChoices.size())) {
    platform::raiseError(platform::err::SubscriptOutOfRange);
  }
  return state.PlotChoices[static_cast<std::size_t>(position)];
}

void clearPlotChoices(shell::CaseState& state) { state.PlotChoices.fill(0); }

int listYear(const platform::ComboBox& list) { return platform::wholeNumber(list.Text()); }

// --- The trap

void drawTrapped(shell::App& app, const QString& heading, const std::function<void()>& drawing) {
  try {
    drawing();
  } catch (const platform::RuntimeError&) {
    // Only the heading is passed; other exception types are not caught here and leave this
    // function.
    platform::reportTrappedError(app.services(), {heading});
  }
}

}  // namespace charts
