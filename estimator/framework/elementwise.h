// Element-wise operations on differentiable vectors, recorded in one pass
// (framework internal). Element i of the result is one node whose partials
// come from the operation's parts (dvariable.h), exactly as the scalar
// operation would record it; only the bookkeeping is shared: the tape is
// looked up and its room reserved once per vector, and its counters stay in
// registers while the elements are written.
#pragma once

#include "dvar_containers.h"

namespace fw::elementwise {

// Operands: element i of a differentiable vector, one differentiable scalar
// for every element, element i of a constant vector, or one constant.
// A scalar operand is read again for every element, as a loop over the
// elements would read it (it may be an element of the result).
struct VarElems {
  static constexpr bool var = true;
  const dvariable* p;
  double v(int i) const { return p[i].v; }
  const dvariable& x(int i) const { return p[i]; }
};
struct VarScalar {
  static constexpr bool var = true;
  const dvariable& s;
  double v(int) const { return s.v; }
  const dvariable& x(int) const { return s; }
};
template <class T>
struct ConstElems {
  static constexpr bool var = false;
  const T* p;
  double v(int i) const { return double(p[i]); }
  const dvariable& x(int) const;  // never called
};
struct ConstScalar {
  static constexpr bool var = false;
  double c;
  double v(int) const { return c; }
  const dvariable& x(int) const;  // never called
};

// The arithmetic operations as objects of their own types, so that each
// kernel is compiled with its formula inline.
inline constexpr auto add = [](double a, double b) { return parts::add(a, b); };
inline constexpr auto sub = [](double a, double b) { return parts::sub(a, b); };
inline constexpr auto mul = [](double a, double b) { return parts::mul(a, b); };
inline constexpr auto quot = [](double a, double b) { return parts::div(a, b); };

// out[i] = op(a(i), b(i)) for i < n, op giving Parts2 of two numbers. Each
// element's operands are read before out[i] is written, so out may be an
// operand (compound assignment).
template <class A, class B, class Op>
void apply2(dvariable* out, int n, const A& a, const B& b, Op op) {
  Tape& t = *g_tape;
  if (!t.recording()) {
    for (int i = 0; i < n; ++i) out[i] = dvariable(op(a.v(i), b.v(i)).v);
    return;
  }
  Recorder rec(t, std::size_t(n), 2 * std::size_t(n));
  for (int i = 0; i < n; ++i) {
    const Parts2 p = op(a.v(i), b.v(i));
    bool la = false, lb = false;
    std::int32_t ia = 0, ib = 0;
    if constexpr (A::var) {
      la = rec.live(a.x(i).gen);
      ia = a.x(i).idx;
    }
    if constexpr (B::var) {
      lb = rec.live(b.x(i).gen);
      ib = b.x(i).idx;
    }
    dvariable r(p.v);
    if (la || lb) {
      r.idx = !lb ? rec.unary(ia, p.da) : !la ? rec.unary(ib, p.db) : rec.binary(ia, p.da, ib, p.db);
      r.gen = rec.gen();
    }
    out[i] = r;
  }
}

// out[i] = op(a(i)), op giving Parts1 of one number.
template <class Op>
void apply1(dvariable* out, int n, const dvariable* a, Op op) {
  Tape& t = *g_tape;
  if (!t.recording()) {
    for (int i = 0; i < n; ++i) out[i] = dvariable(op(a[i].v).v);
    return;
  }
  Recorder rec(t, std::size_t(n), 2 * std::size_t(n));
  for (int i = 0; i < n; ++i) {
    const Parts1 p = op(a[i].v);
    dvariable r(p.v);
    if (rec.live(a[i].gen)) {
      r.idx = rec.unary(a[i].idx, p.d);
      r.gen = rec.gen();
    }
    out[i] = r;
  }
}

}  // namespace fw::elementwise
