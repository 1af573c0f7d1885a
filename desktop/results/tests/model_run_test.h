// The fixture of the run's tests: a case opened through the case files code
// in a folder of the test's, Model > Run Model chosen as the user chooses
// it, and the estimator beside the program (the real one, or a stand-in
// that records how it was started and leaves the outputs a test asks for).
#pragma once

#include <chrono>
#include <filesystem>

#include <QDir>
#include <QFile>

#include "desktop/inputeditor/frm_input.h"
#include "desktop/inputeditor/frm_pin.h"
#include "desktop/results/tests/results_test.h"
#include "platform/services.h"

namespace results::testing {

class RunModelTest : public ResultsTest {
 protected:
  shell::FrmMain& main() { return app.get<shell::FrmMain>(); }
  inputeditor::FrmInput& input() { return app.get<inputeditor::FrmInput>(); }

  // The fixture case `fixtureName` (its .dat and .pin) as the case `name`
  // in `folder` (created), with a control file naming the two files, opened
  // as File > Open opens it. Returns the case's root ("<folder>/<name>.").
  // With `aged`, the case's three files are dated a year back (ageFile)
  // before the program opens them, so that a write of each shows.
  QString openCaseAs(const QString& fixtureName, const QString& name, const QString& folder, bool aged = false) {
    start();
    EXPECT_TRUE(QDir().mkpath(folder));
    const QString root = folder + u'/' + name + u'.';
    for (const char* kind : {"dat", "pin"}) {
      platform::writeFileBytes(root + QLatin1String(kind),
                               readBytes(fixture(fixtureName) + u'/' + fixtureName + u'.' + QLatin1String(kind)));
    }
    platform::writeTextFile(root + QStringLiteral("ctl"),
                            {QStringLiteral("# Model Description"), QStringLiteral("Run of ") + name,
                             QStringLiteral("# Parameter Input File"), name + QStringLiteral(".pin"),
                             QStringLiteral("# Input Data File"), name + QStringLiteral(".dat")});
    if (aged) {
      for (const char* kind : {"ctl", "dat", "pin"}) ageFile(root + QLatin1String(kind));
    }
    openThroughFileOpen(root + QStringLiteral("ctl"));
    EXPECT_TRUE(app.state.DataFileLoaded && app.state.ParamFileLoaded) << services.boxTexts().join(u'\n').toStdString();
    return root;
  }

  // File > Open Existing Input Files, the control file chosen in its dialog.
  void openThroughFileOpen(const QString& controlFile) {
    services.chooseFile(controlFile);
    main().mnuFileOpen->setEnabled(true);
    main().mnuFileOpen->trigger();
  }

  // Model > Run Model, answering OK to the confirmation and to the save's
  // notice, then OK to each box of `then` in turn.
  void runModel(const QStringList& then = {}) {
    services.answerNext(QStringLiteral("Before Running Tervane - "), platform::answer::OK);
    services.answerNext(QStringLiteral("Input Files Have Been Saved"), platform::answer::OK);
    for (const QString& text : then) services.answerNext(text, platform::answer::OK);
    main().mnuModelRun->trigger();
  }

  // A file dated a year back, so that a write of it shows.
  static void ageFile(const QString& file) {
    std::filesystem::last_write_time(fsPath(file),
                                      std::filesystem::file_time_type::clock::now() - std::chrono::hours(24 * 365));
  }
  static std::filesystem::file_time_type modified(const QString& file) {
    return std::filesystem::last_write_time(fsPath(file));
  }
  static std::filesystem::path fsPath(const QString& file) { return QFile::encodeName(file).toStdString(); }
};

}  // namespace results::testing
