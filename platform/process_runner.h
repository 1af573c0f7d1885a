#pragma once

#include <utility>

#include <QString>
#include <QStringList>

class QProcess;

namespace platform {

// A child program to start. The arguments reach it one by one, exactly as
// given: no shell ever sees them, so no blank, quote, ";" or "&" in a path
// can split a command or start another.
struct ProcessRequest {
  QString program;          // full path of the program
  QStringList arguments;
  QString workingFolder;    // the child's working folder
  QString stderrFile;       // when set, standard error goes to this file, made anew (createFreshFile)
  bool console = false;     // the child gets the console window (output shown, Enter and q passed on)
  QString consoleTitle;     // caption of the console window
};

struct ProcessOutcome {
  bool created = false;     // the process could be started
  int exitCode = -1;        // its exit code, when it ended normally
  bool crashed = false;     // it ended on a signal
  int signal = 0;           // that signal's number, when it did
  bool stopKeyPressed = false;  // q was passed on to it from its console
};

// The platform's own pieces of starting a child (the services object and the
// console window use them); windows start children through
// Services::runProcess.
namespace detail {
// A descriptor the parent holds open until its child has started with it.
class HeldFile {
 public:
  explicit HeldFile(int fd = -1) noexcept : fd_(fd) {}
  ~HeldFile();
  HeldFile(HeldFile&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  HeldFile& operator=(HeldFile&& other) noexcept {
    std::swap(fd_, other.fd_);
    return *this;
  }
  int get() const noexcept { return fd_; }

 private:
  int fd_;
};

// Program, arguments, working folder and, when the request names one, the
// standard error file: made anew here, as every output is made
// (createFreshFile: no link followed in its name, another user's link on
// its path refused), and handed to the child open, so the child never
// opens it by its name. The file is held until the process has started;
// raises the writers' run-time errors when it cannot be made, before
// anything is started.
[[nodiscard]] HeldFile prepareProcess(QProcess& process, const ProcessRequest& request);
// The outcome of a process that was started and has ended.
ProcessOutcome finishedOutcome(const QProcess& process);
}  // namespace detail

}  // namespace platform
