/*
 * Tests of how a chart model becomes a drawn chart, and of when a chart view's screen follows its
 * model. The drawing tests fill a ChartModel through the shared fill helper or the model's own
 * open, set and close calls, build a chart with buildChart, and read back its series, axes, legend
 * entries and shown texts through the helpers below. The view tests drive a ChartView's model and
 * ChartFinishDrawing, flushing posted events where needed, to check when the screen changes,
 * whether the chart, its axes and its series are kept from one drawing to the next, and that a
 * view nobody can see draws nothing until it is shown.
 */
#include <gtest/gtest.h>

#include <QAreaSeries>
#include <QBarCategoryAxis>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChartView>
#include <QCoreApplication>
#include <QGraphicsTextItem>
#include <QHorizontalBarSeries>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QScatterSeries>
#include <QSignalSpy>
#include <QTabWidget>
#include <algorithm>
#include <functional>
#include <string>

#include "platform/chart/chart_builder.h"
#include "platform/chart/chart_view.h"
#include "platform/chart/tests/chart_test_support.h"

using namespace platform;
using namespace platform::test;

namespace platform::test {

// Collects the plain text of every visible text item in the scene, in the order scene.items()
// gives them; the tests only join and search these texts, so that order does not matter to them.
QStringList LaidOutChart::texts() const {
  QStringList found;
  for (QGraphicsItem* item : scene.items()) {
    // Hidden text items are skipped, so a text the chart holds but does not show is never found.
    if (auto* text = dynamic_cast<QGraphicsTextItem*>(item); text && text->isVisible()) {
      found << text->toPlainText();
    }
  }
  return found;
}

}  // namespace platform::test

namespace {

// Any side but the bottom looks among the vertical axes. The result is null when there is no axis
// or the first one is not a QCategoryAxis; the tick-label tests use it without a check, so they
// rely on a category axis being there.
QCategoryAxis* axisAt(const QChart& chart, Qt::Alignment side) {
  const auto axes = chart.axes(side == Qt::AlignBottom ? Qt::Horizontal : Qt::Vertical);
  return axes.isEmpty() ? nullptr : qobject_cast<QCategoryAxis*>(axes.front());
}

std::vector<int> pointCounts(const std::vector<QAbstractSeries*>& series) {
  std::vector<int> counts;
  // The cast is unchecked, so every series passed in must be an XY series such as a line or
  // scatter series; the counts come out in the order of the series given.
  for (QAbstractSeries* s : series) counts.push_back(static_cast<int>(static_cast<QXYSeries*>(s)->count()));
  return counts;
}

// The legend entries the reader sees, in order.
QStringList legendEntries(const QChart& chart) {
  QStringList entries;
  auto markers = chart.legend()->markers();
  // Reversed markers are turned back so the list follows the order the reader sees.
  if (chart.legend()->reverseMarkers()) std::reverse(markers.begin(), markers.end());
  for (QLegendMarker* m : markers) {
    // Only visible markers count. This is what lets a line broken into several pieces show a
    // single legend entry in the first drawing test.
    if (m->isVisible()) entries << m->label();
  }
  return entries;
}

}  // namespace

