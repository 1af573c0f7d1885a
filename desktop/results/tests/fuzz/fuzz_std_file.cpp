// libFuzzer target: arbitrary bytes as the case's copy of the
// standard-deviation file, read after the report of the fixture case
// "full" was scanned in, into a fresh "Output Parameters" and the
// standard-deviation places of "Output Data". The reader fills them, warns
// of a run without a Hessian, or names the failure in a box and unloads
// "Output Parameters"; a crash, a hang, or a box telling of an error the
// reader did not expect is a finding.
#include <cstddef>
#include <cstdint>

#include "desktop/app/case_state.h"
#include "desktop/results/std_reader.h"
#include "desktop/results/tests/fuzz/scanned_case.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  results::fuzzing::scannedCase(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using results::fuzzing::Fresh;
  results::fuzzing::readInput(&shell::CaseState::StdFileName, results::ReadStdDevFile,
                              Fresh::Parameters, data, size);
  return 0;
}
