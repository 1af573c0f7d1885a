#pragma once

#include <QChart>
#include <QString>
#include <memory>

#include "platform/chart/chart_model.h"

namespace platform {

// A Qt Charts chart that draws what the model holds. Lines break where a
// point is hidden, their pieces sharing one legend entry and one colour;
// bars and filled bands stand on 0; horizontal bars are labelled by point.
// Axes that collapse to one value are opened up for the drawing only, and
// axes over whole numbers (years, ages) tick on whole numbers only.
std::unique_ptr<QChart> buildChart(const ChartModel& model);

// The same in two steps, for a chart that is drawn again and again: a chart
// with the look every chart has and nothing drawn, and the drawing of a
// model on it. A chart drawn before keeps its axes and series: they take the
// new ranges, ticks, titles, points and pens in place, and only the series
// from the first one that now draws otherwise (a line where an area was)
// are made anew; the chart then shows what buildChart would show for the
// model. A chart drawn as the other kind (horizontal bars, or not), or whose
// axis would be left without labels, cannot take the drawing: drawChart
// returns false, and the caller draws the model on a new chart.
std::unique_ptr<QChart> makeChart();
bool drawChart(QChart& chart, const ChartModel& model);

// Text given to a chart (titles, legends, point labels) as the chart shows
// it: escaped, so it is never read as markup, its blanks kept as they stand.
QString chartText(const QString& text);

}  // namespace platform
