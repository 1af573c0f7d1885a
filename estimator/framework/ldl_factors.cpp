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

// Each sum below is one chain of additions in a fixed order, as long as the
// matrix is wide; two rows are summed side by side, each in its own order,
// so that the processor works on two chains at a time. Row i + 1 of a solve
// adds its last term once row i is solved.

// x_i = b_i - Σ_{j<i} L_ij x_j (j increasing), b_i = sign·y_i.
void LdlFactors::forwardSolve(const std::vector<double>& y, double sign, std::vector<double>& x) const {
  auto b = [&](int i) { return sign < 0.0 ? -y[std::size_t(i)] : y[std::size_t(i)]; };
  int i = 0;
  for (; i + 1 < n_; i += 2) {
    double s0 = 0.0, s1 = 0.0;
    for (int j = 0; j < i; ++j) {
      s0 += l(i, j) * x[std::size_t(j)];
      s1 += l(i + 1, j) * x[std::size_t(j)];
    }
    x[std::size_t(i)] = b(i) - s0;
    s1 += l(i + 1, i) * x[std::size_t(i)];
    x[std::size_t(i + 1)] = b(i + 1) - s1;
  }
  if (i < n_) {
    double s = 0.0;
    for (int j = 0; j < i; ++j) s += l(i, j) * x[std::size_t(j)];
    x[std::size_t(i)] = b(i) - s;
  }
}

// q_i = -g_i - Σ_{j<i} L_ij q_j (j increasing); then from the last row up,
// p_r = q_r / D_r - Σ_{m>r} L_mr p_m with m running down from n.
void LdlFactors::solveDescent(const std::vector<double>& g, std::vector<double>& p) const {
  std::vector<double>& q = work_;
  q.assign(std::size_t(n_), 0.0);
  p.assign(std::size_t(n_), 0.0);
  if (n_ == 0) return;
  forwardSolve(g, -1.0, q);
  p[std::size_t(n_ - 1)] = q[std::size_t(n_ - 1)] / D_[std::size_t(n_ - 1)];
  int r = n_ - 2;
  for (; r >= 1; r -= 2) {
    double s0 = 0.0, s1 = 0.0;
    for (int m = n_ - 1; m > r; --m) {
      s0 += l(m, r) * p[std::size_t(m)];
      s1 += l(m, r - 1) * p[std::size_t(m)];
    }
    p[std::size_t(r)] = q[std::size_t(r)] / D_[std::size_t(r)] - s0;
    s1 += l(r, r - 1) * p[std::size_t(r)];
    p[std::size_t(r - 1)] = q[std::size_t(r - 1)] / D_[std::size_t(r - 1)] - s1;
  }
  if (r == 0) {
    double s = 0.0;
    for (int m = n_ - 1; m > 0; --m) s += l(m, 0) * p[std::size_t(m)];
    p[0] = q[0] / D_[0] - s;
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
  forwardSolve(u, 1.0, v);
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
  // Rows j and j + 1 side by side: each row's chain reads only that row.
  auto step = [&](int j, int i, double& uj) {
    uj = uj - l(j, i) * v[std::size_t(i)];
    l(j, i) = l(j, i) + beta_[std::size_t(i)] * uj;
  };
  int j = 1;
  for (; j + 1 < n_; j += 2) {
    double u0 = u[std::size_t(j)], u1 = u[std::size_t(j + 1)];
    for (int i = 0; i < j; ++i) {
      step(j, i, u0);
      step(j + 1, i, u1);
    }
    step(j + 1, j, u1);
    u[std::size_t(j)] = u0;
    u[std::size_t(j + 1)] = u1;
  }
  if (j < n_) {
    double uj = u[std::size_t(j)];
    for (int i = 0; i < j; ++i) step(j, i, uj);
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
