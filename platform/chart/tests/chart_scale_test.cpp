/*
 * Tests the axis helpers in chart_scale.h. displayRange widens a collapsed range and reorders
 * reversed ends. axisTicks chooses whole-number or decimal ticks whose labels never repeat.
 * tickLabel formats numbers the same way whatever the C numeric locale.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "platform/chart/chart_scale.h"

using namespace platform;

TEST(DisplayRange, CollapsedRangesOpenUpAndInvertedOnesTurnRound) {
  struct Row {
    const char* name;
    double low, high;
    bool whole;
    double min, max;
  };
  // A zero-width range opens by 1 on each side for whole numbers (2000 gives 1999..2001).
  // Otherwise it opens by a tenth of the value (5 gives 4.5..5.5, and -2 gives -2.2..-1.8), or
  // becomes 0..1 when the value is 0.
  const Row rows[] = {
      {"every value 0 or blank", 0, 0, false, 0, 1},
      {"one year", 2000, 2000, true, 1999, 2001},
      {"one positive value", 5, 5, false, 4.5, 5.5},
      {"one negative value", -2, -2, false, -2.2, -1.8},
      {"ends given the wrong way round", 3.15, -2.1, false, -2.1, 3.15},
      {"an ordinary range stays", -2.1, 3.15, false, -2.1, 3.15},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    const AxisRange range = displayRange(r.low, r.high, r.whole);
    EXPECT_DOUBLE_EQ(range.min, r.min);
    EXPECT_DOUBLE_EQ(range.max, r.max);
  }
}

TEST(AxisTicks, WholeNumberAxesTickOnWholeNumbersOnly) {
  struct Row {
    const char* name;
    AxisRange range;
    bool everyWhole;
    QStringList labels;
  };
  const std::vector<Row> rows = {
      {"thirty years", {1990, 2020}, false, {"1990", "1995", "2000", "2005", "2010", "2015", "2020"}},
      {"four years, bars padded around them", {2000.6, 2004.4}, false, {"2001", "2002", "2003", "2004"}},
      {"one year opened up", {1999, 2001}, false, {"1999", "2000", "2001"}},
      {"ten ages, a tick each", {1, 10}, true, {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}},
      {"forty ages are too many for a tick each", {1, 40}, true, {"5", "10", "15", "20", "25", "30", "35", "40"}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    // The third option, 0, is the fewest decimals, as in the distinct-label test below. In the
    // range 2000.6..2004.4 only the whole years inside it get ticks.
    const AxisTicks ticks = axisTicks(r.range, {true, r.everyWhole, 0});
    EXPECT_EQ(ticks.labels, r.labels);
    // Each tick value must equal its floor, so no fractional tick hides behind a rounded label.
    for (double v : ticks.values) EXPECT_EQ(v, std::floor(v));
  }
}

TEST(AxisTicks, DecimalsFollowTheStepAndTheLabelFormat) {
  EXPECT_EQ(axisTicks({-0.525, 0.42}, {}).labels, (QStringList{"-0.4", "-0.2", "0.0", "0.2", "0.4"}));
  EXPECT_EQ(axisTicks({-0.525, 0.42}, {false, false, 2}).labels,
            (QStringList{"-0.40", "-0.20", "0.00", "0.20", "0.40"}));
  EXPECT_EQ(axisTicks({0, 10.5}, {}).labels,
            (QStringList{"0", "2", "4", "6", "8", "10"}));
  EXPECT_EQ(axisTicks({0, 5250}, {}).labels,
            (QStringList{"0", "1000", "2000", "3000", "4000", "5000"}));
  // A collapsed range {1, 1} gives no ticks at all.
  EXPECT_TRUE(axisTicks({1, 1}, {}).values.empty());
}

TEST(AxisTicks, NoTwoLabelsOfAnAxisReadAlike) {
  const AxisRange ranges[] = {{0, 0.0003},   {-0.525, 0.42}, {0, 1},      {9.5, 21},        {0, 1.05e7},
                              {-3e-7, 2e-7}, {1990, 1991},   {0.1, 0.11}, {1234.5, 1234.6}, {-1e12, 1e12}};
  for (const AxisRange& range : ranges) {
    // Each range, from spans as small as 0..0.0003 up to ±1e12, is tried with 0, 2 and 4 minimum
    // decimals. Each must give at least two labels, all of them distinct.
    for (int minDecimals : {0, 2, 4}) {
      SCOPED_TRACE(std::to_string(range.min) + ".." + std::to_string(range.max));
      const AxisTicks ticks = axisTicks(range, {false, false, minDecimals});
      EXPECT_GE(ticks.labels.size(), 2u);
      EXPECT_EQ(std::set<QString>(ticks.labels.begin(), ticks.labels.end()).size(),
                static_cast<std::size_t>(ticks.labels.size()));
    }
  }
}

TEST(TickLabel, ReadsTheSameInEveryLocaleAndNeverShowsMinusZero) {
  const char* previous = std::setlocale(LC_NUMERIC, nullptr);
  const std::string saved = previous ? previous : "C";
  std::setlocale(LC_NUMERIC, "de_DE.UTF-8");  // a decimal-comma locale where the machine has one
  EXPECT_EQ(tickLabel(1234.5, 1), "1234.5");
  // -1e-9 rounds to zero at two decimals and prints without a minus sign, while -0.25 keeps its
  // sign.
  EXPECT_EQ(tickLabel(-1e-9, 2), "0.00");
  EXPECT_EQ(tickLabel(-0.0, 0), "0");
  EXPECT_EQ(tickLabel(-0.25, 2), "-0.25");
  EXPECT_EQ(tickLabel(2e20, 0), "2e+20");
  // The saved locale is restored so later tests in the process format numbers as before. It still
  // runs after a failed EXPECT, since EXPECT does not return early.
  std::setlocale(LC_NUMERIC, saved.c_str());
}
