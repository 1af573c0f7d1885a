// The estimator's reading of a case, run in the fuzz targets' process: the
// model is built from an input data file and a parameter input file as the
// program builds it, and checked as the program checks it before estimating.
// A run the framework ends (a faulty file: a message on standard error and
// status 1) comes back as an outcome instead of ending the process.
#pragma once

#include <string>
#include <string_view>

#include "textio/testing/temp_folder.h"

namespace fuzzing {

struct ReadingOutcome {
  bool ended = false;   // the run was ended (else the case was read and prepared)
  int status = 0;       // its exit status
  std::string message;  // what it wrote on standard error
};

class CaseReading {
 public:
  CaseReading();
  ~CaseReading();
  CaseReading(const CaseReading&) = delete;
  CaseReading& operator=(const CaseReading&) = delete;

  // Writes the input data file `dat` and the parameter input file `pin`
  // (a file is written only when it differs from the last one); builds the
  // model from them (data items, start values, the checks of both files)
  // and runs its preliminary calculations with standard input at end of file.
  ReadingOutcome read(std::string_view dat, std::string_view pin);

 private:
  textio::TempFolder folder_;
  std::string dat_;
  std::string pin_;
  bool written_ = false;
};

// Traps (a finding of the fuzzer) unless the outcome is a case read, or a
// run ended with status 1 and a message of its own on standard error. The
// framework's index and shape checks count as findings here: they stop a
// model that went past a range, and the reading must not get that far with
// values it cannot work with.
void requireDocumentedOutcome(const ReadingOutcome& outcome);

}  // namespace fuzzing
