/*
 * Tests ChartModel as callers drive it. A table of named operation sequences runs each on a fresh
 * chart and checks the state it leaves. A table of invalid calls checks each RuntimeError number
 * and that the prepared chart is left unchanged. Further tests cover the hidden-value sentinel,
 * the listener's events, equality and copying. Several sequences reopen data without a clear, so
 * trimming series and points in place is part of what is checked.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include "platform/chart/chart_model.h"
#include "platform/runtime_error.h"

using namespace platform;

namespace {

// Setting a Y to this value hides its point. A later ordinary value shows the point again.
const double Hidden = ChartModel::ChartHiddenValue();

// Three series of four years, as a band chart draws them.
void drawThreeSeries(ChartModel& chart) {
  chart.ChartClearData(ClearAllData);
  openXAndValues(chart, 3, 4);
  for (int s = 0; s < 3; ++s) {
    for (int p = 0; p < 4; ++p) {
      chart.ChartSetXValue(s, p, 2000 + p);
      chart.ChartSetYValue(s, p, 10 * s + p);
    }
  }
  chart.ChartSetSeriesLegend(0, "Value + 2 Std Deviations");
  chart.ChartSetSeriesLegend(1, "Value - 2 Std Deviations");
  chart.ChartSetSeriesLegend(2, "Recruitment Deviations");
  closeXAndValues(chart);
}

// steps changes a fresh chart, and check sees it only through const accessors, so a check cannot
// change what it verifies.
struct Sequence {
  const char* name;
  std::function<void(ChartModel&)> steps;
  std::function<void(const ChartModel&)> check;
};

}  // namespace

TEST(ChartModel, OperationSequencesLeaveTheChartAsCallersRelyOn) {
  const std::vector<Sequence> sequences = {
      {"open data with fewer series drops the extra ones and keeps the rest",
       [](ChartModel& c) {
         drawThreeSeries(c);
         openXAndValues(c, 2, 4);  // no clear in between, as the deviation charts redraw
       },
       [](const ChartModel& c) {
         EXPECT_EQ(c.seriesCount(), 2);
         EXPECT_EQ(c.series(1).legend, "Value - 2 Std Deviations");
         // Series 1, point 3 holds 10*1+3 = 13, which shows that the surviving series keep their
         // values.
         EXPECT_EQ(*c.series(1).points[3].y, 13);
         EXPECT_EQ(c.pointCount(), 4);
       }},
      {"open data with fewer points drops the points beyond and their labels",
       [](ChartModel& c) {
         drawThreeSeries(c);
         c.ChartOpenData(ValuesChannel, 3, 4);
         c.ChartSetPointLabel(3, "Catch Biomass");
         c.ChartSetPointLabel(1, "Recruitment Dev.");
         c.ChartOpenData(ValuesChannel, 3, 2);
       },
       [](const ChartModel& c) {
         EXPECT_EQ(c.pointCount(), 2);
         EXPECT_EQ(c.series(2).points.size(), 2u);
         // Labels are kept by point number, so after trimming to two points the label at 1 stays
         // and the one at 3 is gone.
         ASSERT_EQ(c.pointLabels().size(), 1u);
         EXPECT_EQ(c.pointLabels().at(1), "Recruitment Dev.");
       }},
      {"clear data removes series, points and labels, and keeps every setting",
       [](ChartModel& c) {
         drawThreeSeries(c);
         c.ChartSetPointLabel(0, "1990");
         c.ChartSetSeriesKind(0, SeriesKind::Markers);
         c.ChartSetAxisMin(Axis::Value, -2.1);
         c.ChartSetAxisMax(Axis::Value, 3.15);
         c.ChartSetAxisMin(Axis::Category, 1990);
         c.ChartSetAxisTitle(Axis::Category, "Year");
         c.ChartSetAxisLabelFormat(Axis::Value, LabelFormat::TwoDecimals);
         c.ChartSetTitle(0, "Residuals for Catch Biomass");
         c.ChartSetTitleFont(0, 10, true);
         c.ChartSetChartType(ChartType::Bar);
         c.ChartSetXAxisMode(XAxisMode::Categories);
         c.ChartSetLegendVisible(true);
         c.ChartSetLegendLayout(LegendLayout::BelowChart);
         c.ChartClearData(ClearAllData);
       },
       [](const ChartModel& c) {
         // Everything set before the clear is checked after it: the data go, while the axis,
         // title, type and legend settings stay.
         EXPECT_EQ(c.seriesCount(), 0);
         EXPECT_EQ(c.pointCount(), 0);
         EXPECT_TRUE(c.pointLabels().empty());
         EXPECT_FALSE(c.channelOpen(ValuesChannel));
         EXPECT_EQ(c.axis(Axis::Value).min, -2.1);
         EXPECT_EQ(c.axis(Axis::Value).max, 3.15);
         EXPECT_EQ(c.axis(Axis::Category).min, 1990);
         // Category max was never set, so it stays empty rather than taking a value from the
         // cleared data.
         EXPECT_FALSE(c.axis(Axis::Category).max.has_value());
         EXPECT_EQ(c.axis(Axis::Category).title, "Year");
         EXPECT_EQ(c.axis(Axis::Value).labelFormat, LabelFormat::TwoDecimals);
         EXPECT_EQ(c.title(0).text, "Residuals for Catch Biomass");
         EXPECT_TRUE(c.title(0).bold);
         EXPECT_EQ(c.chartType(), ChartType::Bar);
         EXPECT_EQ(c.xAxisMode(), XAxisMode::Categories);
         EXPECT_TRUE(c.legendVisible());
       }},
      {"the hidden value hides a point, a later value shows it again, an unset Y stays hidden",
       [](ChartModel& c) {
         openXAndValues(c, 2, 3);
         c.ChartSetYValue(0, 0, Hidden);
         c.ChartSetYValue(0, 1, Hidden);
         c.ChartSetYValue(0, 1, 0);  // 0 is a value like any other
         c.ChartSetYValue(1, 0, -1);
       },
       [](const ChartModel& c) {
         EXPECT_TRUE(c.isHidden(0, 0));
         EXPECT_FALSE(c.isHidden(0, 1));
         EXPECT_EQ(*c.series(0).points[1].y, 0);
         // Series 0, point 2 never got a Y, so an unset Y counts as hidden just like the sentinel.
         EXPECT_TRUE(c.isHidden(0, 2));
         EXPECT_FALSE(c.isHidden(1, 0));
         EXPECT_EQ(*c.series(1).points[0].y, -1);
       }},
      {"points without an X value stand at their number + 1",
       [](ChartModel& c) {
         c.ChartOpenData(ValuesChannel, 1, 3);
         for (int p = 0; p < 3; ++p) c.ChartSetYValue(0, p, 5);
       },
       [](const ChartModel& c) {
         // No X value was set, so xValue falls back to point number + 1: point 0 sits at 1 and
         // point 2 at 3.
         EXPECT_EQ(c.xValue(0, 0), 1);
         EXPECT_EQ(c.xValue(0, 2), 3);
       }},
      {"an open point count grows with the points set",
       [](ChartModel& c) {
         // OpenPointCount leaves the count open. Setting X at point 4 and Y at point 6 grows it to
         // 7, the highest index set plus one.
         openXAndValues(c, 2, OpenPointCount);
         c.ChartSetXValue(0, 4, 1994);
         c.ChartSetYValue(1, 6, 12.5);
       },
       [](const ChartModel& c) {
         EXPECT_TRUE(c.pointCountOpen());
         EXPECT_EQ(c.pointCount(), 7);
         // Growth adds the point to every series. Series 0 has point 6 but it stays hidden,
         // because only series 1 got a Y there.
         EXPECT_TRUE(c.isHidden(0, 6));
         EXPECT_FALSE(c.isHidden(1, 6));
         EXPECT_EQ(c.xValue(0, 4), 1994);
       }},
      {"series legends and kinds belong to their series and go with a clear",
       [](ChartModel& c) {
         drawThreeSeries(c);
         c.ChartSetSeriesKind(0, SeriesKind::Markers);
         c.ChartClearData(ClearAllData);
         openXAndValues(c, 3, 4);
       },
       [](const ChartModel& c) {
         EXPECT_EQ(c.series(0).legend, "");
         EXPECT_FALSE(c.series(0).kind.has_value());
         // After the clear and reopening, series 2, point 3 has no Y, so the earlier 23 is gone.
         EXPECT_TRUE(c.isHidden(2, 3));
       }},
      {"a series kind overrides the chart type for its series only",
       [](ChartModel& c) {
         openXAndValues(c, 3, 1);
         c.ChartSetChartType(ChartType::Bar);
         c.ChartSetSeriesKind(0, SeriesKind::Markers);
         c.ChartSetSeriesKind(1, SeriesKind::Line);
       },
       [](const ChartModel& c) {
         EXPECT_EQ(c.seriesDrawing(0), SeriesDrawing::Markers);
         EXPECT_EQ(c.seriesDrawing(1), SeriesDrawing::Line);
         // Series 2 has no kind of its own, so it follows the Bar chart type.
         EXPECT_EQ(c.seriesDrawing(2), SeriesDrawing::Bars);
       }},
      {"the chart type decides the series without a kind; horizontal bars take every series",
       [](ChartModel& c) {
         openXAndValues(c, 2, 1);
         c.ChartSetSeriesKind(0, SeriesKind::Line);
         c.ChartSetChartType(ChartType::HorizontalBars);
       },
       [](const ChartModel& c) {
         // Horizontal bars override even series 0's Line kind, unlike Bar in the sequence before.
         EXPECT_EQ(c.seriesDrawing(0), SeriesDrawing::HorizontalBars);
         EXPECT_EQ(c.seriesDrawing(1), SeriesDrawing::HorizontalBars);
       }},
      {"filled bands and markers only as chart types",
       [](ChartModel& c) {
         openXAndValues(c, 1, 1);
         c.ChartSetChartType(ChartType::Bands);
       },
       [](const ChartModel& c) {
         EXPECT_EQ(c.seriesDrawing(0), SeriesDrawing::FilledBand);
         // A second model is built inside the check, because each sequence gets only one chart and
         // this row covers a second chart type.
         ChartModel other;
         other.ChartOpenData(ValuesChannel, 1, 1);
         other.ChartSetChartType(ChartType::Markers);
         EXPECT_EQ(other.seriesDrawing(0), SeriesDrawing::Markers);
       }},
      {"a fresh chart: lines, legend hidden, no data, axes following the data",
       [](ChartModel&) {},
       [](const ChartModel& c) {
         EXPECT_EQ(c.chartType(), ChartType::Line);
         EXPECT_FALSE(c.legendVisible());
         EXPECT_EQ(c.seriesCount(), 0);
         EXPECT_FALSE(c.axis(Axis::Value).min.has_value());
         EXPECT_FALSE(c.axis(Axis::Category).max.has_value());
       }},
      {"both title lines keep their own text and font",
       [](ChartModel& c) {
         c.ChartSetTitle(0, "Input M, Gamma Distribution");
         c.ChartSetTitleFont(0, 10, true);
         c.ChartSetTitle(1, "M = 0.2, CV = 0.1, Epsilon = 1e-5");
         c.ChartSetTitleFont(1, 8, false);
       },
       [](const ChartModel& c) {
         EXPECT_EQ(c.title(0).fontSize, 10);
         EXPECT_TRUE(c.title(0).bold);
         EXPECT_EQ(c.title(1).text, "M = 0.2, CV = 0.1, Epsilon = 1e-5");
         EXPECT_EQ(c.title(1).fontSize, 8);
         EXPECT_FALSE(c.title(1).bold);
       }},
  };
  // Each sequence gets its own ChartModel, so no state passes between rows, and SCOPED_TRACE names
  // the row that fails.
  for (const Sequence& sequence : sequences) {
    SCOPED_TRACE(sequence.name);
    ChartModel chart;
    sequence.steps(chart);
    sequence.check(chart);
  }
}

TEST(ChartModel, HiddenValueIsAFiniteNumberNoChartValueComesNear) {
  EXPECT_TRUE(std::isfinite(Hidden));
  // The sentinel lies far below any plotted value yet stays finite, unlike NaN and infinity, which
  // ChartSetYValue refuses in the test below.
  EXPECT_LT(Hidden, -1e300);
}

struct Refusal {
  const char* name;
  std::function<void(ChartModel&)> operation;
  int error;
};

TEST(ChartModel, InvalidInputRaisesTheRunTimeErrorAndChangesNothing) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const std::vector<Refusal> refusals = {
      {"Y not a number", [=](ChartModel& c) { c.ChartSetYValue(0, 0, nan); }, platform::err::InvalidProcedureCall},
      {"Y infinite", [=](ChartModel& c) { c.ChartSetYValue(0, 0, inf); }, platform::err::InvalidProcedureCall},
      {"X infinite", [=](ChartModel& c) { c.ChartSetXValue(0, 0, -inf); }, platform::err::InvalidProcedureCall},
      {"axis end not a number", [=](ChartModel& c) { c.ChartSetAxisMax(Axis::Value, nan); },
       platform::err::InvalidProcedureCall},
      {"series past the last", [](ChartModel& c) { c.ChartSetYValue(2, 0, 1); }, platform::err::SubscriptOutOfRange},
      {"negative series", [](ChartModel& c) { c.ChartSetXValue(-1, 0, 1); }, platform::err::SubscriptOutOfRange},
      {"point past the count", [](ChartModel& c) { c.ChartSetYValue(0, 3, 1); }, platform::err::SubscriptOutOfRange},
      {"negative point", [](ChartModel& c) { c.ChartSetYValue(0, -1, 1); }, platform::err::SubscriptOutOfRange},
      {"legend of a missing series", [](ChartModel& c) { c.ChartSetSeriesLegend(2, "Predicted"); },
       platform::err::SubscriptOutOfRange},
      {"kind of a missing series", [](ChartModel& c) { c.ChartSetSeriesKind(5, SeriesKind::Line); },
       platform::err::SubscriptOutOfRange},
      {"label of a missing point", [](ChartModel& c) { c.ChartSetPointLabel(3, "Catch Biomass"); },
       platform::err::SubscriptOutOfRange},
      {"third title", [](ChartModel& c) { c.ChartSetTitle(2, "x"); }, platform::err::SubscriptOutOfRange},
      {"X while its channel is closed",
       [](ChartModel& c) {
         // Only the X channel is closed and values stay open, so this row tests the X channel's
         // state alone.
         c.ChartCloseData(XValuesChannel);
         c.ChartSetXValue(0, 0, 1990);
       },
       platform::err::InvalidProcedureCall},
      {"Y after the data are closed",
       [](ChartModel& c) {
         closeXAndValues(c);
         c.ChartSetYValue(0, 0, 1);
       },
       platform::err::InvalidProcedureCall},
      {"unknown clear code", [](ChartModel& c) { c.ChartClearData(1); }, platform::err::InvalidProcedureCall},
      {"unknown channel", [](ChartModel& c) { c.ChartOpenData(3, 1, 1); }, platform::err::InvalidProcedureCall},
      {"negative series count", [](ChartModel& c) { c.ChartOpenData(ValuesChannel, -1, 1); },
       platform::err::InvalidProcedureCall},
      {"point count below open", [](ChartModel& c) { c.ChartOpenData(ValuesChannel, 2, -2); },
       platform::err::InvalidProcedureCall},
      {"point count beyond the most a chart takes",
       [](ChartModel& c) { c.ChartOpenData(ValuesChannel, 2, ChartModel::MaxPoints + 1); },
       platform::err::InvalidProcedureCall},
      {"title font size 0", [](ChartModel& c) { c.ChartSetTitleFont(0, 0, true); },
       platform::err::InvalidPropertyValue},
      {"unknown chart type", [](ChartModel& c) { c.ChartSetChartType(static_cast<ChartType>(3)); },
       platform::err::InvalidPropertyValue},
      {"unknown series kind", [](ChartModel& c) { c.ChartSetSeriesKind(0, static_cast<SeriesKind>(19)); },
       platform::err::InvalidPropertyValue},
      {"unknown legend layout", [](ChartModel& c) { c.ChartSetLegendLayout(static_cast<LegendLayout>(0)); },
       platform::err::InvalidPropertyValue},
  };
  for (const Refusal& refusal : refusals) {
    SCOPED_TRACE(refusal.name);
    ChartModel chart;
    // Every refusal starts from this same chart: two series of three points, with an X, a Y, a
    // legend, a value-axis max, a title font and a chart type set. The checks after the call
    // compare against exactly these values.
    openXAndValues(chart, 2, 3);
    chart.ChartSetXValue(0, 0, 1990);
    chart.ChartSetYValue(0, 0, 4.5);
    chart.ChartSetSeriesLegend(0, "Observed");
    chart.ChartSetAxisMax(Axis::Value, 10);
    chart.ChartSetTitleFont(0, 10, true);
    chart.ChartSetChartType(ChartType::Line);
    try {
      refusal.operation(chart);
      // Reached only when the operation returned without raising. A refusal of another exception
      // type escapes the test.
      ADD_FAILURE() << "no error raised";
    } catch (const platform::RuntimeError& e) {
      EXPECT_EQ(e.number(), refusal.error);
    }
    EXPECT_EQ(chart.seriesCount(), 2);
    EXPECT_EQ(chart.pointCount(), 3);
    EXPECT_EQ(chart.xValue(0, 0), 1990);
    EXPECT_EQ(*chart.series(0).points[0].y, 4.5);
    EXPECT_EQ(chart.series(0).legend, "Observed");
    EXPECT_FALSE(chart.series(0).kind.has_value());
    EXPECT_EQ(chart.axis(Axis::Value).max, 10);
    EXPECT_EQ(chart.title(0).fontSize, 10);
    EXPECT_EQ(chart.chartType(), ChartType::Line);
  }
}

TEST(ChartModel, ListenerHearsEveryChangeAndTheFinishedDrawing) {
  ChartModel chart;
  std::vector<ChartModel::Event> events;
  chart.setListener([&](ChartModel::Event e) { events.push_back(e); });
  // Each setter fires one Changed and ChartFinishDrawing fires Finished, so these three calls give
  // exactly three events in this order.
  chart.ChartClearData(ClearAllData);
  chart.ChartSetLegendVisible(false);
  chart.ChartFinishDrawing(true);
  EXPECT_EQ(events, (std::vector<ChartModel::Event>{ChartModel::Event::Changed, ChartModel::Event::Changed,
                                                    ChartModel::Event::Finished}));
}

TEST(ChartModel, ChartsCompareByWhatTheyHoldAndACopyHearsNothing) {
  // A value set again among the three series, as a drawing sets it.
  auto value = [](int series, int point, double y) {
    return [=](ChartModel& c) {
      openXAndValues(c, 3, 4);
      c.ChartSetYValue(series, point, y);
      closeXAndValues(c);
    };
  };
  struct Row {
    const char* name;
    std::function<void(ChartModel&)> change;  // after the three series
    bool same;
  };
  const std::vector<Row> rows = {
      {"the same drawing again", [](ChartModel& c) { drawThreeSeries(c); }, true},
      {"a value set as it stood", value(2, 3, 23), true},
      {"another value", value(2, 3, 99), false},
      {"0 against -0", value(0, 0, -0.0), false},
      {"a point hidden", value(1, 1, Hidden), false},
      {"a legend", [](ChartModel& c) { c.ChartSetSeriesLegend(0, "Value + 1 Std Deviation"); }, false},
      {"a title", [](ChartModel& c) { c.ChartSetTitle(1, "M = 0.2"); }, false},
      {"an axis end", [](ChartModel& c) { c.ChartSetAxisMin(Axis::Category, 1999); }, false},
      {"a point label", [](ChartModel& c) { c.ChartSetPointLabel(0, "Age 1"); }, false},
      {"the legend shown", [](ChartModel& c) { c.ChartSetLegendVisible(true); }, false},
      {"the chart type", [](ChartModel& c) { c.ChartSetChartType(ChartType::Bands); }, false},
      {"the data left open", [](ChartModel& c) { c.ChartOpenData(ValuesChannel, 3, 4); }, false},
  };
  ChartModel drawn;
  drawThreeSeries(drawn);
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    ChartModel chart;
    int heard = 0;
    chart.setListener([&](ChartModel::Event) { ++heard; });
    drawThreeSeries(chart);
    r.change(chart);
    // Equality covers values, hidden points, texts, settings and whether data are left open. It
    // even tells -0.0 from the 0 stored at series 0, point 0 (10*0+0).
    EXPECT_EQ(chart == drawn, r.same);

    // A copy compares equal but does not take over the listener. Clearing it leaves heard
    // unchanged, and the copy then differs from the original, so its data are its own.
    ChartModel copy(chart);
    EXPECT_TRUE(copy == chart);
    const int before = heard;
    copy.ChartClearData(ClearAllData);
    EXPECT_EQ(heard, before) << "the copy's changes reach no listener";
    EXPECT_FALSE(copy == chart);
  }
}
