// The prior of natural mortality: its curve on the grid, its bands, its
// texts, and what a missing or unusable input does.
#include <cmath>
#include <numeric>

#include "desktop/inputcharts/m_prior_curve.h"
#include "desktop/inputcharts/natural_mortality_prior.h"
#include "desktop/inputcharts/tests/input_charts_test.h"

namespace inputcharts::testing {
namespace {

class MPriorTest : public InputChartsTest {
 protected:
  // The prior's inputs as typed: M on the parameter window, CV, epsilon
  // and the type on the input-data window; then the chart drawn.
  const ChartModel& draw(const QString& m, const QString& cv, const QString& epsilon, int type) {
    pin().txtParmFile(0).setText(m);
    input().txtEstimate(0).setText(cv);
    input().txtEpsilon->setText(epsilon);
    input().cmbMType->setListIndex(type);
    PlotNaturalMortalityPrior(app);
    return chart(charts().Chart14);
  }
  // The X values of the points a series draws.
  static std::vector<double> drawn(const ChartModel& c, int series) {
    std::vector<double> xs;
    for (int p = 0; p < c.pointCount(); ++p) {
      if (!c.isHidden(series, p)) xs.push_back(c.xValue(series, p));
    }
    return xs;
  }
  static double sum(const ChartModel& c, int series) {
    double total = 0;
    for (const auto& y : Charts::yValues(c, series)) total += y.value_or(0);
    return total;
  }
  void SetUp() override {
    InputChartsTest::SetUp();
    smallCase(1990, 1991, 3, 1, 1);
  }
};

TEST_F(MPriorTest, LognormalBandsNestAroundMAndTheCurveSumsToOne) {
  const ChartModel& c = draw("0.2", "0.1", "0", 0);
  ASSERT_EQ(c.seriesCount(), 4);
  ASSERT_EQ(c.pointCount(), 201);
  EXPECT_EQ(c.xValue(3, 0), 0);
  EXPECT_DOUBLE_EQ(c.xValue(3, 200), 1.0);
  const std::vector<double> one = drawn(c, 0), two = drawn(c, 1), three = drawn(c, 2);
  ASSERT_EQ(one.size(), 1u);
  EXPECT_NEAR(one.front(), 0.2, 1e-12);
  ASSERT_EQ(two.size(), 3u);
  EXPECT_NEAR(two.front(), 0.195, 1e-12);
  EXPECT_NEAR(two.back(), 0.205, 1e-12);
  ASSERT_EQ(three.size(), 5u);
  EXPECT_NEAR(three.front(), 0.19, 1e-12);
  EXPECT_NEAR(three.back(), 0.21, 1e-12);
  EXPECT_EQ(drawn(c, 3).size(), 201u);
  EXPECT_NEAR(sum(c, 3), 1.0, 1e-12);
  // The grid point 0 has no logarithm: its density is 0, not a failure.
  EXPECT_EQ(Charts::yValues(c, 3).front(), 0);
  EXPECT_EQ(c.chartType(), platform::ChartType::Bands);
  EXPECT_EQ(Charts::legends(c), (QStringList{"+/- 1 STD", "+/- 2 STD", "+/- 3 STD", "+/- 4 STD"}));
  EXPECT_TRUE(c.legendVisible());
  EXPECT_EQ(c.title(0).text, "Input M, Lognormal Distribution");
  EXPECT_EQ(c.title(1).text, "M = 0.2, CV = 0.1, Epsilon = 0");
  EXPECT_EQ(c.axis(Axis::Value).title, "Probability");
  EXPECT_EQ(c.axis(Axis::Category).title, "Natural Mortality");
  EXPECT_EQ(axisMin(c, Axis::Value), 0);
  EXPECT_EQ(axisMin(c, Axis::Category), 0);
  EXPECT_EQ(axisMax(c, Axis::Category), 1);
  EXPECT_FALSE(shown(charts().lblMNoData));
  EXPECT_TRUE(services.boxes().isEmpty());
}

TEST_F(MPriorTest, NormalBandsAreClippedIntoZeroToOne) {
  struct {
    const char* name;
    const char* m;
    const char* cv;
    double lowest[3];   // the first point of each band
    double highest[3];  // the last
  } const cases[] = {
      {"clipped at 0", "0.05", "1", {0, 0, 0}, {0.1, 0.15, 0.2}},
      {"clipped at 1", "0.9", "0.2", {0.72, 0.54, 0.36}, {1.0, 1.0, 1.0}},
  };
  for (const auto& row : cases) {
    const ChartModel& c = draw(QString::fromLatin1(row.m), QString::fromLatin1(row.cv), QStringLiteral("0"), 1);
    EXPECT_EQ(c.title(0).text, "Input M, Normal Distribution") << row.name;
    for (int k = 0; k < 3; ++k) {
      const std::vector<double> band = drawn(c, k);
      ASSERT_FALSE(band.empty()) << row.name;
      EXPECT_NEAR(band.front(), row.lowest[k], 1e-9) << row.name << " band " << k + 1;
      EXPECT_NEAR(band.back(), row.highest[k], 1e-9) << row.name << " band " << k + 1;
    }
    EXPECT_NEAR(sum(c, 3), 1.0, 1e-12) << row.name;
  }
}

TEST_F(MPriorTest, GammaIsOneSeriesFromTheFirstStepWithoutALegend) {
  const ChartModel& c = draw("0.3", "4", "0", 2);
  ASSERT_EQ(c.seriesCount(), 1);
  ASSERT_EQ(c.pointCount(), 200);
  EXPECT_DOUBLE_EQ(c.xValue(0, 0), 0.005);
  EXPECT_DOUBLE_EQ(c.xValue(0, 199), 1.0);
  EXPECT_FALSE(c.legendVisible());
  EXPECT_EQ(c.title(0).text, "Input M, Gamma Distribution");
  EXPECT_EQ(axisMin(c, Axis::Category), 0);
  EXPECT_NEAR(sum(c, 0), 1.0, 1e-12);
  // The mode of a gamma of shape 4 and mean 0.3 lies at 0.225.
  const Values y = Charts::yValues(c, 0);
  const auto top = std::max_element(y.begin(), y.end(), [](auto a, auto b) { return a.value_or(0) < b.value_or(0); });
  EXPECT_NEAR(c.xValue(0, static_cast<int>(top - y.begin())), 0.225, 1e-9);
}

TEST_F(MPriorTest, EpsilonShowsAsTypedAndMAndCvInTheGeneralFormat) {
  const ChartModel& c = draw("0.20", "0.10", "1e-5", 0);
  EXPECT_EQ(c.title(1).text, "M = 0.2, CV = 0.1, Epsilon = 1e-5");
}

TEST_F(MPriorTest, AMissingInputShowsTheLabelWithoutABox) {
  draw("0.2", "0.1", "0", 0);
  const ChartModel& c = draw("0.2", "", "", 0);
  EXPECT_EQ(c.pointCount(), 0);
  EXPECT_TRUE(shown(charts().lblMNoData));
  draw("0.2", "0.1", "", -1);
  EXPECT_TRUE(shown(charts().lblMNoData));
  EXPECT_TRUE(services.boxes().isEmpty());
}

// An M of 0 (or a CV of 0, a shape not above 0) gives no curve: the box
// says why and the chart stays empty.
TEST_F(MPriorTest, APriorThatCannotBeComputedShowsTheErrorBoxAndAnEmptyChart) {
  struct {
    const char* name;
    const char* m;
    const char* cv;
    int type;
    const char* reason;
  } const cases[] = {
      {"lognormal, M 0", "0", "0.1", 0, "Invalid procedure call or argument"},
      {"normal, M 0", "0", "0.1", 1, "Overflow"},
      {"gamma, M 0", "0", "2", 2, "Division by zero"},
      {"normal, CV 0", "0.2", "0", 1, ""},
      {"gamma, shape 0", "0.2", "0", 2, "Invalid procedure call or argument"},
      {"gamma, negative shape", "0.2", "-1.5", 2, "Invalid procedure call or argument"},
  };
  for (const auto& row : cases) {
    draw("0.2", "0.1", "0", 0);  // a drawn chart first
    expectFailure(QString::fromLatin1(row.reason));
    const ChartModel& c = draw(QString::fromLatin1(row.m), QString::fromLatin1(row.cv), QStringLiteral("0"), row.type);
    EXPECT_EQ(c.pointCount(), 0) << row.name;
  }
  EXPECT_EQ(services.boxes().size(), 6);
}

// No curve of any type and input holds a value that is not a number.
TEST(MPriorCurveTest, EveryValueIsFiniteAndTheCurveSumsToOne) {
  for (auto type : {MPriorType::Lognormal, MPriorType::Normal, MPriorType::Gamma}) {
    for (double m : {0.01, 0.2, 0.95}) {
      for (double cv : {0.05, 0.5, 3.0}) {
        for (double epsilon : {0.0, 1e-5, -0.002}) {
          if (type == MPriorType::Gamma && epsilon < 0) continue;  // a gamma point at or below 0 has no logarithm
          const MPriorCurve curve = naturalMortalityPrior(type, m, cv, epsilon);
          for (double y : curve.y) ASSERT_TRUE(std::isfinite(y) && y >= 0) << static_cast<int>(type) << " " << m;
          EXPECT_NEAR(std::accumulate(curve.y.begin(), curve.y.end(), 0.0), 1.0, 1e-12);
        }
      }
    }
  }
}

}  // namespace
}  // namespace inputcharts::testing
