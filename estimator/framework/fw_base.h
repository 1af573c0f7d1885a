// Foundations shared by every part of the estimation framework: the fatal
// error exit, interned container names and the thread's derivative tape.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <new>
#include <string>
#include <vector>

// Ends the program with the given status after flushing the console streams.
[[noreturn]] void ad_exit(int status);

namespace fw {

// Called by ad_exit on the main thread, after the flush and before the
// process ends. The programs set none. A harness that runs the readers
// in-process (the fuzz targets) sets one that throws, so that a run ended
// with a message, the readers' answer to a faulty file, is an outcome it can
// look at and go on from. A hook that returns lets the process end.
using ExitHook = void (*)(int status);
void setExitHook(ExitHook hook);

// Writes the message and a line end to standard error and ends the run with
// status 1: the framework's reaction to every error it detects.
[[noreturn]] void fail(const std::string& message);

// An index outside a container's range: names the container and the index.
[[noreturn]] void indexError(const char* name, long index, long lb, long ub);

// Two containers combined element by element must have the same index range.
[[noreturn]] void shapeError(const char* operation, long lb1, long ub1, long lb2, long ub2);

// gcc names the address sanitizer with a macro, clang as a feature.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define FW_ADDRESS_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) && !defined(FW_ADDRESS_SANITIZER)
#define FW_ADDRESS_SANITIZER 1
#endif

// Storage of the containers: blocks of power-of-two sizes kept on per-thread
// free lists, so an evaluation that builds the same temporaries as the last
// one allocates nothing from the system. Taking a block from its list and
// giving it back are inline (a vector operation does both); only an empty
// list goes to the system. (Plain new/delete under the address sanitizer,
// which then sees every block.)
namespace pool {
inline constexpr int minShift = 5;   // 32 bytes
inline constexpr int maxShift = 22;  // 4 MiB; larger blocks go to the system

// The smallest k >= minShift with bytes <= 2^k (the low bits set so that
// every size up to 2^minShift gives minShift, without a branch).
inline int sizeClass(std::size_t bytes) {
  return int(std::bit_width((bytes - 1) | ((std::size_t(1) << minShift) - 1)));
}
}  // namespace pool

#ifdef FW_ADDRESS_SANITIZER
inline void* poolAllocate(std::size_t bytes) { return ::operator new(bytes); }
inline void poolFreeClass(void* p, int) noexcept { ::operator delete(p); }
inline void poolFree(void* p, std::size_t) noexcept { ::operator delete(p); }
#else
namespace pool {

// The free lists are plain data, so a thread reaches them without a check
// that they were made; the blocks go back to the system when the thread
// ends (fw_base.cpp).
struct FreeLists {
  void* head[maxShift + 1];
};
extern constinit thread_local FreeLists freeLists [[gnu::tls_model("initial-exec")]];

// A block of size class k (or of `bytes`, beyond the largest class) from the
// system.
void* fromSystem(int k, std::size_t bytes);
}  // namespace pool

inline void* poolAllocate(std::size_t bytes) {
  const int k = pool::sizeClass(bytes);
  if (k <= pool::maxShift) [[likely]] {
    void*& h = pool::freeLists.head[k];
    if (void* p = h) [[likely]] {
      h = *static_cast<void**>(p);
      return p;
    }
  }
  return pool::fromSystem(k, bytes);
}

// Gives back the block p of size class k (pool::sizeClass of the bytes it
// was allocated with): a holder that keeps the class frees without working
// it out again.
inline void poolFreeClass(void* p, int k) noexcept {
  if (k > pool::maxShift) [[unlikely]] {
    ::operator delete(p);
    return;
  }
  *static_cast<void**>(p) = pool::freeLists.head[k];
  pool::freeLists.head[k] = p;
}

inline void poolFree(void* p, std::size_t bytes) noexcept {
  if (p) poolFreeClass(p, pool::sizeClass(bytes));
}
#endif

template <class T>
struct PoolAllocator {
  using value_type = T;
  PoolAllocator() = default;
  template <class U>
  PoolAllocator(const PoolAllocator<U>&) noexcept {}  // NOLINT
  T* allocate(std::size_t n) { return static_cast<T*>(poolAllocate(n * sizeof(T))); }
  void deallocate(T* p, std::size_t n) noexcept { poolFree(p, n * sizeof(T)); }
  template <class U>
  bool operator==(const PoolAllocator<U>&) const noexcept {
    return true;
  }
};

// A stable copy of a container's name; lives until the program ends.
const char* intern(const char* name);

// One reverse-mode tape per thread. Every differentiable scalar carries the
// generation of the tape it was recorded on; a scalar from another generation
// (an earlier evaluation, or one computed while recording was off) is a
// constant here, so a node of an old tape is never followed.
//
// A node's arguments are earlier nodes, each with the partial derivative of
// the node with respect to it. Most nodes keep their arguments one by one:
// node k has the arguments start[k] .. start[k+1]-1, for each arg[j] the
// index of the earlier node and partial[j] the partial derivative (two
// arrays, so that the sweep reads 12 bytes an argument). A node of one
// argument carries a placeholder second argument (Recorder::unary).
//
// The nodes of an element-wise vector operation whose operands are each
// live in every element or in none form a block instead: element i of the
// block is node first + i, with up to two arguments, one from each live
// operand, and the partials partial[partials + i] (first operand) and
// partial[partials + n + i] (second). An operand's arguments are a run of
// consecutive nodes (a vector just computed: no indices kept), one node (a
// scalar) or any nodes (kept in arg beside their partials). The block's
// first node's `start` is where its partials begin, as for any node, and
// the `start` after its last node where they end; the `start` of the nodes
// between is not written (the sweep finds a block in the list of blocks).
// A block's nodes are the nodes the element-wise loop would have recorded
// one by one, with the same partials; the sweep takes them in the same order
// and so gives the same numbers to the last bit, with one loop for the whole
// block.
//
// The reverse sweep walks the nodes backwards once (plainReverse below
// shows how, one node at a time). The buffers only grow, so evaluations
// after the first allocate nothing.
struct Tape {
  static constexpr std::uint32_t notRecording = 0xffffffffu;
  // Node and entry numbers of one tape stay below this (node indices are
  // signed 32-bit words).
  static constexpr std::uint32_t limit = 0x80000000u;

