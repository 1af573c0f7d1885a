// The quasi-Newton minimiser's curvature model: the Hessian approximation
// B = L D L' itself (not its inverse), L unit lower triangular, D diagonal
// and positive. Changed only by rank-one terms B + σ u u', applied to the
// factors directly, so B stays positive definite without ever being formed.
#pragma once

#include <vector>

namespace fw {

class LdlFactors {
 public:
  // B = I: L = I, D = 1, and the smallest pivot so far 1.
  explicit LdlFactors(int n);

  int size() const { return n_; }

  // p solving B p = -g: forward through L, divided by D, back through L'.
  void solveDescent(const std::vector<double>& g, std::vector<double>& p) const;

  // B + σ u u' on the factors. A pivot that would not stay positive is
  // replaced by the smallest pivot produced so far (the pivot guard), so B
  // stays positive definite even when σ < 0 takes away too much.
  void update(double sigma, std::vector<double> u);

  // The change after a step s = a p (p from solveDescent at gradient g, so
  // Bs = -a g) that ends at gradient gy, with d0 = g'p and e = (gy - g)'p > 0:
  // the Hessian-form DFP update when s'y > s'Bs (y = gy - g), else the
  // Hessian-form BFGS update, each as two rank-one changes. True for DFP.
  bool updateAfterStep(double a, double d0, double e, const std::vector<double>& g, const std::vector<double>& gy);

  // L D L' as a dense row-major matrix (for checks).
  std::vector<double> dense() const;
  double smallestPivot() const { return dmin_; }

 private:
  // x solving L x = sign·y (sign ±1).
  void forwardSolve(const std::vector<double>& y, double sign, std::vector<double>& x) const;

  double l(int i, int j) const { return L_[std::size_t(i) * std::size_t(n_) + std::size_t(j)]; }
  double& l(int i, int j) { return L_[std::size_t(i) * std::size_t(n_) + std::size_t(j)]; }

  int n_;
  std::vector<double> L_;  // row-major; only the part below the diagonal is used
  std::vector<double> D_;
  double dmin_ = 1.0;
  mutable std::vector<double> work_, beta_;
};

}  // namespace fw
