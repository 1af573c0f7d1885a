// The normal random numbers and the Cholesky factor.
#include <gtest/gtest.h>

#include <cmath>

#include "admodel.h"

namespace {

// Seed 100 given twice yields identical draws and seed 101 yields different ones; only the first
// element is compared for the differing seed.
TEST(RandomNormals, SameSeedSameNumbersEveryCall) {
  dvector a(1, 6), b(1, 6), c(1, 6);
  a.fill_randn(100);
  b.fill_randn(100);
  c.fill_randn(101);
  for (int i = 1; i <= 6; ++i) EXPECT_EQ(a(i), b(i));
  EXPECT_NE(a(1), c(1));
  // The documented generator (xoshiro256** seeded by splitmix64, Box-Muller)
  // fixes these numbers on every machine (checked against a separate
  // implementation of the same algorithm).
  EXPECT_NEAR(a(1), 2.221707966061099, 1e-14);
  EXPECT_NEAR(a(2), 1.1659227803026235, 1e-14);
  EXPECT_NEAR(a(3), -1.3974543517742393, 1e-14);
  EXPECT_NEAR(a(4), -0.2895416272030124, 1e-14);
  // A variable vector filled from seed 100 holds, in its values, exactly the constant vector's
  // draws, so both types share one generator path.
  dvar_vector z(1, 6);
  z.fill_randn(100);
  for (int i = 1; i <= 6; ++i) EXPECT_EQ(z(i).v, a(i));
}

TEST(RandomNormals, MomentsOfManyDrawsAreStandard) {
  dvector a(1, 200000);
  a.fill_randn(7);
  const double m = mean(a);
  // The sum of squared deviations divided by n − 1 gives the sample variance.
  const double v = norm2(a - m) / (a.size() - 1);
  EXPECT_NEAR(m, 0.0, 0.01);
  EXPECT_NEAR(v, 1.0, 0.01);
}

TEST(Choleski, FactorReproducesTheMatrix) {
  dmatrix m(1, 3, 1, 3);
  const double v[3][3] = {{4, 2, 0.4}, {2, 5, 1}, {0.4, 1, 3}};
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j) m(i, j) = v[i - 1][j - 1];
  const dmatrix L = choleski_decomp(m);
  // The factor is lower triangular, so the entry above the diagonal is zero.
  EXPECT_EQ(L(1, 2), 0.0);
  const dmatrix back = L * trans(L);
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j) EXPECT_NEAR(back(i, j), m(i, j), 1e-12);
  // The variable-matrix overload must give the same factor value as the constant one.
  const dvar_matrix Lv = choleski_decomp(dvar_matrix(m));
  EXPECT_EQ(Lv(3, 3).v, L(3, 3));
}

TEST(Choleski, PositiveDefinitenessIsAskedWithoutEndingTheRun) {
  dmatrix m(1, 2, 1, 2);
  m(1, 1) = 4;
  m(1, 2) = m(2, 1) = 1;
  m(2, 2) = 3;
  // Leading minors 4 and 4 × 3 − 1 = 11 are both positive.
  EXPECT_TRUE(is_positive_definite(m));
  m(2, 2) = 0.25;  // the determinant 0.25 * 4 - 1 = 0: singular
  EXPECT_FALSE(is_positive_definite(m));
  m(2, 2) = -3;
  EXPECT_FALSE(is_positive_definite(m));
}

TEST(CholeskiDeathTest, MatrixNotPositiveDefiniteStopsTheRun) {
  // The threadsafe style re-executes the test binary for the death statement.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  dmatrix zero(1, 2, 1, 2);
  EXPECT_EXIT(choleski_decomp(zero), testing::ExitedWithCode(1), "Error matrix not positive definite in choleski_decomp");
}

}  // namespace
