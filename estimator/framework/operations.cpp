// Element-wise arithmetic, reductions and products of vectors and matrices.
// Differentiable element-wise results reuse the scalar operations (one node
// per element); reductions record one node over all their live arguments.
#include <charconv>
#include <cmath>
#include <limits>
#include <locale>
#include <ostream>

#include "operations.h"

#include "elementwise.h"

using fw::g_tape;
using fw::Tape;

namespace {


// Builds R over a's index range and fills it through raw element pointers, so position 0 of each
// pointer is element indexmin and exactly a.size() elements are read and written; f may map a
// dvariable to a double, as value(dvar_vector) does.
template <class R, class A, class F>
R map1(const A& a, F f) {
  R r(a.indexmin(), a.indexmax());
  auto* pr = r.begin();
  const auto* pa = a.begin();
  const int n = a.size();
  for (int i = 0; i < n; ++i) pr[i] = f(pa[i]);
  return r;
}

template <class R, class A, class B, class F>
R map2(const char* op, const A& a, const B& b, F f) {
  // The range check comes first because the loop reads a.size() elements from b's pointer; a
  // shorter b would otherwise be read past its end.
  fw::requireSameRange(op, a, b);
  R r(a.indexmin(), a.indexmax());
  auto* pr = r.begin();
  const auto* pa = a.begin();
  const auto* pb = b.begin();
  const int n = a.size();
  for (int i = 0; i < n; ++i) pr[i] = f(pa[i], pb[i]);
  return r;
}

// The node of a reduction over x[0..n) once its arguments are pushed: a
// constant when no element was live.
[[gnu::always_inline]] inline dvariable closeReduction(fw::Recorder& rec, double value) {
  // The result starts as a plain value; only when the recorder holds arguments does it get the
  // closed node's index and the recorder's generation.
  dvariable r(value);
  if (!rec.pending()) return r;
  r.idx = rec.close();
  r.gen = rec.gen();
  return r;
}

// One node whose value is `value` and whose partial with respect to x[i] is
// partial(i); arguments that are not live are left out.
template <class P>
dvariable reduce(double value, const dvariable* x, int n, P partial) {
  Tape& t = *g_tape;
  // When the tape is not recording, nothing is written and the caller's precomputed value is
  // returned as a constant.
  if (!t.recording()) return dvariable(value);
  // The recorder is sized for one node with up to n arguments; pushIf skips arguments whose
  // generation is not live, so fewer may be written.
  fw::Recorder rec(t, 1, std::size_t(n));
  // partial(i) is evaluated for every i as a call argument, even when x[i] is left out.
  for (int i = 0; i < n; ++i) rec.pushIf(rec.live(x[i].gen), x[i].idx, partial(i));
  return closeReduction(rec, value);
}

// One node whose value is the sum of term(i), added up in the order of i,
// and whose partial with respect to x[i] is partial(i), in one pass over the
// elements; arguments that are not live are left out.
template <class T, class P>
dvariable sumOf(const dvariable* x, int n, T term, P partial) {
  Tape& t = *g_tape;
  double s = 0.0;
  // The non-recording path adds the terms in the same order as the recording path, so both give
  // the same value bit for bit.
  if (!t.recording()) {
    for (int i = 0; i < n; ++i) s += term(i);
    return dvariable(s);
  }
  // Example: sum over (1, 2, 3) gives s = 6 and pushes each live element with partial 1.
  fw::Recorder rec(t, 1, std::size_t(n));
  for (int i = 0; i < n; ++i) {
    s += term(i);
    rec.pushIf(rec.live(x[i].gen), x[i].idx, partial(i));
  }
  return closeReduction(rec, s);
}

// Inner product of two differentiable vectors as one node.
dvariable dot(const dvariable* a, const dvariable* b, int n) {
  Tape& t = *g_tape;
  double s = 0.0;
  if (!t.recording()) {
    for (int i = 0; i < n; ++i) s += a[i].v * b[i].v;
    return dvariable(s);
  }
  // Each element can contribute two arguments, one from a and one from b, hence room for 2n.
  fw::Recorder rec(t, 1, 2 * std::size_t(n));
  for (int i = 0; i < n; ++i) {
    s += a[i].v * b[i].v;
    // The partial with respect to a[i] is b[i]'s value and the other way round; e.g. a = (2, 3), b
    // = (5, 7) gives value 31, partials (5, 7) for a and (2, 3) for b.
    rec.pushIf(rec.live(a[i].gen), a[i].idx, b[i].v);
    rec.pushIf(rec.live(b[i].gen), b[i].idx, a[i].v);
  }
  return closeReduction(rec, s);
}

dvariable dot(const dvariable* a, const double* b, int n) {
  // With a constant b only a's elements can be arguments, so the reduction is one sumOf pass with
  // partial b[i] for a[i].
  return sumOf(a, n, [a, b](int i) { return a[i].v * b[i]; }, [b](int i) { return b[i]; });
}

}  // namespace

