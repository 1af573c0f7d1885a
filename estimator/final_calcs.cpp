#include "estimator/final_calcs.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iostream>
#include <string_view>

#include "estimator/model.h"
#include "output_file.h"
#include "textio/text_file.h"

namespace bootstrap {

namespace {

// The blank-separated fields of one line, as views into it (a trailing
// carriage return is a line end, not part of the last field). The .cor file
// of a real case holds tens of thousands of numbers.
std::vector<std::string_view> fields_of(const std::string& line) {
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; };
  std::vector<std::string_view> f;
  const char* p = line.data();
  const char* const end = p + line.size();
  while (p != end) {
    while (p != end && blank(*p)) ++p;
    const char* word = p;
    while (p != end && !blank(*p)) ++p;
    if (p != word) f.emplace_back(word, std::size_t(p - word));
  }
  return f;
}

bool parse_int(std::string_view s, int& x) {
  const char* end = s.data() + s.size();
  const auto r = std::from_chars(s.data(), end, x);
  return r.ec == std::errc() && r.ptr == end;
}

// A finite real written in full; "nan", "inf" and partial numbers fail.
bool parse_real(std::string_view s, double& x) {
  const char* end = s.data() + s.size();
  const auto r = std::from_chars(s.data(), end, x);
  return r.ec == std::errc() && r.ptr == end && std::isfinite(x);
}

// The first four fields of a row of either file: row number, name, value,
// standard deviation.
struct RowStart {
  int index = 0;
  std::string name;
  double value = 0.0;
  double stdev = 0.0;
};

// Whether s is a number as the correlation writer prints it ("-0.1234",
// "1.0000"): digits, a point and digits, perhaps after a minus sign. Such a
// field always reads in full as a finite real, so a row that is not used
// is checked without converting its numbers.
bool plain_decimal(std::string_view s) {
  std::size_t i = !s.empty() && s[0] == '-' ? 1 : 0;
  const std::size_t int_start = i;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
  if (i == int_start || i == s.size() || s[i] != '.' || s.size() > 64) return false;
  const std::size_t frac_start = ++i;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
  return i == s.size() && i > frac_start;
}

// Whether s reads as parse_real reads it, without keeping the value.
bool is_real(std::string_view s) {
  double x;
  return plain_decimal(s) || parse_real(s, x);
}

bool parse_row_start(const std::vector<std::string_view>& f, RowStart& r) {
  if (f.size() < 4) return false;
  r.name = f[1];
  return parse_int(f[0], r.index) && parse_real(f[2], r.value) && parse_real(f[3], r.stdev);
}

// The lines of a file the framework wrote; false when it cannot be read.
bool read_lines(const std::string& path, std::vector<std::string>& lines) {
  try {
    lines = textio::readLines(path);
    return true;
  } catch (const textio::FileError&) {
    return false;
  }
}

}  // namespace

ProjNStdDev read_projN_stdev(const std::string& path, int nages) {
  ProjNStdDev out;
  std::vector<std::string> lines;
  if (!read_lines(path, lines)) return out;
  out.status = ReadStatus::incomplete;
  out.stdev.allocate(1, nages);
  int count = 0;
  RowStart r;
  // Line 0: the header.
  for (std::size_t i = 1; i < lines.size() && parse_row_start(fields_of(lines[i]), r); ++i) {
    if (r.name != "projN") continue;
    if (count == 0) out.first_index = r.index;
    if (count == nages || r.index != out.first_index + count) return out;
    out.stdev(++count) = r.stdev;
  }
  if (count == nages) out.status = ReadStatus::read;
  return out;
}