  // How the elements of a block find their arguments from one operand.
  enum class Operand : std::uint8_t {
    none,  // no argument (a constant operand)
    run,   // element i: node base + i
    one,   // every element: node base
    each,  // element i: the node in arg beside its partial
  };
  struct Block {
    // (first and n apart: side by side, gcc 12.2 at -O2 packs the two
    // through a vector register as closeBlock writes them, two instructions
    // more; operations.cpp compiled to 350 instructions more.)
    std::int32_t first;
    std::uint32_t partials;
    std::int32_t n;
    std::int32_t a, b;  // the bases of run and one
    // The sweep's loop for the block (sweepKind), chosen when it is recorded:
    // it holds the kinds of both operands (the first is never none).
    std::uint8_t sweep;
  };

  // The loop the reverse sweep takes for a block (an index into its table of
  // loops): 4 ka + kb, plus sweepInRegister when a `one` operand's adjoint
  // can be summed in a register (oneApart: it is no other argument of the
  // block), plus sweepRunPairs when the first operand is
  // a run and each node of it gets one term from the block (the second
  // operand none, a run that shares no node with it, or a scalar that is
  // none of its nodes), so that two elements can be taken at once. Chosen in
  // closeBlock, where most arguments are constants, so that the sweep takes
  // a block by this number alone, with no tests of its operands (the most
  // common loops in place, the others by one indexed call).
  static constexpr std::uint8_t sweepInRegister = 16, sweepRunPairs = 32;
  static constexpr std::uint8_t sweepKind(std::int32_t n, std::int32_t a, Operand ka, std::int32_t b, Operand kb,
                                          bool oneApart) {
    std::uint8_t k = std::uint8_t(int(ka) * 4 + int(kb));
    if ((ka == Operand::one) != (kb == Operand::one) && oneApart) k |= sweepInRegister;
    if (ka == Operand::run &&
        (kb == Operand::none || (kb == Operand::run && (std::int64_t(a) + n <= b || std::int64_t(b) + n <= a)) ||
         (kb == Operand::one && oneApart)))
      k |= sweepRunPairs;
    return k;
  }

  Tape() = default;
  // A recorder holds pointers into the buffers: a tape stays where it is.
  Tape(const Tape&) = delete;
  Tape& operator=(const Tape&) = delete;

