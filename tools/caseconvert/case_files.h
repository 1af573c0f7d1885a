#pragma once

#include "tools/caseconvert/surveys.h"
#include "tools/caseconvert/vpa_input.h"

#include <optional>
#include <string>
#include <vector>

// The three files of the new case, in the older layout (version 1.3.1) that
// the desktop program reads and rewrites.
namespace tools {

struct CaseFileNames {
  std::string control;    // base + "_tervane.ctl"
  std::string data;       // base + "_tervane.dat"
  std::string parameter;  // base + "_tervane.pin"
};

// The names of the new case's files: the VPA/ADAPT path without its final
// ".dat" (in any letter case), followed by the three endings. The path keeps
// its case; nothing when it does not end in ".dat".
std::optional<CaseFileNames> caseFileNames(const std::string& vpaPath);

// Everything the writers need of one conversion.
struct ConvertedCase {
  const VpaInput& vpa;
  const CatchData& catchData;
  const SurveySelection& selection;
  const std::vector<SurveyData>& surveys;
};

// The texts of the three files, lines ended by CR LF.
std::string controlFileText(const ConvertedCase& c, const CaseFileNames& names);
std::string dataFileText(const ConvertedCase& c);
std::string parameterFileText(const ConvertedCase& c, const CaseFileNames& names);

// Write the files. Each throws ToolError with its message when its file cannot
// be created or written; files written before stay.
void WriteControlFile(const ConvertedCase& c, const CaseFileNames& names);
void WriteDataFile(const ConvertedCase& c, const CaseFileNames& names);
void WriteParameterFile(const ConvertedCase& c, const CaseFileNames& names);

}  // namespace tools