// ---- constant vectors -------------------------------------------------------------

dvector operator+(const dvector& a, const dvector& b) { return map2<dvector>("+", a, b, [](double x, double y) { return x + y; }); }
dvector operator-(const dvector& a, const dvector& b) { return map2<dvector>("-", a, b, [](double x, double y) { return x - y; }); }
dvector operator-(const dvector& a) { return map1<dvector>(a, [](double x) { return -x; }); }
dvector operator+(const dvector& a, double b) { return map1<dvector>(a, [b](double x) { return x + b; }); }
// Addition commutes, so this delegates with the operands swapped.
dvector operator+(double a, const dvector& b) { return b + a; }
dvector operator-(const dvector& a, double b) { return map1<dvector>(a, [b](double x) { return x - b; }); }
// The scalar is the left operand of each subtraction: element i is a - b(i).
dvector operator-(double a, const dvector& b) { return map1<dvector>(b, [a](double x) { return a - x; }); }
dvector operator*(double a, const dvector& b) { return map1<dvector>(b, [a](double x) { return a * x; }); }
dvector operator*(const dvector& a, double b) { return b * a; }
dvector operator/(const dvector& a, double b) { return map1<dvector>(a, [b](double x) { return x / b; }); }
// Element i is a / b(i); a zero element gives an IEEE infinity or NaN, with no check.
dvector operator/(double a, const dvector& b) { return map1<dvector>(b, [a](double x) { return a / x; }); }
// Each int element is converted to double before the addition.
dvector operator+(const dvector& a, const ivector& b) { return map2<dvector>("+", a, b, [](double x, int y) { return x + y; }); }
dvector elem_prod(const dvector& a, const ivector& b) { return map2<dvector>("elem_prod", a, b, [](double x, int y) { return x * y; }); }

// Reads positions 0..size-1 of both vectors after the range check; two empty vectors give 0.
double operator*(const dvector& a, const dvector& b) {
  fw::requireSameRange("inner product", a, b);
  double s = 0.0;
  for (int i = 0; i < a.size(); ++i) s += a.begin()[i] * b.begin()[i];
  return s;
}

// Each row is multiplied by v through the constant inner product, which checks that the row's
// range equals v's range; the result is indexed by m's row range.
dvector operator*(const dmatrix& m, const dvector& v) {
  dvector r(m.indexmin(), m.indexmax());
  for (int i = m.indexmin(); i <= m.indexmax(); ++i) r(i) = m(i) * v;
  return r;
}

dmatrix operator*(const dmatrix& a, const dmatrix& b) {
  dmatrix r(a.indexmin(), a.indexmax(), b.colmin(), b.colmax());
  for (int i = a.indexmin(); i <= a.indexmax(); ++i)
    for (int j = b.colmin(); j <= b.colmax(); ++j) r(i, j) = a(i) * column(b, j);
  return r;
}

