// The reverse sweep written plainly: one node at a time, no blocks, no
// vector instructions. Read this before reverse_sweep.cpp, which walks the
// same tape to the same numbers faster; the tests hold the one to the other.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "fw_base.h"

namespace fw {

namespace {

using Operand = Tape::Operand;

// The block node k is an element of, or null: the last block that begins at
// or before k, if k is among its nodes.
const Tape::Block* blockOf(const Tape& t, std::int32_t k) {
  const Tape::Block* first = t.blocks.data();
  const Tape::Block* end = t.nextBlock;
  const Tape::Block* after =
      std::upper_bound(first, end, k, [](std::int32_t node, const Tape::Block& b) { return node < b.first; });
  if (after == first) return nullptr;
  const Tape::Block* b = after - 1;
  return k < b->first + b->n ? b : nullptr;
}

// Calls pass(node, partial) for each argument of node k, in the order they
// were recorded.
template <class Pass>
void forEachArgument(const Tape& t, std::int32_t k, Pass pass) {
  if (const Tape::Block* b = blockOf(t, k)) {
    // Element i of the block: an argument from each live operand, its
    // partial at partials + i (first operand) and partials + n + i (second).
    // The operands' kinds are the low four bits of the block's loop number
    // (Tape::sweepKind: 4 ka + kb).
    const std::int32_t i = k - b->first;
    const auto argument = [&](Operand kind, std::int32_t base, std::uint32_t at) {
      switch (kind) {
        case Operand::none:
          return;
        case Operand::run:
          return pass(base + i, t.partial[at]);
        case Operand::one:
          return pass(base, t.partial[at]);
        case Operand::each:
          return pass(t.arg[at], t.partial[at]);
      }
    };
    argument(Operand((b->sweep >> 2) & 3), b->a, b->partials + std::uint32_t(i));
    argument(Operand(b->sweep & 3), b->b, b->partials + std::uint32_t(b->n + i));
    return;
  }
  // A node of its own: its arguments are the entries from its start to the
  // next node's. An entry naming the node itself is the placeholder second
  // argument of a node of one argument (partial 0): no argument.
  for (std::uint32_t j = t.start[std::size_t(k)]; j != t.start[std::size_t(k) + 1]; ++j)
    if (t.arg[j] != k) pass(t.arg[j], t.partial[j]);
}

}  // namespace

std::vector<double> plainReverse(const Tape& t, std::int32_t out) {
  std::vector<double> adjoint(std::size_t(t.nodes()), 0.0);
  if (out < 0 || out >= t.nodes()) return adjoint;
  adjoint[std::size_t(out)] = 1.0;
  // Every use of node k is a later node, so its adjoint is complete when the
  // walk reaches it.
  for (std::int32_t k = out; k >= 0; --k) {
    const double w = adjoint[std::size_t(k)];
    // A node that does not reach `out` passes nothing on, not even an
    // infinite partial times 0.
    if (w == 0.0) continue;
    forEachArgument(t, k, [&](std::int32_t node, double partial) { adjoint[std::size_t(node)] += partial * w; });
  }
  return adjoint;
}

}  // namespace fw
