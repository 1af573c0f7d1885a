// libFuzzer target: arbitrary bytes through both readers of VPA/ADAPT files.
// Bytes after the first NUL, when there is one, serve as the survey selection
// file, and an input that both readers accept is carried on to the texts of
// the three case files. Faults of the input end in ToolError; anything else
// (a crash, a sanitizer report, an exception of another kind) is a finding.
#include "textio/text.h"
#include "tools/caseconvert/case_files.h"
#include "tools/indexlister/index_list.h"
#include "tools/caseconvert/surveys.h"
#include "tools/common/text.h"
#include "tools/common/tool_error.h"
#include "tools/caseconvert/vpa_input.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

namespace {

// No infinity or NaN may reach the case files.
void requireFinite(const std::vector<double>& values) {
  for (const double v : values) {
    if (!std::isfinite(v)) __builtin_trap();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tools;
  std::string vpaBytes(reinterpret_cast<const char*>(data), size);
  std::string listBytes;
  const std::size_t nul = vpaBytes.find('\0');
  if (nul != std::string::npos) {
    listBytes = vpaBytes.substr(nul + 1);
    vpaBytes.resize(nul);
  }
  const auto lines = textio::splitLines(textio::decodeText(vpaBytes));
  WriteSurveyIndexList(ScanSurveyIndices(lines));
  try {
    const VpaInput vpa = ReadVpaInputFile(lines, "fuzz.dat");
    const CatchData catchData = ComputeCatchBiomass(vpa, "fuzz.dat");
    requireFinite(catchData.biomass);
    requireFinite(catchData.proportions.values);
    if (nul == std::string::npos) return 0;
    const SurveySelection selection =
        ReadSurveyListFile(textio::splitLines(textio::decodeText(listBytes)), "tervane_survey_list.txt", vpa.numIndices);
    const std::vector<SurveyData> surveys = ComputeSurveyIndices(vpa, selection, "fuzz.dat");
    for (const SurveyData& survey : surveys) {
      requireFinite(survey.index);
      requireFinite(survey.composition.values);
    }
    const ConvertedCase converted{vpa, catchData, selection, surveys};
    const CaseFileNames names{"fuzz_tervane.ctl", "fuzz_tervane.dat", "fuzz_tervane.pin"};
    controlFileText(converted, names);
    dataFileText(converted);
    parameterFileText(converted, names);
  } catch (const ToolError&) {
  }
  return 0;
}
