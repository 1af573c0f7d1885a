#include "platform/process_runner.h"

#include <QEventLoop>
#include <QProcess>

namespace platform {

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

ProcessOutcome runAndWait(const ProcessRequest& request, const QByteArray& input, QByteArray* output) {
  QProcess process;
  prepareProcess(process, request);
  if (request.stderrFile.isEmpty()) process.setStandardErrorFile(QProcess::nullDevice());
  if (!output) process.setStandardOutputFile(QProcess::nullDevice());
  if (input.isEmpty()) process.setStandardInputFile(QProcess::nullDevice());

  QEventLoop loop;
  bool ended = false;
  QObject::connect(&process, &QProcess::finished, &loop, [&] {
    ended = true;
    loop.quit();
  });
  process.start();
  if (!process.waitForStarted(-1)) return {};
  if (!input.isEmpty()) {
    process.write(input);
    process.closeWriteChannel();
  }
  // Paint events and the child's pipes run; clicks and keys wait until the
  // child has ended, so nothing the user does runs in the middle of a run.
  while (!ended) loop.exec(QEventLoop::ExcludeUserInputEvents);
  if (output) *output = process.readAllStandardOutput();
  return finishedOutcome(process);
}

}  // namespace platform