dvector elem_prod(const dvector& a, const dvector& b) { return map2<dvector>("elem_prod", a, b, [](double x, double y) { return x * y; }); }
dvector elem_div(const dvector& a, const dvector& b) { return map2<dvector>("elem_div", a, b, [](double x, double y) { return x / y; }); }
dvector exp(const dvector& a) { return map1<dvector>(a, [](double x) { return std::exp(x); }); }
dvector log(const dvector& a) { return map1<dvector>(a, [](double x) { return std::log(x); }); }
dvector sqrt(const dvector& a) { return map1<dvector>(a, [](double x) { return std::sqrt(x); }); }
dvector square(const dvector& a) { return map1<dvector>(a, [](double x) { return x * x; }); }
dvector pow(const dvector& a, double u) { return map1<dvector>(a, [u](double x) { return std::pow(x, u); }); }
dvector mfexp(const dvector& a) {
  // Values above 60 go to the scalar mfexp; values at or below 60, including exactly 60, go to
  // std::exp.
  return map1<dvector>(a, [](double x) { return x > 60.0 ? mfexp(x) : std::exp(x); });
}

dvector first_difference(const dvector& a) {
  if (a.size() < 2) fw::fail("Error -- vector size too small in first_difference(_CONST dvector&)");
  // Example: a over 1..4 holding (1, 4, 9, 16) gives r over 1..3 holding (3, 5, 7).
  dvector r(a.indexmin(), a.indexmax() - 1);
  for (int i = a.indexmin(); i < a.indexmax(); ++i) r(i) = a(i + 1) - a(i);
  return r;
}

double sum(const dvector& a) {
  double s = 0.0;
  for (double x : a) s += x;
  return s;
}
// An empty vector gives 0.0 / 0, which is NaN.
double mean(const dvector& a) { return sum(a) / a.size(); }
double norm2(const dvector& a) {
  double s = 0.0;
  for (double x : a) s += x * x;
  return s;
}
double norm(const dvector& a) { return std::sqrt(norm2(a)); }
double max(const dvector& a) {
  if (a.size() == 0) fw::fail("Error: maximum of an empty vector");
  // The scan starts from the first element and uses a strict comparison, so the first of equal
  // maxima is kept.
  double m = *a.begin();
  for (double x : a) m = x > m ? x : m;
  return m;
}
double min(const dvector& a) {
  if (a.size() == 0) fw::fail("Error: minimum of an empty vector");
  double m = *a.begin();
  for (double x : a) m = x < m ? x : m;
  return m;
}
int sum(const ivector& a) {
  // The sum is gathered in long long so that intermediate totals beyond int do not wrap before the
  // range test.
  long long s = 0;
  for (int x : a) s += x;
  if (s < std::numeric_limits<int>::min() || s > std::numeric_limits<int>::max())
    fw::fail(std::string("Error: the sum of ") + (a.name() ? a.name() : "an unnamed vector") +
             " is beyond the range of an integer");
  return int(s);
}
int max(const ivector& a) {
  if (a.size() == 0) fw::fail("Error: maximum of an empty vector");
  int m = *a.begin();
  for (int x : a) m = x > m ? x : m;
  return m;
}
int min(const ivector& a) {
  if (a.size() == 0) fw::fail("Error: minimum of an empty vector");
  int m = *a.begin();
  for (int x : a) m = x < m ? x : m;
  return m;
}
double sum(const dmatrix& m) {
  double s = 0.0;
  // Summed row by row, each row through sum(dvector).
  for (const auto& r : m) s += sum(r);
  return s;
}
double norm2(const dmatrix& m) {
  double s = 0.0;
  for (const auto& r : m) s += norm2(r);
  return s;
}

dvector column(const dmatrix& m, int j) {
  dvector r(m.indexmin(), m.indexmax());
  // The result is indexed by m's row range, holding entry j of each row.
  for (int i = m.indexmin(); i <= m.indexmax(); ++i) r(i) = m(i, j);
  return r;
}
dvector extract_row(const dmatrix& m, int i) { return m(i); }

dmatrix trans(const dmatrix& m) {
  // The result's rows span m's columns and its columns span m's rows.
  dmatrix r(m.colmin(), m.colmax(), m.indexmin(), m.indexmax());
  for (int i = m.indexmin(); i <= m.indexmax(); ++i)
    for (int j = m.colmin(); j <= m.colmax(); ++j) r(j, i) = m(i, j);
  return r;
}

