#include "platform/chart/chart_builder.h"

#include <QAreaSeries>
#include <QBarCategoryAxis>
#include <QBarSet>
#include <QCategoryAxis>
#include <QFont>
#include <QHorizontalBarSeries>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPen>
#include <QScatterSeries>
#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "platform/chart/chart_scale.h"

namespace platform {

namespace {

const QString FontFamily = QStringLiteral("DejaVu Sans");
constexpr int AxisLabelPointSize = 8;
constexpr int AxisTitlePointSize = 9;
constexpr int LegendPointSize = 9;
constexpr int LineWidth = 2;
constexpr qreal LineMarkerSize = 4;
constexpr qreal ObservationMarkerSize = 9;
// Bars at neighbouring X values fill this share of the space between them.
constexpr double BarGroupShare = 0.8;
// Unless a chart sets its own ends, its value axis runs this far past the data.
constexpr double AutoMargin = 1.05;

const QColor SeriesColours[] = {
    QColor(0x1f, 0x4e, 0xa8), QColor(0xc0, 0x39, 0x2b), QColor(0x27, 0x8a, 0x3c), QColor(0xe6, 0x7e, 0x22),
    QColor(0x7d, 0x3c, 0x98), QColor(0x8c, 0x56, 0x4b), QColor(0x16, 0xa0, 0xb5), QColor(0x55, 0x55, 0x55),
};

QColor seriesColour(int series) { return SeriesColours[series % std::size(SeriesColours)]; }

// Nested bands: the first (innermost) darkest, each further one lighter.
QColor bandColour(int series, int count) {
  const QColor dark(0x1a, 0x3f, 0x8f);
  const QColor light(0xc8, 0xd9, 0xf0);
  const double t = count > 1 ? static_cast<double>(series) / (count - 1) : 0;
  auto mix = [t](double a, double b) { return a + t * (b - a); };
  return QColor::fromRgbF(static_cast<float>(mix(dark.redF(), light.redF())),
                          static_cast<float>(mix(dark.greenF(), light.greenF())),
                          static_cast<float>(mix(dark.blueF(), light.blueF())));
}

QFont chartFont(int pointSize, bool bold = false) {
  QFont font(FontFamily, pointSize);
  font.setBold(bold);
  return font;
}

struct Extent {
  double low = std::numeric_limits<double>::infinity();
  double high = -std::numeric_limits<double>::infinity();
  void take(double value) {
    low = std::min(low, value);
    high = std::max(high, value);
  }
  bool empty() const { return low > high; }
};

bool isWhole(double value) { return std::floor(value) == value; }

struct Visible {
  double x;
  double y;
};
using Segment = std::vector<Visible>;

// The drawn points of a series in point order, in pieces split at every
// hidden point. A series with nothing to draw still gives one empty piece,
// so that it keeps its legend entry.
std::vector<Segment> segmentsOf(const ChartModel& model, int series) {
  std::vector<Segment> segments(1);
  const ChartSeries& s = model.series(series);
  for (int p = 0; p < model.pointCount(); ++p) {
    const double x = model.xValue(series, p);
    if (model.isHidden(series, p) || x == ChartModel::ChartHiddenValue()) {
      if (!segments.back().empty()) segments.emplace_back();
      continue;
    }
    segments.back().push_back({x, *s.points[p].y});
  }
  if (segments.size() > 1 && segments.back().empty()) segments.pop_back();
  return segments;
}

int minDecimals(LabelFormat format) { return static_cast<int>(format); }

// Labels told apart by invisible marks where they read alike, as a category
// axis keeps only one of equal labels.
QStringList distinct(const QStringList& labels) {
  QStringList result;
  std::set<QString> used;
  for (QString label : labels) {
    while (used.count(label) > 0) label += QChar(0x200B);
    used.insert(label);
    result << label;
  }
  return result;
}

// An axis with ticks and labels of our own, so that they read as the scale
// says (whole years, no repeated labels, no locale's decimal comma). An axis
// drawn before keeps the labels it has when they stand where they stood.
void setScale(QCategoryAxis& axis, AxisRange range, const AxisTicks& ticks, const QString& title) {
  axis.setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
  QStringList labels;
  for (const QString& label : ticks.labels) labels << chartText(label);
  labels = distinct(labels);
  bool same = axis.categoriesLabels() == labels && axis.startValue() == range.min;
  for (qsizetype i = 0; same && i < labels.size(); ++i) same = axis.endValue(labels[i]) == ticks.values[i];
  if (!same) {
    // A category axis starts its first label where the axis started when
    // that label came; the old labels go first.
    for (const QString& old : axis.categoriesLabels()) axis.remove(old);
  }
  axis.setRange(range.min, range.max);
  if (!same) {
    axis.setStartValue(range.min);
    for (qsizetype i = 0; i < labels.size(); ++i) axis.append(labels[i], ticks.values[i]);
  }
  axis.setLabelsFont(chartFont(AxisLabelPointSize));
  axis.setTitleFont(chartFont(AxisTitlePointSize));
  axis.setTitleText(chartText(title));
}

// Ticks at the labelled points within the range, named by their labels; the
// points stand at the X values of the first series.
AxisTicks labelledTicks(const ChartModel& model, AxisRange range) {
  std::map<double, QString> byX;
  for (const auto& [point, label] : model.pointLabels()) {
    if (point >= model.pointCount()) continue;
    const double x = model.seriesCount() > 0 ? model.xValue(0, point) : point + 1.0;
    if (x >= range.min && x <= range.max) byX.emplace(x, label);
  }
  AxisTicks ticks;
  for (const auto& [x, label] : byX) {
    ticks.values.push_back(x);
    ticks.labels.push_back(label);
  }
  return ticks;
}

// The value axis: the ends the chart set, or else the data and 0, with margin.
void setValueScale(QCategoryAxis& axis, const ChartModel& model, Extent data) {
  const AxisSettings& settings = model.axis(Axis::Value);
  data.take(0);
  const AxisRange range = displayRange(settings.min.value_or(AutoMargin * data.low),
                                       settings.max.value_or(AutoMargin * data.high), false);
  setScale(axis, range, axisTicks(range, {false, false, minDecimals(settings.labelFormat)}), settings.title);
}

// An axis left without labels keeps showing its old ones (the chart library
// lays out no labels then), so it cannot take such a drawing in place. A
// value axis always has its ticks.
bool losesItsLabels(const QAbstractAxis* axis, qsizetype labels) {
  if (!axis || labels > 0) return false;
  if (auto* scale = qobject_cast<const QCategoryAxis*>(axis)) return scale->count() > 0;
  if (auto* categories = qobject_cast<const QBarCategoryAxis*>(axis)) return categories->count() > 0;
  return false;
}

// The series of a chart in the order a drawing adds its pieces, reused by
// the next drawing: the piece at each place keeps the series there while it
// draws the same way (a line stays a line), so that only its points, pens
// and name change. From the first place that draws otherwise the old series
// go and new ones are added, so that the chart holds its series in the
// order a chart built afresh would.
class SeriesPlaces {
 public:
  SeriesPlaces(QChart& chart, QAbstractAxis* x, QAbstractAxis* y)
      : chart_(chart), old_(chart.series()), x_(x), y_(y) {}

