// Every differentiable operation against central finite differences, and the
// framework's messages for the operations that stop a run.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "ad_test_util.h"

namespace {

// Distinct weights, so that every element of a vector result counts.
dvariable weighted(const dvar_vector& r) {
  dvariable s = 0.0;
  // The weights are 0.5, 0.75, 1.0, … by position. A result whose elements were swapped or
  // misplaced therefore changes both the value and the gradient.
  for (int i = r.indexmin(); i <= r.indexmax(); ++i) s += (0.5 + 0.25 * (i - r.indexmin())) * r(i);
  return s;
}

dvector constants(int n, double base) {
  // For example, constants(3, 1.0) is (1.3, 1.6, 1.9).
  dvector c(1, n);
  for (int i = 1; i <= n; ++i) c(i) = base + 0.3 * i;
  return c;
}

struct OpCase {
  const char* name;
  fwtest::VecFn f;
  std::vector<double> x;
};

dvar_vector part(const dvar_vector& v, int lb, int ub) {
  // The copy keeps v's own indices lb..ub. Callers use shift(1) to line a later slice up with one
  // that starts at 1.
  dvar_vector r(lb, ub);
  for (int i = lb; i <= ub; ++i) r(i) = v(i);
  return r;
}

std::vector<OpCase> cases() {
  using V = const dvar_vector&;
  // Each point is chosen away from kinks and branch edges. sfabs is tried just beside 0, and mfexp
  // beyond ±60 to reach its bounded branches.
  return {
      {"a + b", [](V v) { return v(1) + v(2); }, {0.7, -1.3}},
      {"a - b", [](V v) { return v(1) - v(2); }, {0.7, -1.3}},
      {"a * b", [](V v) { return v(1) * v(2); }, {0.7, -1.3}},
      {"a / b", [](V v) { return v(1) / v(2); }, {0.7, -1.3}},
      {"x + 2, 2 - x, 3x, x/3, 3/x", [](V v) { return (v(1) + 2.0) * (2.0 - v(1)) + 3.0 * v(1) + v(1) / 3.0 + 3.0 / v(1); }, {1.7}},
      {"-x", [](V v) { return -v(1); }, {0.4}},
      {"compound assignments",
       [](V v) {
         dvariable s = v(1);
         s += v(2);
         s *= v(1);
         s -= 2.0;
         s /= v(2);
         s *= 3.0;
         s += 1.5;
         s -= v(1);
         return s;
       },
       {0.9, 1.6}},
      {"exp", [](V v) { return exp(v(1)); }, {0.8}},
      {"log", [](V v) { return log(v(1)); }, {2.5}},
      {"sqrt", [](V v) { return sqrt(v(1)); }, {2.5}},
      {"square", [](V v) { return square(v(1)); }, {-1.5}},
      {"pow(x, 2.5)", [](V v) { return pow(v(1), 2.5); }, {1.3}},
      {"pow(x, 2.0) near 0", [](V v) { return pow(v(1), 2.0); }, {1e-3}},
      {"pow(x, y)", [](V v) { return pow(v(1), v(2)); }, {1.3, 0.7}},
      {"pow(2, x)", [](V v) { return pow(2.0, v(1)); }, {0.6}},
      {"mfexp inside", [](V v) { return mfexp(v(1)); }, {1.2}},
      {"mfexp above 60", [](V v) { return mfexp(v(1)); }, {63.0}},
      {"mfexp below -60", [](V v) { return 1e26 * mfexp(v(1)); }, {-62.0}},
      {"gammln", [](V v) { return gammln(v(1)); }, {3.7}},
      {"gammln small", [](V v) { return gammln(v(1)); }, {0.35}},
      {"fabs", [](V v) { return fabs(v(1)) + fabs(v(2)); }, {-0.8, 0.6}},
      {"sfabs", [](V v) { return sfabs(v(1)) + sfabs(v(2)); }, {-0.8, 0.0004}},
      {"sin cos tan", [](V v) { return sin(v(1)) * cos(v(2)) + tan(v(1)); }, {0.3, 1.1}},
      {"atan asin log10", [](V v) { return atan(v(1)) + asin(v(2)) + log10(v(1)); }, {1.3, 0.4}},
      {"sum", [](V v) { return sum(v); }, {0.3, 1.1, -0.5}},
      {"mean", [](V v) { return mean(v); }, {0.3, 1.1, -0.5}},
      {"norm", [](V v) { return norm(v); }, {0.3, 1.1, -0.5}},
      {"norm2", [](V v) { return norm2(v); }, {0.3, 1.1, -0.5}},
      {"max", [](V v) { return max(v); }, {0.3, 1.1, -0.5}},
      {"min", [](V v) { return min(v); }, {0.3, 1.1, -0.5}},
      {"first_difference", [](V v) { return weighted(first_difference(v)); }, {0.3, 1.1, -0.5, 2.0}},
      {"second difference", [](V v) { return norm2(first_difference(first_difference(v))); }, {0.3, 1.1, -0.5, 2.0}},
      {"elem_prod", [](V v) { return weighted(elem_prod(part(v, 1, 2), part(v, 3, 4).shift(1))); }, {0.3, 1.1, -0.5, 2.0}},
      {"elem_prod with constants", [](V v) { return weighted(elem_prod(v, constants(3, 1.0)) + elem_prod(constants(3, 2.0), v)); }, {0.3, 1.1, -0.5}},
      {"elem_div", [](V v) { return weighted(elem_div(part(v, 1, 2), part(v, 3, 4).shift(1))); }, {0.3, 1.1, -0.5, 2.0}},
      {"elem_div with constants", [](V v) { return weighted(elem_div(v, constants(3, 1.0)) + elem_div(constants(3, 2.0), v)); }, {0.3, 1.1, -0.5}},
      {"inner product", [](V v) { return part(v, 1, 2) * dvar_vector(part(v, 3, 4).shift(1)); }, {0.3, 1.1, -0.5, 2.0}},
      {"inner product with constants", [](V v) { return v * constants(3, 0.5) + constants(3, 1.5) * v; }, {0.3, 1.1, -0.5}},
      {"vector with scalar",
       [](V v) {
         // s is itself element 1 of v, so that element's derivative flows through both s and the
         // vector.
         const dvariable s = v(1);
         return weighted(v * s + s * v + v / s + 2.0 * v - v * 3.0 + v / 4.0 + (v + s) - (s - v) + (v - 1.0) + (2.0 - v) - v);
       },
       {0.8, 1.1, -0.5}},
      {"vector with vector", [](V v) { return weighted((v + constants(3, 1.0)) - (constants(3, 2.0) - v) + (v - v * v(2))); }, {0.8, 1.1, -0.5}},
      {"constant vector with scalar", [](V v) { return weighted(constants(3, 1.0) * v(1) + constants(3, 2.0) / v(2) + (constants(3, 1.0) - v(1))); }, {0.8, 1.1}},
      {"scalar over vector", [](V v) { return weighted(v(1) / v + 2.0 / v); }, {0.8, 1.1, -0.5}},
      {"vector functions", [](V v) { return weighted(exp(v) + log(v) + sqrt(v) + square(v) + pow(v, 1.7) + pow(v, v(1))); }, {0.8, 1.1, 1.5}},
      {"vector mfexp above 60",
       [](V v) {
         const dvar_vector e = mfexp(v);
         // e(2) is about e^60 (roughly 1.1e26). Scaling it by 1e-26 keeps both terms near order 1
         // for the relative check.
         return e(1) + 1e-26 * e(2);
       },
       {0.8, 61.5}},
      {"matrix times vector",
       [](V v) {
         dvar_matrix m(1, 2, 1, 2);
         m(1, 1) = v(1);
         m(1, 2) = v(2);
         m(2, 1) = v(3);
         m(2, 2) = v(1) * v(2);
         dmatrix c(1, 2, 1, 2);
         c(1, 1) = 1.5;
         c(1, 2) = -0.5;
         c(2, 1) = 0.25;
         c(2, 2) = 2.0;
         // Elements 2 and 3 of v are re-indexed to 1..2 so they match the matrix's column range.
         const dvar_vector w = part(v, 2, 3).shift(1);
         return weighted(m * w) + weighted(m * constants(2, 1.0)) + weighted(c * w);
       },
       {0.3, 1.1, -0.5}},
      {"matrix sum and norm2",
       [](V v) {
         dvar_matrix m(1, 2, 1, 2);
         // The two rows overlap in v(2), so that element is reached twice.
         m(1) = part(v, 1, 2);
         m(2) = part(v, 2, 3).shift(1);
         return sum(m) + norm2(m) + sum(elem_prod(m, m)) + sum(exp(m));
       },
       {0.3, 1.1, -0.5}},
      {"whole numbers and a constant vector with a scalar",
       [](V v) {
         ivector whole(1, 3);
         // The whole numbers include 0 and a negative value, so the product is checked with a zero
         // factor and a sign change.
         whole(1) = 2;
         whole(2) = 0;
         whole(3) = -3;
         return weighted(elem_prod(v, whole) + (constants(3, 1.0) + v(2)));
       },
       {0.8, 1.1, -0.5}},
      {"vector compound assignments",
       [](V v) {
         dvar_vector w = v;
         w += v;
         w *= v(1);
         w -= constants(3, 1.0);
         w /= v(2);
         w += 1.0;
         w *= 2.0;
         return weighted(w);
       },
       {0.8, 1.1, -0.5}},
  };
}

TEST(AdOperations, GradientsAgreeWithFiniteDifferences) {
  for (const auto& c : cases()) {
    const fwtest::Gradients g = fwtest::differentiate(c.f, c.x);
    // ASSERT_EQ stops the test here, so the loop below never indexes past a short gradient.
    ASSERT_EQ(g.ad.size(), c.x.size()) << c.name;
    for (std::size_t i = 0; i < g.ad.size(); ++i) {
      // The error is relative when |fd| > 1 and absolute below that. For example, fd = 250 allows
      // 2.5e-4, and fd = 0.01 allows 1e-6.
      const double scale = std::max(1.0, std::fabs(g.fd[i]));
      EXPECT_LT(std::fabs(g.ad[i] - g.fd[i]) / scale, 1e-6)
          << c.name << ": element " << i + 1 << " AD " << g.ad[i] << " FD " << g.fd[i];
    }
    EXPECT_TRUE(std::isfinite(g.value)) << c.name;
  }
}

// The element-wise vector operations, each beside the scalar operation of
// its element i: functions of two vectors v, w (4 elements each) and a
// scalar s.
using V = const dvar_vector&;
using S = const dvariable&;
// element gives the scalar expression that element i of the vector result must reproduce exactly.
struct VectorOp {
  const char* name;
  std::function<dvar_vector(V, V, S)> vector;
  std::function<dvariable(V, V, S, int)> element;
};

std::vector<VectorOp> vectorOps() {
  // c is (1.0, 1.3, 1.6, 1.9), and whole is (2, 1, 0, −1), which includes a zero and a negative
  // factor.
  const dvector c = constants(4, 0.7);
  ivector whole(1, 4);
  for (int i = 1; i <= 4; ++i) whole(i) = 3 - i;
  return {
      {"v + w", [](V v, V w, S) { return v + w; }, [](V v, V w, S, int i) { return v(i) + w(i); }},
      {"v - w", [](V v, V w, S) { return v - w; }, [](V v, V w, S, int i) { return v(i) - w(i); }},
      {"elem_prod", [](V v, V w, S) { return elem_prod(v, w); }, [](V v, V w, S, int i) { return v(i) * w(i); }},
      {"elem_div", [](V v, V w, S) { return elem_div(v, w); }, [](V v, V w, S, int i) { return v(i) / w(i); }},
      {"v + c", [=](V v, V, S) { return v + c; }, [=](V v, V, S, int i) { return v(i) + c(i); }},
      {"c - v", [=](V v, V, S) { return c - v; }, [=](V v, V, S, int i) { return c(i) - v(i); }},
      {"elem_prod(v, c)", [=](V v, V, S) { return elem_prod(v, c); }, [=](V v, V, S, int i) { return v(i) * c(i); }},
      {"elem_div(c, v)", [=](V v, V, S) { return elem_div(c, v); }, [=](V v, V, S, int i) { return c(i) / v(i); }},
      {"elem_div(v, c)", [=](V v, V, S) { return elem_div(v, c); }, [=](V v, V, S, int i) { return v(i) / c(i); }},
      {"elem_prod with whole numbers", [=](V v, V, S) { return elem_prod(v, whole); },
       [=](V v, V, S, int i) { return v(i) * double(whole(i)); }},
      {"v + s", [](V v, V, S s) { return v + s; }, [](V v, V, S s, int i) { return v(i) + s; }},
      {"s + v", [](V v, V, S s) { return s + v; }, [](V v, V, S s, int i) { return s + v(i); }},
      {"v - s", [](V v, V, S s) { return v - s; }, [](V v, V, S s, int i) { return v(i) - s; }},
      {"s - v", [](V v, V, S s) { return s - v; }, [](V v, V, S s, int i) { return s - v(i); }},
      {"v * s", [](V v, V, S s) { return v * s; }, [](V v, V, S s, int i) { return v(i) * s; }},
      {"s * v", [](V v, V, S s) { return s * v; }, [](V v, V, S s, int i) { return s * v(i); }},
      {"s / v", [](V v, V, S s) { return s / v; }, [](V v, V, S s, int i) { return s / v(i); }},
      {"v + 2", [](V v, V, S) { return v + 2.0; }, [](V v, V, S, int i) { return v(i) + 2.0; }},
      {"2 + v", [](V v, V, S) { return 2.0 + v; }, [](V v, V, S, int i) { return 2.0 + v(i); }},
      {"v - 2", [](V v, V, S) { return v - 2.0; }, [](V v, V, S, int i) { return v(i) - 2.0; }},
      {"2 - v", [](V v, V, S) { return 2.0 - v; }, [](V v, V, S, int i) { return 2.0 - v(i); }},
      {"3 v", [](V v, V, S) { return 3.0 * v; }, [](V v, V, S, int i) { return 3.0 * v(i); }},
      {"v 3", [](V v, V, S) { return v * 3.0; }, [](V v, V, S, int i) { return v(i) * 3.0; }},
      {"v / 3", [](V v, V, S) { return v / 3.0; }, [](V v, V, S, int i) { return v(i) / 3.0; }},
      {"3 / v", [](V v, V, S) { return 3.0 / v; }, [](V v, V, S, int i) { return 3.0 / v(i); }},
      {"c + s", [=](V, V, S s) { return c + s; }, [=](V, V, S s, int i) { return c(i) + s; }},
      {"c - s", [=](V, V, S s) { return c - s; }, [=](V, V, S s, int i) { return c(i) - s; }},
      {"s - c", [=](V, V, S s) { return s - c; }, [=](V, V, S s, int i) { return s - c(i); }},
      {"c s", [=](V, V, S s) { return c * s; }, [=](V, V, S s, int i) { return c(i) * s; }},
      {"s c", [=](V, V, S s) { return s * c; }, [=](V, V, S s, int i) { return s * c(i); }},
      {"c / s", [=](V, V, S s) { return c / s; }, [=](V, V, S s, int i) { return c(i) / s; }},
      {"-v", [](V v, V, S) { return -v; }, [](V v, V, S, int i) { return -v(i); }},
      {"exp", [](V v, V, S) { return exp(v); }, [](V v, V, S, int i) { return exp(v(i)); }},
      {"log", [](V v, V, S) { return log(v); }, [](V v, V, S, int i) { return log(v(i)); }},
      {"sqrt", [](V v, V, S) { return sqrt(v); }, [](V v, V, S, int i) { return sqrt(v(i)); }},
      {"square", [](V v, V, S) { return square(v); }, [](V v, V, S, int i) { return square(v(i)); }},
      {"pow(v, 1.7)", [](V v, V, S) { return pow(v, 1.7); }, [](V v, V, S, int i) { return pow(v(i), 1.7); }},
      {"pow(v, s)", [](V v, V, S s) { return pow(v, s); }, [](V v, V, S s, int i) { return pow(v(i), s); }},
      {"mfexp", [](V v, V, S) { return mfexp(v); }, [](V v, V, S, int i) { return mfexp(v(i)); }},
      {"first_difference", [](V v, V, S) { return first_difference(v); }, [](V v, V, S, int i) { return v(i + 1) - v(i); }},
      {"compound assignments",
       [](V v, V w, S s) {
         dvar_vector r = v;
         r += w;
         r *= s;
         r -= v;
         r /= 2.0;
         return r;
       },
       [](V v, V w, S s, int i) {
         dvariable r = v(i);
         r += w(i);
         r *= s;
         r -= v(i);
         r /= 2.0;
         return r;
       }},
  };
}

// The operands v, w and s from x, laid out on the tape in the ways a vector
// operation takes apart: runs of consecutive nodes (recorded as a block),
// nodes in another order, constants among the nodes, a scalar that is an
// element of v. One element above 60 for mfexp.
const std::vector<double> operandValues = {0.8, 1.1, 2.5, 61.5, 0.3, 1.7, 0.9, 1.2, 0.6};
// A positive k takes x(k) as a live node. A negative k takes a constant with the value of x(−k).
// For s, values above 10 pick v's element: 12 gives v(2). The 61.5 sits in v(4) in most layouts
// and in v(2) in the constants-last layout.
const struct OperandLayout {
  const char* name;
  int v[4], w[4];  // the elements of x they take; negative: its value, a constant
  int s;           // likewise, or 10 + k: element k of v
} operandLayouts[] = {
    {"runs of nodes", {1, 2, 3, 4}, {5, 6, 7, 8}, 9},
    {"nodes in another order", {3, 2, 1, 4}, {8, 7, 6, 5}, 5},
    {"nodes in another order between the first and the last", {1, 3, 2, 4}, {5, 7, 6, 8}, 9},
    {"constants among the nodes", {1, -2, 3, 4}, {5, 6, -7, 8}, 9},
    {"constants among nodes in another order", {3, -2, 1, 4}, {8, 6, -7, 5}, 9},
    {"constants last", {1, 2, 3, -4}, {5, 6, 7, -8}, 9},
    {"constant vectors and a constant scalar", {1, 2, 3, 4}, {-5, -6, -7, -8}, -9},
    {"the scalar an element of v", {1, 2, 3, 4}, {5, 6, 7, 8}, 12},
    {"the scalar an element of v, in another order", {3, 2, 1, 4}, {8, 7, 6, 5}, 13},
};

void operands(V x, const OperandLayout& layout, dvar_vector& v, dvar_vector& w, dvariable& s) {
  // The constant has the element's value but no node, so values match between layouts and only the
  // tape differs.
  auto element = [](V x, int i) { return i > 0 ? x(i) : dvariable(value(x(-i))); };
  v.allocate(1, 4);
  w.allocate(1, 4);
  for (int i = 1; i <= 4; ++i) {
    v(i) = element(x, layout.v[i - 1]);
    w(i) = element(x, layout.w[i - 1]);
  }
  // When s is an element of v it is the same variable, so a vector operation must treat it as one
  // of its own operands.
  s = layout.s > 10 ? v(layout.s - 10) : element(x, layout.s);
}

// The operation on the whole vectors, weighted.
fwtest::VecFn wholeVector(const VectorOp& op, const OperandLayout& layout) {
  // op and layout are captured by value because the returned function outlives this call.
  return [op, layout](V x) {
    dvar_vector v, w;
    dvariable s;
    operands(x, layout, v, w, s);
    return weighted(op.vector(v, w, s));
  };
}

// A vector operation records for each element the node the scalar operation
// records: the same value and the same derivatives, to the last bit.
TEST(AdOperations, VectorOperationsGiveTheNumbersOfTheScalarOperationsExactly) {
  for (const auto& layout : operandLayouts) {
    for (const auto& op : vectorOps()) {
      // Both forms are differentiated at the same operandValues, so any difference comes from how
      // the nodes were recorded.
      const fwtest::Gradients whole_vector = fwtest::differentiate(wholeVector(op, layout), operandValues);
      const fwtest::Gradients by_element = fwtest::differentiate(
          [&](V x) {
            dvar_vector v, w;
            dvariable s;
            operands(x, layout, v, w, s);
            // r supplies only the index range. The value returned is built from op.element alone.
            const dvar_vector r = op.vector(v, w, s);  // its shape only
            dvar_vector e(r.indexmin(), r.indexmax());
            for (int i = e.indexmin(); i <= e.indexmax(); ++i) e(i) = op.element(v, w, s, i);
            return weighted(e);
          },
          operandValues);
      // Exact equality, not a tolerance: the vector form must record the scalar form's numbers bit
      // for bit.
      EXPECT_EQ(whole_vector.value, by_element.value) << op.name << ", " << layout.name;
      EXPECT_EQ(whole_vector.ad, by_element.ad) << op.name << ", " << layout.name;
    }
  }
}

// The reverse sweep takes a block's elements two at a time, sums a scalar's
// terms in a register and a reduction's arguments four to a turn; the plain
// sweep takes every node alone. Both add the same terms in the same order,
// so the gradients are equal to the last bit, for every operation and every
// way its operands stand on the tape. (A build with fused multiply-adds
// would round the two differently; the project's has none.)
TEST(AdOperations, TheReverseSweepGivesThePlainSweepsGradientsExactly) {
  for (const auto& c : cases()) {
    const fwtest::Gradients g = fwtest::differentiate(c.f, c.x);
    // Exact equality again: the plain sweep and the blocked reverse sweep must give identical
    // gradients.
    EXPECT_EQ(g.ad, g.plain) << c.name;
  }
  for (const auto& layout : operandLayouts) {
    for (const auto& op : vectorOps()) {
      const fwtest::Gradients g = fwtest::differentiate(wholeVector(op, layout), operandValues);
      EXPECT_EQ(g.ad, g.plain) << op.name << ", " << layout.name;
    }
  }
}

// A compound assignment by one of the vector's own elements reads that
// element anew for every element, as the loop over the elements does: the
// elements after it take its new value.
TEST(AdOperations, CompoundAssignmentByAnElementOfTheVectorReadsItAsTheLoopDoes) {
  using V = const dvar_vector&;
  const struct {
    const char* name;
    std::function<void(dvar_vector&, const dvariable&)> vector;
    std::function<void(dvariable&, const dvariable&)> element;
  } ops[] = {
      {"+=", [](dvar_vector& r, const dvariable& s) { r += s; }, [](dvariable& e, const dvariable& s) { e += s; }},
      {"-=", [](dvar_vector& r, const dvariable& s) { r -= s; }, [](dvariable& e, const dvariable& s) { e -= s; }},
      {"*=", [](dvar_vector& r, const dvariable& s) { r *= s; }, [](dvariable& e, const dvariable& s) { e *= s; }},
      {"/=", [](dvar_vector& r, const dvariable& s) { r /= s; }, [](dvariable& e, const dvariable& s) { e /= s; }},
  };
  const std::vector<double> x = {0.8, 1.1, -0.5, 1.7};
  // The copy gives a fresh vector of x's elements, so the assignments change r and never x.
  auto copy = [](V x) {
    dvar_vector r(1, 4);
    for (int i = 1; i <= 4; ++i) r(i) = x(i);
    return r;
  };
  for (const auto& op : ops) {
    const fwtest::Gradients whole_vector = fwtest::differentiate(
        [&](V x) {
          dvar_vector r = copy(x);
          // r(2) is passed by reference. For +=, x = (0.8, 1.1, −0.5, 1.7) gives r(1) = 1.9 and
          // r(2) = 2.2, and then r(3) = 1.7 and r(4) = 3.9 use the new 2.2.
          op.vector(r, r(2));
          return weighted(r);
        },
        x);
    const fwtest::Gradients by_element = fwtest::differentiate(
        [&](V x) {
          dvar_vector r = copy(x);
          // The element loop makes the same in-place reads as the reference for the vector form.
          for (int i = 1; i <= 4; ++i) op.element(r(i), r(2));
          return weighted(r);
        },
        x);
    EXPECT_EQ(whole_vector.value, by_element.value) << op.name;
    EXPECT_EQ(whole_vector.ad, by_element.ad) << op.name;
  }
}

// A reduction takes arguments from the live elements of its vectors only,
// wherever the constants among them stand; over constants alone it is a
// constant and records nothing.
TEST(AdOperations, ReductionsTakeArgumentsFromTheirLiveElementsOnly) {
  using V = const dvar_vector&;
  // c is (0.8, 1.1, 1.4, 1.7).
  const dvector c = constants(4, 0.5);
  const struct {
    const char* name;
    std::function<dvariable(V, V)> f;  // of v and w
  } reductions[] = {
      {"sum", [](V v, V) { return sum(v); }},
      {"mean", [](V v, V) { return mean(v); }},
      {"norm", [](V v, V) { return norm(v); }},
      {"norm2", [](V v, V) { return norm2(v); }},
      {"v * c", [&](V v, V) { return v * c; }},
      {"v * w", [](V v, V w) { return v * w; }},
  };
  const struct {
    const char* name;
    int v[4], w[4];  // the elements of x they take; negative: a constant
  } layouts[] = {
      {"constants between nodes", {1, -2, 3, 4}, {4, 3, -1, 2}},
      {"constants first and last", {-1, 2, 3, -4}, {-2, 1, 4, -3}},
      {"constants only", {-1, -2, -3, -4}, {-4, -3, -2, -1}},
  };
  const std::vector<double> x = {0.8, 1.1, -0.5, 1.7};
  for (const auto& layout : layouts) {
    for (const auto& r : reductions) {
      bool live = false;
      int nodes = 0;
      const fwtest::Gradients g = fwtest::differentiate(
          [&](V x) {
            dvar_vector v(1, 4), w(1, 4);
            // A negative k gives the constant −0.3k, so −2 becomes 0.6. Such an element has no
            // node.
            auto element = [&](int k) { return k > 0 ? x(k) : dvariable(-0.3 * k); };
            for (int i = 1; i <= 4; ++i) {
              v(i) = element(layout.v[i - 1]);
              w(i) = element(layout.w[i - 1]);
            }
            // The node count and liveness are taken only in a run while the tape records, and they
            // count only what the reduction itself adds.
            const int before = fw::g_tape->nodes();
            const dvariable y = r.f(v, w);
            if (fw::g_tape->recording()) {
              live = y.live();
              nodes = fw::g_tape->nodes() - before;
            }
            return y;
          },
          x);
      for (std::size_t i = 0; i < x.size(); ++i)
        EXPECT_NEAR(g.ad[i], g.fd[i], 1e-6) << r.name << ", " << layout.name << ": element " << i + 1;
      // Only v is checked. In the one all-constant layout, w is all constants too, so every
      // reduction there has no live operand.
      const bool constantsOnly = layout.v[0] < 0 && layout.v[1] < 0 && layout.v[2] < 0 && layout.v[3] < 0;
      if (constantsOnly) {
        EXPECT_FALSE(live) << r.name;
        EXPECT_EQ(nodes, 0) << r.name;
      }
    }
  }
}

TEST(AdOperations, MfexpFollowsTheBoundedFormula) {
  const double e60 = std::exp(60.0);
  EXPECT_DOUBLE_EQ(mfexp(2.0), std::exp(2.0));
  // Above 60, with d = x − 60 = 10, the result is e^60 (1 + 2d) / (1 + d) = e^60 · 21/11. Below
  // −60, with d = 10, it is e^-60 · 11/21.
  EXPECT_DOUBLE_EQ(mfexp(70.0), e60 * (1.0 + 2.0 * 10.0) / (1.0 + 10.0));
  EXPECT_DOUBLE_EQ(mfexp(-70.0), std::exp(-60.0) * (1.0 + 70.0 - 60.0) / (1.0 + 2.0 * (70.0 - 60.0)));
  // The vector form continues only upwards.
  dvector v(1, 2);
  v(1) = -70.0;
  v(2) = 70.0;
  const dvector m = mfexp(v);
  // The constant vector form keeps the plain exp at −70 and bounds only the upper side.
  EXPECT_DOUBLE_EQ(m(1), std::exp(-70.0));
  EXPECT_DOUBLE_EQ(m(2), mfexp(70.0));
}

TEST(AdOperations, PowSquareAtZeroHasZeroDerivativeAndSaysNothing) {
  // Both streams are captured so the test can assert that pow at 0 prints nothing.
  testing::internal::CaptureStderr();
  testing::internal::CaptureStdout();
  const fwtest::Gradients g = fwtest::differentiate([](const dvar_vector& v) { return pow(v(1), 2.0); }, {0.0});
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(g.value, 0.0);
  EXPECT_EQ(g.ad[0], 0.0);
}

TEST(AdOperations, NormOfZeroVectorIsZeroWithoutError) {
  const fwtest::Gradients g = fwtest::differentiate([](const dvar_vector& v) { return norm(v); }, {0.0, 0.0});
  // The value and gradient at zero must be 0, not a 0/0 NaN.
  EXPECT_EQ(g.value, 0.0);
  EXPECT_EQ(g.ad[0], 0.0);
}

using AdOperationsDeathTest = testing::Test;

TEST_F(AdOperationsDeathTest, SqrtOfZeroWithDerivativesStopsTheRun) {
  // The threadsafe style runs the dying statement in a freshly started test process.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The parentheses are escaped because the expected message is matched as a regular expression.
  EXPECT_EXIT(fwtest::differentiate([](const dvar_vector& v) { return sqrt(v(1)); }, {0.0}),
              testing::ExitedWithCode(1), "Attempting to take the derivative of sqrt\\(prevariable x\\) at x=0");
}

TEST_F(AdOperationsDeathTest, SqrtOfZeroWithoutDerivativesIsZero) {
  // With nothing being differentiated, sqrt(0) returns 0 instead of stopping the run as in the
  // previous test.
  EXPECT_EQ(sqrt(dvariable(0.0)).v, 0.0);
}

TEST_F(AdOperationsDeathTest, FirstDifferenceOfOneElementStopsTheRun) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // A single element leaves no pair to difference, so the run stops with a message.
  EXPECT_EXIT(fwtest::differentiate([](const dvar_vector& v) { return sum(first_difference(v)); }, {1.0}),
              testing::ExitedWithCode(1),
              "Error -- vector size too small in first_difference\\(_CONST dvar_vector&\\)");
}

