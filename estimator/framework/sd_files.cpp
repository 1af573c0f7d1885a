// Writers of .eva, .std and .cor: layout only, from numbers computed in
// sd_report.cpp.
#include "sd_files.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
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
// |x| = m·2^-shift (m the 53-bit significand): the rounding printf does. For
// a finite x below 2^40 in magnitude.
std::uint64_t tenThousandths(double x) {
  const auto bits = std::bit_cast<std::uint64_t>(x);
  const int biased = int((bits >> 52) & 0x7ffu);
  std::uint64_t m = bits & ((std::uint64_t(1) << 52) - 1);
  int shift = 1074;  // subnormal
  if (biased != 0) {
    m |= std::uint64_t(1) << 52;
    shift = 1075 - biased;
  }
  if (shift >= 120) return 0;  // below 2^-66·10⁴: rounds to 0
  using wide = unsigned __int128;
  const wide n = wide(m) * 10000u;
  const wide q = n >> shift, rest = n - (q << shift), half = wide(1) << (shift - 1);
  return std::uint64_t(q + ((rest > half || (rest == half && (q & 1u))) ? 1u : 0u));
}

}  // namespace

void appendFixed4(std::string& line, double x) {
  char buf[340];  // the largest double has 309 digits before the point
  char* const end = buf + sizeof buf;
  char* p = end;
  if (std::isfinite(x) && std::fabs(x) < 0x1p40) {
    // The correlation triangle holds most of a .cor file: written here,
    // from the right, without the general formatter.
    std::uint64_t t = tenThousandths(x);
    for (int k = 0; k < 4; ++k, t /= 10u) *--p = char('0' + t % 10u);
    *--p = '.';
    do {
      *--p = char('0' + t % 10u);
      t /= 10u;
    } while (t != 0);
    if (std::signbit(x)) *--p = '-';
  } else {
    char* const first = buf + 8;
    const std::size_t len = std::size_t(std::to_chars(first, end, x, std::chars_format::fixed, 4).ptr - first);
    p = end - len;
    std::memmove(p, first, len);
  }
  // " " and the number right-aligned in 7 characters.
  const std::ptrdiff_t width = end - p < 7 ? 8 : end - p + 1;
  while (end - p < width) *--p = ' ';
  line.append(p, end);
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
