// Matrix decompositions through Eigen.
#include <Eigen/Cholesky>
#include <Eigen/Dense>
#include <Eigen/LU>

#include "linalg.h"

#include "operations.h"  // value() of a dvar_matrix

namespace {

// Copies into a 0-based Eigen matrix: element (lb + i, lb + j) lands at (i, j), and the size comes
// from the row range, so rows 2..4 give a 3 × 3 matrix.
Eigen::MatrixXd toEigen(const dmatrix& m, const char* what) {
  const int lb = m.indexmin(), n = m.indexmax() - m.indexmin() + 1;
  Eigen::MatrixXd e(n, n);
  for (int i = 0; i < n; ++i) {
    const dvector& r = m(lb + i);
    // Every row must span the same range as the rows do; a ragged or non-square matrix ends the
    // run with the caller's name in the message.
    if (r.indexmin() != lb || r.indexmax() != m.indexmax())
      fw::fail(std::string("Error: ") + what + " needs a square matrix");
    for (int j = 0; j < n; ++j) e(i, j) = r(lb + j);
  }
  return e;
}

// The result's indices start at lb again, as the caller's did.
dmatrix fromEigen(const Eigen::MatrixXd& e, int lb) {
  const int n = int(e.rows());
  dmatrix m(lb, lb + n - 1, lb, lb + n - 1);
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) m(lb + i, lb + j) = e(i, j);
  return m;
}

bool factored(const Eigen::LLT<Eigen::MatrixXd>& llt) {
  // A factor holding a NaN or infinity counts as a failure, as well as a failure in Eigen's own
  // status.
  return llt.info() == Eigen::Success && llt.matrixL().toDenseMatrix().allFinite();
}

}  // namespace

dmatrix choleski_decomp(const dmatrix& m) {
  const Eigen::LLT<Eigen::MatrixXd> llt(toEigen(m, "choleski_decomp"));
  if (!factored(llt)) fw::fail("Error matrix not positive definite in choleski_decomp");
  return fromEigen(llt.matrixL().toDenseMatrix(), m.indexmin());
}

bool is_positive_definite(const dmatrix& m) {
  // Only the factoring is asked quietly; a non-square matrix still ends the run here, through
  // toEigen.
  return factored(Eigen::LLT<Eigen::MatrixXd>(toEigen(m, "choleski_decomp")));
}

dvar_matrix choleski_decomp(const dvar_matrix& m) { return dvar_matrix(choleski_decomp(value(m))); }

dmatrix inv(const dmatrix& m) {
  const Eigen::FullPivLU<Eigen::MatrixXd> lu(toEigen(m, "inv"));
  if (!lu.isInvertible()) fw::fail("Error: matrix not invertible in inv");
  return fromEigen(lu.inverse(), m.indexmin());
}

double det(const dmatrix& m) { return toEigen(m, "det").determinant(); }