TEST_F(AdOperationsDeathTest, IndexOutsideRangeNamesContainerAndIndex) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  param_vector recruitment;
  // The index range starts at 1961, so 1960 is one below it. The message must give the index, the
  // range and the name.
  recruitment.allocate(1961, 2009, "recruitment");
  EXPECT_EXIT(recruitment(1960) = 1.0, testing::ExitedWithCode(1), "index 1960 .*1961\\.\\.2009 of recruitment");
  param_matrix natage;
  natage.allocate(1970, 2009, 1, 10, "natage");
  // The row index 1980 is valid. Only the column index 11 falls outside 1..10.
  EXPECT_EXIT(natage(1980, 11) = 1.0, testing::ExitedWithCode(1), "index 11 .*1\\.\\.10 of natage");
  dvar_vector a(1, 3), b(0, 2);
  // Both vectors have three elements, but their index ranges differ, and that alone stops the run.
  EXPECT_EXIT(a + b, testing::ExitedWithCode(1), "index ranges differ");
}

// An index is checked with one comparison of its distance from the lower
// bound: indices far from the range, on either side, and any index of an
// empty range end the run as well.
TEST_F(AdOperationsDeathTest, IndexFarOutsideRangeOrInAnEmptyRangeEndsTheRun) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  dvar_vector v(-5, 5);
  v.set_name("v");
  const struct {
    const char* name;
    int index;
  } far[] = {{"lowest", std::numeric_limits<int>::min()}, {"highest", std::numeric_limits<int>::max()},
             {"one below", -6}, {"one above", 6}};
  // INT_MAX − (−5) does not fit in an int. These extremes, and the neighbours one step out, test
  // the single distance check at its limits.
  for (const auto& c : far)
    EXPECT_EXIT(v(c.index) = 1.0, testing::ExitedWithCode(1), "index " + std::to_string(c.index) + " .*of v") << c.name;
  // The 11 elements are contiguous, so v(5) lies 10 elements past v(−5).
  EXPECT_EQ(&v(5) - &v(-5), 10);
  // The lower row bound is above the upper one, so the range 5..2 is empty and every row index is
  // refused.
  dmatrix empty(5, 2, 1, 3);
  EXPECT_EXIT(empty(3), testing::ExitedWithCode(1), "index 3 is outside the range 5\\.\\.2");
  dvector unallocated;
  // A default-constructed vector reports its empty range as 1..0.
  EXPECT_EXIT(unallocated(1), testing::ExitedWithCode(1), "index 1 is outside the range 1\\.\\.0");
}

