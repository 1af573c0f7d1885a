// Start-up: program name, command line, input files, stale outputs.
#include "ad_comm.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <limits>
#include <string>

#include "fw_base.h"
#include "internal.h"
#include "output_file.h"

// These statics are shared by every ad_comm object: the constructor sets them, and only a
// destructor whose copy_ flag is unset clears the two reader pointers.
int ad_comm::argc = 0;
char** ad_comm::argv = nullptr;
fw::Reader* ad_comm::global_datafile = nullptr;
fw::Reader* ad_comm::global_parfile = nullptr;
adstring adprogram_name;

std::ostream& operator<<(std::ostream& os, const adstring& s) { return os << s.str(); }

int option_match(int argc, char* argv[], const char* option) {
  // The search starts at 1, so the program name is never matched, and a null word is skipped; the
  // first match wins, and -1 means the option is absent.
  for (int i = 1; i < argc; ++i)
    if (argv[i] && std::string(argv[i]) == option) return i;
  return -1;
}

namespace fw {

Options& options() {
  // parseOptions resets this object to its defaults before reading, so a second parse keeps no
  // flag from the first.
  static Options o;
  return o;
}

std::string programName(const char* argv0) {
  // Both slash kinds end a directory, and a dot at position 0 is not treated as an extension. For
  // example, "C:\bin\Tervane.EXE" gives "tervane", and ".hidden" stays ".hidden".
  std::string s = argv0 ? argv0 : "";
  const auto slash = s.find_last_of("/\\");
  if (slash != std::string::npos) s = s.substr(slash + 1);
  const auto dot = s.find_last_of('.');
  if (dot != std::string::npos && dot > 0) s = s.substr(0, dot);
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return s;
}

std::string usageText(const std::string& program) {
  return "Usage: " + program +
         " [options]\n"
         " -ind NAME     input data file (default " + program + ".dat)\n"
         " -ainp NAME    parameter input file (default " + program + ".pin, when it exists)\n"
         " -nohess       no Hessian and no standard deviations\n"
         " -est          estimate only: no Hessian and no standard deviations\n"
         " -maxfn N      at most N trial evaluations in each phase (0: keep the start values)\n"
         " -crit X       convergence criterion X (largest gradient component) in every phase\n"
         " -maxph N      phase N is the last phase\n"
         " -phase N      begin with phase N\n"
         " -iprint N     a progress line every N iterations\n"
         " -nox          no parameter values in the progress lines\n"
         " -? or -help   this text\n";
}

namespace {
// Any word without a leading '-' counts as a value, so a negative number cannot be a value. With
// "-maxfn -3", -maxfn is reported invalid and "-3" is then reported as an unsupported option.
bool isValueWord(int i, int argc, char** argv) { return i < argc && argv[i] && argv[i][0] != '-'; }

// A whole word read as a number of the option's type; a value beyond that
// type's range (an int past 2^31, a real that overflows to infinity) and
// "nan" or "inf" are not numbers here.
template <class T>
bool parseNumber(const char* s, T& out) {
  char* end = nullptr;
  if constexpr (std::is_same_v<T, int>) {
    // strtol returns a long, so a value such as 3000000000 is caught by the int range check where
    // long is 64 bits. A non-null *end rejects trailing text such as "12x".
    const long v = std::strtol(s, &end, 10);
    if (end == s || *end || v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return false;
    out = int(v);
  } else {
    const double v = std::strtod(s, &end);
    if (end == s || *end || !std::isfinite(v)) return false;
    out = v;
  }
  return true;
}
}  // namespace

void parseOptions(int argc, char** argv) {
  Options& o = options();
  o = Options();
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i] ? argv[i] : "";
    // Option values are consumed by ++i below and never reach this point; any other word without a
    // leading '-' is ignored without a message.
    if (a.empty() || a[0] != '-') continue;  // values of options and stray words
    if (a == "-?" || a == "-help") {
      std::cout << usageText(programName(argv[0])) << std::flush;
      ad_exit(0);
    }
    if (a == "-ind" || a == "-ainp") {
      // The constructor reads these file names through fileOption; here the name is only stepped
      // over. A name beginning with '-' is not stepped over and is read as an option of its own.
      if (isValueWord(i + 1, argc, argv)) ++i;
      continue;
    }
    if (a == "-nohess") {
      o.nohess = true;
    } else if (a == "-est") {
      o.est = true;
    } else if (a == "-nox") {
      o.nox = true;
    } else if (a == "-maxfn" || a == "-maxph" || a == "-phase" || a == "-iprint" || a == "-crit") {
      bool ok = false;
      if (isValueWord(i + 1, argc, argv)) {
        // The value word is consumed before it is checked, so with "-maxfn abc" the word abc is
        // dropped along with the option.
        const char* v = argv[++i];
        int n = 0;
        double x = 0.0;
        if (a == "-crit") {
          ok = parseNumber(v, x) && x > 0.0;
          if (ok) o.crit = x;
        } else {
          // -maxfn and -iprint accept 0, while -maxph and -phase need at least 1; -crit must be
          // above 0.
          ok = parseNumber(v, n) && n >= (a == "-iprint" || a == "-maxfn" ? 0 : 1);
          if (ok) (a == "-maxfn" ? o.maxfn : a == "-maxph" ? o.maxph : a == "-phase" ? o.phase : o.iprint) = n;
        }
      }
      if (!ok) std::cerr << "Invalid value for option " << a << " -- ignored" << std::endl;
    } else {
      std::cerr << "option " << a << " not supported -- ignored" << std::endl;
    }
  }
}

}  // namespace fw

