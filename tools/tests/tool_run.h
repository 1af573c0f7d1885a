#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "textio/testing/temp_folder.h"

// Running the built tools in temporary folders, and the files around them.
namespace tools::test {

struct ToolRun {
  int status = -1;  // exit status, or minus the signal that ended the program
  std::string out;
  std::string err;
};

// Runs program (a name in the build's bin folder) with the arguments, with
// folder as its working folder. fileSizeLimit, when given, caps the size of
// any file the program writes (its writes beyond it fail).
ToolRun runTool(const std::string& program, const std::vector<std::string>& args,
                const std::filesystem::path& folder, long fileSizeLimit = -1);

using textio::TempFolder;

// A VPA/ADAPT file in one of the line-end styles the tools accept.
struct LineEndVariant {
  const char* name;
  std::string text;
};
// The small stock's VPA/ADAPT file with LF, CR LF and lone CR line ends.
std::vector<LineEndVariant> smallStockLineEnds();

// Table rows show in test names by their own name.
template <typename Row>
  requires requires(const Row& row) { row.name; }
void PrintTo(const Row& row, std::ostream* os) {
  *os << row.name;
}

std::string readFile(const std::filesystem::path& path);
void writeFile(const std::filesystem::path& path, const std::string& bytes);
// A file of the fixtures folder.
std::string fixture(const std::string& name);
// The text with every occurrence of from replaced by to.
std::string replaceAll(std::string text, const std::string& from, const std::string& to);

}  // namespace tools::test
