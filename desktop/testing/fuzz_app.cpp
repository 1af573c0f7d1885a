/*
 * Sets up what every fuzz target shares: one FuzzApp per process, offscreen, with a temporary
 * program folder of its own. Its services record box texts and never block, and helpers write each
 * input to a file and trap when a reader misbehaves. startInput unloads the windows named,
 * settles, and restores the kept case state. A reader then runs on the written file, and settle
 * flushes deleted windows and traps on any box that tells of an unexpected error.
 */
#include "desktop/testing/fuzz_app.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QWidget>

#include "desktop/shell/frm_main.h"
#include "platform/services.h"

namespace desktop::testing {

int FuzzServices::showMessageBox(const QString& text, int flags, const QString&) {
  texts_ << text;
  // Answering with the box's default button lets the reader go on as the default choice would.
  return platform::defaultAnswer(flags);
}

std::optional<QString> FuzzServices::showFileDialog(const platform::FileDialogRequest&, const QString&) {
  return std::nullopt;
}

// Hiding the window at once ends the modal run without a user.
void FuzzServices::runModal(QWidget& window) { window.hide(); }

platform::ProcessOutcome FuzzServices::startAndWait(const platform::ProcessRequest& request) {
  std::fprintf(stderr, "a reader started the program %s\n", qPrintable(request.program));
  // A reader has no reason to start a program, so any start traps as a finding.
  __builtin_trap();
}

namespace {

// The process's arguments as the application object needs them: argc by
// reference, alive as long as the object.
int& offscreen(int& argc) {
  // argc_ is declared before application_, so this runs before the application object is built and
  // reads the variable.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  return argc;
}

// The program's folder, removed when the process exits: the FuzzApp is
// never destroyed (see fuzzApp), so its temporary folder would otherwise
// stay behind after every run.
std::string programFolder;

void removeProgramFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(programFolder, ignored);
}

}  // namespace

FuzzApp::FuzzApp(int& argc, char** argv) : argc_(offscreen(argc)), application_(argc_, argv) {
  if (!folder_.isValid()) {
    std::fprintf(stderr, "no temporary folder for the program\n");
    std::abort();
  }
  services_.setProgramFolder(folder_.path());
  programFolder = folder_.path().toStdString();
  // Registered after programFolder was constructed, the handler runs before that string is
  // destroyed at exit.
  std::atexit(removeProgramFolder);
}

shell::FrmMain& FuzzApp::start() {
  shell::FrmMain& main = app_.get<shell::FrmMain>();
  // The state the start-up leaves is kept so that restoreState gives each input the same start.
  keepState();
  return main;
}

QString FuzzApp::copyIn(const QString& source) const {
  QFile file(source);
  if (!file.open(QIODevice::ReadOnly)) {
    std::fprintf(stderr, "cannot read %s\n", qPrintable(source));
    std::abort();
  }
  const QByteArray bytes = file.readAll();
  // The copy takes the source's last path component; a source without "/" keeps its whole name,
  // since lastIndexOf gives -1 and mid starts at 0.
  const QString copy = path(source.mid(source.lastIndexOf(u'/') + 1));
  writeInput(copy, reinterpret_cast<const std::uint8_t*>(bytes.constData()), std::size_t(bytes.size()));
  return copy;
}

void finding(const char* what) {
  std::fprintf(stderr, "%s\n", what);
  __builtin_trap();
}

void expectFileHolds(const QString& path, const QByteArray& data) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    std::fprintf(stderr, "%s: ", qPrintable(path));
    finding("a reader removed a file it read");
  }
  if (file.readAll() != data) {
    std::fprintf(stderr, "%s: ", qPrintable(path));
    finding("a reader changed a file it read");
  }
}

void expectFileHolds(const QString& path, const std::uint8_t* data, std::size_t size) {
  // fromRawData wraps the bytes without copying them, which holds only during this call.
  expectFileHolds(path, QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size)));
}

void writeInput(const QString& path, const std::uint8_t* data, std::size_t size) {
  QFile file(path);
  // Truncate replaces the file whole; a failed open or a short write aborts, since the input would
  // not be the one given.
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
      file.write(reinterpret_cast<const char*>(data), qint64(size)) != qint64(size)) {
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    std::abort();
  }
}

QString FuzzApp::write(const QString& name, const std::uint8_t* data, std::size_t size) const {
  const QString file = path(name);
  writeInput(file, data, size);
  return file;
}

void FuzzApp::settle() {
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
  for (const QString& text : services_.boxTexts()) {
    // Only these texts are findings; other boxes, such as "Out of memory", are a reader's expected
    // refusals.
    if (text.startsWith(QStringLiteral("Run-time error")) || text.contains(QStringLiteral("Internal error"))) {
      std::fprintf(stderr, "The program showed:\n%s\n", qPrintable(text));
      __builtin_trap();
    }
  }
  // Forgotten so the next input's check sees only its own boxes.
  services_.forgetBoxes();
}

FuzzApp& fuzzApp(int* argc, char*** argv) {
  // Static because the application object keeps a reference to argc: without arguments, the
  // process is named "fuzz".
  static int noArgc = 1;
  static char name[] = "fuzz";
  static char* noArgv[] = {name, nullptr};
  // Made once and never destroyed: the process ends with the fuzzer's
  // exit, when Qt's per-thread font cache is gone, and closing the windows
  // then would measure their captions against it.
  static FuzzApp* made = new FuzzApp(argc ? *argc : noArgc, argv ? *argv : noArgv);
  return *made;
}

}  // namespace desktop::testing
