/*
 * Runs a built tool as a child process in a given working folder, with its standard output and
 * standard error sent to two temporary files. The parent waits for the child, then reads both
 * files back into a ToolRun. An optional size limit is placed on the files the child writes.
 * Alongside this are helpers that read and write files, load fixtures from the source tree, build
 * the small stock's line-end variants and replace text in them.
 */
#include "tools/tests/tool_run.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

namespace tools::test {

namespace {

std::string readAll(std::FILE* file) {
  // The child's writes through the shared descriptor moved the file offset, so reading must start
  // again from the beginning.
  std::rewind(file);
  std::string text;
  char buffer[4096];
  std::size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, n);
  return text;
}

}  // namespace

ToolRun runTool(const std::string& program, const std::vector<std::string>& args,
                const std::filesystem::path& folder, long fileSizeLimit) {
  const std::string executable = std::string(TERVANE_BIN_DIR) + "/" + program;
  std::vector<std::string> argvText{executable};
  argvText.insert(argvText.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // argv points into argvText, which must stay alive and unchanged until execv.
  for (auto& a : argvText) argv.push_back(a.data());
  // execv requires the argument list to end with a null pointer.
  argv.push_back(nullptr);
  const std::string workingFolder = folder.string();

  std::FILE* out = std::tmpfile();
  std::FILE* err = std::tmpfile();
  if (!out || !err) throw std::runtime_error("no temporary file for the tool's output");
  // Flushing before fork keeps buffered output from being written twice, once by the parent and
  // once by the child.
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    // Only calls that are safe between fork and exec.
    if (chdir(workingFolder.c_str()) != 0) _exit(126);
    dup2(fileno(out), STDOUT_FILENO);
    dup2(fileno(err), STDERR_FILENO);
    if (fileSizeLimit >= 0) {
      signal(SIGXFSZ, SIG_IGN);  // a write beyond the limit then fails with EFBIG
      // Soft and hard limits are both set to the cap.
      const rlimit limit{static_cast<rlim_t>(fileSizeLimit), static_cast<rlim_t>(fileSizeLimit)};
      setrlimit(RLIMIT_FSIZE, &limit);
    }
    execv(executable.c_str(), argv.data());
    _exit(127);
  }
  ToolRun run;
  int status = 0;
  // If fork or waitpid fails, status stays -1. A child killed by signal 9 gives -9.
  if (child > 0 && waitpid(child, &status, 0) == child) {
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
  }
  run.out = readAll(out);
  run.err = readAll(err);
  std::fclose(out);
  std::fclose(err);
  return run;
}

std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  // A missing file gives a marker text rather than an exception, so a comparison with it fails and
  // shows the path.
  if (!in) return "<missing file " + path.string() + ">";
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void writeFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  // The result of flush is checked so that a failed write throws instead of passing silently.
  if (!out.flush()) throw std::runtime_error("cannot write " + path.string());
}

std::string fixture(const std::string& name) {
  return readFile(std::filesystem::path(TERVANE_TEST_SOURCE_DIR) / "fixtures" / name);
}

std::vector<LineEndVariant> smallStockLineEnds() {
  return {{"LF", fixture("small.dat")},
          {"CRLF", fixture("small_crlf.dat")},
          {"CR", replaceAll(fixture("small.dat"), "\n", "\r")}};
}

std::string replaceAll(std::string text, const std::string& from, const std::string& to) {
  // An empty from would match at every position, so the text is returned unchanged.
  if (from.empty()) return text;
  // The search resumes after the inserted text, so a to that contains from is not replaced again:
  // "aa" with "a" to "ab" gives "abab".
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

}  // namespace tools::test
