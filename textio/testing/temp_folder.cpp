/*
 * Makes a uniquely named folder under the system's temporary folder, removes it with everything in
 * it on destruction, and lists a folder's entry names sorted.
 */
#include "textio/testing/temp_folder.h"

#include <stdlib.h>

#include <algorithm>
#include <stdexcept>

namespace textio {

TempFolder::TempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "tervane-test-XXXXXX").string();
  // mkdtemp replaces the trailing Xs of pattern in place, so pattern then holds the created
  // folder's path.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary folder");
  path_ = pattern;
}

TempFolder::~TempFolder() {
  // The error_code overload keeps the destructor from throwing; a failed removal is ignored.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::vector<std::string> TempFolder::entriesOf(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  // Directory iteration order is unspecified, so sorting makes results comparable.
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace textio
