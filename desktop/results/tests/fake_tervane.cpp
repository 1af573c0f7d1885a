// A stand-in for the estimator in the run's tests, placed by a test as
// `tervane` in the program's folder. It records how it was started in
// `tervane.record` beside itself: "cwd:<working folder>", one "arg:<word>"
// line per argument and "stdin:<everything typed>" (line ends shown as
// "\n"). It then writes "fake estimator error" to its standard error (unless
// the plan holds the line "quiet") and does what `tervane.plan` beside itself
// asks, a line at a time, in its working folder:
//   copy <source path> <name>     the file copied to <name>
//   text <name> <words...>        <name> written with the words and a line end
//   time <name> <seconds>         <name> modified at that time (Unix seconds)
//   link <target> <name>          <name> made anew a symbolic link to <target>
//   owner <name> <uid>            <name> (a link itself) given to that user
//   exit <status>                 ends here with that exit status
//   signal <number>               ends here on that signal
// Without a plan it leaves nothing and ends with status 0.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

int main(int argc, char** argv) {
  const fs::path self = fs::read_symlink("/proc/self/exe").parent_path();
  std::string typed((std::istreambuf_iterator<char>(std::cin)), std::istreambuf_iterator<char>());
  std::string shown;
  for (char c : typed) shown += c == '\n' ? std::string("\\n") : std::string(1, c);

  std::ofstream record(self / "tervane.record");
  record << "cwd:" << fs::current_path().string() << '\n';
  for (int i = 1; i < argc; ++i) record << "arg:" << argv[i] << '\n';
  record << "stdin:" << shown << '\n';
  record.close();

  std::ifstream plan(self / "tervane.plan");
  std::vector<std::string> steps;
  for (std::string line; std::getline(plan, line);) steps.push_back(line);
  if (std::find(steps.begin(), steps.end(), "quiet") == steps.end()) std::cerr << "fake estimator error" << std::endl;

  for (const std::string& line : steps) {
    std::istringstream words(line);
    std::string command, name;
    words >> command;
    if (command == "copy") {
      std::string source;
      words >> source >> name;
      fs::copy_file(source, name, fs::copy_options::overwrite_existing);
    } else if (command == "text") {
      words >> name;
      std::string rest;
      std::getline(words, rest);
      std::ofstream(name) << (rest.empty() ? rest : rest.substr(1)) << '\n';
    } else if (command == "time") {
      long long seconds = 0;
      words >> name >> seconds;
      const auto when = std::chrono::file_clock::from_sys(std::chrono::sys_seconds(std::chrono::seconds(seconds)));
      fs::last_write_time(name, when);
    } else if (command == "link") {
      std::string target;
      words >> target >> name;
      fs::remove(name);
      fs::create_symlink(target, name);
    } else if (command == "owner") {
      unsigned user = 0;
      words >> name >> user;
      if (::lchown(name.c_str(), user, user) != 0) return 99;
    } else if (command == "exit") {
      int status = 0;
      words >> status;
      return status;
    } else if (command == "signal") {
      int number = 0;
      words >> number;
      std::signal(number, SIG_DFL);
      std::raise(number);
    }
  }
  return 0;
}
