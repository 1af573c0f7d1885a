#include "platform/process_runner.h"

#include <QProcess>

namespace platform::detail {

void prepareProcess(QProcess& process, const ProcessRequest& request) {
  process.setProgram(request.program);
  process.setArguments(request.arguments);
  process.setWorkingDirectory(request.workingFolder);
  if (!request.stderrFile.isEmpty()) process.setStandardErrorFile(request.stderrFile);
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
