// What the desktop program's fuzz targets share: the program built offscreen
// once per process, on services that answer every message box with its
// default button without showing it, and a folder of its own where each
// input is written to the file a reader reads (the readers read paths).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include "desktop/app/app.h"
#include "desktop/app/case_state.h"
#include "desktop/shell/program_floors.h"
#include "platform/handler_guard.h"
#include "platform/testing/scripted_services.h"

namespace shell {
class FrmMain;
}

namespace desktop::testing {

// The services of a fuzz target: a message box is answered with its default
// button and its text kept until the next input; a file dialog is cancelled
// and a window shown modally is closed at once. A reader never starts a
// child program: one started is a finding.
class FuzzServices : public platform::ScriptedServices {
 public:
  const QStringList& boxTexts() const { return texts_; }
  void forgetBoxes() { texts_.clear(); }

 protected:
  int showMessageBox(const QString& text, int flags, const QString& title) override;
  std::optional<QString> showFileDialog(const platform::FileDialogRequest& request,
                                        const QString& startFolder) override;
  void runModal(QWidget& window) override;
  platform::ProcessOutcome startAndWait(const platform::ProcessRequest& request) override;

 private:
  QStringList texts_;
};

// The application object, the program's folder, the services and the App,
// made in this order in LLVMFuzzerInitialize (QT_QPA_PLATFORM=offscreen
// unless set) and kept until the process ends.
class FuzzApp {
 public:
  FuzzApp(int& argc, char** argv);
  FuzzApp(const FuzzApp&) = delete;
  FuzzApp& operator=(const FuzzApp&) = delete;

  // The program started: its main window loaded, which runs the start-up;
  // the case state it leaves is the one each input starts from.
  shell::FrmMain& start();
  // The case state each input starts from: the start-up's, or one kept
  // later (a case opened and scanned in).
  void keepState() { kept_ = app_.state; }
  void restoreState() { app_.state = kept_; }

  // The start of an input: the windows named unloaded (the reader makes
  // them afresh as it asks for them), what they leave settled, and the
  // case state kept; the App.
  template <typename... Windows>
  shell::App& startInput() {
    (app_.unload<Windows>(), ...);
    settle();
    restoreState();
    return app_;
  }

  // The input's bytes as the file `name` of the program's folder; its path.
  QString write(const QString& name, const std::uint8_t* data, std::size_t size) const;
  QString path(const QString& name) const { return folder_.path() + u'/' + name; }
  // A copy of the file `source` (a fixture of the project) in the
  // program's folder; its path there.
  QString copyIn(const QString& source) const;

  // After an input: windows unloaded by the reader are deleted and posted
  // events run, so that the next input starts from the same windows; a box
  // that tells of an error the program did not expect (an error that
  // escaped a handler, an internal error) traps, as a crash would. "Out of
  // memory" is no finding: it is how a grid or the survey store refuses a
  // case larger than it holds.
  void settle();

  FuzzServices& services() { return services_; }
  shell::App& app() { return app_; }

 private:
  int argc_;
  platform::Application application_;
  QTemporaryDir folder_;
  FuzzServices services_;
  shell::App app_{services_, shell::programFloors()};
  shell::CaseState kept_;
};

// A finding: `what` on standard error, and a trap, as a crash ends a run.
[[noreturn]] void finding(const char* what);

// A finding when the file `path` no longer holds `data`: a reader changed
// or removed a file it was given to read.
void expectFileHolds(const QString& path, const QByteArray& data);
void expectFileHolds(const QString& path, const std::uint8_t* data, std::size_t size);

// The input's bytes as the file `path`, replaced whole. A plain write: the
// program's own writer makes each file safe on disk, which costs more than
// a reader's run on most inputs.
void writeInput(const QString& path, const std::uint8_t* data, std::size_t size);

// The process's one FuzzApp, made on first call from LLVMFuzzerInitialize's
// arguments. A target on the program as the start-up leaves it lists
// desktop/testing/fuzz_started.cpp among its sources, which makes it so.
FuzzApp& fuzzApp(int* argc = nullptr, char*** argv = nullptr);

}  // namespace desktop::testing
