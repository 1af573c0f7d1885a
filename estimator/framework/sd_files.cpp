// Writers of .eva, .std and .cor: layout only, from numbers computed in
// sd_report.cpp.
#include "sd_files.h"

#include <charconv>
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

// " " and x with 4 decimals, right-aligned in 7 characters (as " %7.4f").
void appendFixed4(std::string& line, double x) {
  char buf[64];
  const auto res = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::fixed, 4);
  const std::size_t len = std::size_t(res.ptr - buf);
  line.append(len < 7 ? 8 - len : 1, ' ');
  line.append(buf, len);
}

std::string headerPad(std::size_t L) { return std::string(L > 5 ? L - 5 : 0, ' '); }

}  // namespace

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
