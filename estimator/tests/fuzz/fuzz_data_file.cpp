// libFuzzer target: arbitrary bytes as the input data file of a case, read
// with a parameter input file of one start value, -0.5, for every parameter
// element a case of the fuzzer's size can have (more than enough; the rest
// is never read). The estimator reads the data, checks them and prepares the
// model, or ends the run with a message and status 1; anything else is a
// finding.
#include <cstddef>
#include <cstdint>
#include <string>

#include "estimator/tests/fuzz/case_reading.h"

namespace {

std::string startValues() {
  std::string pin = "# every start value\n";
  for (int i = 0; i < 50000; ++i) pin += "-0.5\n";
  return pin;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static fuzzing::CaseReading reading;
  static const std::string pin = startValues();
  const std::string_view dat(reinterpret_cast<const char*>(data), size);
  fuzzing::requireDocumentedOutcome(reading.read(dat, pin));
  return 0;
}