  std::uint32_t gen = notRecording;
  std::int32_t nNodes = 0;
  std::uint32_t nEntries = 0;
  // The buffers, resized only through reserve; their sizes (and the bound
  // of scalar nodes below) are kept beside the counters, so that a node
  // checks its room in one cache line.
  std::size_t startSize = 1024, entrySize = 4096;
  // A scalar node (node2) fits while nNodes is below this: its two entries
  // and the end of its arguments, counted from the counters and sizes when
  // the bound was last set (setScalarLimit). A block takes at most two
  // entries a node and so leaves the bound true; a reset, growing and the
  // end of a recorder, which may take more, set it again.
  std::int32_t scalarLimit = std::int32_t(startSize - 1);
  std::vector<std::uint32_t> start = std::vector<std::uint32_t>(startSize, 0u);
  std::vector<double> partial = std::vector<double>(entrySize);
  std::vector<std::int32_t> arg = std::vector<std::int32_t>(entrySize);
  // The blocks up to nextBlock, where the next one goes; room up to
  // blocksEnd.
  std::vector<Block> blocks = std::vector<Block>(64);
  Block* nextBlock = blocks.data();
  Block* blocksEnd = blocks.data() + blocks.size();
  std::vector<double> adjoint;

  bool recording() const { return gen != notRecording; }
  void setScalarLimit() {
    const std::size_t byEntries = std::size_t(nNodes) + (entrySize - nEntries) / 2;
    scalarLimit = std::int32_t(byEntries < startSize - 1 ? byEntries : startSize - 1);
  }
  std::int32_t nodes() const { return nNodes; }

  // Starts a new generation: recording when `record`, else values only.
  void reset(bool record);

  // Room for `nodes` more nodes with at most `entries` more arguments, so
  // that a Recorder can append them without further checks.
  void reserve(std::size_t nodes, std::size_t entries) {
    if (std::size_t(nEntries) + entries > entrySize || std::size_t(nNodes) + nodes + 1 > startSize) [[unlikely]]
      grow(nodes, entries);
  }

  // Appends a node of the arguments i0 and i1 with the partials d0 and d1,
  // or of the argument i0 alone (and the placeholder); returns its index.
  // Its room is one comparison with scalarLimit.
  std::int32_t node2(std::int32_t i0, double d0, std::int32_t i1, double d1) {
    const std::uint32_t e = nEntries;
    const std::int32_t k = nNodes;
    if (k >= scalarLimit) [[unlikely]]
      return node2Growing(i0, d0, i1, d1);
    partial[e] = d0;
    partial[e + 1] = d1;
    arg[e] = i0;
    arg[e + 1] = i1;
    start[std::size_t(k) + 1] = e + 2;
    nEntries = e + 2;
    nNodes = k + 1;
    return k;
  }
  std::int32_t node1(std::int32_t i0, double d0) { return node2(i0, d0, nNodes, 0.0); }

  // Appends a block of n >= 2 nodes whose partials (and arguments, for
  // `each`) the caller has written at nEntries onwards (n or 2n of them, as
  // kb is none or not), after reserving room for them. Returns the index of
  // its first node. (Inline in every vector operation, where most of its
  // arguments are constants.)
  [[gnu::always_inline]] std::int32_t closeBlock(std::int32_t n, std::int32_t a, Operand ka, std::int32_t b, Operand kb,
                                                 bool oneApart) {
    if (nextBlock == blocksEnd) [[unlikely]]
      growBlocks();
    const std::int32_t first = nNodes;
    *nextBlock++ = Block{first, nEntries, n, a, b, sweepKind(n, a, ka, b, kb, oneApart)};
    nEntries += std::uint32_t(kb == Operand::none ? n : 2 * n);
    nNodes += n;
    // Indexed by the 32-bit count as it stands (as unsigned, with no
    // widening of its sign: as a signed index, gcc 12.2 at -O2 gave
    // operations.cpp 15 sign extensions more).
    start[std::uint32_t(nNodes)] = nEntries;
    return first;
  }

  // Reverse sweep from one node: afterwards adjoint[k] is d(node out)/d(node
  // k) for every node k without arguments (the independent variables); the
  // other adjoints are used up by the sweep and left at 0.
  void reverse(std::int32_t out);

