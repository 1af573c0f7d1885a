// libFuzzer target: arbitrary bytes as the parameter input file of the
// example case (North Sea cod), read after its input data file. The
// estimator takes the start values, checks them and prepares the model, or
// ends the run with a message and status 1; anything else is a finding.
#include <cstddef>
#include <cstdint>
#include <string>

#include "estimator/tests/fuzz/case_reading.h"
#include "textio/text_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static fuzzing::CaseReading reading;
  static const std::string dat = textio::readFileBytes(TERVANE_SOURCE_DIR "/examples/ns_cod/ns_cod.dat");
  const std::string_view pin(reinterpret_cast<const char*>(data), size);
  fuzzing::requireDocumentedOutcome(reading.read(dat, pin));
  return 0;
}