dmatrix identity_matrix(int lb, int ub) {
  dmatrix r(lb, ub, lb, ub);
  // Only the diagonal entries are assigned here.
  for (int i = lb; i <= ub; ++i) r(i, i) = 1.0;
  return r;
}

// ---- differentiable vectors -----------------------------------------------------------

namespace {

namespace ew = fw::elementwise;
using ew::ConstElems;
using ew::ConstScalar;
using ew::VarElems;
using ew::VarScalar;

// A new vector over `range`'s indices, element i = op(a(i), b(i)).
template <class R, class A, class B, class Op>
dvar_vector make2(const R& range, const A& a, const B& b, Op op) {
  // The result is built unfilled over range's indices; apply2 then writes all r.size() elements,
  // so the operands must hold at least that many, which the callers' range checks ensure for
  // vector pairs.
  dvar_vector r(range, fw::Unfilled{});
  ew::apply2(r.begin(), r.size(), a, b, op, ew::Result::fresh);
  return r;
}

template <class Op>
dvar_vector make1(const dvar_vector& a, Op op) {
  // The result takes a's shape, unfilled, and apply1 writes every element from a's element of the
  // same position.
  dvar_vector r(a, fw::Unfilled{});
  ew::apply1(r.begin(), r.size(), a.begin(), op);
  return r;
}

// These adaptors wrap only a begin pointer; the element count always comes from the result vector.
VarElems var(const dvar_vector& a) { return {a.begin()}; }
ConstElems<double> con(const dvector& a) { return {a.begin()}; }
ConstElems<int> con(const ivector& a) { return {a.begin()}; }

using ew::add;
using ew::mul;
using ew::quot;
using ew::sub;

}  // namespace

dvar_vector operator+(const dvar_vector& a, const dvar_vector& b) {
  // Both operands reach make2 as bare pointers, so the range check here is the only guard against
  // reading past b.
  fw::requireSameRange("+", a, b);
  return make2(a, var(a), var(b), add);
}
dvar_vector operator+(const dvar_vector& a, const dvector& b) {
  fw::requireSameRange("+", a, b);
  return make2(a, var(a), con(b), add);
}
dvar_vector operator+(const dvector& a, const dvar_vector& b) {
  fw::requireSameRange("+", a, b);
  return make2(a, con(a), var(b), add);
}
dvar_vector operator-(const dvar_vector& a, const dvar_vector& b) {
  fw::requireSameRange("-", a, b);
  return make2(a, var(a), var(b), sub);
}
dvar_vector operator-(const dvar_vector& a, const dvector& b) {
  fw::requireSameRange("-", a, b);
  return make2(a, var(a), con(b), sub);
}
dvar_vector operator-(const dvector& a, const dvar_vector& b) {
  fw::requireSameRange("-", a, b);
  return make2(a, con(a), var(b), sub);
}

dvar_vector operator-(const dvar_vector& a) { return make1(a, [](double x) { return fw::parts::neg(x); }); }

