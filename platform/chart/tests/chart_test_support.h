#pragma once

// Helpers the chart view tests share: feeding a model as the drawing
// procedures do, and reading back what the drawn chart holds.
#include <QAbstractSeries>
#include <QChart>
#include <QGraphicsScene>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

#include "platform/chart/chart_model.h"

namespace platform::test {

// One series per row of values (std::nullopt: hidden), X values from firstX.
inline void fill(ChartModel& chart, const std::vector<std::vector<std::optional<double>>>& rows, double firstX,
                 const QStringList& legends = {}) {
  chart.ChartClearData(ClearAllData);
  const int points = rows.empty() ? 0 : static_cast<int>(rows.front().size());
  openXAndValues(chart, static_cast<int>(rows.size()), points);
  for (int s = 0; s < static_cast<int>(rows.size()); ++s) {
    for (int p = 0; p < points; ++p) {
      chart.ChartSetXValue(s, p, firstX + p);
      chart.ChartSetYValue(s, p, rows[s][p].value_or(ChartModel::ChartHiddenValue()));
    }
    if (s < static_cast<int>(legends.size())) chart.ChartSetSeriesLegend(s, legends[s]);
  }
  closeXAndValues(chart);
}

// The series of a drawn chart that carry the given legend text.
inline std::vector<QAbstractSeries*> seriesNamed(const QChart& chart, const QString& name) {
  std::vector<QAbstractSeries*> found;
  for (QAbstractSeries* s : chart.series()) {
    if (s->name() == name) found.push_back(s);
  }
  return found;
}

// A drawn chart laid out in a scene of its own, as an export draws it.
struct LaidOutChart {
  QGraphicsScene scene;
  QChart* chart;
  explicit LaidOutChart(std::unique_ptr<QChart> built, QSizeF size = {800, 600}) : chart(built.release()) {
    scene.addItem(chart);
    chart->resize(size);
  }
  // Every text the chart shows, as the reader sees it.
  QStringList texts() const;
};

}  // namespace platform::test
