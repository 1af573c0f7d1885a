#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>

#include <QByteArray>
#include <QList>
#include <QTemporaryDir>

#include "platform/testing/qt_printers.h"
#include "platform/services.h"

namespace platform {

// The services object for tests. It shows nothing and never waits: it
// records every message box (title, icon, text, buttons), file dialog, modal
// window, pause and child program, and answers them from a script the test
// sets up beforehand. A box, dialog or modal window that the script did not
// foresee fails the test, as does a script entry left unused when the object
// goes. Constructed, it is the process's current services object, so the
// grid control and every other component report through it too.
class ScriptedServices : public Services {
 public:
  struct Box {
    QString title;
    QString text;  // lines joined with CR LF, as the program built it
    int flags = 0;
    int answer = 0;
    int icon() const { return flags & mb::IconMask; }
    int buttons() const { return flags & mb::ButtonsMask; }
    int defaultButton() const { return defaultAnswer(flags); }
  };
  struct Dialog {
    FileDialogRequest request;
    QString startFolder;
    std::optional<QString> answer;
  };

  ScriptedServices();
  ~ScriptedServices() override;

  // Message boxes: the answer to the next box; with `textPart`, that box must
  // hold that text.
  void answerNext(int answerCode);
  void answerNext(const QString& textPart, int answerCode);
  // ... and what happens elsewhere while that box is up (a file that goes
  // away meanwhile), run before the box is answered.
  void answerNext(const QString& textPart, int answerCode, std::function<void()> meanwhile);
  const QList<Box>& boxes() const { return boxes_; }
  QStringList boxTexts() const;

  // File dialogs: the next one chooses `path` (as the user would, so the
  // dialog's own rules apply), or is cancelled.
  void chooseFile(const QString& path);
  void cancelDialog();
  const QList<Dialog>& dialogs() const { return dialogs_; }

  // Modal windows: what the user does in the next one (it must close it).
  void onModal(std::function<void(QWidget&)> action);
  const QStringList& modalWindows() const { return modalWindows_; }

  // Pauses return at once and are recorded; what happens on screen while
  // the next one lasts (a look at a pressed button, a click meanwhile) is
  // the scripted action, run in the middle of it.
  void onPause(std::function<void()> action);
  const QList<int>& pauses() const { return pauses_; }

  // Child programs run for real unless a handler stands in for them. The
  // console's user types `input` (Enter by default; a "q" in it counts as
  // the stop key pressed); what the child wrote there is kept.
  void setProcessHandler(std::function<ProcessOutcome(const ProcessRequest&)> handler);
  // What happens elsewhere as each child is about to start (a link planted
  // where its standard error file goes): run before the child, or its
  // handler, and before any file of its request is made.
  void onProcessStart(std::function<void(const ProcessRequest&)> action) { processStart_ = std::move(action); }
  void setConsoleInput(const QByteArray& input) { consoleInput_ = input; }
  const QList<ProcessRequest>& processes() const { return processes_; }
  const QString& consoleTranscript() const { return consoleTranscript_; }

  // Programs started on their own and documents opened: recorded, with the
  // result to report.
  struct Detached {
    QString program;
    QStringList arguments;
  };
  const QList<Detached>& detached() const { return detached_; }
  void setDetachedResult(bool started) { detachedResult_ = started; }
  const QStringList& openedDocuments() const { return documents_; }
  void setOpenDocumentResult(bool opened) { documentResult_ = opened; }

  // Clock (5 March 2008, 14:07 unless set), program folder (the test's own
  // folder unless set), configuration folder (a fresh temporary folder).
  void setNow(const QDateTime& now) { now_ = now; }
  void setProgramFolder(const QString& folder) { programFolder_ = folder; }
  void setUserConfigFolder(const QString& folder) { configFolder_ = folder; }

  bool startDetached(const QString& program, const QStringList& arguments) override;
  bool openDocument(const QString& path) override;
  QDateTime now() const override { return now_; }
  QString programFolder() const override { return programFolder_; }
  QString userConfigFolder() const override;
  void pause(int milliseconds) override;

 protected:
  int showMessageBox(const QString& text, int flags, const QString& title) override;
  std::optional<QString> showFileDialog(const FileDialogRequest& request, const QString& startFolder) override;
  void runModal(QWidget& window) override;
  ProcessOutcome startAndWait(const ProcessRequest& request) override;

 private:
  struct ScriptedAnswer {
    std::optional<QString> textPart;
    int answer = 0;
    std::function<void()> meanwhile;
  };
  std::deque<ScriptedAnswer> answers_;
  std::deque<std::optional<QString>> choices_;
  std::deque<std::function<void(QWidget&)>> modalActions_;
  std::deque<std::function<void()>> pauseActions_;
  QList<Box> boxes_;
  QList<Dialog> dialogs_;
  QStringList modalWindows_;
  std::function<ProcessOutcome(const ProcessRequest&)> processHandler_;
  std::function<void(const ProcessRequest&)> processStart_;
  QByteArray consoleInput_ = "\n";
  QList<ProcessRequest> processes_;
  QString consoleTranscript_;
  QList<Detached> detached_;
  bool detachedResult_ = true;
  QStringList documents_;
  bool documentResult_ = true;
  QDateTime now_;
  QString programFolder_;
  QString configFolder_;
  mutable std::unique_ptr<QTemporaryDir> configDir_;
  QList<int> pauses_;
};

}  // namespace platform
