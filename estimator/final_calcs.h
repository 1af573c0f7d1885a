// The final step of a run: the standard deviations and correlations of the
// projected numbers at age read back from the standard-deviation and
// correlation files, and bootstrap draws of those numbers from the estimated
// covariance.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include <admodel.h>

namespace bootstrap {

enum class ReadStatus {
  read,        // every row of projN was found
  not_opened,  // the file could not be opened
  incomplete   // the rows that parse do not hold every row of projN
};

struct ProjNStdDev {
  ReadStatus status = ReadStatus::not_opened;
  int first_index = 0;  // row number of the first projN row
  dvector stdev;        // 1..nages
};

// Reads the standard-deviation file: a header line, then rows of a row
// number, a name, a value and a standard deviation. Reading stops at the
// first row that does not parse; the nages rows named "projN" must lie
// before it, one after the other.
ProjNStdDev read_projN_stdev(const std::string& path, int nages);

struct ProjNCorrelation {
  ReadStatus status = ReadStatus::not_opened;
  dmatrix correlation;  // 1..nages x 1..nages, symmetric
};

// Reads the correlation file: two header lines, then rows as in the
// standard-deviation file followed by the row's correlations with rows 1 to
// its own number. Reading stops at the first row that does not parse. The
// lower triangle comes from the projN rows, the upper is its mirror.
ProjNCorrelation read_projN_correlation(const std::string& path, int first_index, int nages);

// Covariance from correlations and standard deviations.
dmatrix covariance(const dmatrix& correlation, const dvector& stdev);

// Attempts allowed for `nboot` draws before the bootstrap gives up.
std::int64_t attempt_limit(int nboot);

struct Draws {
  std::vector<dvector> accepted;  // in the order drawn
  std::int64_t attempts = 0;
};

// Draws mean + choleski * z, z standard normal, until `nboot` draws without
// a negative element (or one that is not a number) are accepted or
// `max_attempts` attempts are spent. Attempt t, counted from 1 over the whole
// bootstrap, takes its normal numbers from the seed seed + t(t-1)/2. Each
// accepted draw is written to `console` as "Bootstrap <i> = <draw>".
Draws draw(const dvector& mean, const dmatrix& choleski, int nboot, std::int64_t seed, std::int64_t max_attempts,
           std::ostream& console);

}  // namespace bootstrap
