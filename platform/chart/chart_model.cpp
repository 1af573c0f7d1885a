/*
 * Holds a chart's data and settings. Each Chart* call checks its arguments, raises an error
 * through raiseError when they fail, and otherwise stores the change and reports it through
 * changed(). Point values go in through two channels, X values and values. A channel's setter
 * raises an error unless ChartOpenData has opened that channel and ChartCloseData has not closed
 * it since. The point count is either fixed by the open call or left open, in which case series
 * grow as points are written, up to MaxPoints. The readers fill in defaults for the builder: a
 * missing y is hidden, a missing x is the point number plus one, and a series' own kind wins over
 * the chart type except on horizontal bars.
 */
#include "platform/chart/chart_model.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/runtime_error.h"

namespace platform {

namespace {

void checkFinite(double value) {
  if (!std::isfinite(value)) raiseError(err::InvalidProcedureCall);
}

void checkChannel(int channel) {
  if (channel != XValuesChannel && channel != ValuesChannel) {
    raiseError(err::InvalidProcedureCall);
  }
}

// Compares the bits, not the values, so 0.0 and -0.0 read as different here although == calls them
// equal.
bool sameBits(const std::optional<double>& a, const std::optional<double>& b) {
  if (a.has_value() != b.has_value()) return false;
  return !a || std::bit_cast<std::uint64_t>(*a) == std::bit_cast<std::uint64_t>(*b);
}

}  // namespace

bool ChartPoint::operator==(const ChartPoint& other) const { return sameBits(x, other.x) && sameBits(y, other.y); }

bool AxisSettings::operator==(const AxisSettings& other) const {
  return sameBits(min, other.min) && sameBits(max, other.max) && title == other.title &&
         labelFormat == other.labelFormat;
}

// This is the lowest finite double, so it passes checkFinite. A Y value equal to it hides the
// point instead of being stored.
double ChartModel::ChartHiddenValue() { return std::numeric_limits<double>::lowest(); }

// Clears data and point labels only. Axis settings, titles, chart type and legend settings stay as
// they were.
void ChartModel::ChartClearData(int code) {
  if (code != ClearAllData) raiseError(err::InvalidProcedureCall);
  held_.series.clear();
  held_.pointCount = 0;
  held_.pointCountOpen = false;
  held_.xChannelOpen = false;
  held_.valuesChannelOpen = false;
  held_.pointLabels.clear();
  changed();
}

void ChartModel::ChartOpenData(int channel, int seriesCount, int pointCount) {
  checkChannel(channel);
  if (seriesCount < 0 || seriesCount > MaxSeries) raiseError(err::InvalidProcedureCall);
  // OpenPointCount is the lowest count accepted, and only that exact value leaves the count open.
  if (pointCount < OpenPointCount || pointCount > MaxPoints) {
    raiseError(err::InvalidProcedureCall);
  }
  // Series beyond the new count go; the ones kept keep their points up to
  // the new count, so opening both channels with the same counts loses nothing.
  held_.series.resize(seriesCount);
  held_.pointCountOpen = pointCount == OpenPointCount;
  // With the count left open, the series keep the points they have and the stored pointCount is
  // not changed. pointCount() then reports the longest series instead.
  if (!held_.pointCountOpen) {
    held_.pointCount = pointCount;
    for (ChartSeries& s : held_.series) s.points.resize(held_.pointCount);
    // For example, reopening with 5 points drops the labels of points 5 and up, so that no label
    // names a point past the end.
    std::erase_if(held_.pointLabels, [&](const auto& label) { return label.first >= held_.pointCount; });
  }
  (channel == XValuesChannel ? held_.xChannelOpen : held_.valuesChannelOpen) = true;
  changed();
}

void ChartModel::ChartCloseData(int channel) {
  checkChannel(channel);
  (channel == XValuesChannel ? held_.xChannelOpen : held_.valuesChannelOpen) = false;
  // Closing only blocks further setters; the values written stay.
  changed();
}

void ChartModel::ChartSetXValue(int series, int point, double x) {
  if (!held_.xChannelOpen) raiseError(err::InvalidProcedureCall);
  checkFinite(x);
  pointAt(series, point).x = x;
  changed();
}

void ChartModel::ChartSetYValue(int series, int point, double y) {
  if (!held_.valuesChannelOpen) raiseError(err::InvalidProcedureCall);
  checkFinite(y);
  ChartPoint& p = pointAt(series, point);
  // Storing no y leaves the point hidden, the same state as a point never written.
  if (y == ChartHiddenValue()) {
    p.y.reset();
  } else {
    p.y = y;
  }
  changed();
}

void ChartModel::ChartSetAxisMin(Axis axis, double value) {
  checkFinite(value);
  axisAt(axis).min = value;
  changed();
}

void ChartModel::ChartSetAxisMax(Axis axis, double value) {
  checkFinite(value);
  axisAt(axis).max = value;
  changed();
}

void ChartModel::ChartSetAxisTitle(Axis axis, const QString& text) {
  axisAt(axis).title = text;
  changed();
}

void ChartModel::ChartSetAxisLabelFormat(Axis axis, LabelFormat format) {
  // An enumerator outside the listed ones, for example one made by a cast, skips every case and
  // reaches the error below.
  switch (format) {
    case LabelFormat::General:
    case LabelFormat::TwoDecimals:
    case LabelFormat::FourDecimals:
      axisAt(axis).labelFormat = format;
      changed();
      return;
  }
  raiseError(err::InvalidPropertyValue);
}

void ChartModel::ChartSetTitle(int index, const QString& text) {
  titleAt(index).text = text;
  changed();
}

void ChartModel::ChartSetTitleFont(int index, int size, bool bold) {
  TitleSettings& title = titleAt(index);
  // Font sizes are accepted from 1 to 72 points inclusive.
  if (size < 1 || size > 72) raiseError(err::InvalidPropertyValue);
  title.fontSize = size;
  title.bold = bold;
  changed();
}

void ChartModel::ChartSetSeriesKind(int series, SeriesKind kind) {
  switch (kind) {
    case SeriesKind::Line:
    case SeriesKind::Bar:
    case SeriesKind::Markers:
      seriesAt(series).kind = kind;
      changed();
      return;
  }
  raiseError(err::InvalidPropertyValue);
}

void ChartModel::ChartSetSeriesLegend(int series, const QString& text) {
  seriesAt(series).legend = text;
  changed();
}

void ChartModel::ChartSetLegendLayout(LegendLayout layout) {
  // BelowChart is the only layout accepted.
  if (layout != LegendLayout::BelowChart) raiseError(err::InvalidPropertyValue);
  held_.legendLayout = layout;
  changed();
}

void ChartModel::ChartSetPointLabel(int point, const QString& text) {
  checkPointNumber(point);
  held_.pointLabels[point] = text;
  changed();
}

void ChartModel::ChartSetChartType(ChartType type) {
  switch (type) {
    case ChartType::Line:
    case ChartType::Bar:
    case ChartType::Markers:
    case ChartType::Bands:
    case ChartType::HorizontalBars:
      held_.chartType = type;
      changed();
      return;
  }
  raiseError(err::InvalidPropertyValue);
}

void ChartModel::ChartSetXAxisMode(XAxisMode mode) {
  if (mode != XAxisMode::Categories && mode != XAxisMode::Values) {
    raiseError(err::InvalidPropertyValue);
  }
  held_.xAxisMode = mode;
  changed();
}

void ChartModel::ChartSetLegendVisible(bool visible) {
  held_.legendVisible = visible;
  changed();
}

void ChartModel::ChartFinishDrawing(bool complete) {
  // Passing false reports an ordinary change, so the listener can tell a finished drawing from one
  // still under way.
  changed(complete ? Event::Finished : Event::Changed);
}

// In open mode, series holding 3 and 7 points give a count of 7.
int ChartModel::pointCount() const {
  if (!held_.pointCountOpen) return held_.pointCount;
  std::size_t most = 0;
  for (const ChartSeries& s : held_.series) most = std::max(most, s.points.size());
  return static_cast<int>(most);
}

const ChartSeries& ChartModel::series(int index) const {
  if (index < 0 || index >= seriesCount()) raiseError(err::SubscriptOutOfRange);
  return held_.series[index];
}

bool ChartModel::isHidden(int series, int point) const {
  const ChartSeries& s = this->series(series);
  if (point < 0 || point >= pointCount()) raiseError(err::SubscriptOutOfRange);
  // A series shorter than pointCount(), which open mode allows, shows its missing points as
  // hidden.
  return point >= static_cast<int>(s.points.size()) || !s.points[point].y.has_value();
}

double ChartModel::xValue(int series, int point) const {
  const ChartSeries& s = this->series(series);
  if (point < 0 || point >= pointCount()) raiseError(err::SubscriptOutOfRange);
  if (point < static_cast<int>(s.points.size()) && s.points[point].x) return *s.points[point].x;
  // Point 0 without its own x stands at 1.0, point 1 at 2.0, and so on.
  return point + 1.0;
}

const AxisSettings& ChartModel::axis(Axis which) const {
  // Unlike axisAt, this reader checks nothing: any Axis other than Value gives the category axis.
  return which == Axis::Value ? held_.valueAxis : held_.categoryAxis;
}

const TitleSettings& ChartModel::title(int index) const {
  if (index < 0 || index >= TitleCount) raiseError(err::SubscriptOutOfRange);
  return held_.titles[index];
}

SeriesDrawing ChartModel::seriesDrawing(int series) const {
  const ChartSeries& s = this->series(series);
  // Horizontal bars draw every series as bars, whatever kind the series was given.
  if (held_.chartType == ChartType::HorizontalBars) return SeriesDrawing::HorizontalBars;
  if (s.kind) {
    switch (*s.kind) {
      case SeriesKind::Bar: return SeriesDrawing::Bars;
      case SeriesKind::Markers: return SeriesDrawing::Markers;
      case SeriesKind::Line: return SeriesDrawing::Line;
    }
  }
  // A series without its own kind takes the drawing of the chart type. Line, and any type not
  // listed, draws a line.
  switch (held_.chartType) {
    case ChartType::Bar: return SeriesDrawing::Bars;
    case ChartType::Markers: return SeriesDrawing::Markers;
    case ChartType::Bands: return SeriesDrawing::FilledBand;
    case ChartType::Line:
    case ChartType::HorizontalBars:
      break;
  }
  return SeriesDrawing::Line;
}

bool ChartModel::channelOpen(int channel) const {
  checkChannel(channel);
  return channel == XValuesChannel ? held_.xChannelOpen : held_.valuesChannelOpen;
}

ChartSeries& ChartModel::seriesAt(int index) {
  if (index < 0 || index >= seriesCount()) raiseError(err::SubscriptOutOfRange);
  return held_.series[index];
}

void ChartModel::checkPointNumber(int point) const {
  // Open mode accepts any point below MaxPoints; otherwise a point must lie below the fixed count.
  const int limit = held_.pointCountOpen ? MaxPoints : held_.pointCount;
  if (point < 0 || point >= limit) raiseError(err::SubscriptOutOfRange);
}

ChartPoint& ChartModel::pointAt(int series, int point) {
  ChartSeries& s = seriesAt(series);
  checkPointNumber(point);
  // Writing a point past the end grows the series. The points added in between have no x and no y,
  // so they read as hidden at their default X.
  if (point >= static_cast<int>(s.points.size())) s.points.resize(point + 1);
  return s.points[point];
}

AxisSettings& ChartModel::axisAt(Axis axis) {
  if (axis != Axis::Value && axis != Axis::Category) raiseError(err::InvalidProcedureCall);
  return axis == Axis::Value ? held_.valueAxis : held_.categoryAxis;
}

TitleSettings& ChartModel::titleAt(int index) {
  if (index < 0 || index >= TitleCount) raiseError(err::SubscriptOutOfRange);
  return held_.titles[index];
}

void ChartModel::changed(Event event) {
  // With no listener set, the change is kept but reported to no one.
  if (listener_) listener_(event);
}

void openXAndValues(ChartModel& chart, int seriesCount, int pointCount) {
  // Both channels take the same counts. The second call therefore resizes nothing further and
  // loses none of the data the first one kept.
  chart.ChartOpenData(XValuesChannel, seriesCount, pointCount);
  chart.ChartOpenData(ValuesChannel, seriesCount, pointCount);
}

void closeXAndValues(ChartModel& chart) {
  chart.ChartCloseData(XValuesChannel);
  chart.ChartCloseData(ValuesChannel);
}

}  // namespace platform