// A vector and a scalar: the scalar is the same operand of every element.
dvar_vector operator+(const dvar_vector& a, const dvariable& b) { return make2(a, var(a), VarScalar{b}, add); }
dvar_vector operator+(const dvariable& a, const dvar_vector& b) { return make2(b, VarScalar{a}, var(b), add); }
dvar_vector operator-(const dvar_vector& a, const dvariable& b) { return make2(a, var(a), VarScalar{b}, sub); }
dvar_vector operator-(const dvariable& a, const dvar_vector& b) { return make2(b, VarScalar{a}, var(b), sub); }
dvar_vector operator+(const dvar_vector& a, double b) { return make2(a, var(a), ConstScalar{b}, add); }
dvar_vector operator+(double a, const dvar_vector& b) { return make2(b, ConstScalar{a}, var(b), add); }
dvar_vector operator-(const dvar_vector& a, double b) { return make2(a, var(a), ConstScalar{b}, sub); }
dvar_vector operator-(double a, const dvar_vector& b) { return make2(b, ConstScalar{a}, var(b), sub); }
dvar_vector operator+(const dvector& a, const dvariable& b) { return make2(a, con(a), VarScalar{b}, add); }
dvar_vector operator-(const dvector& a, const dvariable& b) { return make2(a, con(a), VarScalar{b}, sub); }
dvar_vector operator-(const dvariable& a, const dvector& b) { return make2(b, VarScalar{a}, con(b), sub); }
dvar_vector operator*(const dvariable& a, const dvar_vector& b) { return make2(b, VarScalar{a}, var(b), mul); }
dvar_vector operator*(const dvar_vector& a, const dvariable& b) { return make2(a, var(a), VarScalar{b}, mul); }
dvar_vector operator*(double a, const dvar_vector& b) { return make2(b, ConstScalar{a}, var(b), mul); }
dvar_vector operator*(const dvar_vector& a, double b) { return make2(a, var(a), ConstScalar{b}, mul); }
dvar_vector operator*(const dvariable& a, const dvector& b) { return make2(b, VarScalar{a}, con(b), mul); }
dvar_vector operator*(const dvector& a, const dvariable& b) { return make2(a, con(a), VarScalar{b}, mul); }
dvar_vector operator/(const dvar_vector& a, double b) { return make2(a, var(a), ConstScalar{b}, quot); }
dvar_vector operator/(const dvector& a, const dvariable& b) { return make2(a, con(a), VarScalar{b}, quot); }
dvar_vector operator/(const dvariable& a, const dvar_vector& b) { return make2(b, VarScalar{a}, var(b), quot); }
dvar_vector operator/(double a, const dvar_vector& b) { return make2(b, ConstScalar{a}, var(b), quot); }

// Division by one variable: its reciprocal is recorded once.
dvar_vector operator/(const dvar_vector& a, const dvariable& b) {
  // Element i becomes a(i) * (1 / b), one reciprocal node plus one per element; the value can
  // differ in the last bit from dividing directly.
  const dvariable r = 1.0 / b;
  return a * r;
}

dvariable operator*(const dvar_vector& a, const dvar_vector& b) {
  fw::requireSameRange("inner product", a, b);
  // One node whose arguments are both vectors' live elements, up to 2n of them.
  return dot(a.begin(), b.begin(), a.size());
}
dvariable operator*(const dvar_vector& a, const dvector& b) {
  fw::requireSameRange("inner product", a, b);
  // b.begin() is a double pointer here, so the constant-weight dot with up to n arguments is
  // chosen.
  return dot(a.begin(), b.begin(), a.size());
}
// The inner product commutes, so this delegates with the operands swapped.
dvariable operator*(const dvector& a, const dvar_vector& b) { return b * a; }

dvar_vector operator*(const dvar_matrix& m, const dvar_vector& v) {
  dvar_vector r(m.indexmin(), m.indexmax());
  // Each row's inner product with v records one reduction node, so the result has one node per
  // row, and each row's range must equal v's.
  for (int i = m.indexmin(); i <= m.indexmax(); ++i) r(i) = m(i) * v;
  return r;
}
dvar_vector operator*(const dvar_matrix& m, const dvector& v) {
  dvar_vector r(m.indexmin(), m.indexmax());
  for (int i = m.indexmin(); i <= m.indexmax(); ++i) r(i) = m(i) * v;
  return r;
}
dvar_vector operator*(const dmatrix& m, const dvar_vector& v) {
  dvar_vector r(m.indexmin(), m.indexmax());
  for (int i = m.indexmin(); i <= m.indexmax(); ++i) r(i) = m(i) * v;
  return r;
}

