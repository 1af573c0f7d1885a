#pragma once

#include <QString>

#include "desktop/resultcharts/chart_rules.h"

// The drawing the band charts of biomass totals, recruitment, surplus
// production and average F share: one point a year from a table's rows, its
// estimate and standard deviation from two columns.
namespace resultcharts {

struct BandRows {
  int rows;       // data rows 1..rows, row r the year firstYear + r - 1
  int firstYear;
  int valueCol;   // the estimate; its standard deviation in the next column
  // No band points in a year whose standard deviation reads "N/A" (the
  // recruits); otherwise "N/A" counts 0 and the bands lie on the estimate.
  bool hideBandsWithoutStdDev = false;
};

// Opens the chart with the bands' series, sets every point, the legends
// (the estimate's `name`), closes it and sets the value axis by the band
// rule (1.05 x low to 1.05 x high).
void drawBandRows(ChartModel& chart, const Bands& bands, const platform::FlexGrid& table, const BandRows& rows,
                  const QString& name);

}  // namespace resultcharts
