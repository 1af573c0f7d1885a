// The factored Hessian approximation of the quasi-Newton minimiser. Sums run
// in the order written in the comments, the order of ADMB's minimiser, so
// rounding goes the same way where it can.
#include "ldl_factors.h"

#include <algorithm>

namespace fw {

LdlFactors::LdlFactors(int n)
    : n_(n < 0 ? 0 : n), L_(std::size_t(n_) * std::size_t(n_), 0.0), D_(std::size_t(n_), 1.0) {
  for (int i = 0; i < n_; ++i) l(i, i) = 1.0;
}

// q_i = -g_i - Σ_{j<i} L_ij q_j (j increasing); then from the last row up,
// p_r = q_r / D_r - Σ_{m>r} L_mr p_m with m running down from n.
void LdlFactors::solveDescent(const std::vector<double>& g, std::vector<double>& p) const {
  std::vector<double>& q = work_;
  q.assign(std::size_t(n_), 0.0);
  p.assign(std::size_t(n_), 0.0);
  if (n_ == 0) return;
  for (int i = 0; i < n_; ++i) {
    double s = 0.0;
    for (int j = 0; j < i; ++j) s += l(i, j) * q[std::size_t(j)];
    q[std::size_t(i)] = -g[std::size_t(i)] - s;
  }
  p[std::size_t(n_ - 1)] = q[std::size_t(n_ - 1)] / D_[std::size_t(n_ - 1)];
  for (int r = n_ - 2; r >= 0; --r) {
    double s = 0.0;
    for (int m = n_ - 1; m > r; --m) s += l(m, r) * p[std::size_t(m)];
    p[std::size_t(r)] = q[std::size_t(r)] / D_[std::size_t(r)] - s;
  }
}

// 1. v solves L v = u.
// 2. Pivot by pivot: δ = D_i + σ v_i²; a δ <= 0 becomes the smallest pivot so
//    far; β_i = v_i σ / δ; what is left of σ is σ - β_i² δ.
// 3. Column by column below the diagonal: u_j loses L_ji v_i (old L_ji), then
//    L_ji gains β_i u_j (new u_j).
void LdlFactors::update(double sigma, std::vector<double> u) {
  std::vector<double>& v = work_;
  v.assign(std::size_t(n_), 0.0);
  beta_.assign(std::size_t(n_), 0.0);
  for (int i = 0; i < n_; ++i) {
    double s = 0.0;
    for (int j = 0; j < i; ++j) s += l(i, j) * v[std::size_t(j)];
    v[std::size_t(i)] = u[std::size_t(i)] - s;
  }
  for (int i = 0; i < n_; ++i) {
    const double vi = v[std::size_t(i)];
    double delta = D_[std::size_t(i)] + sigma * vi * vi;
    if (delta <= 0.0) delta = dmin_;
    if (delta < dmin_) dmin_ = delta;
    D_[std::size_t(i)] = delta;
    const double b = vi * sigma / delta;
    beta_[std::size_t(i)] = b;
    sigma = sigma - b * b * delta;
  }
  for (int j = 1; j < n_; ++j) {
    double uj = u[std::size_t(j)];
    for (int i = 0; i < j; ++i) {
      uj = uj - l(j, i) * v[std::size_t(i)];
      l(j, i) = l(j, i) + beta_[std::size_t(i)] * uj;
    }
    u[std::size_t(j)] = uj;
  }
}

// s'y = a e and s'Bs = -a² d0, so s'y > s'Bs is e + a d0 > 0.
//   DFP:  U(1/(k e²), (e k - 1) g + gy), then U(-k, g), with k = a / (e - a d0);
//   BFGS: U(1/(a e), gy - g), then U(1/d0, g).
bool LdlFactors::updateAfterStep(double a, double d0, double e, const std::vector<double>& g,
                                 const std::vector<double>& gy) {
  std::vector<double> u(static_cast<std::size_t>(n_));
  if (e + a * d0 > 0.0) {
    const double k = a / (e - a * d0);
    for (std::size_t i = 0; i < u.size(); ++i) u[i] = (e * k - 1.0) * g[i] + gy[i];
    update(1.0 / (k * e * e), std::move(u));
    update(-k, g);
    return true;
  }
  for (std::size_t i = 0; i < u.size(); ++i) u[i] = gy[i] - g[i];
  update(1.0 / (a * e), std::move(u));
  update(1.0 / d0, g);
  return false;
}

std::vector<double> LdlFactors::dense() const {
  const std::size_t n = std::size_t(n_);
  std::vector<double> b(n * n, 0.0);
  for (std::size_t i = 0; i < n; ++i)
    for (std::size_t j = 0; j < n; ++j) {
      double s = 0.0;
      for (std::size_t k = 0; k <= std::min(i, j); ++k) s += l(int(i), int(k)) * D_[k] * l(int(j), int(k));
      b[i * n + j] = s;
    }
  return b;
}

}  // namespace fw
