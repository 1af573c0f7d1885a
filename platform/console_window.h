#pragma once

#include <QDialog>
#include <QProcess>

#include "platform/process_runner.h"

class QPlainTextEdit;

namespace platform {

// The console a child program gets: a modal window that shows what the child
// writes to its standard output (and standard error, unless the request sends
// it to a file) as it comes, passes the Enter and q keys to its standard
// input, and closes when the child ends. Closing the window ends the child.
class ConsoleWindow : public QDialog {
  Q_OBJECT
 public:
  explicit ConsoleWindow(const ProcessRequest& request, QWidget* parent = nullptr);
  ~ConsoleWindow() override;

  // Starts the child and shows the window modally until the child has ended.
  ProcessOutcome run();

  // Starts the child without showing the window; false when it could not be
  // created. The window closes itself (and `ended` is emitted) when it ends.
  bool start();
  bool running() const { return process_.state() != QProcess::NotRunning; }
  ProcessOutcome outcome() const { return outcome_; }
  QString transcript() const;

 signals:
  // The window shows more of what the child wrote (transcript() has it).
  void outputShown();
  void ended();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void reject() override;

 private:
  void showOutput();
  void childEnded();

  ProcessRequest request_;
  QProcess process_;
  detail::HeldFile log_;  // the child's standard error file, until it has started
  QPlainTextEdit* text_;
  ProcessOutcome outcome_;
  bool stopKeyPressed_ = false;
};

}  // namespace platform
