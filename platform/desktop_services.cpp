/*
 * Shows the program's message boxes, open and save dialogs and modal windows with real Qt widgets,
 * and starts child processes and timed pauses for the desktop program. Each box and dialog is
 * parented to the application's active window. showMessageBox turns the program's answer codes and
 * flag bits into QMessageBox buttons and an icon, then turns the clicked button back into a code.
 * runModal runs a QDialog with its own exec and runs any other widget in a local event loop that
 * ends when the window hides, closes or is destroyed. Pauses wait in a timer-driven loop that
 * keeps user input queued.
 */
#include "platform/desktop_services.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QEventLoop>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>

#include "platform/console_window.h"
#include "platform/file_dialog.h"

namespace platform {

namespace {

// Any code not listed, No included, gives the No button; for example 99 gives No.
QMessageBox::StandardButton buttonOf(int answerCode) {
  switch (answerCode) {
    case answer::OK: return QMessageBox::Ok;
    case answer::Cancel: return QMessageBox::Cancel;
    case answer::Abort: return QMessageBox::Abort;
    case answer::Retry: return QMessageBox::Retry;
    case answer::Ignore: return QMessageBox::Ignore;
    case answer::Yes: return QMessageBox::Yes;
    default: return QMessageBox::No;
  }
}

// Only the bits under mb::IconMask choose the icon, and a value not listed shows no icon.
QMessageBox::Icon iconOf(int flags) {
  switch (flags & mb::IconMask) {
    case mb::Critical: return QMessageBox::Critical;
    case mb::Question: return QMessageBox::Question;
    case mb::Exclamation: return QMessageBox::Warning;
    case mb::Information: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
  }
}

// Null when none of the program's windows is active, and then the box or dialog has no parent.
QWidget* activeParent() { return QApplication::activeWindow(); }

}  // namespace

int DesktopServices::showMessageBox(const QString& text, int flags, const QString& title) {
  QMessageBox box(activeParent());
  box.setWindowTitle(title);
  box.setTextFormat(Qt::PlainText);
  QString shown = text;
  // CRLF is replaced first so that "a\r\nb" becomes "a\nb" rather than "a\n\nb"; any CR left alone
  // then becomes a line break too.
  shown.replace(CrLf, QStringLiteral("\n")).replace(u'\r', u'\n');
  box.setText(shown);
  box.setIcon(iconOf(flags));
  // One button per answer code the flags ask for, added in the order boxAnswers gives them.
  const QList<int> answers = boxAnswers(flags);
  for (int code : answers) box.addButton(buttonOf(code));
  box.setDefaultButton(buttonOf(defaultAnswer(flags)));
  // Escape answers Cancel when Cancel is shown; otherwise it is set only for a single-button box,
  // so an OK-only box closes on Escape as OK.
  if (answers.contains(answer::Cancel)) {
    box.setEscapeButton(buttonOf(answer::Cancel));
  } else if (answers.size() == 1) {
    box.setEscapeButton(buttonOf(answers.first()));
  }
  box.exec();
  // The clicked button is matched against the standard button made for each code.
  for (int code : answers) {
    if (box.clickedButton() == box.button(buttonOf(code))) return code;
  }
  // When no shown button was clicked, the answer is Cancel if Cancel was offered, or else the last
  // answer; for a Yes/No box that is No.
  return answers.contains(answer::Cancel) ? answer::Cancel : answers.last();
}

std::optional<QString> DesktopServices::showFileDialog(const FileDialogRequest& request, const QString& startFolder) {
  FileDialog dialog(request, startFolder, activeParent());
  // A cancelled dialog, or an accepted one with an empty first selection, gives nothing.
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const QString path = dialog.selectedFiles().value(0);
  if (path.isEmpty()) return std::nullopt;
  return path;
}

void DesktopServices::runModal(QWidget& window) {
  // A QDialog already blocks in its own exec; any other widget is given a local loop below.
  if (auto* dialog = qobject_cast<QDialog*>(&window)) {
    dialog->exec();
    return;
  }
  // Becomes null if the window is destroyed during the loop, so the cleanup below does not touch a
  // deleted widget.
  QPointer<QWidget> shown(&window);
  const Qt::WindowModality before = window.windowModality();
  // Application modality is set only for the run; the previous modality is restored afterwards.
  window.setWindowModality(Qt::ApplicationModal);
  window.show();
  QEventLoop loop;
  // The loop ends when the window is hidden, closed or destroyed.
  struct HideWatch : QObject {
    QEventLoop& loop;
    explicit HideWatch(QEventLoop& l) : loop(l) {}
    // Returns false so that the window still receives its Hide and Close events after the loop is
    // told to quit.
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::Hide || e->type() == QEvent::Close) loop.quit();
      return false;
    }
  } watch(loop);
  window.installEventFilter(&watch);
  QObject::connect(&window, &QObject::destroyed, &loop, &QEventLoop::quit);
  // A window that is not visible after show would never send Hide or Close, so the loop is entered
  // only while it is visible.
  if (window.isVisible()) loop.exec();
  if (shown) {
    shown->removeEventFilter(&watch);
    shown->setWindowModality(before);
  }
}

ProcessOutcome DesktopServices::startAndWait(const ProcessRequest& request) {
  // Console requests run inside a ConsoleWindow and take its outcome; other requests go to
  // runChild.
  if (request.console) {
    ConsoleWindow console(request, activeParent());
    return console.run();
  }
  return runChild(request);
}

bool DesktopServices::startDetached(const QString& program, const QStringList& arguments) {
  // The child starts in currentFolder(); false means it could not be started.
  return QProcess::startDetached(program, arguments, currentFolder());
}

// The path becomes a file URL that the desktop opens with its handler for that kind of file.
bool DesktopServices::openDocument(const QString& path) { return QDesktopServices::openUrl(QUrl::fromLocalFile(path)); }

QDateTime DesktopServices::now() const { return QDateTime::currentDateTime(); }

QString DesktopServices::programFolder() const { return QCoreApplication::applicationDirPath(); }

QString DesktopServices::userConfigFolder() const {
  const QString folder =
      QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/tervane");
  // The mkpath result is not checked, so the folder path is returned even if it could not be
  // created.
  QDir().mkpath(folder);
  return folder;
}

// Timers and paints keep running during the wait, while user input stays queued until it ends.
void DesktopServices::pause(int milliseconds) {
  QEventLoop loop;
  QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
  loop.exec(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace platform