TEST(ChartDrawing, HiddenPointsBreakALineIntoPiecesThatShareOneLegendEntry) {
  struct Row {
    const char* name;
    std::vector<std::optional<double>> values;
    std::vector<int> pieces;  // points per drawn piece
  };
  // Each case lists the points of every drawn piece. For example, {1, 2, hidden, 4, 5, 6} breaks
  // after the second point into pieces of 2 and 3 points. With hidden points at both ends, only
  // the middle three are drawn. A series with every point hidden still gets one empty piece, so
  // its legend entry stays.
  const std::vector<Row> rows = {
      {"no hidden point", {1, 2, 3, 4, 5, 6}, {6}},
      {"one hidden in the middle", {1, 2, std::nullopt, 4, 5, 6}, {2, 3}},
      {"two hidden together", {1, std::nullopt, std::nullopt, 4, 5, 6}, {1, 3}},
      {"hidden at both ends", {std::nullopt, 2, 3, 4, std::nullopt, std::nullopt}, {3}},
      {"every point hidden keeps an empty line for the legend", {std::nullopt, std::nullopt}, {0}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    ChartModel model;
    // fill takes the point count from the first row, so in the two-point case only the first two
    // 7s of the second row are read. The unbroken "Other" series shows that only the series with
    // hidden points splits, and that legend order follows series order.
    fill(model, {r.values, {7, 7, 7, 7, 7, 7}}, 1990, {"Predicted", "Other"});
    model.ChartSetLegendVisible(true);
    LaidOutChart drawn(buildChart(model));
    QChart* chart = drawn.chart;
    const auto pieces = seriesNamed(*chart, "Predicted");
    EXPECT_EQ(pointCounts(pieces), r.pieces);
    for (QAbstractSeries* piece : pieces) {
      EXPECT_EQ(piece->type(), QAbstractSeries::SeriesTypeLine);
      // Every piece must share the first piece's colour, so the pieces read as one line.
      EXPECT_EQ(static_cast<QLineSeries*>(piece)->color(), static_cast<QLineSeries*>(pieces.front())->color());
    }
    EXPECT_EQ(legendEntries(*chart), (QStringList{"Predicted", "Other"}));
  }
}

// A series kind set on a series wins over the chart type. Series 0, set to Markers, draws as a
// scatter on a bar chart, while series 1 follows ChartType::Bar.
TEST(ChartDrawing, SeriesDrawAsTheirKindOrTheChartType) {
  ChartModel model;
  fill(model, {{3, std::nullopt, 5}, {4, 4, 4}}, 2001, {"Observed", "Predicted"});
  model.ChartSetSeriesKind(0, SeriesKind::Markers);
  model.ChartSetChartType(ChartType::Bar);
  auto chart = buildChart(model);
  const auto observed = seriesNamed(*chart, "Observed");
  ASSERT_EQ(observed.size(), 1u);
  EXPECT_EQ(observed[0]->type(), QAbstractSeries::SeriesTypeScatter);
  EXPECT_EQ(static_cast<QScatterSeries*>(observed[0])->count(), 2);  // the hidden point is left out

  // Bars: one area, each bar rising from 0 and back down at its edges.
  const auto bars = seriesNamed(*chart, "Predicted");
  ASSERT_EQ(bars.size(), 1u);
  ASSERT_EQ(bars[0]->type(), QAbstractSeries::SeriesTypeArea);
  // Bars are one area whose upper outline goes round the four corners of each bar, so three points
  // give 12. For the bar at 2001 the corners run from (left, 0) to (left, 4), then (right, 4) and
  // (right, 0), with left < 2001 < right.
  const QList<QPointF> outline = static_cast<QAreaSeries*>(bars[0])->upperSeries()->points();
  ASSERT_EQ(outline.size(), 12);
  EXPECT_EQ(outline[0].y(), 0);
  EXPECT_EQ(outline[1].y(), 4);
  EXPECT_LT(outline[0].x(), 2001);
  EXPECT_GT(outline[3].x(), 2001);
  EXPECT_EQ(outline[3].y(), 0);
  for (const QPointF& p : static_cast<QAreaSeries*>(bars[0])->lowerSeries()->points()) EXPECT_EQ(p.y(), 0);
}

TEST(ChartDrawing, HiddenBarsAreLeftOutAndNeighbouringBarsDoNotTouch) {
  ChartModel model;
  // The values -1, hidden, 2 and 0.5 fall at 1990 to 1993. The hidden value at 1991 is dropped, so
  // corners 0 to 3 belong to the bar at 1990 and corners 4 to 7 to the bar at 1992.
  fill(model, {{-1, std::nullopt, 2, 0.5}}, 1990);
  model.ChartSetChartType(ChartType::Bar);
  auto chart = buildChart(model);
  ASSERT_EQ(chart->series().size(), 1);
  const QList<QPointF> outline = static_cast<QAreaSeries*>(chart->series().front())->upperSeries()->points();
  ASSERT_EQ(outline.size(), 12);  // three bars of four corners
  EXPECT_EQ(outline[1].y(), -1);
  EXPECT_EQ(outline[5].y(), 2);
  // The right edge of one bar lies before the left edge of the next, so neighbouring bars never
  // touch.
  EXPECT_LT(outline[3].x(), outline[4].x());
  // The left edge of the 1992 bar lies past 1991.5, which shows that nothing was drawn for 1991.
  EXPECT_GT(outline[4].x(), 1991.5);  // no bar at 1991
}

// The years are 5 and 6 apart, yet each bar must stay narrower than one year and still straddle
// its own year.
TEST(ChartDrawing, BarsOnAWholeNumberAxisTakeLessThanOneYearEvenWhenYearsAreMissing) {
  ChartModel model;
  // The model is fresh, so the channels are opened directly and no clear is needed first.
  openXAndValues(model, 1, 3);
  const int years[] = {1990, 1995, 2001};
  for (int p = 0; p < 3; ++p) {
    model.ChartSetXValue(0, p, years[p]);
    model.ChartSetYValue(0, p, 100);
  }
  model.ChartSetChartType(ChartType::Bar);
  auto chart = buildChart(model);
  const QList<QPointF> outline = static_cast<QAreaSeries*>(chart->series().front())->upperSeries()->points();
  ASSERT_EQ(outline.size(), 12);
  EXPECT_LT(outline[3].x() - outline[0].x(), 1);
  EXPECT_LT(outline[0].x(), 1990);
  EXPECT_GT(outline[3].x(), 1990);
}

TEST(ChartDrawing, FilledBandsStandOnZeroAndBreakAtHiddenPoints) {
  ChartModel model;
  model.ChartSetChartType(ChartType::Bands);
  // The band names come back with spaces written as &nbsp;, which is why the lookup below uses
  // that form.
  fill(model, {{std::nullopt, 0.2, 0.3, std::nullopt}, {0.1, 0.2, 0.3, 0.1}}, 0, {"+/- 1 STD", "+/- 2 STD"});
  auto chart = buildChart(model);
  const auto inner = seriesNamed(*chart, "+/-&nbsp;1&nbsp;STD");
  ASSERT_EQ(inner.size(), 1u);
  ASSERT_EQ(inner[0]->type(), QAbstractSeries::SeriesTypeArea);
  auto* area = static_cast<QAreaSeries*>(inner[0]);
  // The innermost band has its first and last points hidden, so only the two middle points (0.2
  // and 0.3) remain on its upper outline.
  EXPECT_EQ(area->upperSeries()->count(), 2);
  for (const QPointF& p : area->lowerSeries()->points()) EXPECT_EQ(p.y(), 0);
  // The innermost band is drawn last, over the wider ones.
  EXPECT_EQ(chart->series().back(), inner[0]);
}

TEST(ChartDrawing, HorizontalBarsTakeThePointLabelsAsCategories) {
  ChartModel model;
  model.ChartSetChartType(ChartType::HorizontalBars);
  // Horizontal bars take values only; the point labels stand in for X values.
  model.ChartOpenData(ValuesChannel, 1, 4);
  const char* labels[] = {"Surv.1 Biomass Index", "Survey1 Age Comp.", "CPUE Biomass Index", "CPUE Biomass Index"};
  // The third value is hidden; its label repeats the fourth's.
  const double values[] = {18.9, 41.7, ChartModel::ChartHiddenValue(), 5};
  for (int p = 0; p < 4; ++p) {
    model.ChartSetYValue(0, p, values[p]);
    model.ChartSetPointLabel(p, labels[p]);
  }
  model.ChartCloseData(ValuesChannel);
  auto chart = buildChart(model);
  ASSERT_EQ(chart->series().size(), 1);
  auto* bars = qobject_cast<QHorizontalBarSeries*>(chart->series().front());
  ASSERT_NE(bars, nullptr);
  QBarSet* set = bars->barSets().front();
  ASSERT_EQ(set->count(), 4);
  EXPECT_EQ(set->at(0), 18.9);
  // A hidden value keeps its slot in the bar set but with height 0.
  EXPECT_EQ(set->at(2), 0);  // hidden: no bar
  auto* categories = qobject_cast<QBarCategoryAxis*>(chart->axes(Qt::Vertical).front());
  ASSERT_NE(categories, nullptr);
  ASSERT_EQ(categories->count(), 4);  // equal labels both kept
  EXPECT_EQ(categories->at(0), "Surv.1&nbsp;Biomass&nbsp;Index");
  // A QBarCategoryAxis cannot hold the same category twice, so the repeated label is expected to
  // come back as the first one with something added to it.
  EXPECT_TRUE(categories->at(3).startsWith(categories->at(2)));
  // The value axis follows the data from 0 when the chart sets no ends.
  auto* scale = qobject_cast<QCategoryAxis*>(chart->axes(Qt::Horizontal).front());
  EXPECT_DOUBLE_EQ(scale->min(), 0);
  // With no ends set, the value axis runs from 0 to 5% past the largest value: 1.05 × 41.7.
  EXPECT_DOUBLE_EQ(scale->max(), 1.05 * 41.7);
}

TEST(ChartDrawing, AxesShowTheEndsSetOrTheDataAndOpenUpWhenTheyCollapse) {
  struct Row {
    const char* name;
    std::optional<double> valueMin, valueMax, firstYear, lastYear;
    std::vector<std::optional<double>> values;
    double shownMin, shownMax, shownFirst, shownLast;
  };
  // Each case gives the ends set (empty when not set), the data, and the ends the axes should
  // show. With no ends set, the data -2 to 3 gets a 5% margin, giving -2.1 and 3.15, and the years
  // come from the data. An axis collapsed to a single value opens up: 0..0 becomes 0..1, and
  // 1990..1990 becomes 1989..1991. With only the top set at 5, the bottom follows the data 1 and 2
  // down to 0.
  const std::vector<Row> rows = {
      {"ends as set", -2.1, 3.15, 1990, 1993, {-2, 3, 1, 0}, -2.1, 3.15, 1990, 1993},
      {"every value 0: value axis 0..0 opens to 0..1", 0, 0, 1990, 1993, {0, 0, 0, 0}, 0, 1, 1990, 1993},
      {"one year: year axis opens a year either side", 0, 10.5, 1990, 1990, {10}, 0, 10.5, 1989, 1991},
      {"no ends set: the data, 0 and the margin", {}, {}, {}, {}, {-2, 3, 1, 0}, -2.1, 3.15, 1990, 1993},
      {"only the top set: the bottom follows the data", {}, 5, {}, {}, {1, 2}, 0, 5, 1990, 1991},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    ChartModel model;
    fill(model, {r.values}, 1990);
    if (r.valueMin) model.ChartSetAxisMin(Axis::Value, *r.valueMin);
    if (r.valueMax) model.ChartSetAxisMax(Axis::Value, *r.valueMax);
    if (r.firstYear) model.ChartSetAxisMin(Axis::Category, *r.firstYear);
    if (r.lastYear) model.ChartSetAxisMax(Axis::Category, *r.lastYear);
    auto chart = buildChart(model);
    QCategoryAxis* y = axisAt(*chart, Qt::AlignLeft);
    QCategoryAxis* x = axisAt(*chart, Qt::AlignBottom);
    ASSERT_TRUE(x && y);
    EXPECT_DOUBLE_EQ(y->min(), r.shownMin);
    EXPECT_DOUBLE_EQ(y->max(), r.shownMax);
    EXPECT_DOUBLE_EQ(x->min(), r.shownFirst);
    EXPECT_DOUBLE_EQ(x->max(), r.shownLast);
    // The model keeps what was set.
    EXPECT_EQ(model.axis(Axis::Value).max, r.valueMax);
  }
}

TEST(ChartDrawing, YearAndAgeAxesTickOnWholeNumbersWithoutRepeatedLabels) {
  struct Row {
    const char* name;
    int first, last;
    ChartType type;
    XAxisMode mode;
    QStringList labels;
  };
  // A few years tick once a year. Thirty-one years tick every 5. Twelve ages in Categories mode
  // tick once each, even on a bar chart.
  const std::vector<Row> rows = {
      {"a few years as a line", 2001, 2004, ChartType::Line, XAxisMode::Values, {"2001", "2002", "2003", "2004"}},
      {"a few years as bars", 2001, 2004, ChartType::Bar, XAxisMode::Values, {"2001", "2002", "2003", "2004"}},
      {"thirty-one years", 1990, 2020, ChartType::Line, XAxisMode::Values,
       {"1990", "1995", "2000", "2005", "2010", "2015", "2020"}},
      {"twelve ages, one tick each", 1, 12, ChartType::Bar, XAxisMode::Categories,
       {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    ChartModel model;
    // A single series of 1.0 with one point per whole number from first to last.
    fill(model, {std::vector<std::optional<double>>(r.last - r.first + 1, 1.0)}, r.first);
    model.ChartSetAxisMin(Axis::Category, r.first);
    model.ChartSetAxisMax(Axis::Category, r.last);
    model.ChartSetChartType(r.type);
    model.ChartSetXAxisMode(r.mode);
    auto chart = buildChart(model);
    EXPECT_EQ(axisAt(*chart, Qt::AlignBottom)->categoriesLabels(), r.labels);
  }
}

TEST(ChartDrawing, AxesOverFractionsTickWithTheDecimalsTheyNeed) {
  ChartModel model;
  // The model is fresh, so both the X and value channels are opened without a clear.
  model.ChartOpenData(XValuesChannel, 1, 3);
  model.ChartOpenData(ValuesChannel, 1, 3);
  const double f[] = {0.1, 0.35, 0.5};
  for (int p = 0; p < 3; ++p) {
    model.ChartSetXValue(0, p, f[p]);
    model.ChartSetYValue(0, p, 1000 * (p + 1));
  }
  model.ChartSetChartType(ChartType::Markers);
  model.ChartSetAxisMin(Axis::Category, 0);
  model.ChartSetAxisMax(Axis::Category, 0.525);
  auto chart = buildChart(model);
  // The X values 0.1, 0.35 and 0.5 on an axis from 0 to 0.525 tick every 0.1, each with one
  // decimal.
  EXPECT_EQ(axisAt(*chart, Qt::AlignBottom)->categoriesLabels(),
            (QStringList{"0.0", "0.1", "0.2", "0.3", "0.4", "0.5"}));
}

TEST(ChartDrawing, PointLabelsNameTheirPointsOnTheCategoryAxis) {
  ChartModel model;
  fill(model, {{4, 5, 6}}, 1, {"Selectivity"});
  // The labels are set out of order and only for points 0 and 2. The axis lists them in point
  // order, and point 1 gets no label.
  model.ChartSetPointLabel(2, "Age 3+");
  model.ChartSetPointLabel(0, "Age 1");
  auto chart = buildChart(model);
  QCategoryAxis* x = axisAt(*chart, Qt::AlignBottom);
  EXPECT_EQ(x->categoriesLabels(), (QStringList{"Age&nbsp;1", "Age&nbsp;3+"}));
  // The label ends at the X value of its point: point 2 with firstX 1 gives 3.
  EXPECT_EQ(x->endValue("Age&nbsp;3+"), 3);
}

TEST(ChartDrawing, UserTextIsShownAsWrittenNeverReadAsMarkup) {
  // Markup, an ampersand and a double space in the text must all come out as the same characters
  // on screen.
  const QString text = "<b>Cod</b> & Haddock  <i>2</i>";
  ChartModel model;
  fill(model, {{1, 2}}, 1990, {text});
  model.ChartSetTitle(0, text + " title");
  model.ChartSetTitle(1, text + " second line");
  model.ChartSetAxisTitle(Axis::Value, text + " value axis");
  model.ChartSetAxisTitle(Axis::Category, text + " category axis");
  model.ChartSetLegendVisible(true);
  LaidOutChart drawn(buildChart(model));
  // Spaces are drawn as non-breaking spaces, so they are turned back into plain spaces before the
  // texts are compared.
  const QString shown = drawn.texts().join('\n').replace(QChar(0x00A0), ' ');
  const QString expected = text;
  for (const char* where : {" title", " second line", " value axis", " category axis"}) {
    EXPECT_TRUE(shown.contains(expected + where)) << where << " in:\n" << shown.toStdString();
  }
  // The legend text has no suffix, so it must end a line or end the whole joined text.
  EXPECT_TRUE(shown.contains(expected + "\n") || shown.endsWith(expected)) << "legend";

  ChartModel bars;
  bars.ChartSetChartType(ChartType::HorizontalBars);
  bars.ChartOpenData(ValuesChannel, 1, 1);
  bars.ChartSetYValue(0, 0, 3);
  // A horizontal bar chart shows its point label as a category name, which must also come out as
  // written.
  bars.ChartSetPointLabel(0, text);
  LaidOutChart drawnBars(buildChart(bars));
  EXPECT_TRUE(drawnBars.texts().join('\n').replace(QChar(0x00A0), ' ').contains(expected)) << "point label";
}

TEST(ChartDrawing, TitleLinesCarryTheirFontsAndTheLegendFollowsTheModel) {
  ChartModel model;
  fill(model, {{1, 2}}, 1990, {"Recruitment"});
  model.ChartSetTitle(0, "Recruitment (thousands of age-1 recruits)");
  model.ChartSetTitleFont(0, 10, true);
  model.ChartSetTitle(1, "M = 0.2");
  model.ChartSetTitleFont(1, 8, false);
  auto chart = buildChart(model);
  // Each title line is its own styled span, and the lines are joined by <br>.
  EXPECT_TRUE(chart->title().contains("font-size:10pt;font-weight:bold\">Recruitment&nbsp;(thousands"));
  EXPECT_TRUE(chart->title().contains("<br><span style=\"font-size:8pt;font-weight:normal\">M&nbsp;=&nbsp;0.2"));
  // The legend stays hidden until the model asks for it, and then it sits at the bottom.
  EXPECT_FALSE(chart->legend()->isVisible());
  model.ChartSetLegendVisible(true);
  chart = buildChart(model);
  EXPECT_TRUE(chart->legend()->isVisible());
  EXPECT_EQ(chart->legend()->alignment(), Qt::AlignBottom);
}

TEST(ChartView, ScreenFollowsAFinishedDrawingAtOnceAndAnUnfinishedOneFromTheEventLoop) {
  ChartView view;
  fill(view.model(), {{1, 2, 3}}, 1990, {"Spawning Biomass"});
  view.model().ChartFinishDrawing(true);
  // A finished drawing reaches the screen before ChartFinishDrawing returns.
  EXPECT_EQ(view.chart()->series().size(), 1);

  // A handler clears the chart and hides its legend, then draws nothing.
  view.model().ChartClearData(ClearAllData);
  view.model().ChartSetLegendVisible(false);
  // Changes made without ChartFinishDrawing leave the screen as it was until posted events are
  // handled.
  EXPECT_EQ(view.chart()->series().size(), 1);
  QCoreApplication::sendPostedEvents();
  EXPECT_EQ(view.chart()->series().size(), 0);
}

TEST(ChartView, AHeldScreenFollowsAFinishedDrawingOnlyWhenLetGoOrFromTheEventLoop) {
  ChartView view;
  view.holdScreen(true);
  fill(view.model(), {{1, 2, 3}}, 1990, {"Spawning Biomass"});
  view.model().ChartFinishDrawing(true);
  // While the screen is held, a finished drawing does not show.
  EXPECT_EQ(view.chart()->series().size(), 0);
  view.holdScreen(false);
  // Letting go of the screen shows the drawing that waited.
  EXPECT_EQ(view.chart()->series().size(), 1);

  view.holdScreen(true);
  fill(view.model(), {{1, 2, 3}, {2, 3, 4}}, 1990, {"Spawning Biomass", "Limit"});
  view.model().ChartFinishDrawing(true);
  EXPECT_EQ(view.chart()->series().size(), 1);
  // Posted events still update a held screen, so the second series appears even though the view is
  // still held.
  QCoreApplication::sendPostedEvents();
  EXPECT_EQ(view.chart()->series().size(), 2);
  view.holdScreen(false);
  view.model().ChartClearData(ClearAllData);
  view.model().ChartFinishDrawing(true);
  EXPECT_EQ(view.chart()->series().size(), 0) << "a screen let go follows a finished drawing at once again";
}

namespace {

// Charts of every kind the views draw, one after another on one view.
struct Drawing {
  const char* name;
  std::function<void(ChartModel&)> draw;
};

void titled(ChartModel& model, const QString& title, bool legend) {
  model.ChartSetTitle(0, title);
  model.ChartSetLegendVisible(legend);
}

const std::vector<Drawing>& drawings() {
  // Built once and shared by every pair in the test below. "emptied" only clears the data, so it
  // keeps the chart type and titles left by the drawing before it.
  static const std::vector<Drawing> all = {
      {"one line over years",
       [](ChartModel& m) {
         fill(m, {{1, 2, 3, 4}}, 1990, {"Recruits"});
         m.ChartSetChartType(ChartType::Line);
         titled(m, "Recruits", false);
       }},
      {"observed and predicted, a point hidden, more years",
       [](ChartModel& m) {
         fill(m, {{5, std::nullopt, 7, 6, 5, 4}, {5.5, 6, 6.5, 6, 5.5, 4.5}}, 1985, {"Observed", "Predicted"});
         m.ChartSetChartType(ChartType::Line);
         m.ChartSetSeriesKind(0, SeriesKind::Markers);
         m.ChartSetSeriesKind(1, SeriesKind::Line);
         titled(m, "Survey 1 Biomass Index", true);
       }},
      {"three lines broken at other points",
       [](ChartModel& m) {
         fill(m, {{1, std::nullopt, 3}, {std::nullopt, 2, 2}, {0.5, 0.5, std::nullopt}}, 1, {"1990", "2000", "2010"});
         m.ChartSetChartType(ChartType::Line);
         m.ChartSetXAxisMode(XAxisMode::Categories);
         titled(m, "Numbers at Age", true);
       }},
      {"residual bars",
       [](ChartModel& m) {
         fill(m, {{-1, 0.5, std::nullopt, 2, -0.25}}, 2001, {"Residuals"});
         m.ChartSetChartType(ChartType::Bar);
         titled(m, "Residuals", false);
       }},
      {"bands with the estimate",
       [](ChartModel& m) {
         fill(m, {{3, 4, 5, 6}, {2, 3, 4, 5}, {2.5, 3.5, 4.5, 5.5}}, 1990, {"+2 SD", "-2 SD", "Estimate"});
         m.ChartSetChartType(ChartType::Bands);
         m.ChartSetSeriesKind(2, SeriesKind::Line);
         titled(m, "Spawning Biomass", true);
       }},
      {"horizontal bars labelled by point",
       [](ChartModel& m) {
         m.ChartClearData(ClearAllData);
         m.ChartSetChartType(ChartType::HorizontalBars);
         m.ChartOpenData(ValuesChannel, 1, 3);
         const char* labels[] = {"Catch", "Survey 1", "Penalties"};
         for (int p = 0; p < 3; ++p) {
           m.ChartSetYValue(0, p, 10.0 * (p + 1));
           m.ChartSetPointLabel(p, labels[p]);
         }
         m.ChartCloseData(ValuesChannel);
         titled(m, "Likelihood Components", false);
       }},
      {"horizontal bars of other values and labels",
       [](ChartModel& m) {
         m.ChartClearData(ClearAllData);
         m.ChartSetChartType(ChartType::HorizontalBars);
         m.ChartOpenData(ValuesChannel, 1, 2);
         m.ChartSetYValue(0, 0, 4);
         m.ChartSetYValue(0, 1, 1);
         m.ChartSetPointLabel(0, "Catch");
         m.ChartSetPointLabel(1, "Recruitment");
         m.ChartCloseData(ValuesChannel);
         titled(m, "Likelihood", false);
       }},
      {"ages labelled by point, every observation hidden",
       [](ChartModel& m) {
         fill(m, {{std::nullopt, std::nullopt, std::nullopt}, {0.2, 0.3, 0.5}}, 1, {"Observed", "Predicted"});
         m.ChartSetChartType(ChartType::Line);
         m.ChartSetSeriesKind(0, SeriesKind::Markers);
         for (int p = 0; p < 3; ++p) m.ChartSetPointLabel(p, QStringLiteral("Age %1").arg(p + 1));
         titled(m, "Proportions at Age", true);
       }},
      {"emptied", [](ChartModel& m) { m.ChartClearData(ClearAllData); }},
  };
  return all;
}

// Renders the whole view widget into an image, so two views can be compared pixel for pixel.
QImage pictureOf(ChartView& view) { return view.grab().toImage(); }

}  // namespace

TEST(ChartView, ADrawingKeepsTheChartItsAxesAndSeriesAndShowsWhatAChartDrawnAfreshShows) {
  // Every drawing after every other on one view, against a view that draws
  // the same model once, on a chart of its own.
  auto bars = [](const ChartView& view) { return view.model().chartType() == ChartType::HorizontalBars; };
  for (const Drawing& first : drawings()) {
    for (const Drawing& second : drawings()) {
      SCOPED_TRACE(std::string(first.name) + ", then " + second.name);
      ChartView view;
      view.resize(640, 480);
      first.draw(view.model());
      view.model().ChartFinishDrawing(true);
      QChart* chart = view.chart();
      const QList<QAbstractAxis*> axes = chart->axes();
      const QList<QAbstractSeries*> series = chart->series();
      // Taken before the second drawing, because that drawing changes the chart type in the model.
      const bool firstBars = bars(view);
      second.draw(view.model());
      view.model().ChartFinishDrawing(true);

      ChartView fresh;
      fresh.resize(640, 480);
      // The fresh view applies both drawings to its model but finishes only once, so it shows what
      // the second drawing leaves the model holding, built from scratch.
      for (const Drawing* drawing : {&first, &second}) drawing->draw(fresh.model());
      fresh.model().ChartFinishDrawing(true);
      EXPECT_TRUE(pictureOf(view) == pictureOf(fresh)) << "the same picture";
      // The chart object must be kept unless either drawing uses horizontal bars.
      if (!bars(view) && !firstBars) {
        EXPECT_EQ(view.chart(), chart) << "the chart kept";
      }
      // Drawing the same thing twice must keep every axis and series object.
      if (&first == &second) {
        EXPECT_EQ(chart->axes(), axes);
        EXPECT_EQ(chart->series(), series);
      }
    }
  }
}

TEST(ChartView, SeriesThatDrawAsBeforeTakeTheirNewPointsInPlaceAndAnUnchangedModelIsNotDrawnAgain) {
  ChartView view;
  fill(view.model(), {{1, 2, 3}, {2, 3, 4}}, 1990, {"Observed", "Predicted"});
  view.model().ChartFinishDrawing(true);
  QChart* chart = view.chart();
  const QList<QAbstractSeries*> series = chart->series();
  ASSERT_EQ(series.size(), 2);
  auto* line = static_cast<QLineSeries*>(series.front());
  // Counts whole replacements of the series' points, which is how new points are expected to
  // arrive.
  QSignalSpy replaced(line, &QXYSeries::pointsReplaced);

  // The same drawing again, as a redraw of unchanged input makes it.
  fill(view.model(), {{1, 2, 3}, {2, 3, 4}}, 1990, {"Observed", "Predicted"});
  view.model().ChartFinishDrawing(true);
  QCoreApplication::sendPostedEvents();
  EXPECT_EQ(view.chart()->series(), series);
  // The posted events are flushed first, so no update that is merely late can hide a redraw.
  EXPECT_EQ(replaced.count(), 0) << "nothing drawn for a model that did not change";

  // Other values: the same series, given their new points.
  fill(view.model(), {{1, 2, 3}, {2, 3, 9}}, 1990, {"Observed", "Predicted"});
  view.model().ChartFinishDrawing(true);
  EXPECT_EQ(view.chart()->series(), series);
  EXPECT_EQ(replaced.count(), 1);
  // The changed value shows in place: the third point at 1990 + 2 now has value 9.
  EXPECT_EQ(line->points().back(), QPointF(1992, 9));
}

TEST(ChartView, AViewThatCannotBeSeenDrawsOnlyWhenItComesToBeSeen) {
  QWidget window;
  QTabWidget tabs(&window);
  // The tab widget takes ownership of both views.
  auto* shown = new ChartView;
  auto* hidden = new ChartView;
  tabs.addTab(shown, "shown");
  tabs.addTab(hidden, "hidden");
  window.show();
  // What the window's screen shows, without asking the view to draw.
  auto screenOf = [](ChartView* view) { return view->findChild<QChartView*>()->chart(); };

  for (int drawing = 1; drawing <= 3; ++drawing) {
    for (ChartView* view : {shown, hidden}) {
      fill(view->model(), {std::vector<std::optional<double>>(drawing, 1.0)}, 1990, {"Catch"});
      view->model().ChartFinishDrawing(true);
    }
  }
  EXPECT_EQ(static_cast<QLineSeries*>(screenOf(shown)->series().front())->count(), 3);
  // A view on a tab that was never shown has not even created its screen.
  EXPECT_EQ(hidden->findChild<QChartView*>(), nullptr) << "nothing drawn unseen";
  QSignalSpy replaced(static_cast<QXYSeries*>(screenOf(shown)->series().front()), &QXYSeries::pointsReplaced);

  tabs.setCurrentIndex(1);
  ASSERT_EQ(screenOf(hidden)->series().size(), 1);
  // Only the last of the three drawings shows, with 3 points.
  EXPECT_EQ(static_cast<QLineSeries*>(screenOf(hidden)->series().front())->count(), 3) << "the last drawing shows";

  // A picture of a window not shown draws what it shows.
  fill(shown->model(), {{4, 5}}, 2000, {"Catch"});
  // The first tab is no longer current, so this drawing waits and replaces no points.
  shown->model().ChartFinishDrawing(true);
  EXPECT_EQ(replaced.count(), 0);
  window.hide();
  tabs.setCurrentIndex(0);
  // Grabbing the window renders the first view again, and that makes it draw what waited.
  window.grab();
  EXPECT_EQ(replaced.count(), 1);
}
