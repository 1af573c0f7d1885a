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

// Text given to a chart (titles, legends, point labels) as the chart shows
// it: escaped, so it is never read as markup, its blanks kept as they stand.
QString chartText(const QString& text);

}  // namespace platform
