#include "platform/process_runner.h"

#include <unistd.h>

#include <QProcess>

#include "platform/files.h"

namespace platform::detail {

HeldFile::~HeldFile() {
  if (fd_ >= 0) ::close(fd_);
}

// The child's standard error is the file itself: set up after the process's
// own channels (standard error to nothing), just before the program starts.
HeldFile prepareProcess(QProcess& process, const ProcessRequest& request) {
  process.setProgram(request.program);
  process.setArguments(request.arguments);
  process.setWorkingDirectory(request.workingFolder);
  if (request.stderrFile.isEmpty()) return HeldFile();
  HeldFile log(createFreshFile(request.stderrFile));
  const int fd = log.get();
  process.setStandardErrorFile(QProcess::nullDevice());
  process.setChildProcessModifier([fd] { ::dup2(fd, STDERR_FILENO); });
  return log;
}

ProcessOutcome finishedOutcome(const QProcess& process) {
  ProcessOutcome outcome;
  outcome.created = true;
  outcome.crashed = process.exitStatus() == QProcess::CrashExit;
  // After a crash the process's exit code is the number of the signal.
  outcome.exitCode = outcome.crashed ? -1 : process.exitCode();
  outcome.signal = outcome.crashed ? process.exitCode() : 0;
  return outcome;
}

}  // namespace platform::detail
