// Index ranges, ragged shapes, assignment rules and stream output.
#include <gtest/gtest.h>

#include <iomanip>
#include <iterator>
#include <limits>
#include <sstream>

#include "admodel.h"

namespace {

// Each row's upper bound comes from the matching element of nobs, with lower bound 1, so a count
// of 0 gives row 2 the range 1..0, which is empty (size 0, indexmax 0).
TEST(Containers, RaggedMatrixAndArrayTakePerRowBounds) {
  ivector nobs(1, 3);
  nobs(1) = 2;
  nobs(2) = 0;
  nobs(3) = 4;
  dvar_matrix m;
  m.allocate(1, 3, 1, nobs);
  EXPECT_EQ(m(1).indexmax(), 2);
  EXPECT_EQ(m(2).size(), 0);
  EXPECT_EQ(m(3).indexmax(), 4);

  d3_array a;
  // The ivector sets the row ranges inside each slice, and the last pair 1..5 applies to every row
  // that exists, so a(3,4) runs 1..5 while a(2) has no rows.
  a.allocate(1, 3, 1, nobs, 1, 5);
  EXPECT_EQ(a(3).indexmax(), 4);
  EXPECT_EQ(a(3, 4).indexmax(), 5);
  EXPECT_EQ(a(2).indexmax(), 0);

  dvar3_array p;
  // Bounds need not start at 1; an element that has not been written reads value 0.
  p.allocate(1, 2, 1970, 2009, 1, 10);
  EXPECT_EQ(p(2).indexmin(), 1970);
  EXPECT_EQ(p(2, 1999).indexmax(), 10);
  EXPECT_EQ(p(2, 1999, 10).v, 0.0);
}

TEST(Containers, AssignmentKeepsRangeOrTakesItWhenUnallocated) {
  dvector src(1970, 1972);
  src.fill_seqadd(1.0, 1.0);
  dvar_vector fresh;
  // fresh has no range yet, so it takes src's 1970..1972; fill_seqadd(1, 1) gave 1, 2, 3, so
  // fresh(1972) is 3.
  fresh = src;
  EXPECT_EQ(fresh.indexmin(), 1970);
  EXPECT_EQ(fresh(1972).v, 3.0);

  param_vector named;
  named.allocate(1970, 1972, "named");
  // An allocated param_vector keeps its own range and name and takes only the values: 2·(1, 2, 3)
  // gives 4 at 1971.
  named = fresh * 2.0;
  EXPECT_EQ(named(1971).v, 4.0);
  EXPECT_STREQ(named.name(), "named");

  dvar_matrix m;
  // Each row takes the dmatrix's column range, here 0..1.
  m = dmatrix(1, 2, 0, 1);
  EXPECT_EQ(m(2).indexmin(), 0);
}

// Storage goes back to the thread's pool and is handed out again: a new
// container made right after others of its size were written and freed
// still reads 0 everywhere (a model may read a working variable before it
// writes it).
TEST(Containers, NewContainersReadZeroInStorageThatOthersWroteAndFreed) {
  // Visits every element of a two-level container, row by row.
  const auto every = [](auto& c, auto f) {
    for (auto& row : c)
      for (auto& e : row) f(e);
  };
  // The second round writes into and checks storage that the first round's checking containers
  // also freed.
  for (int round = 0; round < 2; ++round) {
    {
      dvar_matrix vm(1970, 2009, 1, 15);
      dmatrix m(1970, 2009, 1, 15);
      imatrix im(1, 4, 0, 9);
      dvar3_array a(1, 2, 1, 3, 1, 15);
      // The check below wants gen 0 as well as value 0, so these elements are written with an
      // arithmetic result and not only with a constant.
      every(vm, [](dvariable& e) { e = dvariable(7.0) * 2.0; });
      every(m, [](double& e) { e = 7.0; });
      every(im, [](int& e) { e = 7; });
      for (auto& slice : a) every(slice, [](dvariable& e) { e = 7.0; });
    }
    dvar_matrix vm(1970, 2009, 1, 15);
    dmatrix m(1970, 2009, 1, 15);
    imatrix im(1, 4, 0, 9);
    dvar3_array a(1, 2, 1, 3, 1, 15);
    every(vm, [](const dvariable& e) { EXPECT_TRUE(e.v == 0.0 && e.gen == 0u); });
    every(m, [](double e) { EXPECT_EQ(e, 0.0); });
    every(im, [](int e) { EXPECT_EQ(e, 0); });
    for (auto& slice : a) every(slice, [](const dvariable& e) { EXPECT_TRUE(e.v == 0.0 && e.gen == 0u); });
  }
}

TEST(Containers, StreamOutputPutsOneBlankBeforeEachElementAndOneLinePerRow) {
  dmatrix m(1, 2, 1, 3);
  // 0.5, 1.5, 2.5; the second row is 1e-5, about 1e6 and 2e6, which at the default precision of 6
  // print as 1e-05, 1e+06 and 2e+06.
  m(1).fill_seqadd(0.5, 1.0);
  m(2).fill_seqadd(1e-5, 1e6);
  dvar_matrix v(m);
  std::ostringstream os;
  // Rows are separated by a newline with none after the last row; a fresh ivector prints " 0 0".
  os << v << '\n' << value(v(1)) << '\n' << ivector(1, 2);
  EXPECT_EQ(os.str(), " 0.5 1.5 2.5\n 1e-05 1e+06 2e+06\n 0.5 1.5 2.5\n 0 0");
}

// Vectors write their numbers exactly as the stream writes a number, in
// every format a report or a model may set.
TEST(Containers, VectorNumbersAreWrittenAsTheStreamWritesEachNumber) {
  // Covers signed zeros, the smallest subnormal, the largest double, infinities, NaNs of both
  // signs, and halves that the default precision of 6 has to round (123456.5, 999999.5).
  const double numbers[] = {0.0, -0.0, 1.0, -2.5, 1.0 / 3.0, 1234567.0, 1.5e6, 0.000012, 1e-300, 4.9e-324,
                            1.7976931348623157e308, 123456.5, 999999.5, 0.1, 2000.0,
                            std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                            std::numeric_limits<double>::quiet_NaN(), -std::numeric_limits<double>::quiet_NaN()};
  const int n = int(std::size(numbers));
  dvector constants(1, n);
  for (int i = 0; i < n; ++i) constants(i + 1) = numbers[i];
  const dvar_vector variables(constants);
  const struct {
    const char* name;
    void (*set)(std::ostream&);
  } formats[] = {
      {"stream defaults", [](std::ostream&) {}},
      {"precision 12", [](std::ostream& os) { os << std::setprecision(12); }},
      {"precision 17", [](std::ostream& os) { os << std::setprecision(17); }},
      {"precision 0", [](std::ostream& os) { os << std::setprecision(0); }},
      {"fixed", [](std::ostream& os) { os << std::fixed << std::setprecision(3); }},
      {"scientific", [](std::ostream& os) { os << std::scientific; }},
      {"showpos and showpoint", [](std::ostream& os) { os << std::showpos << std::showpoint; }},
      {"uppercase", [](std::ostream& os) { os << std::uppercase; }},
      {"width before the vector", [](std::ostream& os) { os << std::setw(6); }},
  };
  for (const auto& f : formats) {
    std::ostringstream expected, constant, variable;
    // All three streams get the same format before anything is written, so the width in the last
    // format applies to the first thing each one writes.
    for (std::ostream* os : {&expected, &constant, &variable}) f.set(*os);
    for (double x : numbers) expected << ' ' << x;
    constant << constants;
    variable << variables;
    EXPECT_EQ(constant.str(), expected.str()) << f.name;
    EXPECT_EQ(variable.str(), expected.str()) << f.name;
  }
}

TEST(Containers, BraceListBuildsAVectorFromOne) {
  // The parsed vector is indexed from 1 and has one element per listed number; the ';' before the
  // closing brace is accepted.
  const dvector c("{1.0e-4, 1.0e-4, 1.0e-6;}");
  ASSERT_EQ(c.indexmin(), 1);
  ASSERT_EQ(c.indexmax(), 3);
  EXPECT_EQ(c(3), 1.0e-6);
}

}  // namespace
