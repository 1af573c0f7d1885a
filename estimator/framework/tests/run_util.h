// Running the toy model program in a folder of its own.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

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

class Folder {
 public:
  explicit Folder(const std::string& tag) {
    path_ = fs::temp_directory_path() / ("fw_" + tag + "_" + std::to_string(::getpid()));
    fs::remove_all(path_);
    fs::create_directories(path_);
  }
  ~Folder() { fs::remove_all(path_); }
  Folder(const Folder&) = delete;
  Folder& operator=(const Folder&) = delete;

  const fs::path& path() const { return path_; }
  fs::path operator/(const std::string& name) const { return path_ / name; }
  bool has(const std::string& name) const { return fs::exists(path_ / name); }
  std::string read(const std::string& name) const { return slurp(path_ / name); }
  void write(const std::string& name, const std::string& text) const {
    std::ofstream(path_ / name, std::ios::binary) << text;
  }
  void copyFixture(const std::string& fixture, const std::string& as) const {
    fs::copy_file(fs::path(TERVANE_TEST_SOURCE_DIR) / "fixtures" / fixture, path_ / as,
                  fs::copy_options::overwrite_existing);
  }

  // Runs the toy model with `args`; standard input from `input`.
  Run run(const std::string& args, const std::string& input = "") const {
    write("stdin.txt", input);
    const std::string cmd = "cd '" + path_.string() + "' && '" + std::string(TERVANE_BIN_DIR) +
                            "/fw_toy_model' " + args + " < stdin.txt > stdout.txt 2> stderr.txt";
    Run r;
    const int rc = std::system(cmd.c_str());
    r.status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    r.out = read("stdout.txt");
    r.err = read("stderr.txt");
    return r;
  }

 private:
  fs::path path_;
};

}  // namespace fwtest
