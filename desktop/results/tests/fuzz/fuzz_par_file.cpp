// libFuzzer target: arbitrary bytes as the case's copy of the output
// parameter file, read as when a run left no standard deviations: after the
// report of the fixture case "full" was scanned in, into a fresh "Output
// Parameters". The reader shows the estimates it finds and names each block
// it misses, or names the failure in a box and unloads the window; a crash,
// a hang, or a box telling of an error the reader did not expect is a
// finding.
#include <cstddef>
#include <cstdint>

#include "desktop/app/case_state.h"
#include "desktop/results/par_reader.h"
#include "desktop/results/tests/fuzz/scanned_case.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  results::fuzzing::scannedCase(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using results::fuzzing::Fresh;
  results::fuzzing::readInput(&shell::CaseState::ParFileName, results::ReadParFileEstimates,
                              Fresh::Parameters, data, size);
  return 0;
}
