// Estimated parameters: start values, phases, the bound transform, the dev
// vector's centring and penalty, and the gradient the minimiser sees.
#include <gtest/gtest.h>

#include <cmath>

#include "admodel.h"
#include "internal.h"

namespace {

// Phases are b 0, d 2, m 1 and u −1; d is bounded to [−2, 2] and m is ragged.
class Mini : public function_minimizer {
 public:
  param_init_bounded_number b;
  param_init_bounded_dev_vector d;
  param_init_matrix m;
  param_init_number u;
  objective_function_value f;
  Mini() {
    // Row 1 gets one column and row 2 gets two, so m holds 3 elements.
    ivector cols(1, 2);
    cols(1) = 1;
    cols(2) = 2;
    b.allocate(1.0, 3.0, 0, "b");
    d.allocate(1, 3, -2.0, 2.0, 2, "d");
    m.allocate(1, 2, 1, cols, 1, "m");
    u.allocate(-1, "u");
    f.allocate("f");
  }
  void userfunction() override { f = square(b - 1.5) + norm2(elem_prod(d, d)) + sum(exp(m(2))) + u; }
};

class Params : public testing::Test {
 protected:
  void TearDown() override { fw::setPhase(0, 1); }
};

TEST_F(Params, WithoutParameterFileBoundedStartAtMidpointOthersAtZero) {
  Mini mini;
  // The bounded start is the midpoint of [1, 3], which is 2.
  EXPECT_EQ(mini.b.v, 2.0);
  EXPECT_EQ(mini.d(2).v, 0.0);
  EXPECT_EQ(mini.m(2, 2).v, 0.0);
  EXPECT_EQ(mini.u.v, 0.0);
}

TEST_F(Params, ActiveFromPhaseZeroUpToTheCurrentPhaseNeverAtMinusOne) {
  Mini mini;
  struct Row {
    int phase;
    bool b, d, m, u;
  };
  // At phase 1 only the phase 0 and phase 1 parameters are active; d joins at phase 2; u, at −1,
  // never does.
  for (const Row& r : {Row{1, true, false, true, false}, Row{2, true, true, true, false}, Row{3, true, true, true, false}}) {
    fw::setPhase(r.phase, 3);
    EXPECT_EQ(active(mini.b), r.b) << "phase " << r.phase;
    EXPECT_EQ(active(mini.d), r.d) << "phase " << r.phase;
    EXPECT_EQ(active(mini.m), r.m) << "phase " << r.phase;
    EXPECT_EQ(active(mini.u), r.u) << "phase " << r.phase;
  }
  fw::setPhase(2, 3);
  // Before the last phase the report name carries the phase number; at the last phase it is .rep.
  EXPECT_EQ(initial_params::get_reportfile_name(), adstring(".r02"));
  fw::setPhase(3, 3);
  EXPECT_EQ(initial_params::get_reportfile_name(), adstring(".rep"));
}

TEST_F(Params, SineTransformAndItsInverse) {
  for (double x : {0.001, 0.2, 2.5, 4.999}) {
    const double y = fw::boundedInverse(x, 0.001, 5.0);
    EXPECT_NEAR(fw::boundedValue(y, 0.001, 5.0), x, 1e-12);
  }
  // The interval midpoint maps to 0, where the slope for an interval of width 2 is π/2.
  EXPECT_EQ(fw::boundedInverse(2.0, 1.0, 3.0), 0.0);
  EXPECT_NEAR(fw::boundedSlope(0.0, 1.0, 3.0), M_PI / 2.0, 1e-15);
}

TEST_F(Params, DevVectorIsCentredAndItsMeanPenalisedOutsideTheModelsF) {
  Mini mini;
  // Phase 2 activates b, d and m but not u: 1 + 3 + 3 = 7 entries in y.
  fw::setPhase(2, 2);
  // b, then d (raw values from y), then m (3 elements).
  std::vector<double> y = {0.1, 0.3, -0.2, 0.5, 0.25, -0.5, 1.0};
  std::vector<double> g;
  const double F = mini.gradient_at(y, g);
  double raw[3], mean = 0.0;
  // The raw dev values are the bounded transforms of y[1..3]; the model sees them with their mean
  // subtracted.
  for (int i = 0; i < 3; ++i) mean += (raw[i] = fw::boundedValue(y[std::size_t(1 + i)], -2.0, 2.0)) / 3.0;
  for (int i = 1; i <= 3; ++i) EXPECT_NEAR(mini.d(i).v, raw[i - 1] - mean, 1e-14);
  // The minimised value exceeds the model's f by 10000 × mean², so f alone lacks the penalty.
  EXPECT_NEAR(F - value(mini.f), 10000.0 * mean * mean, 1e-9);

  // The gradient is that of the minimised value, penalty included.
  for (std::size_t i = 0; i < y.size(); ++i) {
    std::vector<double> p = y, q = y, scratch;
    const double h = 1e-6;
    p[i] += h;
    q[i] -= h;
    // A central difference with h = 1e-6 is checked against each gradient element to a relative
    // 1e-5.
    const double fd = (mini.gradient_at(p, scratch) - mini.gradient_at(q, scratch)) / (2 * h);
    EXPECT_NEAR(g[i], fd, 1e-5 * std::max(1.0, std::fabs(fd))) << "element " << i;
  }
}

}  // namespace
