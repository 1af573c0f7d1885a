#pragma once

#include <vector>

#include <QString>
#include <QStringList>

namespace platform {

// The stretch of values an axis shows, lowest first.
struct AxisRange {
  double min = 0;
  double max = 0;
};

// The range an axis shows for the ends a chart set (or its data gave): put
// in order, and opened up when both ends fall on one value, as 0..0 does when
// every value is 0 or blank. Whole-number axes (years, ages) open by one
// either side; others to 0..1 from 0, or by a tenth of the value.
AxisRange displayRange(double low, double high, bool wholeNumbers);

struct TickStyle {
  bool wholeNumbers = false;  // years and ages: ticks on whole numbers only
  bool everyWhole = false;    // a tick on every whole number while they fit
  int minDecimals = 0;        // the label format's least number of decimals
};

// Tick positions and their labels: steps of 1, 2 or 5 times a power of ten,
// labelled with just the decimals the step needs (or the format asks), so
// that no two labels read alike.
struct AxisTicks {
  double step = 1;
  std::vector<double> values;
  QStringList labels;
};

AxisTicks axisTicks(AxisRange range, TickStyle style);

// A tick value as text with the given decimals, "." as decimal point,
// whatever the user's locale; never "-0".
QString tickLabel(double value, int decimals);

}  // namespace platform
