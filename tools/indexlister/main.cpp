// indexlister: lists the survey indices of a VPA/ADAPT input file in the
// index list file `vpa_survey_list.txt` beside it.
#include "textio/text.h"
#include "tools/indexlister/index_list.h"
#include "tools/common/text.h"
#include "tools/common/textfile.h"

#include <cstdio>
#include <exception>
#include <string>

namespace {

int listIndices(const std::string& path) {
  using namespace tools;
  // readTextFile gives nothing for a missing file, a folder or a read error.
  const auto text = readTextFile(path);
  if (!text) {
    std::fprintf(stderr, "Unable to Open VPA Input File\n %s\n", path.c_str());
    return 1;
  }
  const std::string listPath = textio::folderOf(path) + "vpa_survey_list.txt";
  // A list is written even when the scan finds no index; it then holds the unavailable line.
  const std::string list = WriteSurveyIndexList(ScanSurveyIndices(textio::splitLines(*text)));
  switch (saveTextFile(listPath, list)) {
    case SaveResult::Saved:
      return 0;
    case SaveResult::CannotCreate:
      std::fprintf(stderr, "Unable to Survey List File\n %s\n", listPath.c_str());
      return 1;
    case SaveResult::CannotWrite:
      std::fprintf(stderr, "Unable to Write Survey List File\n %s\n", listPath.c_str());
      return 1;
  }
  // Reached only for a value outside the three SaveResult cases.
  return 1;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc < 2) {
    std::fputs("Usage:  indexlister filename\n", stderr);
    return 1;
  }
  // Any exception left, a ToolError or otherwise, is printed as one line and ends the run with
  // status 1.
  try {
    return listIndices(argv[1]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
}
