// libFuzzer target: arbitrary bytes as the case's copy of the estimator's
// report, scanned in by Model > Scan Model Results over the fixture case
// "full" (its standard-deviation and output parameter files as the run left
// them). Each input is scanned into fresh result windows. The scan fills
// them or names what is wrong in a box and unloads them; a crash, a hang,
// or a box telling of an error the reader did not expect is a finding.
#include <cstddef>
#include <cstdint>

#include "desktop/app/case_state.h"
#include "desktop/results/report_reader.h"
#include "desktop/results/tests/fuzz/scanned_case.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  results::fuzzing::scannedCase(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using results::fuzzing::Fresh;
  results::fuzzing::readInput(&shell::CaseState::ReportFileName, results::ScanModelResults,
                              Fresh::ResultWindows, data, size);
  return 0;
}
