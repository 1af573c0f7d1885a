// What the report tests share: a tiny case, the model evaluated through its
// phases at the start values, and what the desktop program must take from
// the report of a model, word for word.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "estimator/model.h"
#include "estimator/tests/report_reader.h"
#include "estimator/tests/support/test_case.h"

namespace report_check {

// Five years, four ages, two surveys (the second from the second year); the
// fishery age compositions from the second year, the CPUE in three middle
// years. Exact data, no CPUE fit, nothing bootstrapped; three phases.
testing_support::SmallCase tiny_case();

// The number of phases the driver runs: the highest phase of any parameter.
int last_phase(const model_parameters& m);

// One evaluation at the start values in each phase, first to last, as the
// driver's evaluations after each phase would run if nothing moved.
void evaluate_through_phases(model_parameters& m);

// The case dimensions the desktop program would hold for this model's case.
report_reading::CaseDims dims_of(const model_parameters& m);

// The words the desktop program's reader must take from the report of `m`,
// in its reading order: the model's values in the report's number format.
std::vector<report_reading::Taken> expected_taken(const model_parameters& m);

// The lines of a text, without their line ends.
std::vector<std::string> lines_of(const std::string& text);

struct ChildRun {
  int status = -1;  // exit status; -1 when the child did not exit normally
  std::string out;  // standard output
  std::string err;  // standard error
};

// Runs `body` in a child process whose working folder is `folder`, as a run
// of the program would: what it writes to standard output and error is kept,
// and an exit ends only the child. With `file_size_limit` > 0 every write
// that would make a file larger than that fails, as on a full disk.
ChildRun run_in_child(const std::filesystem::path& folder, const std::function<void()>& body,
                      long file_size_limit = 0);

}  // namespace report_check
