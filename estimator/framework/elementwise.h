// Element-wise operations on differentiable vectors, recorded in one pass
// (framework internal). Element i of the result is one node whose partials
// come from the operation's parts (dvariable.h), exactly as the scalar
// operation would record it; only the bookkeeping is shared: the tape is
// looked up and its room reserved once per vector. When each operand is
// live in every element or in none, the nodes are written as a block of the
// tape (fw_base.h); otherwise one by one, the tape's counters held in
// registers (Recorder).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "dvar_containers.h"

namespace fw::elementwise {

using Operand = Tape::Operand;

// How an operand stands on the tape in a block (Tape::Operand), or `mixed`
// when some of its elements are live and some not, and the nodes are then
// written one by one. (Two words of 32 bits, which a function returns in one
// register by the x86-64 calling convention.)
struct Pattern {
  static constexpr std::int32_t mixed = -1;
  std::int32_t kind = std::int32_t(Operand::none);
  std::int32_t base = 0;  // of a run, or the one node
  Operand operand() const { return Operand(kind); }
  bool live() const { return kind > std::int32_t(Operand::none); }
};
inline constexpr Pattern mixedPattern{Pattern::mixed, 0};
inline Pattern patternOf(Operand kind, std::int32_t base) { return {std::int32_t(kind), base}; }

// Operands: element i of a differentiable vector, one differentiable scalar
// for every element, element i of a constant vector, or one constant.
// A scalar operand is read again for every element, as a loop over the
// elements would read it (it may be an element of the result).
//
// pattern() looks at every element, and writes the node indices of `each`
// to idx. quick() guesses from the first element's generation and the node
// indices of the first and last: a live run or `each` (every element is
// checked as a new vector's block is written, key(), and a guess that does
// not hold sends the operation to pattern()), a live scalar or a constant,
// else `mixed`, and pattern() decides.
struct VarElems {
  static constexpr bool var = true, elems = true;
  const dvariable* p;
  double v(int i) const { return p[i].v; }
  const dvariable& x(int i) const { return p[i]; }
  // Node index and generation in one word (the generation the high half).
  static_assert(offsetof(dvariable, gen) == offsetof(dvariable, idx) + 4);
  std::uint64_t key(int i) const {
    std::uint64_t k;
    std::memcpy(&k, &p[i].idx, sizeof k);
    return k;
  }
  [[gnu::noinline]] Pattern pattern(std::uint32_t gen, int n, const dvariable*, std::int32_t* idx) const {
    if (p[0].gen != gen) {
      for (int i = 1; i < n; ++i)
        if (p[i].gen == gen) return mixedPattern;
      return {};
    }
    const std::int32_t base = p[0].idx;
    bool consecutive = true;
    for (int i = 0; i < n; ++i) {
      if (p[i].gen != gen) return mixedPattern;
      const std::int32_t k = p[i].idx;
      consecutive &= k - base == i;
      idx[i] = k;
    }
    return consecutive ? patternOf(Operand::run, base) : patternOf(Operand::each, 0);
  }
  Pattern quick(std::uint32_t gen, int n) const {
    const dvariable& last = p[n - 1];
    if (p[0].gen != gen) return mixedPattern;
    return last.idx - p[0].idx == n - 1 ? patternOf(Operand::run, p[0].idx) : patternOf(Operand::each, 0);
  }
  const VarElems& values() const { return *this; }
};
struct VarScalar {
  static constexpr bool var = true, elems = false;
  const dvariable& s;
  double v(int) const { return s.v; }
  const dvariable& x(int) const { return s; }
  std::uint64_t key(int) const;  // never called
  // An element of the result, written while the loop goes on, is not one
  // node for every element.
  Pattern pattern(std::uint32_t gen, int n, const dvariable* out, std::int32_t*) const {
    const auto at = reinterpret_cast<std::uintptr_t>(&s), from = reinterpret_cast<std::uintptr_t>(out);
    if (at >= from && at < from + std::size_t(n) * sizeof(dvariable)) return mixedPattern;
    return s.gen == gen ? patternOf(Operand::one, s.idx) : Pattern{};
  }
  Pattern quick(std::uint32_t gen, int) const { return s.gen == gen ? patternOf(Operand::one, s.idx) : mixedPattern; }
  // In a block the scalar is no element of the result: read once.
  struct Value {
    static constexpr bool elems = false;
    double c;
    double v(int) const { return c; }
    std::uint64_t key(int) const;  // never called
  };
  Value values() const { return {s.v}; }
};
template <class T>
struct ConstElems {
  static constexpr bool var = false, elems = false;
  const T* p;
  double v(int i) const { return double(p[i]); }
  const dvariable& x(int) const;  // never called
  std::uint64_t key(int) const;   // never called
  Pattern pattern(std::uint32_t, int, const dvariable*, std::int32_t*) const { return {}; }
  Pattern quick(std::uint32_t, int) const { return {}; }
  const ConstElems& values() const { return *this; }
};
struct ConstScalar {
  static constexpr bool var = false, elems = false;
  double c;
  double v(int) const { return c; }
  const dvariable& x(int) const;  // never called
  std::uint64_t key(int) const;   // never called
  Pattern pattern(std::uint32_t, int, const dvariable*, std::int32_t*) const { return {}; }
  Pattern quick(std::uint32_t, int) const { return {}; }
  const ConstScalar& values() const { return *this; }
};

// Where the result goes: a new vector, or one of the operands (a compound
// assignment), whose elements a block must not overwrite before it knows
// that it can be a block.
enum class Result { fresh, inPlace };

// The arithmetic operations as objects of their own types, so that each
// kernel is compiled with its formula inline (gcc 12.2 at -O2 leaves no
// formula out of line in operations.cpp but mfexp's, defined elsewhere).
inline constexpr auto add = [](double a, double b) { return parts::add(a, b); };
inline constexpr auto sub = [](double a, double b) { return parts::sub(a, b); };
inline constexpr auto mul = [](double a, double b) { return parts::mul(a, b); };
inline constexpr auto quot = [](double a, double b) { return parts::div(a, b); };

namespace detail {

// Element i of a vector operand, of key k, checked against a guess: a run
// whose first key is `first`, or with Each live in every element, its node
// index written to idx[i]. Not 0 when it does not follow.
template <bool Each>
[[gnu::always_inline]] inline std::uint64_t stray(std::uint64_t k, int i, std::uint64_t first, std::uint32_t gen,
                                                  std::int32_t* idx) {
  if constexpr (Each) {
    idx[i] = std::int32_t(std::uint32_t(k));
    return (k >> 32) ^ gen;
  } else {
    return k ^ (first + std::uint64_t(i));
  }
}

// The elements of a block: values into out, operand a's partials into da
// when LA (it is live) and b's into db when LB. With Check, a live vector
// operand is checked: one guessed to be a run of consecutive nodes from the
// key ka (kb), or with EA (EB) one guessed to be live in every element, its
// node indices written to ia (ib); true when either did not follow (one
// accumulator for both, which leaves the loop a register more: with two,
// gcc 12.2 at -O2 gave operations.cpp 58 stack accesses more).
template <bool LA, bool LB, bool Check, bool EA = false, bool EB = false, class A, class B, class Op>
[[gnu::always_inline]] inline bool blockElements(dvariable* out, int n, const A& a, const B& b, Op op, double* da,
                                                 double* db, std::int32_t first, std::uint32_t gen, std::uint64_t ka,
                                                 std::uint64_t kb, std::int32_t* ia = nullptr,
                                                 std::int32_t* ib = nullptr) {
  std::uint64_t strays = 0;
  const std::uint64_t key = std::uint64_t(gen) << 32 | std::uint32_t(first);
  const auto element = [&](int i) {
    if constexpr (Check && LA && A::elems) strays |= stray<EA>(a.key(i), i, ka, gen, ia);
    if constexpr (Check && LB && B::elems) strays |= stray<EB>(b.key(i), i, kb, gen, ib);
    const Parts2 p = op(a.v(i), b.v(i));
    if constexpr (LA) da[i] = p.da;
    if constexpr (LB) db[i] = p.db;
    out[i].v = p.v;
    const std::uint64_t k = key + std::uint64_t(i);
    std::memcpy(&out[i].idx, &k, sizeof k);
  };
  // Two elements a turn where the operands are checked (the block of a new
  // vector, the common path): fewer jumps back and loop counts in blocks
  // of mostly 15 elements. The other blocks keep the loop rolled (less code).
  if constexpr (Check) {
#pragma GCC unroll 2
    for (int i = 0; i < n; ++i) element(i);
  } else {
    for (int i = 0; i < n; ++i) element(i);
  }
  return strays != 0;
}

// Whether node s is one of the `each` arguments at idx.
[[gnu::noinline]] inline bool among(std::int32_t s, const std::int32_t* idx, int n) {
  for (int i = 0; i < n; ++i)
    if (idx[i] == s) return true;
  return false;
}

// Whether node s is an argument of the operand of pattern p (its indices,
// for `each`, at idx).
inline bool among(std::int32_t s, const Pattern& p, const std::int32_t* idx, int n) {
  if (p.operand() == Operand::run) return s >= p.base && s < p.base + n;
  return p.operand() == Operand::each && among(s, idx, n);
}

// Writes the elements as a block when each operand is live in every element
// or in none; false when not, and the nodes are to be written one by one.
template <class A, class B, class Op>
bool block(Tape& t, dvariable* out, int n, const A& a, const B& b, Op op) {
  if (n < 2) return false;
  const std::uint32_t gen = t.gen;
  t.reserve(std::size_t(n), 2 * std::size_t(n));
  double* p = t.partial.data() + t.nEntries;
  std::int32_t* ia = t.arg.data() + t.nEntries;
  std::int32_t* ib = ia + n;
  Pattern pa = a.pattern(gen, n, out, ia);
  Pattern pb = b.pattern(gen, n, out, ib);
  if (pa.kind == Pattern::mixed || pb.kind == Pattern::mixed) return false;
  const bool la = pa.live(), lb = pb.live();
  const auto& av = a.values();
  const auto& bv = b.values();
  if (la && lb) {
    blockElements<true, true, false>(out, n, av, bv, op, p, p + n, t.nNodes, gen, 0, 0);
  } else if (la) {
    blockElements<true, false, false>(out, n, av, bv, op, p, nullptr, t.nNodes, gen, 0, 0);
  } else if (lb) {
    // The arguments of a single live operand are the block's first.
    blockElements<false, true, false>(out, n, av, bv, op, nullptr, p, t.nNodes, gen, 0, 0);
    pa = pb;
    pb = Pattern{};
    if (pa.operand() == Operand::each) std::memcpy(ia, ib, std::size_t(n) * sizeof *ia);
  } else {
    for (int i = 0; i < n; ++i) out[i] = dvariable(op(a.v(i), b.v(i)).v);
    return true;
  }
  bool oneApart = false;
  if (pa.operand() == Operand::one)
    oneApart = !among(pa.base, pb, ib, n);
  else if (pb.operand() == Operand::one)
    oneApart = !among(pb.base, pa, ia, n);
  t.closeBlock(n, pa.base, pa.operand(), pb.base, pb.operand(), oneApart);
  return true;
}

// The nodes of the elements: as a block when the operands allow one, else
// one by one.
template <class A, class B, class Op>
[[gnu::noinline]] void record(Tape& t, dvariable* out, int n, const A& a, const B& b, Op op) {
  if (block(t, out, n, a, b, op)) return;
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

// The block of a new vector whose variable operands are live runs, live in
// every element (`each`) or live scalars, written here in one loop; false
// when the operands are anything else or the tape has no room at hand. The
// block is the one block() would write for the same operands.
template <bool EA, bool EB, class A, class B, class Op>
bool freshBlock(Tape& t, dvariable* out, int n, const A& a, const B& b, Op op, std::int32_t baseA,
                std::int32_t baseB) {
  constexpr bool LA = A::var, LB = B::var;
  const std::uint32_t gen = t.gen;
  const std::uint64_t keyA = std::uint64_t(gen) << 32 | std::uint32_t(baseA);
  const std::uint64_t keyB = std::uint64_t(gen) << 32 | std::uint32_t(baseB);
  // A scalar is a block's second operand: a scalar first operand changes
  // places with a run, unless it is one of the run's nodes (then the order
  // of its two partials would change).
  constexpr bool swap = LA && LB && !A::elems && !EB;
  if constexpr (swap)
    if (baseA >= baseB && baseA - baseB < n) return false;
  double* p = t.partial.data() + t.nEntries;
  double* da = swap || !LA ? p + n : p;
  double* db = LA && !swap ? p + n : p;
  // The indices of `each`: the first operand's beside the block's first
  // partials, the second's beside the others (the only live operand is the
  // first).
  std::int32_t* ia = t.arg.data() + t.nEntries;
  std::int32_t* ib = LA ? ia + n : ia;
  if (blockElements<LA, LB, true, EA, EB>(out, n, a.values(), b.values(), op, da, db, t.nNodes, gen, keyA, keyB, ia,
                                          ib))
    return false;
  constexpr Operand runOrEachA = EA ? Operand::each : Operand::run, runOrEachB = EB ? Operand::each : Operand::run;
  if constexpr (EA) baseA = 0;
  if constexpr (EB) baseB = 0;
  if constexpr (LA && LB) {
    if constexpr (swap)
      t.closeBlock(n, baseB, Operand::run, baseA, Operand::one, true);
    else if constexpr (!A::elems)
      t.closeBlock(n, baseA, Operand::one, 0, Operand::each, !among(baseA, ib, n));
    else if constexpr (!B::elems && EA)
      t.closeBlock(n, 0, Operand::each, baseB, Operand::one, !among(baseB, ia, n));
    else if constexpr (!B::elems)
      t.closeBlock(n, baseA, Operand::run, baseB, Operand::one, baseB < baseA || baseB >= baseA + n);
    else
      t.closeBlock(n, baseA, runOrEachA, baseB, runOrEachB, false);
  } else if constexpr (LA) {
    t.closeBlock(n, baseA, A::elems ? runOrEachA : Operand::one, 0, Operand::none, !EA);
  } else {
    t.closeBlock(n, baseB, B::elems ? runOrEachB : Operand::one, 0, Operand::none, !EB);
  }
  return true;
}

template <class A, class B, class Op>
bool runBlock(Tape& t, dvariable* out, int n, const A& a, const B& b, Op op) {
  const std::uint32_t gen = t.gen;
  const Pattern pa = a.quick(gen, n), pb = b.quick(gen, n);
  if (pa.kind == Pattern::mixed || pb.kind == Pattern::mixed) return false;
  // The block's n nodes and at most 2n entries need the room of n scalar
  // nodes: one comparison with the scalar bound, which may be below the room
  // there is (after a block of n entries), never above it.
  if (std::int64_t(t.nNodes) + n > t.scalarLimit) return false;
  const bool ea = pa.operand() == Operand::each, eb = pb.operand() == Operand::each;
  if constexpr (A::elems && B::elems && A::var && B::var) {
    if (ea) return eb ? freshBlock<true, true>(t, out, n, a, b, op, pa.base, pb.base)
                      : freshBlock<true, false>(t, out, n, a, b, op, pa.base, pb.base);
  } else if constexpr (A::elems && A::var) {
    if (ea) return freshBlock<true, false>(t, out, n, a, b, op, pa.base, pb.base);
  }
  if constexpr (B::elems && B::var)
    if (eb) return freshBlock<false, true>(t, out, n, a, b, op, pa.base, pb.base);
  return freshBlock<false, false>(t, out, n, a, b, op, pa.base, pb.base);
}

}  // namespace detail

// out[i] = op(a(i), b(i)) for i < n, op giving Parts2 of two numbers. Each
// element's operands are read before out[i] is written, so out may be an
// operand (compound assignment, Result::inPlace).
template <class A, class B, class Op>
void apply2(dvariable* out, int n, const A& a, const B& b, Op op, Result result) {
  Tape& t = *g_tape;
  if (!t.recording()) {
    for (int i = 0; i < n; ++i) out[i] = dvariable(op(a.v(i), b.v(i)).v);
    return;
  }
  if (result == Result::fresh && n >= 2 && detail::runBlock(t, out, n, a, b, op)) return;
  detail::record(t, out, n, a, b, op);
}

// out[i] = op(a(i)), op giving Parts1 of one number, into a new vector.
template <class Op>
void apply1(dvariable* out, int n, const dvariable* a, Op op) {
  auto two = [op](double x, double) {
    const Parts1 p = op(x);
    return Parts2{p.v, p.d, 0.0};
  };
  apply2(out, n, VarElems{a}, ConstScalar{0.0}, two, Result::fresh);
}

}  // namespace fw::elementwise
