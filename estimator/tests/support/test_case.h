// Helpers the estimator's tests share: a case written into a fresh folder,
// the estimator run on it as a separate process, the model built in-process
// from it, and the standard-deviation file read back.
#pragma once

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "estimator/tests/casegen/case_data.h"
#include "estimator/model.h"
#include "textio/testing/temp_folder.h"

namespace testing_support {

using textio::TempFolder;

// A case as files: <folder>/work/case.dat and case.pin; the estimator runs in
// <folder>/work, its console output is kept outside it.
class CaseFiles {
 public:
  CaseFiles(const casegen::CaseData& data, const casegen::CaseParams& params);
  // Copies case.dat and case.pin from existing files.
  CaseFiles(const std::filesystem::path& dat, const std::filesystem::path& pin);

  const std::filesystem::path& work() const { return work_; }
  std::filesystem::path dat() const { return work_ / "case.dat"; }
  std::filesystem::path pin() const { return work_ / "case.pin"; }
  std::filesystem::path console() const { return folder_.path(); }
  // The names of the files in the work folder, sorted.
  std::vector<std::string> work_files() const;

 private:
  TempFolder folder_;
  std::filesystem::path work_;
};

struct RunResult {
  int status = -1;         // exit status; -1 when the process did not exit normally
  bool timed_out = false;  // still running at its time limit, and killed
  std::string out;         // standard output
  std::string err;         // standard error
};

// What the closing progress line of a phase says: "Phase 2 final:
// iteration 118, function evaluations 191, function value 1603.110875,
// maximum gradient component -0.0006465 ...".
struct PhaseFigures {
  int phase = 0;
  int iterations = 0;
  int evaluations = 0;  // trial evaluations, as ADMB's minimiser counts them
  double value = 0.0;
  double gmax = 0.0;    // sign kept
};
std::vector<PhaseFigures> phase_figures(const std::string& console);

// Runs the built estimator in the case's work folder as the desktop program
// does ("-ind case.dat -ainp case.pin"), with standard input at end of file.
// A run still going after `time_limit` (none when zero) is killed: a guard
// for runs that must end of themselves, not a measure of their speed.
RunResult run_estimator(const CaseFiles& c, const std::vector<std::string>& extra_args = {},
                        std::chrono::seconds time_limit = std::chrono::seconds::zero());
// The same with `args` as the whole command line after the program's name.
RunResult run_estimator_command(const CaseFiles& c, const std::vector<std::string>& args,
                                std::chrono::seconds time_limit);

// One row of the standard-deviation file.
struct StdRow {
  std::string name;
  double value = 0.0;
  double sd = 0.0;
};
std::vector<StdRow> read_std_file(const std::filesystem::path& path);
// The rows of one name, in order.
std::vector<StdRow> rows_named(const std::vector<StdRow>& rows, const std::string& name);

// The model built in this process from a case's files, as the program builds
// it, and prepared by preliminary_calculations (console output discarded,
// standard input at end of file).
class LoadedModel {
 public:
  explicit LoadedModel(const CaseFiles& c);
  ~LoadedModel();
  model_parameters& operator*() { return *model_; }
  model_parameters* operator->() { return model_.get(); }

 private:
  std::vector<std::string> args_;
  std::vector<char*> argv_;
  std::unique_ptr<model_parameters> model_;
};

// A small simulated case: exact data (no observation noise) unless `noisy`.
struct SmallCase {
  casegen::CaseData data;
  casegen::CaseParams start;
  casegen::CaseParams truth;
};
SmallCase small_case(int years = 15, int ages = 6, int surveys = 2, bool noisy = false);

std::string text_of(const std::filesystem::path& path);

}  // namespace testing_support