dvar_vector elem_prod(const dvar_vector& a, const dvar_vector& b) {
  fw::requireSameRange("elem_prod", a, b);
  return make2(a, var(a), var(b), mul);
}
dvar_vector elem_prod(const dvar_vector& a, const dvector& b) {
  fw::requireSameRange("elem_prod", a, b);
  return make2(a, var(a), con(b), mul);
}
// The element product commutes, so this delegates with the operands swapped.
dvar_vector elem_prod(const dvector& a, const dvar_vector& b) { return elem_prod(b, a); }
dvar_vector elem_prod(const dvar_vector& a, const ivector& b) {
  fw::requireSameRange("elem_prod", a, b);
  return make2(a, var(a), con(b), mul);
}
dvar_vector elem_div(const dvar_vector& a, const dvar_vector& b) {
  fw::requireSameRange("elem_div", a, b);
  return make2(a, var(a), var(b), quot);
}
dvar_vector elem_div(const dvar_vector& a, const dvector& b) {
  fw::requireSameRange("elem_div", a, b);
  return make2(a, var(a), con(b), quot);
}
dvar_vector elem_div(const dvector& a, const dvar_vector& b) {
  fw::requireSameRange("elem_div", a, b);
  return make2(a, con(a), var(b), quot);
}

dvar_vector exp(const dvar_vector& a) { return make1(a, [](double x) { return fw::parts::exp(x); }); }
dvar_vector log(const dvar_vector& a) { return make1(a, [](double x) { return fw::parts::log(x); }); }
dvar_vector sqrt(const dvar_vector& a) {
  // Only while recording, each element equal to exactly zero calls sqrtAtZero, and all are checked
  // before any element is recorded.
  if (g_tape->recording())
    for (const auto& x : a)
      if (x.v == 0.0) fw::sqrtAtZero();
  return make1(a, [](double x) { return fw::parts::sqrt(x); });
}
dvar_vector square(const dvar_vector& a) { return make1(a, [](double x) { return fw::parts::square(x); }); }
dvar_vector pow(const dvar_vector& a, double u) {
  return make1(a, [u](double x) { return fw::parts::pow(x, u); });
}
// The exponent variable is the second operand of every element; pow2 receives x and the exponent's
// value.
dvar_vector pow(const dvar_vector& a, const dvariable& u) { return make2(a, var(a), VarScalar{u}, [](double x, double v) { return fw::parts::pow2(x, v); }); }
// The vector form uses the plain exponential up to 60.
dvar_vector mfexp(const dvar_vector& a) {
  // The threshold is strict: x = 60 takes the plain exponential.
  return make1(a, [](double x) { return x > 60.0 ? fw::parts::mfexp(x) : fw::parts::exp(x); });
}

dvar_vector first_difference(const dvar_vector& a) {
  if (a.size() < 2) fw::fail("Error -- vector size too small in first_difference(_CONST dvar_vector&)");
  dvar_vector r(a.indexmin(), a.indexmax() - 1, fw::Unfilled{});
  // The minuend view starts one element later, and r.size() is n - 1, so the shifted view never
  // reads past a's last element.
  ew::apply2(r.begin(), r.size(), VarElems{a.begin() + 1}, VarElems{a.begin()}, sub, ew::Result::fresh);
  return r;
}

dvariable sum(const dvar_vector& a) {
  const dvariable* p = a.begin();
  // Each live element gets partial 1.
  return sumOf(p, a.size(), [p](int i) { return p[i].v; }, [](int) { return 1.0; });
}

dvariable mean(const dvar_vector& a) {
  // The value is formed before reduce so it is also right when the tape is not recording; each
  // live element gets partial 1/n, e.g. 0.25 for four elements.
  const double n = a.size();
  double s = 0.0;
  for (const auto& x : a) s += x.v;
  return reduce(s / n, a.begin(), a.size(), [n](int) { return 1.0 / n; });
}

// d Σx² = 2x
dvariable norm2(const dvar_vector& a) {
  const dvariable* p = a.begin();
  // Example: (3, 4) gives value 25 with partials 6 and 8.
  return sumOf(p, a.size(), [p](int i) { return p[i].v * p[i].v; }, [p](int i) { return 2.0 * p[i].v; });
}

// d |x| = x/|x|; a zero vector has norm 0 and no derivative is taken.
dvariable norm(const dvar_vector& a) {
  double s = 0.0;
  for (const auto& x : a) s += x.v * x.v;
  // A zero sum of squares returns a constant without touching the tape, so the division by n below
  // never sees zero.
  if (s == 0.0) return dvariable(0.0);
  const double n = std::sqrt(s);
  const dvariable* p = a.begin();
  // Example: (3, 4) gives s = 25, value 5 and partials 0.6 and 0.8.
  return reduce(n, p, a.size(), [p, n](int i) { return p[i].v / n; });
}

