/*
 * A modal dialog that runs a child process and shows its output in a read-only, fixed-font pane.
 * The constructor prepares the process and, when no stderr file is set, merges stderr into the
 * output. run starts the child and stays in the dialog's loop until childEnded closes it with the
 * outcome. While the child runs, Enter sends a newline and q sends "q" and is recorded. Closing
 * kills the child and leaves the window open until the child has ended; Escape does nothing while
 * it runs.
 */
#include "platform/console_window.h"

#include <QCloseEvent>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QVBoxLayout>

namespace platform {

ConsoleWindow::ConsoleWindow(const ProcessRequest& request, QWidget* parent)
    : QDialog(parent), request_(request), text_(new QPlainTextEdit(this)) {
  setWindowTitle(request.consoleTitle.isEmpty() ? request.program : request.consoleTitle);
  setModal(true);
  text_->setReadOnly(true);
  text_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  text_->setFocusPolicy(Qt::NoFocus);  // keys go to the window, which passes them on
  // Only the last 5000 lines of output are kept.
  text_->setMaximumBlockCount(5000);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(text_);
  resize(720, 420);

  log_ = detail::prepareProcess(process_, request_);
  if (request_.stderrFile.isEmpty()) process_.setProcessChannelMode(QProcess::MergedChannels);
  connect(&process_, &QProcess::readyReadStandardOutput, this, &ConsoleWindow::showOutput);
  connect(&process_, &QProcess::finished, this, &ConsoleWindow::childEnded);
}

ConsoleWindow::~ConsoleWindow() {
  if (running()) {
    // Disconnecting first keeps childEnded from running while the window is being destroyed.
    process_.disconnect(this);
    process_.kill();
    process_.waitForFinished();
  }
}

bool ConsoleWindow::start() {
  process_.start();
  // Waits with no time limit. On failure outcome_.created stays false, and run returns an empty
  // outcome.
  if (!process_.waitForStarted(-1)) return false;
  outcome_.created = true;
  return true;
}

ProcessOutcome ConsoleWindow::run() {
  if (!start()) return {};
  if (running()) exec();
  return outcome_;
}

QString ConsoleWindow::transcript() const { return text_->toPlainText(); }

void ConsoleWindow::showOutput() {
  QString chunk = QString::fromLocal8Bit(process_.readAllStandardOutput());
  // Carriage returns are dropped so that CRLF line ends do not show.
  chunk.remove(u'\r');
  text_->moveCursor(QTextCursor::End);
  text_->insertPlainText(chunk);
  text_->verticalScrollBar()->setValue(text_->verticalScrollBar()->maximum());
  if (!chunk.isEmpty()) emit outputShown();
}

void ConsoleWindow::childEnded() {
  // Reads any output left over before the outcome is taken.
  showOutput();
  outcome_ = detail::finishedOutcome(process_);
  outcome_.stopKeyPressed = stopKeyPressed_;
  done(QDialog::Accepted);
  emit ended();
}

void ConsoleWindow::keyPressEvent(QKeyEvent* event) {
  if (!running()) return;
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    process_.write("\n");
  } else if (event->text() == u"q") {
    process_.write("q");
    stopKeyPressed_ = true;
  }
}

void ConsoleWindow::closeEvent(QCloseEvent* event) {
  if (running()) {
    event->ignore();
    process_.kill();  // as closing a console ends its program; the window closes when it has ended
    return;
  }
  QDialog::closeEvent(event);
}

void ConsoleWindow::reject() {
  if (!running()) QDialog::reject();  // Escape does not end the child
}

}  // namespace platform
