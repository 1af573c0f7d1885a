/*
 * Implements the shared part of the services object. It decodes message box buttons, keeps a
 * process-wide list in which the last object constructed is current, and holds the current folder
 * and mouse pointer state. It also guards DoEvents against re-entry and runs a child process while
 * paints go on. msgBox, fileDialog, runProcess and showModal check or adjust their input before
 * handing it to the protected virtual functions that do the user-facing work.
 */
#include "platform/services.h"

#include <algorithm>
#include <vector>

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>

#include "platform/file_dialog.h"
#include "platform/runtime_error.h"

namespace platform {

QString joinLines(const QStringList& lines) { return lines.join(CrLf); }

QList<int> boxAnswers(int flags) {
  // Only the low three bits choose the buttons, so codes 6 and 7 raise InvalidProcedureCall. For
  // example, YesNoCancel + Question + DefaultButton2 = 3 + 32 + 256 = 291, and 291 & 7 = 3 gives
  // Yes, No, Cancel.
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
  // Bits 8 and 9 give a zero-based button index: 291 & 0x300 = 256, shifted right by 8 gives 1, so
  // No. An index past the last button, such as DefaultButton3 on a YesNo box, falls back to the
  // first answer.
  const int index = (flags & mb::DefaultMask) >> 8;
  return index < answers.size() ? answers[index] : answers.first();
}

namespace {

// The living services objects, the current one last. One list in the
// process: the platform is one shared library, whoever links it.
std::vector<Services*>& living() {
  // A function-local static, so the list exists before any services object is constructed,
  // whatever the order of static initialisation.
  static std::vector<Services*> all;
  return all;
}

// One flag for the whole process rather than one per object, so a nested DoEvents is refused
// whichever services object it comes through.
bool yielding = false;  // the one DoEvents the process may be inside

}  // namespace

Services::Services() : currentFolder_(QDir::cleanPath(QDir::currentPath())) { living().push_back(this); }

Services::~Services() {
  // Erasing by value removes this object wherever it sits in the list. Destroying an object that
  // is not last therefore leaves the current one unchanged.
  std::erase(living(), this);
  // Restores the cursor only if this object set an override, and only while the application object
  // still exists.
  if (pointerApplied_ && QGuiApplication::instance()) QGuiApplication::restoreOverrideCursor();
}

Services* Services::currentOrNull() noexcept { return living().empty() ? nullptr : living().back(); }

Services& Services::current() {
  Services* services = currentOrNull();
  if (!services) raiseError(err::ObjectVariableNotSet);
  return *services;
}

int Services::msgBox(const QString& text, int flags, const QString& title) {
  // Called only for its check: an unknown button code raises before any box is shown.
  boxAnswers(flags);  // refuses a button code the box does not know
  return showMessageBox(text, flags, title.isEmpty() ? DefaultBoxTitle : title);
}

std::optional<QString> Services::fileDialog(const FileDialogRequest& request) {
  auto path = showFileDialog(request, currentFolder_);
  // A dialog that returns an empty path counts as cancelled, the same as one that returns nothing.
  if (!path || path->isEmpty()) return std::nullopt;
  *path = withDefaultExtension(*path, request.defaultExtension);
  // Takes the folder of the final path, after the default extension has been added.
  if (!(request.flags & ofn::NoChangeDir)) setCurrentFolder(QFileInfo(*path).absolutePath());
  return path;
}

void Services::showModal(QWidget& window) { runModal(window); }

ProcessOutcome Services::runProcess(ProcessRequest request) {
  // A relative working folder is resolved against the current folder, never against the process's
  // working directory.
  request.workingFolder = request.workingFolder.isEmpty() ? currentFolder_ : resolvePath(request.workingFolder);
  return startAndWait(request);
}

bool Services::doEvents() {
  if (yielding) return false;
  // The guard clears the flag in its destructor even when an event handler throws, so later calls
  // work again.
  struct Inside {
    Inside() { yielding = true; }
    ~Inside() { yielding = false; }
  } inside;
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  return true;
}

ProcessOutcome Services::runChild(const ProcessRequest& request, const QByteArray& input, QByteArray* output) {
  QProcess process;
  // log must stay alive until waitForStarted returns. The child's modifier duplicates its
  // descriptor at start, and the HeldFile closes that descriptor when this function ends.
  const detail::HeldFile log = detail::prepareProcess(process, request);
  // When a file is named, prepareProcess already set the null device for standard error; this line
  // covers the case with no file.
  if (request.stderrFile.isEmpty()) process.setStandardErrorFile(QProcess::nullDevice());
  if (!output) process.setStandardOutputFile(QProcess::nullDevice());
  // With no input, standard input is the null device, so the child reads end of file at once
  // instead of waiting for input.
  if (input.isEmpty()) process.setStandardInputFile(QProcess::nullDevice());

  QEventLoop loop;
  bool ended = false;
  // The flag, not exec's return, ends the wait, so any other quit of this loop only re-enters it.
  QObject::connect(&process, &QProcess::finished, &loop, [&] {
    ended = true;
    loop.quit();
  });
  process.start();
  // Waits without a timeout. A program that cannot start gives a default outcome, with created
  // false.
  if (!process.waitForStarted(-1)) return {};
  if (!input.isEmpty()) {
    process.write(input);
    process.closeWriteChannel();
  }
  // Paint events and the child's pipes run; clicks and keys wait until the
  // child has ended, so nothing the user does runs in the middle of a run.
  while (!ended) loop.exec(QEventLoop::ExcludeUserInputEvents);
  if (output) *output = process.readAllStandardOutput();
  return detail::finishedOutcome(process);
}

// A relative folder is resolved against the old current folder, then cleaned.
void Services::setCurrentFolder(const QString& folder) { currentFolder_ = QDir::cleanPath(resolvePath(folder)); }

QString Services::resolvePath(const QString& name) const {
  if (name.isEmpty() || QDir::isAbsolutePath(name)) return name;
  // For example, a current folder of /home/a/run and the name ../data/x.dat give
  // /home/a/data/x.dat.
  return QDir::cleanPath(currentFolder_ + u'/' + name);
}

void Services::setMousePointer(MousePointer pointer) {
  pointer_ = pointer;
  if (!QGuiApplication::instance()) return;
  // Default removes the override entirely. Other pointers replace the cursor in place rather than
  // stacking another override, so a single restore always undoes them.
  if (pointer == MousePointer::Default) {
    if (pointerApplied_) QGuiApplication::restoreOverrideCursor();
    pointerApplied_ = false;
    return;
  }
  // Hourglass maps to the wait cursor; every other non-default pointer maps to size-all.
  const QCursor cursor(pointer == MousePointer::Hourglass ? Qt::WaitCursor : Qt::SizeAllCursor);
  if (pointerApplied_) {
    QGuiApplication::changeOverrideCursor(cursor);
  } else {
    QGuiApplication::setOverrideCursor(cursor);
    pointerApplied_ = true;
  }
}

}  // namespace platform
