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
  outcome.exitCode = outcome.crashed ? -1 : process.exitCode();
  return outcome;
}

}  // namespace platform::detail
