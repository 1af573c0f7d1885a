#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace textio {

// A fresh folder under the system's temporary folder for one test, removed
// with everything in it when the object goes. For the tests of the
// standard-C++ side (estimator, framework, tools); the Qt side's tests use
// QTemporaryDir.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // The folder as the programs name it: its path followed by "/".
  std::string prefix() const { return path_.string() + "/"; }
  // The names of the entries in the folder, sorted.
  std::vector<std::string> entries() const { return entriesOf(path_); }
  // The same of any folder.
  static std::vector<std::string> entriesOf(const std::filesystem::path& folder);

 private:
  std::filesystem::path path_;
};

}  // namespace textio
