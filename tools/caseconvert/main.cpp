// caseconvert: turns a VPA/ADAPT input file and the survey selection file
// beside it into the control, input data and parameter input files of a new
// case.
#include "textio/text.h"
#include "tools/caseconvert/case_files.h"
#include "tools/caseconvert/surveys.h"
#include "tools/common/text.h"
#include "tools/common/textfile.h"
#include "tools/common/tool_error.h"
#include "tools/caseconvert/vpa_input.h"

#include <cstdio>
#include <exception>
#include <string>

namespace {

// The path on one line, as the message of a refusal shows it: each LF as
// "\n", each CR as "\r".
std::string shownOnOneLine(const std::string& path) {
  std::string shown;
  for (const char c : path) shown += c == '\n' ? "\\n" : c == '\r' ? "\\r" : std::string(1, c);
  return shown;
}

void convert(const std::string& vpaPath) {
  using namespace tools;
  // Every path the case files hold (the control file's lines, the parameter
  // file's header) is the VPA path with an ending: a line break in it would
  // break their lines, and the case would read back naming another file.
  if (textio::holdsLineBreak(vpaPath)) {
    throw ToolError("Line Break in VPA Input File Name: " + shownOnOneLine(vpaPath));
  }
  const auto vpaText = readTextFile(vpaPath);
  if (!vpaText) throw ToolError("Unable to Open VPA Input File: " + vpaPath);
  const VpaInput vpa = ReadVpaInputFile(textio::splitLines(*vpaText), vpaPath);
  const CatchData catchData = ComputeCatchBiomass(vpa, vpaPath);

  const std::string listPath = textio::folderOf(vpaPath) + "tervane_survey_list.txt";
  const auto listText = readTextFile(listPath);
  if (!listText) throw ToolError("Unable to Open Tervane Survey List File: " + listPath);
  const SurveySelection selection = ReadSurveyListFile(textio::splitLines(*listText), listPath, vpa.numIndices);
  const std::vector<SurveyData> surveys = ComputeSurveyIndices(vpa, selection, vpaPath);

  const auto names = caseFileNames(vpaPath);
  if (!names) throw ToolError("Invalid VPA Input File: " + vpaPath);
  const ConvertedCase converted{vpa, catchData, selection, surveys};
  WriteControlFile(converted, *names);
  WriteDataFile(converted, *names);
  WriteParameterFile(converted, *names);
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc < 2) {
    std::fputs("usage caseconvert  filename\n", stderr);
    return 1;
  }
  try {
    convert(argv[1]);
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
}
