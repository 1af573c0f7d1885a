// Element-wise operations on differentiable vectors, recorded in one pass
// (framework internal). Element i of the result is one node whose partials
// come from the operation's parts (dvariable.h), exactly as the scalar
// operation would record it; only the bookkeeping is shared: the tape is
// looked up and its room reserved once per vector, and its counters stay in
// registers while the elements are written. When every operand is a run of
// consecutive nodes, one node or a constant, the nodes are written as a
// block of the tape (fw_base.h): partials and values only.
#pragma once

#include <cstdint>
#include <utility>

#include "dvar_containers.h"

namespace fw::elementwise {

// How an operand's elements stand on the tape: the block pattern, or
// `mixed` when they fit none (some live and some not, or live nodes that do
// not follow one another), and then the nodes are written one by one.
struct Pattern {
  Tape::Operand kind = Tape::Operand::none;
  std::int32_t base = 0;
  bool mixed = false;
};

// Operands: element i of a differentiable vector, one differentiable scalar
// for every element, element i of a constant vector, or one constant.
// A scalar operand is read again for every element, as a loop over the
// elements would read it (it may be an element of the result).
struct VarElems {
  static constexpr bool var = true;
  const dvariable* p;
  double v(int i) const { return p[i].v; }
  const dvariable& x(int i) const { return p[i]; }
  Pattern pattern(std::uint32_t gen, int n, const dvariable*) const {
    if (p[0].gen != gen) {
      for (int i = 1; i < n; ++i)
        if (p[i].gen == gen) return {Tape::Operand::none, 0, true};
      return {};
    }
    const std::int32_t base = p[0].idx;
    bool consecutive = true;
    for (int i = 1; i < n; ++i) consecutive &= (p[i].gen == gen) & (p[i].idx == base + i);
    return {Tape::Operand::run, base, !consecutive};
  }
};
struct VarScalar {
  static constexpr bool var = true;
  const dvariable& s;
  double v(int) const { return s.v; }
  const dvariable& x(int) const { return s; }
  // An element of the result, written while the loop goes on, is not one
  // node for every element.
  Pattern pattern(std::uint32_t gen, int n, const dvariable* out) const {
    const auto at = reinterpret_cast<std::uintptr_t>(&s), from = reinterpret_cast<std::uintptr_t>(out);
    if (at >= from && at < from + std::size_t(n) * sizeof(dvariable)) return {Tape::Operand::none, 0, true};
    if (s.gen != gen) return {};
    return {Tape::Operand::one, s.idx, false};
  }
};
template <class T>
struct ConstElems {
  static constexpr bool var = false;
  const T* p;
  double v(int i) const { return double(p[i]); }
  const dvariable& x(int) const;  // never called
  Pattern pattern(std::uint32_t, int, const dvariable*) const { return {}; }
};
struct ConstScalar {
  static constexpr bool var = false;
  double c;
  double v(int) const { return c; }
  const dvariable& x(int) const;  // never called
  Pattern pattern(std::uint32_t, int, const dvariable*) const { return {}; }
};

// The arithmetic operations as objects of their own types, so that each
// kernel is compiled with its formula inline.
inline constexpr auto add = [](double a, double b) { return parts::add(a, b); };
inline constexpr auto sub = [](double a, double b) { return parts::sub(a, b); };
inline constexpr auto mul = [](double a, double b) { return parts::mul(a, b); };
inline constexpr auto quot = [](double a, double b) { return parts::div(a, b); };

namespace detail {

// The elements of a block: values into out, the first operand's partials
// into da and the second's into db, where asked.
template <bool WA, bool WB, class A, class B, class Op>
void blockElements(dvariable* out, int n, const A& a, const B& b, Op op, double* da, double* db, std::int32_t first,
                   std::uint32_t gen) {
  for (int i = 0; i < n; ++i) {
    const Parts2 p = op(a.v(i), b.v(i));
    if constexpr (WA) da[i] = p.da;
    if constexpr (WB) db[i] = p.db;
    dvariable r(p.v);
    r.idx = first + i;
    r.gen = gen;
    out[i] = r;
  }
}

// Writes the elements as a block when the operands' patterns allow one;
// false when they do not and the nodes are to be written one by one.
template <class A, class B, class Op>
bool block(Tape& t, dvariable* out, int n, const A& a, const B& b, Op op) {
  using Operand = Tape::Operand;
  if (n < 2) return false;
  Pattern pa = a.pattern(t.gen, n, out), pb = b.pattern(t.gen, n, out);
  if (pa.mixed || pb.mixed) return false;
  const bool la = pa.kind != Operand::none, lb = pb.kind != Operand::none;
  if (!la && !lb) {
    for (int i = 0; i < n; ++i) out[i] = dvariable(op(a.v(i), b.v(i)).v);
    return true;
  }
  // A block's first operand is a run when it has two; a scalar first operand
  // changes places with the run, unless it is one of the run's nodes (its
  // two partials then go to one node, in their order).
  bool swap = false;
  if (la && lb && pa.kind != Operand::run) {
    if (pb.kind != Operand::run || (pa.base >= pb.base && pa.base < pb.base + n)) return false;
    swap = true;
  }
  t.reserve(std::size_t(n), 2 * std::size_t(n));
  double* p = t.partial.data() + t.nEntries;
  const std::int32_t first = t.nNodes;
  if (la && lb) {
    double* da = swap ? p + n : p;
    double* db = swap ? p : p + n;
    blockElements<true, true>(out, n, a, b, op, da, db, first, t.gen);
    if (swap) std::swap(pa, pb);
  } else if (la) {
    blockElements<true, false>(out, n, a, b, op, p, nullptr, first, t.gen);
  } else {
    blockElements<false, true>(out, n, a, b, op, nullptr, p, first, t.gen);
    pa = pb;
    pb = Pattern{};
  }
  t.closeBlock(n, pa.base, pa.kind, pb.base, pb.kind);
  return true;
}

}  // namespace detail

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
  if (detail::block(t, out, n, a, b, op)) return;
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
  auto two = [op](double x, double) {
    const Parts1 p = op(x);
    return Parts2{p.v, p.d, 0.0};
  };
  if (detail::block(t, out, n, VarElems{a}, ConstScalar{0.0}, two)) return;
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
