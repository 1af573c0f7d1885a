/*
 * Draws one band chart: table row r becomes the point of year firstYear + r - 1, from its estimate
 * and the next column's standard deviation, and the range gathers what the bands take.
 */
#include "desktop/resultcharts/band_rows.h"

namespace resultcharts {

void drawBandRows(ChartModel& chart, const Bands& bands, const platform::FlexGrid& table, const BandRows& rows,
                  const QString& name) {
  ValueRange range;
  openXAndValues(chart, bands.seriesCount(), rows.rows);
  for (int r = 1; r <= rows.rows; ++r) {
    const double v = cellValue(table, r, rows.valueCol), sd = cellValue(table, r, rows.valueCol + 1);
    bands.take(range, v, sd);
    bands.setPoint(chart, r - 1, rows.firstYear + r - 1, v, sd,
                   rows.hideBandsWithoutStdDev && isMissing(table, r, rows.valueCol + 1));
  }
  bands.setLegends(chart, name);
  closeXAndValues(chart);
  // The axis is set only here, once the range holds the values of every row.
  range.setAxis(chart);
}

}  // namespace resultcharts