  // The old series at the next place when it is of `type`: the caller gives
  // it the piece's points and pens, then calls `keep`. Otherwise nothing:
  // the caller makes one and calls `add`.
  QAbstractSeries* reusable(QAbstractSeries::SeriesType type) {
    if (next_ < old_.size() && old_[next_]->type() == type) return old_[next_];
    dropFrom(next_);
    return nullptr;
  }

  void keep(QAbstractSeries* series, const QString& name, bool ownLegendEntry) {
    series->setName(name);
    showLegendEntry(series, ownLegendEntry);
    ++next_;
  }

  void add(QAbstractSeries* series, const QString& name, bool ownLegendEntry) {
    series->setName(name);
    chart_.addSeries(series);
    series->attachAxis(x_);
    series->attachAxis(y_);
    if (!ownLegendEntry) showLegendEntry(series, false);
    ++next_;
  }

  // The old series past the last piece go.
  void finish() { dropFrom(next_); }

 private:
  void dropFrom(qsizetype place) {
    while (old_.size() > place) {
      QAbstractSeries* series = old_.takeLast();
      chart_.removeSeries(series);
      delete series;
    }
  }

  void showLegendEntry(QAbstractSeries* series, bool shown) {
    for (QLegendMarker* marker : chart_.legend()->markers(series)) marker->setVisible(shown);
  }