ProjNCorrelation read_projN_correlation(const std::string& path, int first_index, int nages) {
  ProjNCorrelation out;
  std::vector<std::string> lines;
  if (!read_lines(path, lines)) return out;
  out.status = ReadStatus::incomplete;
  out.correlation.allocate(1, nages, 1, nages);
  out.correlation = 0.0;
  std::vector<bool> filled(std::size_t(nages) + 1, false);
  RowStart r;
  // Lines 0 and 1: the determinant of the Hessian and the column header.
  for (std::size_t i = 2; i < lines.size(); ++i) {
    const std::vector<std::string_view> f = fields_of(lines[i]);
    if (!parse_row_start(f, r) || r.index < 1 || f.size() < 4 + std::size_t(r.index)) break;
    // Every row is checked (one that does not read ends the reading); only
    // the rows of projN are converted.
    const bool wanted = r.name == "projN";
    std::vector<double> cor(wanted ? std::size_t(r.index) + 1 : 0);
    bool ok = true;
    for (int q = 1; q <= r.index && ok; ++q) {
      const std::string_view field = f[3 + std::size_t(q)];
      ok = wanted ? parse_real(field, cor[std::size_t(q)]) : is_real(field);
    }
    if (!ok) break;
    if (!wanted) continue;
    const int row = r.index - first_index + 1;
    if (row < 1 || row > nages) return out;
    for (int q = first_index; q <= r.index; ++q) out.correlation(row, q - first_index + 1) = cor[std::size_t(q)];
    filled[std::size_t(row)] = true;
  }
  for (int i = 1; i <= nages; ++i)
    if (!filled[std::size_t(i)]) return out;
  for (int i = 1; i < nages; ++i)
    for (int j = i + 1; j <= nages; ++j) out.correlation(i, j) = out.correlation(j, i);
  out.status = ReadStatus::read;
  return out;
}

dmatrix covariance(const dmatrix& correlation, const dvector& stdev) {
  const int lo = stdev.indexmin(), hi = stdev.indexmax();
  dmatrix c(lo, hi, lo, hi);
  for (int i = lo; i <= hi; ++i)
    for (int j = lo; j <= hi; ++j) c(i, j) = correlation(i, j) * stdev(i) * stdev(j);
  return c;
}

std::int64_t attempt_limit(int nboot) { return 1000 * std::int64_t(std::max(nboot, 0)) + 1000; }

Draws draw(const dvector& mean, const dmatrix& choleski, int nboot, std::int64_t seed, std::int64_t max_attempts,
           std::ostream& console) {
  Draws out;
  dvector z(mean.indexmin(), mean.indexmax());
  // The seed grows by 1, 2, 3, ... after each attempt; unsigned arithmetic
  // wraps instead of overflowing in a bootstrap of billions of attempts.
  std::uint64_t s = std::uint64_t(seed);
  std::uint64_t step = 1;
  while (int(out.accepted.size()) < nboot && out.attempts < max_attempts) {
    z.fill_randn(long(std::int64_t(s)));
    s += step++;
    ++out.attempts;
    const dvector d = mean + choleski * z;
    bool usable = true;
    for (double x : d) usable = usable && x >= 0.0;  // false for a NaN too
    if (!usable) continue;
    out.accepted.push_back(d);
    console << "Bootstrap " << out.accepted.size() << " = " << d << std::endl;
  }
  return out;
}

}  // namespace bootstrap

// The bootstrap draws from the covariance of the projected numbers, kept in
// bootN and written to the bootstrap file (whether it was written is
// returned); the accepted draws' console lines go to `drawn`.
bool model_parameters::draw_bootstrap(bootstrap::Draws& draws, std::ostream& drawn, const std::string& boot_file) {
  projN_choleski = choleski_decomp(projN_covariance);
  draws = bootstrap::draw(value(projN), value(projN_choleski), nboot, int(seed), bootstrap::attempt_limit(nboot),
                          drawn);
  for (int i = 1; i <= int(draws.accepted.size()); ++i) bootN(i) = draws.accepted[std::size_t(i - 1)];
  return write_output_file(boot_file, [&](std::ostream& os) {
           for (int i = 1; i <= int(draws.accepted.size()); ++i) os << bootN(i) << '\n';
         }) == OutputStatus::written;
}