dvariable max(const dvar_vector& a) {
  if (a.size() == 0) fw::fail("Error: maximum of an empty vector");
  const dvariable* m = a.begin();
  // Only a pointer to the winning element is kept, with a strict comparison so the first of equal
  // values wins; the element itself is returned, so no node is recorded and derivatives reach only
  // that element.
  for (const auto& x : a) m = x.v > m->v ? &x : m;
  return *m;
}

dvariable min(const dvar_vector& a) {
  if (a.size() == 0) fw::fail("Error: minimum of an empty vector");
  const dvariable* m = a.begin();
  for (const auto& x : a) m = x.v < m->v ? &x : m;
  return *m;
}

// Copies each element's value into a constant vector over the same index range.
dvector value(const dvar_vector& a) { return map1<dvector>(a, [](const dvariable& x) { return x.v; }); }

// ---- differentiable matrices --------------------------------------------------------------

namespace {
template <class A, class F>
dvar_matrix mapRows(const A& a, F f) {
  // Only the row range is allocated here; each row is then assigned the vector f(i) returns.
  dvar_matrix r;
  r.allocate(a.indexmin(), a.indexmax());
  for (int i = a.indexmin(); i <= a.indexmax(); ++i) r(i) = f(i);
  return r;
}
}  // namespace

dvariable sum(const dvar_matrix& m) {
  // Starts from the constant 0 and adds each row's single reduction node.
  dvariable s = 0.0;
  for (const auto& r : m) s += sum(r);
  return s;
}
dvariable norm2(const dvar_matrix& m) {
  dvariable s = 0.0;
  for (const auto& r : m) s += norm2(r);
  return s;
}
dvar_matrix elem_prod(const dvar_matrix& a, const dvar_matrix& b) {
  // This check covers the row range; each row's own elem_prod then checks the column range.
  fw::requireSameRange("elem_prod", a, b);
  return mapRows(a, [&](int i) { return elem_prod(a(i), b(i)); });
}
dvar_matrix elem_prod(const dvar_matrix& a, const dmatrix& b) {
  fw::requireSameRange("elem_prod", a, b);
  return mapRows(a, [&](int i) { return elem_prod(a(i), b(i)); });
}
dvar_matrix elem_div(const dvar_matrix& a, const dvar_matrix& b) {
  fw::requireSameRange("elem_div", a, b);
  return mapRows(a, [&](int i) { return elem_div(a(i), b(i)); });
}
dvar_matrix exp(const dvar_matrix& a) { return mapRows(a, [&](int i) { return exp(a(i)); }); }
dvar_matrix mfexp(const dvar_matrix& a) { return mapRows(a, [&](int i) { return mfexp(a(i)); }); }
dvar_matrix log(const dvar_matrix& a) { return mapRows(a, [&](int i) { return log(a(i)); }); }
// Every row is scaled by the same constant, each through the vector-times-scalar form.
dvar_matrix operator*(double x, const dvar_matrix& m) { return mapRows(m, [&](int i) { return x * m(i); }); }
dvar_matrix operator*(const dvariable& x, const dvar_matrix& m) { return mapRows(m, [&](int i) { return x * m(i); }); }
dvar_matrix operator+(const dvar_matrix& a, const dvar_matrix& b) {
  fw::requireSameRange("+", a, b);
  return mapRows(a, [&](int i) { return a(i) + b(i); });
}
dvar_matrix operator-(const dvar_matrix& a, const dvar_matrix& b) {
  fw::requireSameRange("-", a, b);
  return mapRows(a, [&](int i) { return a(i) - b(i); });
}

dvar_vector column(const dvar_matrix& m, int j) {
  dvar_vector r(m.indexmin(), m.indexmax());
  // Element i is row i's entry j, so the result is indexed by m's row range.
  for (int i = m.indexmin(); i <= m.indexmax(); ++i) r(i) = m(i, j);
  return r;
}
dvar_vector extract_row(const dvar_matrix& m, int i) { return m(i); }

