/*
 * Holds the shared rules for the result charts. It turns table cells into chart points, where a
 * point the report left out is hidden. Bands lays out the standard-deviation bands so that series
 * numbers depend on which levels are not zero. There are also fixed series and legend settings,
 * list filling, option-group lookup, and the trap heading these charts use.
 */
#include "desktop/resultcharts/chart_rules.h"

#include "desktop/results/report_grids.h"
#include "platform/controls.h"
#include "platform/flexgrid/flexgrid.h"
#include "platform/list_controls.h"
#include "platform/numbers.h"

namespace resultcharts {

// --- Cells

bool isMissing(const platform::FlexGrid& table, int row, int col) {
  // An exact text match against the report's Missing mark. Any other text counts as present.
  return table.TextMatrix(row, col) == results::report::Missing;
}

double fitPoint(const platform::FlexGrid& table, int row, int col) {
  const double value = cellValue(table, row, col);
  // A cell reading -99 is hidden. A cell reading 0 is drawn at 0.
  return isMissing(table, row, col) || value < 0 ? ChartModel::ChartHiddenValue() : value;
}

double residualPoint(const platform::FlexGrid& table, int row, int col) {
  return isMissing(table, row, col) ? ChartModel::ChartHiddenValue() : cellValue(table, row, col);
}

// --- Bands

Bands::Bands(const platform::TextBox& plus, const platform::TextBox& minus)
    : plus_(platform::leadingNumber(plus.Text())), minus_(platform::leadingNumber(minus.Text())) {}

// For example, plus 2 and minus 0 give n = 2: the upper band is series 0 and the estimate is
// series 1. The minus branch is skipped, so series n - 2 = 0 is not overwritten. With both levels
// at 0, n = 1 and only the estimate is set.
void Bands::setPoint(ChartModel& chart, int point, double x, double v, double s, bool hideBands) const {
  const int n = seriesCount();
  for (int series = 0; series < n; ++series) chart.ChartSetXValue(series, point, x);
  const double hidden = ChartModel::ChartHiddenValue();
  // Only the band values pass through checkedFinite. The estimate v is written as given.
  if (plus_ != 0) chart.ChartSetYValue(0, point, hideBands ? hidden : platform::checkedFinite(v + plus_ * s));
  if (minus_ != 0) chart.ChartSetYValue(n - 2, point, hideBands ? hidden : platform::checkedFinite(v - minus_ * s));
  chart.ChartSetYValue(n - 1, point, v);
}

void Bands::take(ValueRange& range, double v, double s) const {
  // Both ends are taken even for a zero level. For example, v = 100, s = 10, plus 2 and minus 1.5
  // lower the low to 85 and raise the high to 120.
  range.lowerTo(platform::checkedFinite(v - minus_ * s));
  range.raiseTo(platform::checkedFinite(v + plus_ * s));
}

void Bands::setLegends(ChartModel& chart, const QString& estimateName) const {
  const int n = seriesCount();
  // The level is printed by generalNumber, so 2 appears as "2" and 1.5 as "1.5".
  auto level = [](double k) { return platform::generalNumber(k); };
  if (plus_ != 0) chart.ChartSetSeriesLegend(0, QStringLiteral("Value + ") + level(plus_) + QStringLiteral(" Std Deviations"));
  if (minus_ != 0) {
    chart.ChartSetSeriesLegend(n - 2, QStringLiteral("Value - ") + level(minus_) + QStringLiteral(" Std Deviations"));
  }
  chart.ChartSetSeriesLegend(n - 1, estimateName);
  chart.ChartSetLegendVisible(true);
  chart.ChartSetLegendLayout(LegendLayout::BelowChart);
}

// --- Settings

void finishSampleSizeChart(ChartModel& chart, double firstYear, double lastYear, const QString& title) {
  setCategoryAxis(chart, firstYear, lastYear, QStringLiteral("Year"));
  setTitle(chart, title);
  chart.ChartSetAxisTitle(Axis::Value, QStringLiteral("Sample Size"));
  chart.ChartSetAxisLabelFormat(Axis::Value, LabelFormat::General);
  chart.ChartSetSeriesKind(1, SeriesKind::Line);
  chart.ChartSetSeriesKind(0, SeriesKind::Line);
  chart.ChartSetLegendVisible(true);
  chart.ChartSetLegendLayout(LegendLayout::BelowChart);
  chart.ChartFinishDrawing(true);
}

void setFitSeries(ChartModel& chart) {
  chart.ChartSetSeriesLegend(0, QStringLiteral("Observed"));
  chart.ChartSetSeriesLegend(1, QStringLiteral("Predicted"));
  chart.ChartSetSeriesKind(0, SeriesKind::Markers);
  chart.ChartSetSeriesKind(1, SeriesKind::Line);
  chart.ChartSetLegendVisible(true);
  chart.ChartSetLegendLayout(LegendLayout::BelowChart);
}

void clearChart(ChartModel& chart) {
  chart.ChartClearData(ClearAllData);
  chart.ChartSetLegendVisible(false);
}

// --- Lists and choices

void fillAgeList(platform::ComboBox& list, int ages) {
  list.Clear();
  // Entry i holds age i + 1, which is how PlotBiomassAtAge turns a list index into an age.
  for (int age = 1; age <= ages; ++age) list.AddItem(QStringLiteral("Age ") + QString::number(age));
}

std::optional<int> selectedOption(const platform::ControlArray<platform::OptionButton>& group) {
  // This returns the control-array index, not the position in the group. The first selected button
  // found wins.
  for (int index : group.indexes()) {
    if (group(index).Value()) return index;
  }
  return std::nullopt;
}

// --- The trap

void drawTrapped(shell::App& app, const std::function<void()>& drawing) {
  // The shared trap, given this window's heading.
  drawTrapped(app, QStringLiteral("Error Plotting Output Data"), drawing);
}

}  // namespace resultcharts