namespace {
// Both readers live for the whole program, and their addresses are what global_datafile and
// global_parfile point to.
fw::Reader dataFile("data item");
fw::Reader parFile("parameter");

// The file named after `option`, or "" when the option is absent; a warning
// when the option has no usable value.
std::string fileOption(int argc, char** argv, const char* option, const char* invalid) {
  const int i = option_match(argc, argv, option);
  if (i < 0) return "";
  // A following word that is missing or begins with '-' is rejected, the same rule isValueWord
  // applies. The caller then falls back to its default file.
  if (i + 1 >= argc || !argv[i + 1] || argv[i + 1][0] == '-') {
    std::cerr << invalid << std::endl;
    return "";
  }
  return argv[i + 1];
}
}  // namespace

ad_comm::ad_comm(int ac, char* av[]) {
  argc = ac;
  argv = av;
  const std::string program = fw::programName(ac > 0 ? av[0] : "");
  adprogram_name = program;
  fw::parseOptions(ac, av);

  // A later step must never read the standard deviations of an earlier run.
  remove_earlier_output(program + ".std");
  remove_earlier_output(program + ".cor");

  std::string dat = fileOption(ac, av, "-ind", "Invalid input data command line option -- ignored");
  if (dat.empty()) dat = program + ".dat";
  // A data file that fails to open only prints a message. The run goes on with the reader
  // published.
  if (!dataFile.open(dat)) std::cerr << "Error trying to open data input file " << dat << std::endl;
  dataFile.setMissingMessage(" Error trying to read in model data \n This is usual caused by a missing DAT file \n");
  global_datafile = &dataFile;

  std::string pin = fileOption(ac, av, "-ainp", "Invalid input parameter file command line option -- ignored");
  if (!pin.empty()) {
    // A parameter file named with -ainp must open or the run fails. The default program.pin is
    // optional: when it does not open, global_parfile is left null.
    if (!parFile.open(pin)) fw::fail("Error trying to open ascii inoput par file " + pin);
    global_parfile = &parFile;
  } else {
    global_parfile = parFile.open(program + ".pin") ? &parFile : nullptr;
  }
}

ad_comm::~ad_comm() {
  // A copy returns here and leaves the shared pointers alone, so destroying a copy does not detach
  // the readers.
  if (copy_) return;
  global_datafile = nullptr;
  global_parfile = nullptr;
}