dmatrix value(const dvar_matrix& m) {
  dmatrix r;
  // Rows are allocated first and each is then assigned the values of m's row.
  r.allocate(m.indexmin(), m.indexmax());
  for (int i = m.indexmin(); i <= m.indexmax(); ++i) r(i) = value(m(i));
  return r;
}

d3_array value(const dvar3_array& a) {
  d3_array r;
  // Slices are allocated first and each is then assigned value(a(k)).
  r.allocate(a.indexmin(), a.indexmax(), 1, 0, 1, 0);
  for (int k = a.indexmin(); k <= a.indexmax(); ++k) r(k) = value(a(k));
  return r;
}

// ---- stream output ---------------------------------------------------------------

namespace {

// Whether the stream writes a double in its default notation (printf's %g at
// the stream's precision) with nothing added: then std::to_chars, which
// formats as printf does, writes the same characters without the stream's
// formatting machinery (a report holds thousands of numbers).
bool plainNumbers(const std::ostream& os) {
  // Any of these flags changes how the stream writes a double, so any one of them set forces the
  // stream path.
  constexpr auto extras = std::ios::floatfield | std::ios::showpos | std::ios::showpoint | std::ios::uppercase;
  // Only the classic locale is accepted, since std::to_chars ignores the locale's decimal point
  // and grouping.
  return (os.flags() & extras) == 0 && os.getloc() == std::locale::classic();
}

// ' ' and x, as `os << ' ' << x` writes them.
void putNumber(std::ostream& os, double x, bool plain) {
  // The blank goes through the stream, so a pending width applies to it.
  os << ' ';
  char buf[64];
  // Infinities and NaNs, and any nonzero width, go to the stream; e.g. 0.1234567 at the default
  // precision 6 is written as 0.123457 either way.
  const auto r = plain && std::isfinite(x) && os.width() == 0
                     ? std::to_chars(buf, buf + sizeof buf, x, std::chars_format::general, int(os.precision()))
                     : std::to_chars_result{nullptr, std::errc::value_too_large};
  // When the result does not fit in the buffer, e.g. at a very large precision, the error code is
  // set and the stream writes the number instead.
  if (r.ec == std::errc()) {
    os.write(buf, r.ptr - buf);
  } else {
    os << x;
  }
}

template <class V>
std::ostream& putVector(std::ostream& os, const V& v) {
  // Integer vectors are written through the stream for each element.
  for (const auto& x : v) os << ' ' << x;
  return os;
}

template <class V>
std::ostream& putNumbers(std::ostream& os, const V& v) {
  // The stream's format is checked once per vector, not once per element.
  const bool plain = plainNumbers(os);
  for (const auto& x : v) putNumber(os, value(x), plain);
  return os;
}

template <class M>
std::ostream& putRows(std::ostream& os, const M& m) {
  // Rows are separated by line ends with none after the last; e.g. a 2×3 matrix is written as " 1
  // 2 3\n 4 5 6", and a 3-d array writes each slice this way, separated by a line end.
  bool first = true;
  for (const auto& r : m) {
    if (!first) os << '\n';
    os << r;
    first = false;
  }
  return os;
}
}  // namespace

std::ostream& operator<<(std::ostream& os, const dvector& v) { return putNumbers(os, v); }
std::ostream& operator<<(std::ostream& os, const ivector& v) { return putVector(os, v); }
std::ostream& operator<<(std::ostream& os, const dvar_vector& v) { return putNumbers(os, v); }
std::ostream& operator<<(std::ostream& os, const dmatrix& m) { return putRows(os, m); }
std::ostream& operator<<(std::ostream& os, const imatrix& m) { return putRows(os, m); }
std::ostream& operator<<(std::ostream& os, const dvar_matrix& m) { return putRows(os, m); }
std::ostream& operator<<(std::ostream& os, const d3_array& a) { return putRows(os, a); }
std::ostream& operator<<(std::ostream& os, const dvar3_array& a) { return putRows(os, a); }
