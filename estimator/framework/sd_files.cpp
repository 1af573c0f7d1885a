// Writers of .eva, .std and .cor: layout only, from numbers computed in
// sd_report.cpp.
#include "sd_files.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <iomanip>
#include <ostream>
#include <sstream>

#include "internal.h"
#include "sd_report.h"

namespace fw {

namespace {

std::string sci(double x, int width) {
  std::ostringstream s;
  s << std::scientific << std::setprecision(4) << std::setw(width) << x;
  return s.str();
}

std::size_t longestName(const SdReport& r) {
  std::size_t L = 0;
  for (const auto& n : r.names) L = std::max(L, n.size());
  return L;
}

// "  <index>   <name padded to L+1><value> <std dev>", shared by .std and .cor.
std::string rowStart(const SdReport& r, std::size_t i, std::size_t L) {
  std::ostringstream s;
  s << "  " << std::setw(4) << i + 1 << "   " << r.names[i] << std::string(L + 1 - r.names[i].size(), ' ')
    << sci(r.values[i], 11) << ' ' << sci(r.sd[i], 10);
  return s.str();
}

std::string headerPad(std::size_t L) { return std::string(L > 5 ? L - 5 : 0, ' '); }

// x·10⁴ rounded to a whole number, half to even, from x's exact binary value
// (x = m·2^-shift, m a 53-bit integer): the rounding printf does. For a
// finite x below 2^40 in magnitude.
std::uint64_t tenThousandths(double x) {
  int e = 0;
  const double frac = std::frexp(std::fabs(x), &e);  // |x| = frac·2^e, frac in [0.5, 1)
  const auto m = static_cast<std::uint64_t>(std::ldexp(frac, 53));
  const int shift = 53 - e;
  const unsigned __int128 n = static_cast<unsigned __int128>(m) * 10000u;
  if (shift <= 0) return static_cast<std::uint64_t>(n << -shift);
  if (shift >= 120) return 0;  // below 2^-66·10⁴: rounds to 0
  const unsigned __int128 q = n >> shift, rest = n - (q << shift), half = static_cast<unsigned __int128>(1) << (shift - 1);
  return static_cast<std::uint64_t>(q + ((rest > half || (rest == half && (q & 1u))) ? 1u : 0u));
}

}  // namespace

void appendFixed4(std::string& line, double x) {
  char buf[330];  // the largest double has 309 digits before the point
  std::size_t len = 0;
  if (std::isfinite(x) && std::fabs(x) < 0x1p40) {
    // The correlation triangle holds most of a .cor file: written here
    // without the general formatter.
    const std::uint64_t t = tenThousandths(x);
    char digits[32];
    char* end = std::to_chars(digits, digits + sizeof digits, t / 10000u).ptr;
    if (std::signbit(x)) buf[len++] = '-';
    for (const char* d = digits; d != end; ++d) buf[len++] = *d;
    buf[len++] = '.';
    std::uint64_t f = t % 10000u;
    for (int k = 3; k >= 0; --k, f /= 10u) buf[len + std::size_t(k)] = char('0' + f % 10u);
    len += 4;
  } else {
    len = std::size_t(std::to_chars(buf, buf + sizeof buf, x, std::chars_format::fixed, 4).ptr - buf);
  }
  line.append(len < 7 ? 8 - len : 1, ' ');
  line.append(buf, len);
}

void writeEvaFile(const std::string& path, const Eigen::VectorXd& eigenvalues) {
  writeFileAtomically(path, [&](std::ostream& os) {
    os << std::setprecision(12);
    for (Eigen::Index i = 0; i < eigenvalues.size(); ++i) os << ' ' << eigenvalues(i);
    os << '\n';
  });
}

void writeStdFile(const std::string& path, const SdReport& r) {
  const std::size_t L = longestName(r);
  writeFileAtomically(path, [&](std::ostream& os) {
    os << " index  " << " name " << headerPad(L) << "  value      std dev   " << '\n';
    for (std::size_t i = 0; i < r.names.size(); ++i) os << rowStart(r, i, L) << '\n';
  });
}

void writeCorFile(const std::string& path, const SdReport& r) {
  const std::size_t L = longestName(r), m = r.names.size();
  writeFileAtomically(path, [&](std::ostream& os) {
    os << " The logarithm of the determinant of the hessian = " << r.logDeterminant << '\n';
    os << " index  " << " name  " << headerPad(L) << "  value      std dev   ";
    for (std::size_t i = 1; i <= m; ++i) os << ' ' << std::setw(4) << i << "   ";
    os << '\n';
    // The triangle holds most of the file (tens of thousands of numbers on a
    // real case): formatted straight into one line buffer, as " %7.4f".
    std::string line;
    for (std::size_t i = 0; i < m; ++i) {
      line = rowStart(r, i, L);
      line += ' ';
      for (std::size_t j = 0; j <= i; ++j) appendFixed4(line, r.correlation(Eigen::Index(i), Eigen::Index(j)));
      line += '\n';
      os << line;
    }
  });
}

}  // namespace fw