// Ends the run when the standard deviations or the correlations of the
// projected numbers were not read.
void model_parameters::end_if_unread(const bootstrap::ProjNStdDev& sd, const bootstrap::ProjNCorrelation& cor,
                                     const std::string& std_file, const std::string& cor_file) const {
  const auto not_opened = [](const std::string& file) {
    cerr << "Error: Could not open " << file
         << (output_failed(file) ? " - this run could not write it" : " - file does not exist") << endl;
    ad_exit(8);
  };
  if (sd.status == bootstrap::ReadStatus::not_opened) not_opened(std_file);
  if (sd.status == bootstrap::ReadStatus::incomplete) {
    cerr << "Error: " << std_file << " does not hold the " << int(nages)
         << " standard deviations of projN; no bootstrap draws" << endl;
    ad_exit(1);
  }
  if (cor.status == bootstrap::ReadStatus::not_opened) not_opened(cor_file);
  if (cor.status == bootstrap::ReadStatus::incomplete) {
    cerr << "Error: " << cor_file << " does not hold the correlations of projN; no bootstrap draws" << endl;
    ad_exit(1);
  }
}

void model_parameters::final_calcs() {
  const std::string rule(79, '_');
  const std::string program = adprogram_name.str();
  const std::string report_file = program + ".rep";
  const std::string std_file = program + ".std";
  const std::string cor_file = program + ".cor";
  const std::string boot_file = "tervane.boot";

  // The step is worked out, and the bootstrap file written, before the
  // summary is printed, so that the summary names only the files that hold
  // what it says; its failures are reported after it, in their order. A
  // file this run could not write is not read: what stands under its name
  // (a file marked read-only) is an earlier run's.
  bootstrap::ProjNStdDev sd;
  if (!output_failed(std_file)) sd = bootstrap::read_projN_stdev(std_file, nages);
  bootstrap::ProjNCorrelation cor;
  if (sd.status == bootstrap::ReadStatus::read) {
    projN_first_index = sd.first_index;
    for (int a = 1; a <= nages; ++a) projN_stdev(a) = sd.stdev(a);
    if (!output_failed(cor_file)) cor = bootstrap::read_projN_correlation(cor_file, projN_first_index, nages);
  }
  bool drawable = false;
  if (cor.status == bootstrap::ReadStatus::read) {
    projN_correlation = cor.correlation;
    projN_covariance = bootstrap::covariance(cor.correlation, sd.stdev);
    drawable = is_positive_definite(value(projN_covariance));
  }
  std::ostringstream drawn;
  bootstrap::Draws draws;
  bool boot_written = false;
  if (drawable) boot_written = draw_bootstrap(draws, drawn, boot_file);
  const int accepted = int(draws.accepted.size());

  const bool report_written = !output_failed(report_file);
  const bool std_there = sd.status != bootstrap::ReadStatus::not_opened;
  cout << rule << '\n'
       << "TERVANE 1.4 is finished estimating model parameters" << '\n'
       << (report_written ? "Model results are in the file tervane.rep"
                          : "Model results are not in the file " + report_file)
       << '\n'
       << (std_there ? "Parameter estimates and their standard deviations are in tervane.std"
                     : "Parameter estimates and their standard deviations are not in " + std_file)
       << '\n'
       << (boot_written ? "Bootstrap results are in tervane.boot" : "Bootstrap results are not in " + boot_file) << '\n'
       << rule << '\n'
       << "Estimate of stock numbers at age (000s) at start of " << endyr + 1 << '\n'
       << projN << '\n'
       << rule << endl;

  end_if_unread(sd, cor, std_file, cor_file);
  // A covariance that is not positive definite ends the run here, with the
  // framework's message.
  if (!drawable) choleski_decomp(projN_covariance);

  cout << drawn.str();
  if (accepted < nboot)
    cerr << "Error: the bootstrap accepted " << accepted << " of " << int(nboot) << " draws in " << draws.attempts
         << " attempts (the others had negative numbers at age); tervane.boot holds the " << accepted
         << " accepted draws" << endl;
  cout << rule << endl;

  if (!boot_written) {
    cerr << "Error: could not write the bootstrap file tervane.boot" << endl;
    ad_exit(1);
  }
  if (accepted < nboot) ad_exit(1);
}
