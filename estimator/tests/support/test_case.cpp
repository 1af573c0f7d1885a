/*
 * Builds the folders, child processes and parsed readings that the estimator's tests share.
 * CaseFiles puts case.dat and case.pin into a work folder inside a temporary folder, either
 * written from simulated data or copied from existing files. run_estimator forks the built program
 * in that work folder, with standard input from /dev/null and its console streams captured in
 * files one level up, then reads those files back once the child has been reaped. phase_figures
 * and read_std_file turn console text and the .std file into records, and rows_named filters those
 * rows. LoadedModel instead builds the model in this process from the same two files.
 */
#include "estimator/tests/support/test_case.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>

#include "estimator/tests/casegen/case_writer.h"
#include "estimator/tests/casegen/operating_model.h"
#include "textio/text_file.h"

namespace testing_support {

namespace fs = std::filesystem;

CaseFiles::CaseFiles(const casegen::CaseData& data, const casegen::CaseParams& params)
    : work_(folder_.path() / "work") {
  // work_ can be built from folder_.path() because members are initialised in declaration order,
  // and folder_ is declared first.
  fs::create_directories(work_);
  casegen::write_text_file(dat(), casegen::data_file_text(data, "test case", dat().string()));
  casegen::write_text_file(pin(), casegen::parameter_file_text(data, params, "test case", pin().string()));
}

CaseFiles::CaseFiles(const fs::path& dat_file, const fs::path& pin_file) : work_(folder_.path() / "work") {
  fs::create_directories(work_);
  // With default options copy_file throws if either file is missing; the target cannot already
  // exist, because the work folder is new.
  fs::copy_file(dat_file, dat());
  fs::copy_file(pin_file, pin());
}

std::vector<std::string> CaseFiles::work_files() const {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(work_)) names.push_back(entry.path().filename().string());
  // directory_iterator gives no defined order, so the names are sorted to make comparisons
  // repeatable.
  std::sort(names.begin(), names.end());
  return names;
}

std::string text_of(const fs::path& path) {
  try {
    return textio::readFileBytes(path.string());
  } catch (const textio::FileError&) {
    // A file that cannot be read gives empty text, for example a console file the child never got
    // to create.
    return {};
  }
}

RunResult run_estimator(const CaseFiles& c, const std::vector<std::string>& extra_args,
                        std::chrono::seconds time_limit) {
  // The file names are relative because the child changes into the work folder before it starts
  // the program.
  std::vector<std::string> args = {"-ind", "case.dat", "-ainp", "case.pin"};
  args.insert(args.end(), extra_args.begin(), extra_args.end());
  return run_estimator_command(c, args, time_limit);
}

namespace {
// Waits for `child` to end, at most `limit` (none when zero); kills it when
// it is still running then. Whether it was killed.
bool end_within(pid_t child, std::chrono::seconds limit) {
  // Returns false at once for a zero or negative limit; the caller's waitpid then blocks until the
  // child ends on its own.
  if (limit <= std::chrono::seconds::zero()) return false;
  // A Linux pidfd becomes readable when the process ends, so poll can wait for the end with a
  // timeout and no signal handler.
  const int handle = int(syscall(SYS_pidfd_open, child, 0));
  if (handle < 0) throw std::runtime_error("cannot watch the estimator");
  pollfd ended = {handle, POLLIN, 0};
  int ready;
  do {
    // After an interrupted poll the wait starts again with the full limit.
    ready = poll(&ended, 1, int(std::chrono::milliseconds(limit).count()));
  } while (ready < 0 && errno == EINTR);
  close(handle);
  // A positive result means the child ended in time; a poll error other than EINTR also counts as
  // not killed.
  if (ready != 0) return false;
  // The killed child is still reaped by the caller's waitpid, which then reports status -1 because
  // WIFEXITED is false.
  kill(child, SIGKILL);
  return true;
}
}  // namespace

