// tervane_casegen: writes a simulated case (.dat, .pin, .ctl) and its true
// values (.truth) into a folder.
//
//   tervane_casegen [--seed N] [--first-year Y] [--years N] [--ages N]
//                   [--surveys N] [--exact] [--cpue] <folder> <name>
#include "estimator/tests/casegen/case_writer.h"
#include "estimator/tests/casegen/operating_model.h"

#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>

namespace {

// Exit status 2 marks a usage error, as opposed to 1 for a failed write.
int usage() {
  std::cerr << "usage: tervane_casegen [--seed N] [--first-year Y] [--years N] [--ages N] "
               "[--surveys N] [--exact] [--cpue] <folder> <name>\n";
  return 2;
}

// The truth file uses bare LF line ends, unlike the CR LF used by the case files. Each line holds
// the series name followed by its values in shortest round-trip form.
std::string series_line(const char* name, const std::vector<double>& values) {
  std::ostringstream line;
  line << name;
  for (double v : values) line << ' ' << casegen::number_text(v);
  line << '\n';
  return line.str();
}

}  // namespace

int main(int argc, char** argv) {
  casegen::StockSettings settings;
  // The defaults come from StockSettings. endyr is recomputed only after parsing, so --first-year
  // and --years combine correctly in either order.
  int years = settings.endyr - settings.styr + 1;
  int nsurvey = static_cast<int>(settings.surveys.size());
  std::vector<std::string> positional;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Takes the next argument as a number and exits with usage when the flag is last. Text without
    // digits parses as 0 and is then rejected by the range checks.
    const auto number = [&]() -> long {
      if (i + 1 >= argc) std::exit(usage());
      return std::strtol(argv[++i], nullptr, 10);
    };
    if (arg == "--seed") settings.seed = static_cast<std::uint64_t>(number());
    else if (arg == "--first-year") settings.styr = static_cast<int>(number());
    else if (arg == "--years") years = static_cast<int>(number());
    else if (arg == "--ages") settings.nages = static_cast<int>(number());
    else if (arg == "--surveys") nsurvey = static_cast<int>(number());
    else if (arg == "--exact") {
      settings.cv_catch = settings.cv_index = 0.0;
      settings.sample_compositions = false;
    } else if (arg == "--cpue") settings.fit_cpue = true;
    else if (!arg.empty() && arg[0] == '-') return usage();
    else positional.push_back(arg);
  }
  // At least 2 years and 2 ages are required, and the survey count can only shrink the default
  // list, never extend it.
  if (positional.size() != 2 || years < 2 || settings.nages < 2 || nsurvey < 1 ||
      nsurvey > static_cast<int>(settings.surveys.size()))
    return usage();
  settings.endyr = settings.styr + years - 1;
  settings.surveys.resize(nsurvey);
  // Each survey's start offset is capped at a quarter of the series, e.g. 10 years give at most 2.
  for (auto& survey : settings.surveys) survey.first_year_offset = std::min(survey.first_year_offset, years / 4);

  const casegen::SimulatedCase sim = casegen::simulate(settings);
  // Only file errors are caught here, reported with exit status 1.
  try {
    casegen::write_case(positional[0], positional[1], sim.data, sim.start,
                        "Simulated stock, seed " + std::to_string(settings.seed));
    casegen::write_text_file(std::filesystem::path(positional[0]) / (positional[1] + ".truth"),
                             series_line("spawnbiom", sim.spawnbiom) +
                                 series_line("recruitment", sim.recruitment) +
                                 series_line("fullF", sim.fullF));
  } catch (const std::exception& e) {
    std::cerr << "tervane_casegen: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
