#include <algorithm>
#include <atomic>
#include <bit>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <mutex>
#include <set>
#include <string>
#include <thread>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "dvariable.h"

namespace {
const std::thread::id mainThread = std::this_thread::get_id();
fw::ExitHook exitHook = nullptr;
}

void fw::setExitHook(ExitHook hook) { exitHook = hook; }

void ad_exit(int status) {
  std::cout.flush();
  std::cerr.flush();
  std::fflush(nullptr);
  if (exitHook && std::this_thread::get_id() == mainThread) exitHook(status);
  // From a worker thread (the Hessian's), end at once: the other threads are
  // still using what a normal exit would destroy.
  if (std::this_thread::get_id() != mainThread) std::_Exit(status);
  std::exit(status);
}

namespace fw {

namespace {
Tape mainTape;
}  // namespace

constinit thread_local Tape* g_tape = &mainTape;

void fail(const std::string& message) {
  std::cout.flush();
  std::cerr << message << std::endl;
  ad_exit(1);
}

void indexError(const char* name, long index, long lb, long ub) {
  fail("Error: index " + std::to_string(index) + " is outside the range " + std::to_string(lb) + ".." +
       std::to_string(ub) + " of " + (name ? name : "an unnamed container"));
}

void shapeError(const char* operation, long lb1, long ub1, long lb2, long ub2) {
  fail(std::string("Error: index ranges differ in ") + operation + ": " + std::to_string(lb1) + ".." +
       std::to_string(ub1) + " and " + std::to_string(lb2) + ".." + std::to_string(ub2));
}

const char* intern(const char* name) {
  if (!name) return nullptr;
  static std::mutex m;
  static std::set<std::string> names;
  std::lock_guard<std::mutex> lock(m);
  return names.insert(name).first->c_str();
}

// gcc names the address sanitizer with a macro, clang as a feature.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define FW_ADDRESS_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(FW_ADDRESS_SANITIZER)
void* poolAllocate(std::size_t bytes) { return ::operator new(bytes); }
void poolFree(void* p, std::size_t) noexcept { ::operator delete(p); }
#else
namespace {
constexpr int kMinShift = 5;   // 32 bytes
constexpr int kMaxShift = 22;  // 4 MiB; larger blocks go to the system

// The free lists are plain data, so a thread reaches them without a check
// that they were made; the blocks go back to the system when the thread
// ends, through a guard that a thread makes when it first takes a block
// from the system.
struct FreeLists {
  void* head[kMaxShift + 1];
};
constinit thread_local FreeLists freeLists{};

struct ReleaseAtThreadEnd {
  ~ReleaseAtThreadEnd() {
    for (void*& h : freeLists.head)
      while (h) {
        void* next = *static_cast<void**>(h);
        ::operator delete(h);
        h = next;
      }
  }
};
thread_local ReleaseAtThreadEnd releaseAtThreadEnd;

inline int sizeClass(std::size_t bytes) {
  return bytes <= (std::size_t(1) << kMinShift) ? kMinShift : int(std::bit_width(bytes - 1));
}
}  // namespace

void* poolAllocate(std::size_t bytes) {
  const int k = sizeClass(bytes);
  if (k > kMaxShift) return ::operator new(bytes);
  void*& h = freeLists.head[k];
  if (h) [[likely]] {
    void* p = h;
    h = *static_cast<void**>(p);
    return p;
  }
  static_cast<void>(&releaseAtThreadEnd);
  return ::operator new(std::size_t(1) << k);
}

void poolFree(void* p, std::size_t bytes) noexcept {
  if (!p) return;
  const int k = sizeClass(bytes);
  if (k > kMaxShift) {
    ::operator delete(p);
    return;
  }
  *static_cast<void**>(p) = freeLists.head[k];
  freeLists.head[k] = p;
}
#endif

void sqrtAtZero() { fail("Attempting to take the derivative of sqrt(prevariable x) at x=0"); }

namespace {
// Generations are unique over all tapes of the process, so a value recorded
// on one thread's tape is a constant on every other tape.
std::uint32_t nextGeneration() {
  static std::atomic<std::uint32_t> counter{0};
  std::uint32_t g;
  do {
    g = ++counter;
  } while (g == 0 || g == Tape::notRecording);
  return g;
}
}  // namespace

void Tape::reset(bool record) {
  nNodes = 0;
  nEntries = 0;
  nBlocks = 0;
  start[0] = 0;
  gen = record ? nextGeneration() : notRecording;
}

void Tape::grow(std::size_t nodes, std::size_t entries) {
  // Argument positions share `start` with the block tag.
  if (std::size_t(nEntries) + entries >= blockTag || std::size_t(nNodes) + nodes + 1 >= blockTag)
    fail("Error: the derivative tape of one evaluation is beyond its limit of 2147483647 entries");
  auto enough = [](auto& v, std::size_t needed) {
    std::size_t n = std::max<std::size_t>(v.size(), 64);
    while (n < needed) n *= 2;
    if (n > v.size()) v.resize(n);
  };
  enough(partial, std::size_t(nEntries) + entries);
  enough(arg, std::size_t(nEntries) + entries);
  enough(start, std::size_t(nNodes) + nodes + 1);
  entrySize = partial.size();
  startSize = start.size();
}

std::int32_t Tape::node2Growing(std::int32_t i0, double d0, std::int32_t i1, double d1) {
  grow(1, 2);
  return node2(i0, d0, i1, d1);
}

void Tape::growBlocks() {
  blocks.resize(2 * blocks.size());
  blocksSize = std::uint32_t(blocks.size());
}

const Tape::Block* Tape::blockHolding(std::int32_t node) const {
  const Block* b = blocks.data();
  const Block* e = b + nBlocks;
  const Block* after = std::upper_bound(b, e, node, [](std::int32_t k, const Block& x) { return k < x.first; });
  if (after == b) return nullptr;
  const Block* x = after - 1;
  return node < x->first + x->n ? x : nullptr;
}

namespace {

using Operand = Tape::Operand;

// Where one operand's arguments take their share: element i's argument is
// at[i] (run), at[idx[i]] (each) or *at (one, or `sum` in a register).
template <Operand K, bool OneInRegister>
struct Pass {
  double* at;
  const std::int32_t* idx;
  void operator()(std::int32_t i, double c, double& sum) const {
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
  for (std::int32_t i = m - 1; i >= 0; --i) {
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
// A block whose arguments are one run, or two runs that share no node: each
// argument gets one term from the block, so two elements are taken at once.
// An element whose adjoint is 0 adds +0.0, which leaves an adjoint as it is
// (no sum of terms from +0.0 is ever -0.0).
template <bool Two>
void sweepRuns(const Tape::Block& b, std::int32_t m, const double* p, double* adj) {
  double* w = adj + b.first;
  double* x = adj + b.a;
  double* y = adj + b.b;
  const double* pa = p + b.partials;
  const double* pb = pa + b.n;
  std::int32_t i = m - 1;
  if (m % 2 != 0) {
    const double wi = w[i];
    if (wi != 0.0) {
      x[i] += pa[i] * wi;
      if constexpr (Two) y[i] += pb[i] * wi;
      w[i] = 0.0;
    }
    --i;
  }
  const __m128d zero = _mm_setzero_pd();
  for (; i > 0; i -= 2) {
    const __m128d wi = _mm_loadu_pd(w + i - 1);
    const __m128d live = _mm_cmpneq_pd(wi, zero);
    _mm_storeu_pd(x + i - 1,
                  _mm_add_pd(_mm_loadu_pd(x + i - 1), _mm_and_pd(_mm_mul_pd(_mm_loadu_pd(pa + i - 1), wi), live)));
    if constexpr (Two)
      _mm_storeu_pd(y + i - 1,
                    _mm_add_pd(_mm_loadu_pd(y + i - 1), _mm_and_pd(_mm_mul_pd(_mm_loadu_pd(pb + i - 1), wi), live)));
    _mm_storeu_pd(w + i - 1, zero);
  }
}
#endif

using BlockSweep = void (*)(const Tape::Block&, std::int32_t, const double*, const std::int32_t*, double*);

template <Operand KA, Operand KB>
constexpr BlockSweep sweepFor(bool inRegister) {
  if constexpr ((KA == Operand::one) != (KB == Operand::one))
    if (inRegister) return sweepBlockAs<KA, KB, true>;
  return sweepBlockAs<KA, KB, false>;
}

template <Operand KA>
constexpr BlockSweep sweepFor(Operand kb, bool inRegister) {
  switch (kb) {
    case Operand::none:
      return sweepFor<KA, Operand::none>(inRegister);
    case Operand::run:
      return sweepFor<KA, Operand::run>(inRegister);
    case Operand::one:
      return sweepFor<KA, Operand::one>(inRegister);
    case Operand::each:
      break;
  }
  return sweepFor<KA, Operand::each>(inRegister);
}

void sweepBlock(const Tape::Block& b, std::int32_t m, const double* p, const std::int32_t* arg, double* adj) {
#if defined(__SSE2__)
  if (b.ka == Operand::run && b.kb == Operand::none) return sweepRuns<false>(b, m, p, adj);
  if (b.ka == Operand::run && b.kb == Operand::run && (b.a + b.n <= b.b || b.b + b.n <= b.a))
    return sweepRuns<true>(b, m, p, adj);
#endif
  BlockSweep sweep = nullptr;
  switch (b.ka) {
    case Operand::run:
      sweep = sweepFor<Operand::run>(b.kb, b.oneApart);
      break;
    case Operand::one:
      sweep = sweepFor<Operand::one>(b.kb, b.oneApart);
      break;
    case Operand::each:
      sweep = sweepFor<Operand::each>(b.kb, b.oneApart);
      break;
    case Operand::none:
      return;
  }
  sweep(b, m, p, arg, adj);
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
  const Block* bl = blocks.data();
  // The arguments of node k run from `first` up to `end`, where those of the
  // next node (or block) begin.
  std::int32_t k = out;
  std::uint32_t end;
  if (const Block* b = blockHolding(out)) {
    sweepBlock(*b, out - b->first + 1, d, a, adj);
    end = b->partials;
    k = b->first - 1;
  } else {
    end = s[out + 1];
  }
  while (k >= 0) {
    const std::uint32_t first = s[k];
    if (first & blockTag) {
      const Block& b = bl[first & ~blockTag];
      sweepBlock(b, b.n, d, a, adj);
      end = b.partials;
      k = b.first - 1;
      continue;
    }
    const double w = adj[k];
    if (w != 0.0) {
      if (end - first == 2) [[likely]] {
        // One or two arguments, without a branch on which: a placeholder
        // argument adds 0 * w to this node's own adjoint, which is cleared.
        adj[a[first]] += d[first] * w;
        adj[a[first + 1]] += d[first + 1] * w;
        adj[k] = 0.0;
      } else if (end == first) {
        leaves_.push_back(k);
      } else {
        for (std::uint32_t j = first; j != end; ++j) adj[a[j]] += d[j] * w;
        adj[k] = 0.0;
      }
    }
    end = first;
    --k;
  }
}

}  // namespace fw
