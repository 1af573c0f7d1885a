/*
 * A test double of the services object. Answers scripted in advance are used first-in first-out by
 * message boxes, file dialogs, modal windows and pauses, and every call is recorded for the test
 * to inspect. An unscripted box, dialog or modal window, and any script left unused at
 * destruction, is reported as a non-fatal GoogleTest failure rather than thrown. Child processes
 * go to a handler the test sets when there is one; otherwise they run for real through runChild.
 */
#include "platform/testing/scripted_services.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPointer>
#include <QWidget>

#include "platform/file_dialog.h"

namespace platform {

ScriptedServices::ScriptedServices()
    : now_(QDate(2008, 3, 5), QTime(14, 7)), programFolder_(QCoreApplication::applicationDirPath()) {}

ScriptedServices::~ScriptedServices() {
  // Each leftover answer is reported on its own with its expected text, so the failure names which
  // box never appeared.
  for (const auto& a : answers_) {
    ADD_FAILURE() << "scripted message box answer " << a.answer << " was never used"
                  << (a.textPart ? " (box holding \"" + a.textPart->toStdString() + "\")" : std::string());
  }
  if (!choices_.empty()) ADD_FAILURE() << choices_.size() << " scripted file dialog answer(s) never used";
  if (!modalActions_.empty()) ADD_FAILURE() << modalActions_.size() << " scripted modal window action(s) never used";
  if (!pauseActions_.empty()) ADD_FAILURE() << pauseActions_.size() << " scripted pause action(s) never used";
}

void ScriptedServices::answerNext(int answerCode) { answers_.push_back({std::nullopt, answerCode, {}}); }

void ScriptedServices::answerNext(const QString& textPart, int answerCode) {
  answers_.push_back({textPart, answerCode, {}});
}

void ScriptedServices::answerNext(const QString& textPart, int answerCode, std::function<void()> meanwhile) {
  answers_.push_back({textPart, answerCode, std::move(meanwhile)});
}

QStringList ScriptedServices::boxTexts() const {
  QStringList texts;
  for (const Box& b : boxes_) texts << b.text;
  return texts;
}

int ScriptedServices::showMessageBox(const QString& text, int flags, const QString& title) {
  // Starts from the box's default answer. That answer is returned for an unscripted box, and for a
  // scripted answer that has no matching button.
  Box box{title, text, flags, defaultAnswer(flags)};
  if (answers_.empty()) {
    ADD_FAILURE() << "unscripted message box \"" << title.toStdString() << "\": " << text.toStdString();
  } else {
    const ScriptedAnswer scripted = answers_.front();
    answers_.pop_front();
    if (scripted.textPart && !text.contains(*scripted.textPart)) {
      ADD_FAILURE() << "message box \"" << text.toStdString() << "\" does not hold the scripted \""
                    << scripted.textPart->toStdString() << "\"";
    }
    // Runs while the box would still be open, before its answer returns, so the test can act at
    // that moment.
    if (scripted.meanwhile) scripted.meanwhile();
    // An answer the box's buttons cannot give is refused: answer::Yes on an OKCancel box fails and
    // returns the default, OK.
    if (!boxAnswers(flags).contains(scripted.answer)) {
      ADD_FAILURE() << "message box \"" << text.toStdString() << "\" has no button for answer " << scripted.answer;
    } else {
      box.answer = scripted.answer;
    }
  }
  boxes_.append(box);
  return box.answer;
}

void ScriptedServices::chooseFile(const QString& path) { choices_.push_back(path); }

void ScriptedServices::cancelDialog() { choices_.push_back(std::nullopt); }

std::optional<QString> ScriptedServices::showFileDialog(const FileDialogRequest& request, const QString& startFolder) {
  Dialog dialog{request, startFolder, std::nullopt};
  if (choices_.empty()) {
    ADD_FAILURE() << "unscripted file dialog \"" << request.title.toStdString() << "\"";
  } else {
    dialog.answer = choices_.front();
    choices_.pop_front();
    if (dialog.answer) {
      // Checks the chosen path the way a real dialog would; a refused path is reported and becomes
      // a cancel.
      const QString path = withDefaultExtension(*dialog.answer, request.defaultExtension);
      if (const auto refusal = fileDialogRefusal(request, path)) {
        ADD_FAILURE() << "the dialog \"" << request.title.toStdString() << "\" would refuse " << path.toStdString()
                      << ": " << refusal->toStdString();
        dialog.answer.reset();
      }
    }
  }
  dialogs_.append(dialog);
  return dialog.answer;
}

void ScriptedServices::onModal(std::function<void(QWidget&)> action) { modalActions_.push_back(std::move(action)); }

void ScriptedServices::runModal(QWidget& window) {
  modalWindows_ << window.objectName();
  // A QPointer, because the action may close and delete the window; a deleted window is not
  // checked afterwards.
  QPointer<QWidget> shown(&window);
  if (modalActions_.empty()) {
    ADD_FAILURE() << "unscripted modal window " << window.objectName().toStdString();
    return;
  }
  auto action = std::move(modalActions_.front());
  modalActions_.pop_front();
  window.show();
  action(window);
  // The action must hide the window, as a real modal call only returns once it is hidden. A window
  // left visible fails the test and is hidden, so it does not carry over into later tests.
  if (shown && shown->isVisible()) {
    ADD_FAILURE() << "modal window " << shown->objectName().toStdString() << " was left open";
    shown->hide();
  }
}

void ScriptedServices::onPause(std::function<void()> action) { pauseActions_.push_back(std::move(action)); }

void ScriptedServices::pause(int milliseconds) {
  pauses_.append(milliseconds);
  // Unlike a box, an unscripted pause is only recorded, since it needs no answer.
  if (pauseActions_.empty()) return;
  auto action = std::move(pauseActions_.front());
  pauseActions_.pop_front();
  action();
}

void ScriptedServices::setProcessHandler(std::function<ProcessOutcome(const ProcessRequest&)> handler) {
  processHandler_ = std::move(handler);
}

ProcessOutcome ScriptedServices::startAndWait(const ProcessRequest& request) {
  processes_.append(request);
  // processStart_ only observes the request; a set handler then replaces the real run entirely.
  if (processStart_) processStart_(request);
  if (processHandler_) return processHandler_(request);
  if (!request.console) return runChild(request);
  QByteArray output;
  ProcessOutcome outcome = runChild(request, consoleInput_, &output);
  // stopKeyPressed follows from the scripted console input holding q, not from anything the child
  // did.
  outcome.stopKeyPressed = consoleInput_.contains('q');
  consoleTranscript_ = QString::fromLocal8Bit(output);
  return outcome;
}

bool ScriptedServices::startDetached(const QString& program, const QStringList& arguments) {
  detached_.append({program, arguments});
  return detachedResult_;
}

bool ScriptedServices::openDocument(const QString& path) {
  documents_ << path;
  return documentResult_;
}

QString ScriptedServices::userConfigFolder() const {
  if (!configFolder_.isEmpty()) return configFolder_;
  // Created on first use and kept by the object, so repeated calls return the same temporary
  // folder, which QTemporaryDir removes when it is destroyed.
  if (!configDir_) configDir_ = std::make_unique<QTemporaryDir>();
  return configDir_->path();
}

}  // namespace platform
