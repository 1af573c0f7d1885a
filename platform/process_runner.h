#pragma once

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
  QString stderrFile;       // when set, standard error goes to this file (created anew)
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
// Program, arguments, working folder and, when the request names one, the
// standard error file.
void prepareProcess(QProcess& process, const ProcessRequest& request);
// The outcome of a process that was started and has ended.
ProcessOutcome finishedOutcome(const QProcess& process);
}  // namespace detail

}  // namespace platform
