// Running the toy model program in a folder of its own.
#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "textio/testing/temp_folder.h"

namespace fwtest {

namespace fs = std::filesystem;

inline std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

struct Run {
  int status = -1;
  std::string out, err;
};

// A fresh folder of the test's own (textio::TempFolder), removed with what
// the run left in it.
class Folder {
 public:
  const fs::path& path() const { return folder_.path(); }
  fs::path operator/(const std::string& name) const { return path() / name; }
  bool has(const std::string& name) const { return fs::exists(path() / name); }
  std::string read(const std::string& name) const { return slurp(path() / name); }
  void write(const std::string& name, const std::string& text) const {
    std::ofstream(path() / name, std::ios::binary) << text;
  }
  void copyFixture(const std::string& fixture, const std::string& as) const {
    fs::copy_file(fs::path(TERVANE_TEST_SOURCE_DIR) / "fixtures" / fixture, path() / as,
                  fs::copy_options::overwrite_existing);
  }

  // Runs the toy model with `args`; standard input from `input`.
  Run run(const std::string& args, const std::string& input = "") const {
    write("stdin.txt", input);
    const std::string cmd = "cd '" + path().string() + "' && '" + std::string(TERVANE_BIN_DIR) +
                            "/fw_toy_model' " + args + " < stdin.txt > stdout.txt 2> stderr.txt";
    Run r;
    const int rc = std::system(cmd.c_str());
    r.status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    r.out = read("stdout.txt");
    r.err = read("stderr.txt");
    return r;
  }

 private:
  textio::TempFolder folder_;
};

}  // namespace fwtest
