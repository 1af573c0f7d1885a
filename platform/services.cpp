#include "platform/services.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>

#include "platform/file_dialog.h"
#include "platform/runtime_error.h"

namespace platform {

QString joinLines(const QStringList& lines) { return lines.join(CrLf); }

QList<int> boxAnswers(int flags) {
  switch (flags & mb::ButtonsMask) {
    case mb::OKOnly: return {answer::OK};
    case mb::OKCancel: return {answer::OK, answer::Cancel};
    case mb::AbortRetryIgnore: return {answer::Abort, answer::Retry, answer::Ignore};
    case mb::YesNoCancel: return {answer::Yes, answer::No, answer::Cancel};
    case mb::YesNo: return {answer::Yes, answer::No};
    case mb::RetryCancel: return {answer::Retry, answer::Cancel};
    default: raiseError(err::InvalidProcedureCall);
  }
}

int defaultAnswer(int flags) {
  const QList<int> answers = boxAnswers(flags);
  const int index = (flags & mb::DefaultMask) >> 8;
  return index < answers.size() ? answers[index] : answers.first();
}

Services::Services() : currentFolder_(QDir::cleanPath(QDir::currentPath())) {}

Services::~Services() {
  if (pointerApplied_ && QGuiApplication::instance()) QGuiApplication::restoreOverrideCursor();
}

int Services::msgBox(const QString& text, int flags, const QString& title) {
  boxAnswers(flags);  // refuses a button code the box does not know
  return showMessageBox(text, flags, title.isEmpty() ? DefaultBoxTitle : title);
}

std::optional<QString> Services::fileDialog(const FileDialogRequest& request) {
  auto path = showFileDialog(request, currentFolder_);
  if (!path || path->isEmpty()) return std::nullopt;
  *path = withDefaultExtension(*path, request.defaultExtension);
  if (!(request.flags & ofn::NoChangeDir)) setCurrentFolder(QFileInfo(*path).absolutePath());
  return path;
}

ProcessOutcome Services::runProcess(ProcessRequest request) {
  request.workingFolder = request.workingFolder.isEmpty() ? currentFolder_ : resolvePath(request.workingFolder);
  return startAndWait(request);
}

void Services::setCurrentFolder(const QString& folder) { currentFolder_ = QDir::cleanPath(resolvePath(folder)); }

QString Services::resolvePath(const QString& name) const {
  if (name.isEmpty() || QDir::isAbsolutePath(name)) return name;
  return QDir::cleanPath(currentFolder_ + u'/' + name);
}

void Services::setMousePointer(MousePointer pointer) {
  pointer_ = pointer;
  if (!QGuiApplication::instance()) return;
  if (pointer == MousePointer::Default) {
    if (pointerApplied_) QGuiApplication::restoreOverrideCursor();
    pointerApplied_ = false;
    return;
  }
  const QCursor cursor(pointer == MousePointer::Hourglass ? Qt::WaitCursor : Qt::SizeAllCursor);
  if (pointerApplied_) {
    QGuiApplication::changeOverrideCursor(cursor);
  } else {
    QGuiApplication::setOverrideCursor(cursor);
    pointerApplied_ = true;
  }
}

}  // namespace platform