 private:
  void grow(std::size_t nodes, std::size_t entries);
  std::int32_t node2Growing(std::int32_t i0, double d0, std::int32_t i1, double d1);
  void growBlocks();
  std::vector<std::int32_t> leaves_;  // the nodes whose adjoints the last sweep left
};

// The reverse sweep written plainly (plain_sweep.cpp), to be read before
// Tape::reverse and to test it against: the nodes from `out` down, one at a
// time, each passing its adjoint times each partial to its arguments. Gives
// d(node out)/d(node k) for every node k (0 after `out`), and leaves the
// tape and its adjoints as they are. Tape::reverse gives the same numbers
// for the nodes without arguments, to the last bit: it adds the same terms
// in the same order (in a build without fused multiply-adds, as the
// project's: README.md, Engine).
std::vector<double> plainReverse(const Tape& tape, std::int32_t out);

// Appends nodes to a tape. The tape's counters are held here while the
// nodes are written (a vector operation writes the nodes of all its
// elements through one recorder), and stored back when it ends: a store
// into the buffers could change the tape's own counters, as far as the
// compiler knows, but not these, which stay in registers (gcc 12.2 at -O2,
// the loops of operations.cpp). Room for the nodes is reserved first;
// nothing else may record on the tape while a recorder is open.
class Recorder {
 public:
  Recorder(Tape& t, std::size_t nodes, std::size_t entries) : t_(t) {
    t.reserve(nodes, entries);
    gen_ = t.gen;
    partial_ = t.partial.data();
    arg_ = t.arg.data();
    start_ = t.start.data();
    nEntries_ = t.nEntries;
    nNodes_ = t.nNodes;
  }
  ~Recorder() {
    t_.nEntries = nEntries_;
    t_.nNodes = nNodes_;
    t_.setScalarLimit();
  }
  Recorder(const Recorder&) = delete;
  Recorder& operator=(const Recorder&) = delete;

  // Whether a scalar of this generation is a node of the tape (and not a
  // constant).
  bool live(std::uint32_t gen) const { return gen == gen_; }
  std::uint32_t gen() const { return gen_; }
  // An argument of the node being written: an earlier node and the partial
  // derivative with respect to it.
  void push(std::int32_t index, double d) {
    partial_[nEntries_] = d;
    arg_[nEntries_] = index;
    ++nEntries_;
  }
  // An argument that counts only when `live`. Its entry is written in any
  // case (room for it is reserved), so that a loop over arguments that are
  // nearly all live takes no branch.
  void pushIf(bool live, std::int32_t index, double d) {
    partial_[nEntries_] = d;
    arg_[nEntries_] = index;
    nEntries_ += std::uint32_t(live);
  }
  // Whether arguments were pushed since the last node was closed.
  bool pending() const { return nEntries_ != start_[std::size_t(nNodes_)]; }
  // Closes the node whose arguments were just pushed; returns its index.
  std::int32_t close() {
    start_[std::size_t(++nNodes_)] = nEntries_;
    return nNodes_ - 1;
  }
  // A node of one argument. It is given a second entry, a placeholder on the
  // node itself with partial 0, so that the reverse sweep takes every node of
  // one or two arguments the same way.
  std::int32_t unary(std::int32_t index, double d) {
    push(index, d);
    push(nNodes_, 0.0);
    return close();
  }
  std::int32_t binary(std::int32_t ia, double da, std::int32_t ib, double db) {
    push(ia, da);
    push(ib, db);
    return close();
  }

 private:
  Tape& t_;
  std::uint32_t gen_;
  double* partial_;
  std::int32_t* arg_;
  std::uint32_t* start_;
  std::uint32_t nEntries_;
  std::int32_t nNodes_;
};

// The framework is linked into programs only, never into a library loaded at
// run time, so its thread-locals take the initial-exec model: reaching one is
// a load, where the default under -fPIC (with which the project compiles) is
// a call to __tls_get_addr that the compiler must save registers around, in
// every recorded operation (gcc 12.2).
extern constinit thread_local Tape* g_tape [[gnu::tls_model("initial-exec")]];

// Runs the calling thread on `tape` for the lifetime of this object.
class TapeScope {
 public:
  explicit TapeScope(Tape& tape) : saved_(g_tape) { g_tape = &tape; }
  ~TapeScope() { g_tape = saved_; }
  TapeScope(const TapeScope&) = delete;
  TapeScope& operator=(const TapeScope&) = delete;

 private:
  Tape* saved_;
};

}  // namespace fw
