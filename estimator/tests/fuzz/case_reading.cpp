/*
 * Runs the estimator's reading of a case inside the calling process and turns a run the framework
 * ends into a value. The constructor hands fw::setExitHook a function that throws RunEnded, so an
 * exit during read unwinds to read's catch; the destructor clears the hook. read writes the two
 * inputs into the temporary folder, builds model_parameters from a command line naming them and
 * runs preliminary_calculations with the standard streams swapped by ConsoleCapture.
 * requireDocumentedOutcome then judges that outcome.
 */
#include "estimator/tests/fuzz/case_reading.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <vector>

#include "estimator/model.h"

namespace fuzzing {

namespace {

struct RunEnded {
  int status;
};

[[noreturn]] void throwRunEnded(int status) { throw RunEnded{status}; }

void writeFile(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), std::streamsize(bytes.size()));
  if (!out) {
    std::fprintf(stderr, "cannot write %s\n", path.c_str());
    std::abort();
  }
}

// Standard input, output and error redirected for the lifetime of the object.
class ConsoleCapture {
 public:
  // Members initialise in declaration order, so the three string streams exist before their
  // buffers are swapped into cin, cout and cerr; the old buffers are kept for the destructor.
  ConsoleCapture()
      : in_(std::cin.rdbuf(noInput_.rdbuf())), out_(std::cout.rdbuf(output_.rdbuf())),
        err_(std::cerr.rdbuf(errors_.rdbuf())) {}
  ~ConsoleCapture() {
    std::cin.rdbuf(in_);
    std::cout.rdbuf(out_);
    std::cerr.rdbuf(err_);
  }
  ConsoleCapture(const ConsoleCapture&) = delete;
  ConsoleCapture& operator=(const ConsoleCapture&) = delete;
  std::string errors() const { return errors_.str(); }

 private:
  std::istringstream noInput_;
  std::ostringstream output_;
  std::ostringstream errors_;
  std::streambuf* in_;
  std::streambuf* out_;
  std::streambuf* err_;
};

}  // namespace

CaseReading::CaseReading() { fw::setExitHook(throwRunEnded); }

CaseReading::~CaseReading() { fw::setExitHook(nullptr); }

ReadingOutcome CaseReading::read(std::string_view dat, std::string_view pin) {
  const std::filesystem::path datPath = folder_.path() / "case.dat";
  const std::filesystem::path pinPath = folder_.path() / "case.pin";
  // On the first call written_ is false, so an empty input is still written even though it equals
  // the empty stored copy.
  if (!written_ || dat != dat_) {
    writeFile(datPath, dat);
    dat_ = dat;
  }
  if (!written_ || pin != pin_) {
    writeFile(pinPath, pin);
    pin_ = pin;
  }
  written_ = true;
  // The program name is the one the run deletes its old standard deviations
  // under, in the current folder: one no case uses.
  std::vector<std::string> args{"fuzzcase", "-ind", datPath.string(), "-ainp", pinPath.string()};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  ReadingOutcome outcome;
  ConsoleCapture console;
  try {
    std::unique_ptr<model_parameters> model(new model_parameters(0, int(args.size()), argv.data()));
    model->preliminary_calculations();
  } catch (const RunEnded& ended) {
    outcome.ended = true;
    outcome.status = ended.status;
  }
  outcome.message = console.errors();
  return outcome;
}

void requireDocumentedOutcome(const ReadingOutcome& outcome) {
  if (!outcome.ended) return;
  const std::string& m = outcome.message;
  // Status 1 with an all-blank message traps, and so does any message beginning Error: index, such
  // as one from an index range check.
  const bool documented = outcome.status == 1 && m.find_first_not_of(" \n") != std::string::npos &&
                          m.rfind("Error: index ", 0) != 0 && m.rfind("Error: index ranges differ", 0) != 0;
  if (documented) return;
  std::fprintf(stderr, "The reading ended with status %d and the message:\n%s\n", outcome.status, m.c_str());
  __builtin_trap();
}

}  // namespace fuzzing