// At each level of a three-dimensional array the message gives the whole
// range of the level that was indexed, and the array's name, if it has one.
TEST_F(AdOperationsDeathTest, IndexOutsideRangeOfEachLevelOfAnArrayGivesThatRange) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  dvar3_array catage(1, 3, 1970, 2009, 1, 10);
  catage.set_name("catage");
  EXPECT_EXIT(catage(4), testing::ExitedWithCode(1), "index 4 is outside the range 1\\.\\.3 of catage");
  // The message gives the range of the level actually indexed, here the second, and not the first
  // level's 1..3.
  EXPECT_EXIT(catage(2, 1969), testing::ExitedWithCode(1), "index 1969 is outside the range 1970\\.\\.2009 of catage");
  EXPECT_EXIT(catage(2, 1980, 0), testing::ExitedWithCode(1), "index 0 is outside the range 1\\.\\.10 of catage");
  d3_array unnamed(1, 2, 1, 2, 1, 2);
  // Without a name, the message falls back to describing an unnamed container.
  EXPECT_EXIT(unnamed(3), testing::ExitedWithCode(1), "index 3 is outside the range 1\\.\\.2 of an unnamed container");
}

TEST_F(AdOperationsDeathTest, SumOfWholeNumbersBeyondAnIntegerNamesTheVector) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  ivector flags(1, 3);
  flags.set_name("fit_year_CPUE");
  // Every element is INT_MAX, so the sum 3·INT_MAX does not fit in an int.
  flags = 2147483647;
  EXPECT_EXIT(sum(flags), testing::ExitedWithCode(1), "the sum of fit_year_CPUE is beyond the range of an integer");
  // Here INT_MAX − 2·INT_MAX = −INT_MAX, which is still above INT_MIN, so the sum is allowed.
  flags(2) = flags(3) = -2147483647;
  EXPECT_EQ(sum(flags), -2147483647);
}

}  // namespace
