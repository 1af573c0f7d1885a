#include "platform/chart/chart_scale.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <utility>

namespace platform {

namespace {

// About this many intervals along an axis read well at the export size.
constexpr double TargetIntervals = 8;
// Up to this many whole categories (ages) each get a tick of their own.
constexpr double MostCategoryTicks = 25;
// Beyond these a fixed number of decimals no longer reads: labels switch to
// six significant digits.
constexpr int MostDecimals = 12;
constexpr double LargestFixed = 1e15;
constexpr double Widest = 1e300;

struct Step {
  double size;
  int decimals;
};

// The smallest step of 1, 2 or 5 times a power of ten that covers raw.
Step niceStep(double raw) {
  int exponent = static_cast<int>(std::floor(std::log10(raw)));
  const double fraction = raw / std::pow(10.0, exponent);
  double mantissa = 10;
  if (fraction <= 1) {
    mantissa = 1;
  } else if (fraction <= 2) {
    mantissa = 2;
  } else if (fraction <= 5) {
    mantissa = 5;
  }
  if (mantissa == 10) {
    mantissa = 1;
    ++exponent;
  }
  return {mantissa * std::pow(10.0, exponent), std::max(0, -exponent)};
}

}  // namespace

AxisRange displayRange(double low, double high, bool wholeNumbers) {
  low = std::clamp(low, -Widest, Widest);
  high = std::clamp(high, -Widest, Widest);
  if (low > high) std::swap(low, high);
  if (low < high) return {low, high};
  if (wholeNumbers) return {low - 1, high + 1};
  if (low == 0) return {0, 1};
  const double spread = std::abs(low) / 10;
  return {low - spread, high + spread};
}

QString tickLabel(double value, int decimals) {
  if (value == 0) value = 0;  // -0 reads as 0
  char text[400];
  std::to_chars_result written;
  if (decimals > MostDecimals || std::abs(value) >= LargestFixed) {
    written = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 6);
  } else {
    written = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
  }
  std::string label(text, written.ptr);
  // A value that rounds to zero at these decimals reads as zero, unsigned.
  if (label.starts_with('-') && label.find_first_not_of("-0.") == std::string::npos) label.erase(0, 1);
  return QString::fromStdString(label);
}

AxisTicks axisTicks(AxisRange range, TickStyle style) {
  AxisTicks ticks;
  const double span = range.max - range.min;
  if (!(span > 0) || !std::isfinite(span)) return ticks;
  Step step = niceStep(span / TargetIntervals);
  if (style.wholeNumbers) {
    if (step.size < 1 || (style.everyWhole && span <= MostCategoryTicks)) step = {1, 0};
    step.decimals = 0;
  }
  ticks.step = step.size;
  const int decimals = style.wholeNumbers ? 0 : std::max(step.decimals, style.minDecimals);
  // Whole multiples of the step, so the ticks sit on round values.
  const double first = std::ceil(range.min / step.size - 1e-9);
  const double last = std::floor(range.max / step.size + 1e-9);
  for (double n = first; n <= last; ++n) {
    double value = n * step.size;
    if (std::abs(value) < step.size * 1e-9) value = 0;
    ticks.values.push_back(value);
    ticks.labels.push_back(tickLabel(value, decimals));
  }
  return ticks;
}

}  // namespace platform
