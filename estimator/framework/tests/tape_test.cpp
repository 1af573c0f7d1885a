// The tape's generations: what an evaluation does not write is a constant in
// the next one, and a value recorded on one thread's tape is a constant on
// another's.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <thread>

#include "admodel.h"

namespace {

TEST(Tape, VariableNotWrittenInAnEvaluationActsAsConstant) {
  fw::Tape tape;
  fw::TapeScope scope(tape);
  dvariable kept;

  tape.reset(true);
  dvariable x = fw::independent(3.0);
  kept = 2.0 * x;
  EXPECT_TRUE(kept.live());

  tape.reset(true);
  x = fw::independent(5.0);
  const dvariable y = kept * x;  // kept is 6 from the last evaluation
  EXPECT_FALSE(kept.live());
  tape.reverse(y.idx);
  EXPECT_EQ(y.v, 30.0);
  EXPECT_EQ(tape.adjoint[std::size_t(x.idx)], 6.0);
  EXPECT_EQ(tape.nodes(), 2);  // x and y only: nothing of the old tape
}

TEST(Tape, ValuesComputedWithoutRecordingAreConstants) {
  fw::Tape tape;
  fw::TapeScope scope(tape);
  tape.reset(false);
  const dvariable x = fw::independent(2.0);
  const dvariable y = exp(x) * x;
  EXPECT_FALSE(y.live());
  EXPECT_EQ(tape.nodes(), 0);
  EXPECT_DOUBLE_EQ(y.v, 2.0 * std::exp(2.0));
}

TEST(Tape, ValueFromAnotherThreadsTapeIsConstant) {
  fw::Tape mine;
  fw::TapeScope scope(mine);
  mine.reset(true);
  const dvariable a = fw::independent(1.5);
  const dvariable b = a * a;

  bool otherSawLive = true;
  double value = 0.0;
  std::thread other([&] {
    fw::Tape theirs;
    fw::TapeScope s(theirs);
    theirs.reset(true);
    const dvariable c = fw::independent(2.0) * b;
    otherSawLive = b.live();
    value = c.v;
    theirs.reverse(c.idx);
  });
  other.join();
  EXPECT_FALSE(otherSawLive);
  EXPECT_EQ(value, 4.5);
  EXPECT_TRUE(b.live());
}

// The report variables' gradients are taken by one sweep after another over
// one tape: each sweep starts from clean adjoints.
TEST(Tape, SweepsFromSeveralNodesOfOneTapeEachGiveTheirOwnDerivatives) {
  fw::Tape tape;
  fw::TapeScope scope(tape);
  tape.reset(true);
  const dvariable x = fw::independent(2.0), y = fw::independent(3.0);
  const dvariable late = x * y + exp(x);  // x y + e^x
  const dvariable early = square(y);      // recorded before `later`, swept after it
  const dvariable later = early * x;      // x y²
  tape.reverse(late.idx);
  EXPECT_DOUBLE_EQ(tape.adjoint[std::size_t(x.idx)], 3.0 + std::exp(2.0));
  EXPECT_DOUBLE_EQ(tape.adjoint[std::size_t(y.idx)], 2.0);
  tape.reverse(later.idx);
  EXPECT_DOUBLE_EQ(tape.adjoint[std::size_t(x.idx)], 9.0);
  EXPECT_DOUBLE_EQ(tape.adjoint[std::size_t(y.idx)], 12.0);
  tape.reverse(early.idx);
  EXPECT_EQ(tape.adjoint[std::size_t(x.idx)], 0.0);
  EXPECT_DOUBLE_EQ(tape.adjoint[std::size_t(y.idx)], 6.0);
}

// A report variable may be one element of a vector operation's result: the
// sweep from it takes that element and the ones before it, not the rest.
TEST(Tape, SweepsFromElementsOfAVectorOperationGiveEachElementsDerivatives) {
  fw::Tape tape;
  fw::TapeScope scope(tape);
  tape.reset(true);
  dvar_vector v(1, 3);
  for (int i = 1; i <= 3; ++i) v(i) = fw::independent(0.1 * i);
  const dvariable s = fw::independent(2.0);
  const dvar_vector e = exp(v * s);
  for (int j = 3; j >= 1; --j) {
    tape.reverse(e(j).idx);
    for (int i = 1; i <= 3; ++i)
      EXPECT_EQ(tape.adjoint[std::size_t(v(i).idx)], i == j ? e(j).v * 2.0 : 0.0) << "e(" << j << ") by v(" << i << ")";
    EXPECT_EQ(tape.adjoint[std::size_t(s.idx)], e(j).v * v(j).v) << "e(" << j << ") by s";
  }
}

// An element that does not reach the result passes nothing back, also when
// its partial is infinite (log at 0), in a block as node by node.
TEST(Tape, ElementsThatDoNotReachTheResultPassNothingBack) {
  fw::Tape tape;
  fw::TapeScope scope(tape);
  tape.reset(true);
  dvar_vector x(1, 4);
  for (int i = 1; i <= 4; ++i) x(i) = fw::independent(i == 2 ? 0.0 : double(i));
  const dvar_vector v = log(x);
  const dvariable f = v(1) + v(3) + v(4);
  tape.reverse(f.idx);
  EXPECT_EQ(tape.adjoint[std::size_t(x(1).idx)], 1.0);
  EXPECT_EQ(tape.adjoint[std::size_t(x(2).idx)], 0.0);
  EXPECT_EQ(tape.adjoint[std::size_t(x(3).idx)], 1.0 / 3.0);
  EXPECT_EQ(tape.adjoint[std::size_t(x(4).idx)], 0.25);
}

// The odd element of a block of odd length is taken apart from the pairs:
// when it does not reach the result it passes nothing back either, also when
// its partials are infinite, whatever the block's operands.
TEST(Tape, TheOddElementOfABlockPassesNothingBackWhenItDoesNotReachTheResult) {
  using Operation = dvar_vector (*)(const dvar_vector& x, const dvar_vector& y, const dvariable& s);
  struct Case {
    const char* name;
    double x5;  // makes element 5's partials infinite
    Operation operation;
  };
  const Case cases[] = {
      {"a function of one vector", 0.0, [](const dvar_vector& x, const dvar_vector&, const dvariable&) { return log(x); }},
      {"two vectors", 0.0,
       [](const dvar_vector& x, const dvar_vector& y, const dvariable&) { return elem_div(y, x); }},
      {"a vector and a scalar", std::numeric_limits<double>::infinity(),
       [](const dvar_vector& x, const dvar_vector&, const dvariable& s) { return x * s; }},
  };
  for (const Case& c : cases) {
    fw::Tape tape;
    fw::TapeScope scope(tape);
    tape.reset(true);
    dvar_vector x(1, 5), y(1, 5);
    for (int i = 1; i <= 5; ++i) x(i) = fw::independent(i == 5 ? c.x5 : double(i));
    for (int i = 1; i <= 5; ++i) y(i) = fw::independent(double(i));
    const dvariable s = fw::independent(2.0);
    const dvar_vector r = c.operation(x, y, s);
    const dvariable f = r(1) + r(2) + r(3) + r(4);
    tape.reverse(f.idx);
    EXPECT_EQ(tape.adjoint[std::size_t(x(5).idx)], 0.0) << c.name;
    EXPECT_EQ(tape.adjoint[std::size_t(y(5).idx)], 0.0) << c.name;
    for (int i = 1; i <= 4; ++i) {
      EXPECT_TRUE(std::isfinite(tape.adjoint[std::size_t(x(i).idx)])) << c.name << ", x(" << i << ")";
      EXPECT_TRUE(std::isfinite(tape.adjoint[std::size_t(y(i).idx)])) << c.name << ", y(" << i << ")";
    }
    EXPECT_TRUE(std::isfinite(tape.adjoint[std::size_t(s.idx)])) << c.name;
  }
}

// A scalar operand of every element of a vector operation takes its terms
// from the elements in the order the loop over the elements gives them, the
// last element's first: here terms whose sum depends on that order, over an
// odd number of elements.
TEST(Tape, AScalarOfEveryElementSumsItsTermsAsTheLoopOverTheElementsDoes) {
  dvector c(1, 5);
  c(1) = 0.0;
  c(2) = -1e16;
  c(3) = 1e16;
  c(4) = 1.0;
  c(5) = 1.0;
  auto derivativeByScalar = [&](bool wholeVector) {
    fw::Tape tape;
    fw::TapeScope scope(tape);
    tape.reset(true);
    dvar_vector v(1, 5);
    for (int i = 1; i <= 5; ++i) v(i) = fw::independent(1.0);
    const dvariable s = fw::independent(1.0);
    dvar_vector r(1, 5);
    if (wholeVector) {
      r = v * s;
    } else {
      for (int i = 1; i <= 5; ++i) r(i) = v(i) * s;
    }
    const dvariable f = r * c;
    tape.reverse(f.idx);
    return tape.adjoint[std::size_t(s.idx)];
  };
  EXPECT_EQ(derivativeByScalar(false), 2.0);  // 1 + 1 + 1e16 - 1e16 + 0
  EXPECT_EQ(derivativeByScalar(true), 2.0);
}

// Two operands that are runs of one vector's nodes, one shifted against the
// other, give a node terms from two elements: it takes them in the order the
// loop over the elements gives them, the later element's first. Here x(2)
// also has a term from outside the operation, and the three terms' sum
// depends on that order.
TEST(Tape, RunsThatShareNodesSumTheirTermsAsTheLoopOverTheElementsDoes) {
  dvector c(1, 3);
  c(1) = 1.0;
  c(2) = -1e16;
  c(3) = 0.0;
  auto derivativeByX2 = [&](bool wholeVector) {
    fw::Tape tape;
    fw::TapeScope scope(tape);
    tape.reset(true);
    dvar_vector x(1, 4);
    for (int i = 1; i <= 4; ++i) x(i) = fw::independent(1.0);
    dvar_vector later(1, 3), earlier(1, 3);
    for (int i = 1; i <= 3; ++i) {
      later(i) = x(i + 1);
      earlier(i) = x(i);
    }
    dvar_vector r(1, 3);
    if (wholeVector) {
      r = elem_prod(later, earlier);
    } else {
      for (int i = 1; i <= 3; ++i) r(i) = later(i) * earlier(i);
    }
    const dvariable f = r * c + 1e16 * x(2);
    tape.reverse(f.idx);
    return tape.adjoint[std::size_t(x(2).idx)];
  };
  EXPECT_EQ(derivativeByX2(false), 1.0);  // 1e16 - 1e16 + 1
  EXPECT_EQ(derivativeByX2(true), 1.0);
}

// Nodes of many arguments (sums) take the tape's entries faster than its
// nodes; the scalar nodes between them still find room as the tape grows.
TEST(Tape, ScalarNodesBetweenNodesOfManyArgumentsFindRoomOnTheTape) {
  fw::Tape tape;
  fw::TapeScope scope(tape);
  tape.reset(true);
  const dvariable x = fw::independent(1.0);
  // 46 arguments a sum, 50 entries a turn: a sum ends where only its two
  // scalar nodes still fit in the first buffers.
  dvar_vector v(1, 46);
  for (int i = 1; i <= 46; ++i) v(i) = x;
  dvariable f = 0.0;
  for (int k = 0; k < 200; ++k) f = f + 0.5 * sum(v);
  tape.reverse(f.idx);
  EXPECT_EQ(tape.adjoint[std::size_t(x.idx)], 4600.0);
  EXPECT_GT(tape.entrySize, std::size_t(4096));
}

// Vector operations whose blocks end at the last node the first buffers
// hold, one short of it or one past it (the tape grows first): the same
// derivatives, and nothing written beyond the buffers.
TEST(Tape, BlocksAtTheEndOfTheBuffersFindRoom) {
  dvector c(1, 15);
  c.fill_seqadd(1.0, 1.0);  // sums to 120
  for (int before = 985; before <= 1012; ++before) {
    fw::Tape tape;
    fw::TapeScope scope(tape);
    tape.reset(true);
    const dvariable x = fw::independent(2.0);
    dvariable y = x;
    for (int k = 0; k < before; ++k) y = y + 0.0;
    const dvariable f = sum((y * c) * 3.0);
    tape.reverse(f.idx);
    EXPECT_EQ(tape.adjoint[std::size_t(x.idx)], 360.0) << before << " scalar nodes before the blocks";
  }
}

// More blocks than the list of blocks first holds, in each of two
// evaluations on one tape (the second with fewer, from other nodes): the
// list grows while its blocks are in use and starts again at each reset.
// Sweeps from the last node and from an element of the first block.
TEST(Tape, BlocksBeyondTheFirstRoomForThemAreSweptInEveryEvaluation) {
  fw::Tape tape;
  fw::TapeScope scope(tape);
  for (int evaluation = 1; evaluation <= 2; ++evaluation) {
    tape.reset(true);
    if (evaluation == 2) fw::independent(0.0);
    dvar_vector x(1, 3);
    for (int i = 1; i <= 3; ++i) x(i) = fw::independent(double(i));
    const dvar_vector doubled = x * 2.0;
    dvar_vector v = doubled;
    for (int k = 0; k < (evaluation == 1 ? 150 : 100); ++k) v = v + 1.0;
    const dvariable f = sum(v);
    tape.reverse(f.idx);
    for (int i = 1; i <= 3; ++i)
      EXPECT_EQ(tape.adjoint[std::size_t(x(i).idx)], 2.0) << "evaluation " << evaluation << ", x(" << i << ")";
    tape.reverse(doubled(2).idx);
    for (int i = 1; i <= 3; ++i)
      EXPECT_EQ(tape.adjoint[std::size_t(x(i).idx)], i == 2 ? 2.0 : 0.0)
          << "evaluation " << evaluation << ", doubled(2) by x(" << i << ")";
  }
}

// The reverse sweep from any node, an element inside a block as well, gives
// the plain sweep's derivative of every independent variable to the last
// bit, on a tape of every kind of node: blocks of each kind of operand, of
// odd and even length, an element that does not reach the result (its
// partial infinite; the odd one, taken apart from the pairs), runs that
// share nodes, a scalar that is an element of the block's other operand, a
// reduction with a repeated argument whose terms' sum depends on their
// order. (Both add the same terms in the same order: the pairs of a block
// take nodes that each get one term from it. A build with fused
// multiply-adds would round the two differently; the project's has none.)
// Compared as bits: a sweep from the element with the infinite partial
// gives NaN, the same NaN.
TEST(Tape, TheReverseSweepFromAnyNodeGivesThePlainSweepsDerivatives) {
  fw::Tape tape;
  fw::TapeScope scope(tape);
  tape.reset(true);
  const int n = 7;
  dvar_vector x(1, n);
  for (int i = 1; i <= n; ++i) x(i) = fw::independent(0.3 * i - 1e-9 * i * i);
  const dvariable s = fw::independent(1e8);
  const dvar_vector scaled = x * s;                        // a run and a scalar
  const dvar_vector logs = log(x - x(n));                  // the scalar one of the run's nodes; logs(n) infinite
  const dvar_vector products = elem_prod(scaled, x);       // two runs
  const dvar_vector shifted = first_difference(products);  // runs sharing nodes, even length
  dvar_vector picked(1, n);
  for (int i = 1; i <= n; ++i) picked(i) = products(n + 1 - i);  // nodes in another order
  const dvar_vector mixed = elem_div(picked, scaled);
  dvariable f = logs(1) + logs(2) + logs(4) + sum(shifted) + mixed * mixed - 1e16 * s;
  dvar_vector repeated(1, 3);
  repeated = x(2);
  dvector orderMatters(1, 3);  // 1 + 1e16 - 1e16 is 0, -1e16 + 1e16 + 1 is 1
  orderMatters(1) = 1.0;
  orderMatters(2) = 1e16;
  orderMatters(3) = -1e16;
  f += x * x + repeated * orderMatters + sum(exp(x / s)) + norm2(products + products(3));
  std::vector<std::int32_t> independents;
  for (int i = 1; i <= n; ++i) independents.push_back(x(i).idx);
  independents.push_back(s.idx);
  const auto bits = [](double v) { return std::bit_cast<std::uint64_t>(v); };
  for (std::int32_t out = 0; out < tape.nodes(); ++out) {
    const std::vector<double> plain = fw::plainReverse(tape, out);
    tape.reverse(out);
    for (std::int32_t k : independents)
      EXPECT_EQ(bits(tape.adjoint[std::size_t(k)]), bits(plain[std::size_t(k)]))
          << "node " << k << " from node " << out << ": " << tape.adjoint[std::size_t(k)] << " and "
          << plain[std::size_t(k)];
  }
}

TEST(Tape, BuffersAreReusedBetweenEvaluations) {
  fw::Tape tape;
  fw::TapeScope scope(tape);
  auto evaluate = [&] {
    tape.reset(true);
    dvar_vector v(1, 5000);
    for (int i = 1; i <= 5000; ++i) v(i) = fw::independent(0.0001 * i);
    const dvariable f = norm2(exp(v) * 2.0);
    tape.reverse(f.idx);
  };
  evaluate();
  const auto* partials = tape.partial.data();
  const auto* args = tape.arg.data();
  const auto* starts = tape.start.data();
  evaluate();
  EXPECT_EQ(tape.partial.data(), partials);
  EXPECT_EQ(tape.arg.data(), args);
  EXPECT_EQ(tape.start.data(), starts);
}

}  // namespace
