/*
 * Implements the shared input-chart rules: cells are read through the platform's number and blank
 * helpers, each point and closing call goes to series 0 of the chart model, and the drawing trap
 * hands over to the result charts' trap with this window's error heading.
 */
#include "desktop/inputcharts/input_chart_rules.h"

#include "desktop/app/app.h"
#include "desktop/charts/chart_rules.h"
#include "platform/controls.h"
#include "platform/list_controls.h"
#include "platform/numbers.h"

namespace inputcharts {

using platform::ChartModel;

InputCell readCell(const QString& text) {
  return {platform::leadingNumber(text), platform::trimBlanks(text).isEmpty()};
}

void showNoData(platform::Label& label, bool show) { label.setVisible(show); }

void setPoint(ChartModel& chart, int point, double x, double value, bool missing) {
  chart.ChartSetXValue(0, point, x);
  // A missing cell keeps its X position but gets the chart's hidden value in place of its number.
  chart.ChartSetYValue(0, point, missing ? ChartModel::ChartHiddenValue() : value);
}

void finishOneSeries(ChartModel& chart, platform::XAxisMode mode, platform::ChartType type) {
  chart.ChartSetXAxisMode(mode);
  chart.ChartSetChartType(type);
  chart.ChartSetLegendVisible(false);
  chart.ChartFinishDrawing(true);
}

bool selectFirstEntry(platform::ComboBox& list, ChartModel& chart, platform::Label& noData, shell::CaseState& state) {
  if (list.ListCount() == 0) {
    chart.ChartClearData(platform::ClearAllData);
    showNoData(noData, true);
    // A PlotSelection of 0 is the mark the selectivity Plot functions check before drawing
    // anything.
    state.PlotSelection = 0;
    return false;
  }
  list.setListIndex(0);
  return true;
}

void drawTrapped(shell::App& app, const std::function<void()>& drawing) {
  charts::drawTrapped(app, QStringLiteral("Error Plotting Input Data"), drawing);
}

}  // namespace inputcharts