RunResult run_estimator_command(const CaseFiles& c, const std::vector<std::string>& command_args,
                                std::chrono::seconds time_limit) {
  const fs::path program = fs::path(TERVANE_BIN_DIR) / "tervane";
  const fs::path out = c.console() / "stdout.txt";
  const fs::path err = c.console() / "stderr.txt";
  std::vector<std::string> args = {program.string()};
  args.insert(args.end(), command_args.begin(), command_args.end());
  std::vector<char*> argv;
  // The pointers point into the strings of args, so args must not change before execv.
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  const pid_t child = fork();
  if (child < 0) throw std::runtime_error("cannot start the estimator");
  if (child == 0) {
    // With /dev/null as input, a prompt such as "Press enter" reads end of file at once instead of
    // waiting.
    const int in_fd = open("/dev/null", O_RDONLY);
    const int out_fd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err_fd = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // If setup fails, the child exits with 127, as it also does when execv fails, and the parent
    // sees status 127.
    if (in_fd < 0 || out_fd < 0 || err_fd < 0 || chdir(c.work().c_str()) != 0) _exit(127);
    dup2(in_fd, 0);
    dup2(out_fd, 1);
    dup2(err_fd, 2);
    execv(argv[0], argv.data());
    _exit(127);
  }
  RunResult result;
  result.timed_out = end_within(child, time_limit);
  int status = 0;
  // Reaps the child whether it ended by itself or was killed.
  waitpid(child, &status, 0);
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  result.out = text_of(out);
  result.err = text_of(err);
  return result;
}

std::vector<PhaseFigures> phase_figures(const std::string& console) {
  std::vector<PhaseFigures> phases;
  std::istringstream lines(console);
  std::string line;
  while (std::getline(lines, line)) {
    PhaseFigures p;
    // A line counts only when all five fields match; any other line is skipped, and text after the
    // gradient is ignored.
    if (std::sscanf(line.c_str(),
                    "Phase %d final: iteration %d, function evaluations %d, function value %lf, maximum gradient "
                    "component %lf",
                    &p.phase, &p.iterations, &p.evaluations, &p.value, &p.gmax) == 5)
      phases.push_back(p);
  }
  return phases;
}

std::vector<StdRow> read_std_file(const fs::path& path) {
  std::vector<StdRow> rows;
  const std::vector<std::string> lines = textio::readLines(path.string());
  // Line 0: the header.
  for (std::size_t i = 1; i < lines.size(); ++i) {
    std::istringstream fields(lines[i]);
    int index = 0;
    StdRow row;
    // The leading index is read and dropped; a line whose fields do not parse is skipped, so each
    // vector element gives one row under the same name.
    if (fields >> index >> row.name >> row.value >> row.sd) rows.push_back(row);
  }
  return rows;
}

std::vector<StdRow> rows_named(const std::vector<StdRow>& rows, const std::string& name) {
  std::vector<StdRow> out;
  for (const StdRow& r : rows)
    if (r.name == name) out.push_back(r);
  return out;
}

LoadedModel::LoadedModel(const CaseFiles& c)
    : args_{"tervane", "-ind", c.dat().string(), "-ainp", c.pin().string()} {
  for (auto& a : args_) argv_.push_back(a.data());
  argv_.push_back(nullptr);
  model_ = std::make_unique<model_parameters>(0, static_cast<int>(args_.size()), argv_.data());
  std::istringstream no_input;
  std::ostringstream console;
  // Swapping the stream buffers sends any prompt a read of empty input and throws away the console
  // text; both streams are restored afterwards.
  auto* saved_in = std::cin.rdbuf(no_input.rdbuf());
  auto* saved_out = std::cout.rdbuf(console.rdbuf());
  model_->preliminary_calculations();
  std::cin.rdbuf(saved_in);
  std::cout.rdbuf(saved_out);
}

LoadedModel::~LoadedModel() = default;

SmallCase small_case(int years, int ages, int surveys, bool noisy) {
  casegen::StockSettings settings;
  settings.styr = 1990;
  // With the default 15 years, the case runs from 1990 to 2004.
  settings.endyr = settings.styr + years - 1;
  settings.nages = ages;
  settings.surveys.resize(surveys);
  // Each survey's first year is moved to no later than a third of the way in: 5 years in for 15
  // years.
  for (auto& s : settings.surveys) s.first_year_offset = std::min(s.first_year_offset, years / 3);
  settings.fishery_a50 = 2.5;
  if (!noisy) {
    // Without noise, the CVs are zero and compositions are not sampled, so the data are exact.
    settings.cv_catch = settings.cv_index = 0.0;
    settings.sample_compositions = false;
  }
  casegen::SimulatedCase sim = casegen::simulate(settings);
  return {sim.data, sim.start, sim.truth};
}

}  // namespace testing_support