  QChart& chart_;
  QList<QAbstractSeries*> old_;
  qsizetype next_ = 0;
  QAbstractAxis* x_;
  QAbstractAxis* y_;
};

QList<QPointF> pointsOf(const Segment& segment) {
  QList<QPointF> points;
  points.reserve(static_cast<qsizetype>(segment.size()));
  for (const Visible& v : segment) points.append(QPointF(v.x, v.y));
  return points;
}

// The pieces of one line, each with its point markers, so that a piece of one
// point still shows.
void lineSeries(SeriesPlaces& places, const std::vector<Segment>& segments, QColor colour, const QString& name) {
  bool first = true;
  for (const Segment& segment : segments) {
    auto* line = static_cast<QLineSeries*>(places.reusable(QAbstractSeries::SeriesTypeLine));
    const bool made = !line;
    if (made) line = new QLineSeries;
    line->replace(pointsOf(segment));
    line->setPen(QPen(colour, LineWidth));
    line->setPointsVisible(true);
    line->setMarkerSize(LineMarkerSize);
    made ? places.add(line, name, first) : places.keep(line, name, first);
    first = false;
  }
}

void markerSeries(SeriesPlaces& places, const std::vector<Segment>& segments, QColor colour, const QString& name) {
  auto* markers = static_cast<QScatterSeries*>(places.reusable(QAbstractSeries::SeriesTypeScatter));
  const bool made = !markers;
  if (made) markers = new QScatterSeries;
  markers->setMarkerShape(QScatterSeries::MarkerShapeCircle);
  markers->setMarkerSize(ObservationMarkerSize);
  markers->setColor(colour);
  markers->setBorderColor(colour.darker(140));
  QList<QPointF> points;
  for (const Segment& segment : segments) points.append(pointsOf(segment));
  markers->replace(points);
  made ? places.add(markers, name, true) : places.keep(markers, name, true);
}

// An area between the outline and 0; the outline series belong to the area.
void areaDownToZero(SeriesPlaces& places, const QList<QPointF>& outline, QColor fill, const QString& name,
                    bool ownLegendEntry) {
  QList<QPointF> base;
  base.reserve(outline.size());
  for (const QPointF& p : outline) base.append(QPointF(p.x(), 0));
  auto* area = static_cast<QAreaSeries*>(places.reusable(QAbstractSeries::SeriesTypeArea));
  const bool made = !area;
  if (made) {
    auto* upper = new QLineSeries;
    auto* lower = new QLineSeries;
    upper->replace(outline);
    lower->replace(base);
    area = new QAreaSeries(upper, lower);
    upper->setParent(area);
    lower->setParent(area);
  } else {
    area->upperSeries()->replace(outline);
    area->lowerSeries()->replace(base);
  }
  area->setBrush(fill);
  area->setPen(QPen(fill.darker(130), 1));
  made ? places.add(area, name, ownLegendEntry) : places.keep(area, name, ownLegendEntry);
}

void bandSeries(SeriesPlaces& places, const std::vector<Segment>& segments, QColor colour, const QString& name) {
  bool first = true;
  for (const Segment& segment : segments) {
    areaDownToZero(places, pointsOf(segment), colour, name, first);
    first = false;
  }
}

// Bars of one series as one area: each bar rises from 0 at its left edge and
// returns to 0 at its right edge, so nothing is filled between bars.
void barSeries(SeriesPlaces& places, const std::vector<Segment>& segments, double offset, double width, QColor colour,
               const QString& name) {
  std::vector<Visible> points;
  for (const Segment& segment : segments) points.insert(points.end(), segment.begin(), segment.end());
  std::stable_sort(points.begin(), points.end(), [](const Visible& a, const Visible& b) { return a.x < b.x; });
  QList<QPointF> outline;
  outline.reserve(4 * static_cast<qsizetype>(points.size()));
  for (const Visible& v : points) {
    const double left = v.x + offset - width / 2;
    const double right = left + width;
    outline.append(QPointF(left, 0));
    outline.append(QPointF(left, v.y));
    outline.append(QPointF(right, v.y));
    outline.append(QPointF(right, 0));
  }
  areaDownToZero(places, outline, colour, name, true);
}

// The space one group of bars (one from each bar series) takes at an X value:
// a share of one year or age on a whole-number axis, else of the closest
// spacing of the bars' X values (1 when there is none).
double barGroupWidth(const std::set<double>& barXs, bool wholeXs) {
  double closest = wholeXs ? 1 : std::numeric_limits<double>::infinity();
  for (auto it = barXs.begin(); it != barXs.end() && std::next(it) != barXs.end(); ++it) {
    closest = std::min(closest, *std::next(it) - *it);
  }
  if (!std::isfinite(closest)) closest = 1;
  return BarGroupShare * closest;
}

// The chart's axis on one side when it is of the kind given, else nothing.
template <class AxisType>
AxisType* axisOn(const QChart& chart, Qt::Orientation side) {
  const QList<QAbstractAxis*> axes = chart.axes(side);
  return axes.size() == 1 ? qobject_cast<AxisType*>(axes.front()) : nullptr;
}

// The chart's two axes, when it has them (a chart drawn before of the same
// kind); nothing on a chart not drawn yet.
template <class Side, class Bottom>
std::pair<Side*, Bottom*> axesOf(const QChart& chart) {
  return {axisOn<Side>(chart, Qt::Vertical), axisOn<Bottom>(chart, Qt::Horizontal)};
}

template <class Side>
bool hasAxes(const QChart& chart) {
  const auto [side, bottom] = axesOf<Side, QCategoryAxis>(chart);
  return side && bottom;
}

// Whether the chart can take a drawing of the model in place: nothing drawn
// on it yet, or the axes of the same kind of chart (horizontal bars have
// their categories at the side, the other charts a scale).
bool takesInPlace(const QChart& chart, const ChartModel& model) {
  if (chart.axes().isEmpty()) return true;
  return model.chartType() == ChartType::HorizontalBars ? hasAxes<QBarCategoryAxis>(chart)
                                                         : hasAxes<QCategoryAxis>(chart);
}

bool drawXY(QChart& chart, const ChartModel& model) {
  const int count = model.seriesCount();
  std::vector<std::vector<Segment>> segments(count);
  Extent xs;
  Extent ys;
  bool wholeXs = true;
  std::set<double> barXs;
  int barCount = 0;
  for (int s = 0; s < count; ++s) {
    segments[s] = segmentsOf(model, s);
    const bool bars = model.seriesDrawing(s) == SeriesDrawing::Bars;
    if (bars) ++barCount;
    for (const Segment& segment : segments[s]) {
      for (const Visible& v : segment) {
        xs.take(v.x);
        ys.take(v.y);
        wholeXs = wholeXs && isWhole(v.x);
        if (bars) barXs.insert(v.x);
      }
    }
  }

  const AxisSettings& category = model.axis(Axis::Category);
  if (xs.empty()) {
    // Nothing drawn: the axis is whole-numbered when the ends set are.
    wholeXs = category.min && category.max && isWhole(*category.min) && isWhole(*category.max);
  }
  const double group = barCount > 0 ? barGroupWidth(barXs, wholeXs) : 0;
  // Half a slot either side, so that the bars at the ends show whole.
  const double pad = group / BarGroupShare / 2;
  const AxisRange xRange = displayRange(category.min.value_or(xs.empty() ? 0 : xs.low) - pad,
                                        category.max.value_or(xs.empty() ? 1 : xs.high) + pad, wholeXs);
  const TickStyle xStyle{wholeXs, model.xAxisMode() == XAxisMode::Categories, minDecimals(category.labelFormat)};
  const AxisTicks xTicks = model.pointLabels().empty() ? axisTicks(xRange, xStyle) : labelledTicks(model, xRange);
  auto [yAxis, xAxis] = axesOf<QCategoryAxis, QCategoryAxis>(chart);
  if (losesItsLabels(xAxis, static_cast<qsizetype>(xTicks.labels.size()))) return false;
  const bool madeAxes = !xAxis;
  if (madeAxes) {
    xAxis = new QCategoryAxis;
    yAxis = new QCategoryAxis;
  }
  setScale(*xAxis, xRange, xTicks, category.title);
  setValueScale(*yAxis, model, ys);
  if (madeAxes) {
    chart.addAxis(xAxis, Qt::AlignBottom);
    chart.addAxis(yAxis, Qt::AlignLeft);
  }

  // The first series is added last, so that it is drawn on top; the legend
  // lists the series in their own order all the same.
  SeriesPlaces places(chart, xAxis, yAxis);
  int barIndex = barCount;
  for (int s = count - 1; s >= 0; --s) {
    const QColor colour = seriesColour(s);
    const QString name = chartText(model.series(s).legend);
    switch (model.seriesDrawing(s)) {
      case SeriesDrawing::Line:
      case SeriesDrawing::HorizontalBars:
        lineSeries(places, segments[s], colour, name);
        break;
      case SeriesDrawing::Markers:
        markerSeries(places, segments[s], colour, name);
        break;
      case SeriesDrawing::FilledBand:
        bandSeries(places, segments[s], bandColour(s, count), name);
        break;
      case SeriesDrawing::Bars: {
        const double width = group / barCount;
        --barIndex;
        barSeries(places, segments[s], -group / 2 + width * (barIndex + 0.5), width, colour, name);
        break;
      }
    }
  }
  places.finish();
  chart.legend()->setReverseMarkers(true);
  return true;
}

// Category labels for the points of a bar chart: the point's label, or its
// number from 1.
QStringList pointCategories(const ChartModel& model) {
  QStringList categories;
  for (int p = 0; p < model.pointCount(); ++p) {
    const auto label = model.pointLabels().find(p);
    categories << (label != model.pointLabels().end() ? chartText(label->second) : QString::number(p + 1));
  }
  return distinct(categories);
}

// The bar sets of the series, the ones the bars have kept given their new
// values.
void setBars(QHorizontalBarSeries& bars, const ChartModel& model, Extent& values) {
  const QList<QBarSet*> old = bars.barSets();
  for (qsizetype s = model.seriesCount(); s < old.size(); ++s) bars.remove(old[s]);
  for (int s = 0; s < model.seriesCount(); ++s) {
    QList<qreal> ys;
    for (int p = 0; p < model.pointCount(); ++p) {
      const double y = model.isHidden(s, p) ? 0 : *model.series(s).points[p].y;
      values.take(y);
      ys.append(y);
    }
    const bool made = s >= old.size();
    QBarSet* set = made ? new QBarSet(chartText(model.series(s).legend)) : old[s];
    set->setLabel(chartText(model.series(s).legend));
    set->setColor(seriesColour(s));
    set->setBorderColor(seriesColour(s).darker(130));
    if (made) {
      set->append(ys);
      bars.append(set);
      continue;
    }
    if (set->count() == ys.size()) {
      for (qsizetype p = 0; p < ys.size(); ++p) set->replace(p, ys[p]);
    } else {
      set->remove(0, set->count());
      set->append(ys);
    }
  }
}

bool drawHorizontalBars(QChart& chart, const ChartModel& model) {
  auto [categories, scale] = axesOf<QBarCategoryAxis, QCategoryAxis>(chart);
  const QStringList labels = pointCategories(model);
  if (losesItsLabels(categories, labels.size())) return false;
  const QList<QAbstractSeries*> series = chart.series();
  auto* bars = series.isEmpty() ? nullptr : qobject_cast<QHorizontalBarSeries*>(series.front());
  const bool madeBars = !bars;
  if (madeBars) bars = new QHorizontalBarSeries;
  Extent values;
  setBars(*bars, model, values);
  const bool madeAxes = !categories;
  if (madeAxes) {
    categories = new QBarCategoryAxis;
    categories->append(labels);
  } else if (categories->categories() != labels) {
    categories->setCategories(labels);
  }
  categories->setLabelsFont(chartFont(AxisLabelPointSize));
  categories->setTitleFont(chartFont(AxisTitlePointSize));
  categories->setTitleText(chartText(model.axis(Axis::Category).title));
  if (madeAxes) scale = new QCategoryAxis;
  setValueScale(*scale, model, values);
  if (madeAxes) {
    chart.addAxis(categories, Qt::AlignLeft);
    chart.addAxis(scale, Qt::AlignBottom);
  }
  if (madeBars) {
    chart.addSeries(bars);
    bars->attachAxis(categories);
    bars->attachAxis(scale);
  }
  chart.legend()->setReverseMarkers(false);
  return true;
}

QString titleHtml(const TitleSettings& title) {
  return QStringLiteral("<span style=\"font-size:%1pt;font-weight:%2\">%3</span>")
      .arg(title.fontSize)
      .arg(title.bold ? QStringLiteral("bold") : QStringLiteral("normal"))
      .arg(chartText(title.text));
}

}  // namespace

QString chartText(const QString& text) {
  return text.toHtmlEscaped().replace(QLatin1Char(' '), QStringLiteral("&nbsp;"));
}

std::unique_ptr<QChart> makeChart() {
  auto chart = std::make_unique<QChart>();
  chart->setAnimationOptions(QChart::NoAnimation);
  chart->setBackgroundRoundness(0);
  chart->setDropShadowEnabled(false);
  chart->setBackgroundBrush(Qt::white);
  return chart;
}

bool drawChart(QChart& chart, const ChartModel& model) {
  if (!takesInPlace(chart, model)) return false;
  chart.setTitleFont(chartFont(model.title(0).fontSize));
  QString title;
  for (int t = 0; t < ChartModel::TitleCount; ++t) {
    if (model.title(t).text.isEmpty()) continue;
    if (!title.isEmpty()) title += QStringLiteral("<br>");
    title += titleHtml(model.title(t));
  }
  chart.setTitle(title);

  const bool drawn = model.chartType() == ChartType::HorizontalBars ? drawHorizontalBars(chart, model)
                                                                     : drawXY(chart, model);
  if (!drawn) return false;

  QLegend* legend = chart.legend();
  legend->setAlignment(Qt::AlignBottom);
  legend->setFont(chartFont(LegendPointSize));
  legend->setVisible(model.legendVisible());
  return true;
}

std::unique_ptr<QChart> buildChart(const ChartModel& model) {
  auto chart = makeChart();
  drawChart(*chart, model);
  return chart;
}

}  // namespace platform
