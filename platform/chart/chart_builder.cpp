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
// says (whole years, no repeated labels, no locale's decimal comma).
QCategoryAxis* scaleAxis(AxisRange range, const AxisTicks& ticks, const QString& title) {
  auto* axis = new QCategoryAxis;
  axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
  axis->setRange(range.min, range.max);
  axis->setStartValue(range.min);
  QStringList labels;
  for (const QString& label : ticks.labels) labels << chartText(label);
  labels = distinct(labels);
  for (qsizetype i = 0; i < labels.size(); ++i) axis->append(labels[i], ticks.values[i]);
  axis->setLabelsFont(chartFont(AxisLabelPointSize));
  axis->setTitleFont(chartFont(AxisTitlePointSize));
  axis->setTitleText(chartText(title));
  return axis;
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
QCategoryAxis* valueAxis(const ChartModel& model, Extent data) {
  const AxisSettings& settings = model.axis(Axis::Value);
  data.take(0);
  const AxisRange range = displayRange(settings.min.value_or(AutoMargin * data.low),
                                       settings.max.value_or(AutoMargin * data.high), false);
  return scaleAxis(range, axisTicks(range, {false, false, minDecimals(settings.labelFormat)}), settings.title);
}

void hideLegendEntry(QChart& chart, QAbstractSeries* series) {
  for (QLegendMarker* marker : chart.legend()->markers(series)) marker->setVisible(false);
}

void attach(QChart& chart, QAbstractSeries* series, QAbstractAxis* x, QAbstractAxis* y, bool ownLegendEntry) {
  chart.addSeries(series);
  series->attachAxis(x);
  series->attachAxis(y);
  if (!ownLegendEntry) hideLegendEntry(chart, series);
}

QLineSeries* lineThrough(const Segment& points) {
  auto* line = new QLineSeries;
  for (const Visible& v : points) line->append(v.x, v.y);
  return line;
}

// The pieces of one line, each with its point markers, so that a piece of one
// point still shows.
std::vector<QAbstractSeries*> lineSeries(const std::vector<Segment>& segments, QColor colour) {
  std::vector<QAbstractSeries*> pieces;
  for (const Segment& segment : segments) {
    QLineSeries* line = lineThrough(segment);
    line->setPen(QPen(colour, LineWidth));
    line->setPointsVisible(true);
    line->setMarkerSize(LineMarkerSize);
    pieces.push_back(line);
  }
  return pieces;
}

QAbstractSeries* markerSeries(const std::vector<Segment>& segments, QColor colour) {
  auto* markers = new QScatterSeries;
  markers->setMarkerShape(QScatterSeries::MarkerShapeCircle);
  markers->setMarkerSize(ObservationMarkerSize);
  markers->setColor(colour);
  markers->setBorderColor(colour.darker(140));
  for (const Segment& segment : segments) {
    for (const Visible& v : segment) markers->append(v.x, v.y);
  }
  return markers;
}

// An area between the outline and 0; the outline series belong to the area.
QAreaSeries* areaDownToZero(QLineSeries* outline, QColor fill) {
  auto* base = new QLineSeries;
  for (const QPointF& p : outline->points()) base->append(p.x(), 0);
  auto* area = new QAreaSeries(outline, base);
  outline->setParent(area);
  base->setParent(area);
  area->setBrush(fill);
  area->setPen(QPen(fill.darker(130), 1));
  return area;
}

std::vector<QAbstractSeries*> bandSeries(const std::vector<Segment>& segments, QColor colour) {
  std::vector<QAbstractSeries*> pieces;
  for (const Segment& segment : segments) pieces.push_back(areaDownToZero(lineThrough(segment), colour));
  return pieces;
}

// Bars of one series as one area: each bar rises from 0 at its left edge and
// returns to 0 at its right edge, so nothing is filled between bars.
QAbstractSeries* barSeries(const std::vector<Segment>& segments, double offset, double width, QColor colour) {
  std::vector<Visible> points;
  for (const Segment& segment : segments) points.insert(points.end(), segment.begin(), segment.end());
  std::stable_sort(points.begin(), points.end(), [](const Visible& a, const Visible& b) { return a.x < b.x; });
  auto* outline = new QLineSeries;
  for (const Visible& v : points) {
    const double left = v.x + offset - width / 2;
    const double right = left + width;
    outline->append(left, 0);
    outline->append(left, v.y);
    outline->append(right, v.y);
    outline->append(right, 0);
  }
  return areaDownToZero(outline, colour);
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

void drawXY(QChart& chart, const ChartModel& model) {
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
  QCategoryAxis* xAxis = scaleAxis(xRange, xTicks, category.title);
  QCategoryAxis* yAxis = valueAxis(model, ys);
  chart.addAxis(xAxis, Qt::AlignBottom);
  chart.addAxis(yAxis, Qt::AlignLeft);

  // The first series is added last, so that it is drawn on top; the legend
  // lists the series in their own order all the same.
  int barIndex = barCount;
  for (int s = count - 1; s >= 0; --s) {
    const QColor colour = seriesColour(s);
    std::vector<QAbstractSeries*> pieces;
    switch (model.seriesDrawing(s)) {
      case SeriesDrawing::Line:
      case SeriesDrawing::HorizontalBars:
        pieces = lineSeries(segments[s], colour);
        break;
      case SeriesDrawing::Markers:
        pieces = {markerSeries(segments[s], colour)};
        break;
      case SeriesDrawing::FilledBand:
        pieces = bandSeries(segments[s], bandColour(s, count));
        break;
      case SeriesDrawing::Bars: {
        const double width = group / barCount;
        --barIndex;
        pieces = {barSeries(segments[s], -group / 2 + width * (barIndex + 0.5), width, colour)};
        break;
      }
    }
    const QString name = chartText(model.series(s).legend);
    for (std::size_t i = 0; i < pieces.size(); ++i) {
      pieces[i]->setName(name);
      attach(chart, pieces[i], xAxis, yAxis, i == 0);
    }
  }
  chart.legend()->setReverseMarkers(true);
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

void drawHorizontalBars(QChart& chart, const ChartModel& model) {
  auto* bars = new QHorizontalBarSeries;
  Extent values;
  for (int s = 0; s < model.seriesCount(); ++s) {
    auto* set = new QBarSet(chartText(model.series(s).legend));
    set->setColor(seriesColour(s));
    set->setBorderColor(seriesColour(s).darker(130));
    for (int p = 0; p < model.pointCount(); ++p) {
      const double y = model.isHidden(s, p) ? 0 : *model.series(s).points[p].y;
      values.take(y);
      set->append(y);
    }
    bars->append(set);
  }
  auto* categories = new QBarCategoryAxis;
  categories->append(pointCategories(model));
  categories->setLabelsFont(chartFont(AxisLabelPointSize));
  categories->setTitleFont(chartFont(AxisTitlePointSize));
  categories->setTitleText(chartText(model.axis(Axis::Category).title));
  QCategoryAxis* scale = valueAxis(model, values);
  chart.addAxis(categories, Qt::AlignLeft);
  chart.addAxis(scale, Qt::AlignBottom);
  chart.addSeries(bars);
  bars->attachAxis(categories);
  bars->attachAxis(scale);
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

std::unique_ptr<QChart> buildChart(const ChartModel& model) {
  auto chart = std::make_unique<QChart>();
  chart->setAnimationOptions(QChart::NoAnimation);
  chart->setBackgroundRoundness(0);
  chart->setDropShadowEnabled(false);
  chart->setBackgroundBrush(Qt::white);
  chart->setTitleFont(chartFont(model.title(0).fontSize));

  QString title;
  for (int t = 0; t < ChartModel::TitleCount; ++t) {
    if (model.title(t).text.isEmpty()) continue;
    if (!title.isEmpty()) title += QStringLiteral("<br>");
    title += titleHtml(model.title(t));
  }
  chart->setTitle(title);

  if (model.chartType() == ChartType::HorizontalBars) {
    drawHorizontalBars(*chart, model);
  } else {
    drawXY(*chart, model);
  }

  QLegend* legend = chart->legend();
  legend->setAlignment(Qt::AlignBottom);
  legend->setFont(chartFont(LegendPointSize));
  legend->setVisible(model.legendVisible());
  return chart;
}

}  // namespace platform
