#include "platform/chart/chart_model.h"

#include <cmath>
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

}  // namespace

double ChartModel::ChartHiddenValue() { return std::numeric_limits<double>::lowest(); }

void ChartModel::ChartClearData(int code) {
  if (code != ClearAllData) raiseError(err::InvalidProcedureCall);
  series_.clear();
  pointCount_ = 0;
  pointCountOpen_ = false;
  xChannelOpen_ = false;
  valuesChannelOpen_ = false;
  pointLabels_.clear();
  changed();
}

void ChartModel::ChartOpenData(int channel, int seriesCount, int pointCount) {
  checkChannel(channel);
  if (seriesCount < 0 || seriesCount > MaxSeries) raiseError(err::InvalidProcedureCall);
  if (pointCount < OpenPointCount || pointCount > MaxPoints) {
    raiseError(err::InvalidProcedureCall);
  }
  // Series beyond the new count go; the ones kept keep their points up to
  // the new count, so opening both channels with the same counts loses nothing.
  series_.resize(seriesCount);
  pointCountOpen_ = pointCount == OpenPointCount;
  if (!pointCountOpen_) {
    pointCount_ = pointCount;
    for (ChartSeries& s : series_) s.points.resize(pointCount_);
    std::erase_if(pointLabels_, [&](const auto& label) { return label.first >= pointCount_; });
  }
  (channel == XValuesChannel ? xChannelOpen_ : valuesChannelOpen_) = true;
  changed();
}

void ChartModel::ChartCloseData(int channel) {
  checkChannel(channel);
  (channel == XValuesChannel ? xChannelOpen_ : valuesChannelOpen_) = false;
  changed();
}

void ChartModel::ChartSetXValue(int series, int point, double x) {
  if (!xChannelOpen_) raiseError(err::InvalidProcedureCall);
  checkFinite(x);
  pointAt(series, point).x = x;
  changed();
}

void ChartModel::ChartSetYValue(int series, int point, double y) {
  if (!valuesChannelOpen_) raiseError(err::InvalidProcedureCall);
  checkFinite(y);
  ChartPoint& p = pointAt(series, point);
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
  if (layout != LegendLayout::BelowChart) raiseError(err::InvalidPropertyValue);
  legendLayout_ = layout;
  changed();
}

void ChartModel::ChartSetPointLabel(int point, const QString& text) {
  checkPointNumber(point);
  pointLabels_[point] = text;
  changed();
}

void ChartModel::ChartSetChartType(ChartType type) {
  switch (type) {
    case ChartType::Line:
    case ChartType::Bar:
    case ChartType::Markers:
    case ChartType::Bands:
    case ChartType::HorizontalBars:
      chartType_ = type;
      changed();
      return;
  }
  raiseError(err::InvalidPropertyValue);
}

void ChartModel::ChartSetXAxisMode(XAxisMode mode) {
  if (mode != XAxisMode::Categories && mode != XAxisMode::Values) {
    raiseError(err::InvalidPropertyValue);
  }
  xAxisMode_ = mode;
  changed();
}

void ChartModel::ChartSetLegendVisible(bool visible) {
  legendVisible_ = visible;
  changed();
}

void ChartModel::ChartFinishDrawing(bool complete) {
  changed(complete ? Event::Finished : Event::Changed);
}

int ChartModel::pointCount() const {
  if (!pointCountOpen_) return pointCount_;
  std::size_t most = 0;
  for (const ChartSeries& s : series_) most = std::max(most, s.points.size());
  return static_cast<int>(most);
}

const ChartSeries& ChartModel::series(int index) const {
  if (index < 0 || index >= seriesCount()) raiseError(err::SubscriptOutOfRange);
  return series_[index];
}

bool ChartModel::isHidden(int series, int point) const {
  const ChartSeries& s = this->series(series);
  if (point < 0 || point >= pointCount()) raiseError(err::SubscriptOutOfRange);
  return point >= static_cast<int>(s.points.size()) || !s.points[point].y.has_value();
}

double ChartModel::xValue(int series, int point) const {
  const ChartSeries& s = this->series(series);
  if (point < 0 || point >= pointCount()) raiseError(err::SubscriptOutOfRange);
  if (point < static_cast<int>(s.points.size()) && s.points[point].x) return *s.points[point].x;
  return point + 1.0;
}

const AxisSettings& ChartModel::axis(Axis which) const {
  return which == Axis::Value ? valueAxis_ : categoryAxis_;
}

const TitleSettings& ChartModel::title(int index) const {
  if (index < 0 || index >= TitleCount) raiseError(err::SubscriptOutOfRange);
  return titles_[index];
}

SeriesDrawing ChartModel::seriesDrawing(int series) const {
  const ChartSeries& s = this->series(series);
  if (chartType_ == ChartType::HorizontalBars) return SeriesDrawing::HorizontalBars;
  if (s.kind) {
    switch (*s.kind) {
      case SeriesKind::Bar: return SeriesDrawing::Bars;
      case SeriesKind::Markers: return SeriesDrawing::Markers;
      case SeriesKind::Line: return SeriesDrawing::Line;
    }
  }
  switch (chartType_) {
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
  return channel == XValuesChannel ? xChannelOpen_ : valuesChannelOpen_;
}

ChartSeries& ChartModel::seriesAt(int index) {
  if (index < 0 || index >= seriesCount()) raiseError(err::SubscriptOutOfRange);
  return series_[index];
}

void ChartModel::checkPointNumber(int point) const {
  const int limit = pointCountOpen_ ? MaxPoints : pointCount_;
  if (point < 0 || point >= limit) raiseError(err::SubscriptOutOfRange);
}

ChartPoint& ChartModel::pointAt(int series, int point) {
  ChartSeries& s = seriesAt(series);
  checkPointNumber(point);
  if (point >= static_cast<int>(s.points.size())) s.points.resize(point + 1);
  return s.points[point];
}

AxisSettings& ChartModel::axisAt(Axis axis) {
  if (axis != Axis::Value && axis != Axis::Category) raiseError(err::InvalidProcedureCall);
  return axis == Axis::Value ? valueAxis_ : categoryAxis_;
}

TitleSettings& ChartModel::titleAt(int index) {
  if (index < 0 || index >= TitleCount) raiseError(err::SubscriptOutOfRange);
  return titles_[index];
}

void ChartModel::changed(Event event) {
  if (listener_) listener_(event);
}

void openXAndValues(ChartModel& chart, int seriesCount, int pointCount) {
  chart.ChartOpenData(XValuesChannel, seriesCount, pointCount);
  chart.ChartOpenData(ValuesChannel, seriesCount, pointCount);
}

void closeXAndValues(ChartModel& chart) {
  chart.ChartCloseData(XValuesChannel);
  chart.ChartCloseData(ValuesChannel);
}

}  // namespace platform
