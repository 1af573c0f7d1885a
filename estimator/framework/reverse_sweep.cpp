// The reverse sweep of the tape: nodes one by one and blocks of nodes. It
// adds the terms plain_sweep.cpp adds, in the same order; read that first.
#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "fw_base.h"

namespace fw {

namespace {

using Operand = Tape::Operand;

// Where one operand's arguments take their share: element i's argument is
// at[i] (run), at[idx[i]] (each) or *at (one, or `sum` in a register).
template <Operand K, bool OneInRegister>
struct Pass {
  double* at;
  const std::int32_t* idx;
  void operator()(std::ptrdiff_t i, double c, double& sum) const {
    if constexpr (K == Operand::run) {
      at[i] += c;
    } else if constexpr (K == Operand::each) {
      at[idx[i]] += c;
    } else if constexpr (K == Operand::one) {
      if constexpr (OneInRegister)
        sum += c;
      else
        *at += c;
    }
  }
};

template <Operand K, bool OneInRegister>
Pass<K, OneInRegister> passTo(double* adj, std::int32_t base, const std::int32_t* idx) {
  return {K == Operand::each ? adj : adj + base, idx};
}

// Elements m-1 down to 0 of a block, each as its node would be swept one by
// one: w = its adjoint; unless 0, the first argument, then the second, gets
// partial * w, and the adjoint is cleared. The adjoint of an argument common
// to every element that is no other argument of the block is summed in a
// register (the same terms in the same order).
template <Operand KA, Operand KB, bool OneInRegister>
void sweepBlockAs(const Tape::Block& block, std::int32_t m, const double* p, const std::int32_t* arg, double* adj) {
  const Tape::Block b = block;
  double* w = adj + b.first;
  const double* pa = p + b.partials;
  const double* pb = pa + b.n;
  const auto passA = passTo<KA, OneInRegister>(adj, b.a, arg + b.partials);
  const auto passB = passTo<KB, OneInRegister>(adj, b.b, arg + b.partials + b.n);
  double* one = adj + (KA == Operand::one ? b.a : b.b);
  double sum = OneInRegister ? *one : 0.0;
  for (std::ptrdiff_t i = std::ptrdiff_t(m) - 1; i >= 0; --i) {
    const double wi = w[i];
    if (wi != 0.0) {
      passA(i, pa[i] * wi, sum);
      passB(i, pb[i] * wi, sum);
      w[i] = 0.0;
    }
  }
  if constexpr (OneInRegister) *one = sum;
}

#if defined(__SSE2__)
// A block whose first argument is a run and whose second is none, a run that
// shares no node with the first, or a scalar that is none of the first run's
// nodes: each node of a run gets one term from the block, so two elements
// are taken at once; the scalar's terms are summed in a register, element
// m-1 first, as one by one. An element whose adjoint is 0 adds +0.0, which
// leaves an adjoint or the sum as it is (no sum of terms from +0.0 is ever
// -0.0).
template <Operand KB>
[[gnu::always_inline]] inline void sweepRuns(const Tape::Block& b, std::int32_t m, const double* p, double* adj) {
  double* w = adj + b.first;
  double* x = adj + b.a;
  double* y = adj + b.b;
  const double* pa = p + b.partials;
  const double* pb = pa + b.n;
  double sum = KB == Operand::one ? *y : 0.0;
  std::int32_t i = m - 1;
  const __m128d zero = _mm_setzero_pd();
  if (m % 2 != 0) {
    // The odd element first, as half a pair.
    const __m128d wi = _mm_load_sd(w + i);
    const __m128d live = _mm_cmpneq_sd(wi, zero);
    _mm_store_sd(x + i, _mm_add_sd(_mm_load_sd(x + i), _mm_and_pd(_mm_mul_sd(_mm_load_sd(pa + i), wi), live)));
    if constexpr (KB == Operand::run)
      _mm_store_sd(y + i, _mm_add_sd(_mm_load_sd(y + i), _mm_and_pd(_mm_mul_sd(_mm_load_sd(pb + i), wi), live)));
    if constexpr (KB == Operand::one) sum += _mm_cvtsd_f64(_mm_and_pd(_mm_mul_sd(_mm_load_sd(pb + i), wi), live));
    _mm_store_sd(w + i, zero);
    --i;
  }
  // Two pairs a turn: half the jumps back, in blocks of mostly 15 elements.
#pragma GCC unroll 2
  for (; i > 0; i -= 2) {
    const __m128d wi = _mm_loadu_pd(w + i - 1);
    const __m128d live = _mm_cmpneq_pd(wi, zero);
    _mm_storeu_pd(x + i - 1,
                  _mm_add_pd(_mm_loadu_pd(x + i - 1), _mm_and_pd(_mm_mul_pd(_mm_loadu_pd(pa + i - 1), wi), live)));
    if constexpr (KB == Operand::run)
      _mm_storeu_pd(y + i - 1,
                    _mm_add_pd(_mm_loadu_pd(y + i - 1), _mm_and_pd(_mm_mul_pd(_mm_loadu_pd(pb + i - 1), wi), live)));
    if constexpr (KB == Operand::one) {
      const __m128d terms = _mm_and_pd(_mm_mul_pd(_mm_loadu_pd(pb + i - 1), wi), live);
      sum += _mm_cvtsd_f64(_mm_unpackhi_pd(terms, terms));  // element i
      sum += _mm_cvtsd_f64(terms);                          // element i - 1
    }
    _mm_storeu_pd(w + i - 1, zero);
  }
  if constexpr (KB == Operand::one) *y = sum;
}
#endif

using BlockSweep = void (*)(const Tape::Block&, std::int32_t, const double*, const std::int32_t*, double*);

template <Operand KB>
void sweepRunsAs(const Tape::Block& b, std::int32_t m, const double* p, const std::int32_t*, double* adj) {
#if defined(__SSE2__)
  sweepRuns<KB>(b, m, p, adj);
#else
  sweepBlockAs<Operand::run, KB, KB == Operand::one>(b, m, p, nullptr, adj);
#endif
}

void sweepNothing(const Tape::Block&, std::int32_t, const double*, const std::int32_t*, double*) {}

// The loop for each value of Tape::sweepKind.
template <Operand KA, Operand KB>
constexpr BlockSweep sweepFor(std::uint8_t kind) {
  if constexpr (KA == Operand::none) {
    return sweepNothing;
  } else {
    if constexpr (KA == Operand::run && KB != Operand::each)
      if (kind & Tape::sweepRunPairs) return sweepRunsAs<KB>;
    if constexpr ((KA == Operand::one) != (KB == Operand::one))
      if (kind & Tape::sweepInRegister) return sweepBlockAs<KA, KB, true>;
    return sweepBlockAs<KA, KB, false>;
  }
}

template <Operand KA>
constexpr BlockSweep sweepFor(std::uint8_t kind) {
  switch (Operand(kind & 3)) {
    case Operand::none:
      return sweepFor<KA, Operand::none>(kind);
    case Operand::run:
      return sweepFor<KA, Operand::run>(kind);
    case Operand::one:
      return sweepFor<KA, Operand::one>(kind);
    case Operand::each:
      break;
  }
  return sweepFor<KA, Operand::each>(kind);
}

constexpr BlockSweep sweepFor(std::uint8_t kind) {
  switch (Operand((kind >> 2) & 3)) {
    case Operand::none:
      return sweepFor<Operand::none>(kind);
    case Operand::run:
      return sweepFor<Operand::run>(kind);
    case Operand::one:
      return sweepFor<Operand::one>(kind);
    case Operand::each:
      break;
  }
  return sweepFor<Operand::each>(kind);
}

// The choice sits in the Block's padding.
static_assert(sizeof(Tape::Block) == 24);

constexpr std::size_t sweepKinds = 2 * Tape::sweepRunPairs;
constexpr std::array<BlockSweep, sweepKinds> sweeps = [] {
  std::array<BlockSweep, sweepKinds> table{};
  for (std::size_t k = 0; k < sweepKinds; ++k) table[k] = sweepFor(std::uint8_t(k));
  return table;
}();

// Most blocks take one of the loops over runs (nine in ten on the tape of
// framework_bench, six in ten on the estimator's tape of the example): those
// are taken in the sweep itself, the others through the table.
[[gnu::always_inline]] inline void sweepBlock(const Tape::Block& b, std::int32_t m, const double* p,
                                              const std::int32_t* arg, double* adj) {
#if defined(__SSE2__)
  // Asked in the order of how common they are on the estimator's tape of the
  // example: a run and a constant, two runs, a run and a scalar.
  constexpr std::uint8_t runs = Tape::sweepRunPairs | std::uint8_t(int(Operand::run) * 4);
  if (b.sweep == (runs | std::uint8_t(Operand::none))) return sweepRuns<Operand::none>(b, m, p, adj);
  if (b.sweep == (runs | std::uint8_t(Operand::run))) return sweepRuns<Operand::run>(b, m, p, adj);
  if (b.sweep == (runs | Tape::sweepInRegister | std::uint8_t(Operand::one)))
    return sweepRuns<Operand::one>(b, m, p, adj);
#endif
  sweeps[b.sweep](b, m, p, arg, adj);
}

// A node of many arguments (sums, inner products) passes w on to its
// arguments j .. end-1, each in its turn (two may be the same node): the
// first one to three without a loop, so that the rest go four to a turn.
[[gnu::always_inline]] inline void passToMany(double* adj, const std::int32_t* a, const double* d, std::size_t j,
                                              std::size_t end, double w) {
  const auto pass = [&](std::size_t i) { adj[a[i]] += d[i] * w; };
  switch ((end - j) % 4) {
    case 3:
      pass(j++);
      [[fallthrough]];
    case 2:
      pass(j++);
      [[fallthrough]];
    case 1:
      pass(j++);
      break;
    default:
      break;
  }
  for (; j != end; j += 4) {
    pass(j);
    pass(j + 1);
    pass(j + 2);
    pass(j + 3);
  }
}

}  // namespace

void Tape::reverse(std::int32_t out) {
  const std::size_t n = std::size_t(nodes());
  // Between sweeps every adjoint is 0 but those of the last sweep's nodes
  // without arguments; a sweep sets each other node's adjoint back to 0
  // once it has passed it on.
  adjoint.resize(n);
  for (std::int32_t k : leaves_)
    if (std::size_t(k) < n) adjoint[std::size_t(k)] = 0.0;
  leaves_.clear();
  if (out < 0 || std::size_t(out) >= n) return;
  adjoint[std::size_t(out)] = 1.0;
  const std::uint32_t* s = start.data();
  const double* d = partial.data();
  const std::int32_t* a = arg.data();
  double* adj = adjoint.data();
  // The nodes come as stretches of nodes one by one, each followed by a block
  // (or the end of the tape): the sweep takes a stretch down to the block
  // before it, then that block, walking the blocks backwards beside the
  // nodes, so that a node is not asked whether it ends a block. The
  // arguments of node k run from start[k] up to `end`, where those of the
  // next node (or block) begin. Node and entry numbers are held as machine
  // words, so that they index the arrays without a conversion each time
  // (held as 32-bit numbers, gcc 12.2 at -O2 gave the loop over one node
  // two instructions more).
  const Block* const firstBlock = blocks.data();
  const Block* const endBlock = nextBlock;
  const Block* b = std::upper_bound(firstBlock, endBlock, out,
                                    [](std::int32_t k, const Block& x) { return k < x.first; });
  std::ptrdiff_t k = out;
  std::size_t end;
  if (b != firstBlock && out < b[-1].first + b[-1].n) {
    // `out` is an element of a block: that block's elements up to it.
    --b;
    sweepBlock(*b, out - b->first + 1, d, a, adj);
    end = b->partials;
    k = b->first - 1;
  } else {
    end = s[out + 1];
  }
  // b is the block after node k, and b - 1 the block before it.
  for (;;) {
    const std::ptrdiff_t stretchStart = b != firstBlock ? b[-1].first + b[-1].n : 0;
    for (; k >= stretchStart; --k) {
      const std::size_t first = s[k];
      const double w = adj[k];
      // w is neither +0 nor -0 (NaN passes, as for w != 0.0): tested on its
      // bits, one branch where comparing doubles takes two (ucomisd, then a
      // jump on parity and one on zero: gcc 12.2 at -O2).
      if (std::bit_cast<std::uint64_t>(w) << 1 != 0) {
        if (first + 2 == end) [[likely]] {
          // One or two arguments, without a branch on which: a placeholder
          // argument adds 0 * w to this node's own adjoint, which is cleared.
          adj[a[first]] += d[first] * w;
          adj[a[first + 1]] += d[first + 1] * w;
          adj[k] = 0.0;
        } else if (end == first) {
          leaves_.push_back(std::int32_t(k));
        } else {
          passToMany(adj, a, d, first, end, w);
          adj[k] = 0.0;
        }
      }
      end = first;
    }
    if (b == firstBlock) break;
    --b;
    sweepBlock(*b, b->n, d, a, adj);
    end = b->partials;
    k = b->first - 1;
  }
}

}  // namespace fw
