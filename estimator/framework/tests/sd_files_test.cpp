// The correlations of the .cor file: each number as " %7.4f" writes it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "sd_files.h"

namespace {

std::string printed(double x) {
  char buf[512];
  std::snprintf(buf, sizeof buf, " %7.4f", x);
  return buf;
}

std::string appended(double x) {
  std::string line;
  fw::appendFixed4(line, x);
  return line;
}

TEST(CorFile, CorrelationsAreWrittenAsPrintfWritesThem) {
  std::vector<double> numbers = {
      0.0, -0.0, 1.0, -1.0, 0.5, -0.5, 0.99995, -0.99995, 0.99994999, 0.12345, -0.12345,
      0.03125,   // exactly 312.5 ten-thousandths: the tie goes to the even 312
      0.09375,   // 937.5: to the even 938
      -0.00004,  // rounds to 0 and keeps its sign
      0.00005, 0.000049999, 1e-300, 4.9e-324, -4.9e-324, 12.3456789, -123.45675, 99999.99995,
      1099511627775.5,  // just below 2^40
      1099511627776.0,  // 2^40: the general formatter
      1e300, -1e300, std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
      std::numeric_limits<double>::quiet_NaN()};
  for (int k = 1; k < 20000; ++k) numbers.push_back(std::ldexp(double(k), -16));  // many exact ties
  std::mt19937_64 random(17);
  std::uniform_real_distribution<double> correlation(-1.0, 1.0), wide(-2e5, 2e5);
  for (int k = 0; k < 100000; ++k) numbers.push_back(correlation(random));
  for (int k = 0; k < 20000; ++k) numbers.push_back(wide(random));
  for (double x : numbers) ASSERT_EQ(appended(x), printed(x)) << "x = " << x;
}

}  // namespace
