#pragma once

#include <gtest/gtest.h>

#include <functional>

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QVector>

#include "desktop/casefiles/input_data_reader.h"
#include "desktop/casefiles/input_data_writer.h"
#include "desktop/inputeditor/frm_input.h"
#include "desktop/inputeditor/frm_pin.h"
#include "desktop/inputeditor/survey_store.h"
#include "desktop/inputeditor/tests/shown_program.h"
#include "desktop/testing/desktop_test.h"
#include "desktop/testing/input_case.h"

namespace casefiles::testing {

// A survey of a test case: its title and years.
struct SurveySpan {
  QString title;
  int first;
  int last;
};

// A case built through the input-data window: its dimensions, surveys and
// description; every field and cell gets a value that tells its place, then
// `choices` sets the model choices and whatever the case is about.
struct CaseShape {
  const char* name;
  int firstYear;
  int lastYear;
  int ages;
  int periods;
  QVector<SurveySpan> surveys;
  QString description;
  std::function<void(inputeditor::FrmInput&, shell::App&)> choices;
};

// A file's text with the value line after `comment` replaced by `value`
// (the first such comment line).
inline QByteArray withValue(const QByteArray& bytes, const QByteArray& comment, const QByteArray& value) {
  const qsizetype at = bytes.indexOf(comment + "\r\n");
  if (at < 0) return "no comment line " + comment;
  const qsizetype start = at + comment.size() + 2;
  return bytes.left(start) + value + bytes.mid(bytes.indexOf("\r\n", start));
}
// A file's text cut short just before the line `comment`.
inline QByteArray cutBefore(const QByteArray& bytes, const QByteArray& comment) {
  const qsizetype at = bytes.indexOf(comment + "\r\n");
  return at < 0 ? "no comment line " + comment : bytes.left(at);
}

// The program started on the scripted services, with helpers to build a
// case through the window, write it, read it back into fresh windows and
// compare the files with the goldens in tests/golden/.
class CaseFilesTest : public desktop::testing::DesktopTest {
 protected:
  void SetUp() override {
    DesktopTest::SetUp();
    start();
    ASSERT_TRUE(inputeditor::testing::showProgramActive(app));
  }

  inputeditor::FrmInput& input() { return app.get<inputeditor::FrmInput>(); }

  void buildCase(const CaseShape& shape);
  // Every survey's index fitted: buildCase fits the index of the odd
  // surveys only, and the age compositions of all, which the estimator
  // refuses (so the save commands' field checks do).
  void fitEverySurveyIndex();

  // Types into a survey grid as the user does: the grid takes the focus,
  // `fill` enters its cells, and the focus moves on to the survey list, so
  // that the grid's loss of focus stores it for the survey shown.
  void enterSurveyGrid(cellworks::CellSheet& grid, const std::function<void()>& fill);

  // Writes the case to `name` in the test's folder through the window's
  // data-file label; the path.
  QString writeAs(const QString& name);
  // Reads `path` into fresh input windows.
  void readFresh(const QString& path);
  // Reads `path` into the windows as they are.
  void read(const QString& path);

  // A file's bytes with the test's folder taken out of header line 3, so
  // that "# file = <folder>/case.dat" reads "# file = case.dat".
  QByteArray portable(const QString& path) const;
  static QByteArray golden(const QString& name);
  // Compares a written file with its golden; with TERVANE_UPDATE_GOLDEN set
  // in the environment the golden is written instead.
  void expectGolden(const QString& path, const QString& goldenName);

  QString writeFile(const QString& name, const QByteArray& bytes) {
    const QString file = path(name);
    platform::writeFileBytes(file, bytes);
    return file;
  }

  static QList<QByteArray> lines(const QByteArray& bytes) { return bytes.split('\n'); }

  // The example case's control, data and parameter files copied into the
  // folder `name` of the test's folder (made); the folder.
  QString copyExample(const QString& name) {
    const QString folder = path(name);
    EXPECT_TRUE(QDir().mkpath(folder));
    for (const char* kind : {"ctl", "dat", "pin"}) {
      platform::writeFileBytes(
          folder + QStringLiteral("/ns_cod.") + QLatin1String(kind),
          readBytes(QStringLiteral(TERVANE_SOURCE_DIR "/examples/ns_cod/ns_cod.") + QLatin1String(kind)));
    }
    return folder;
  }

  // A golden as a file of the test's folder.
  QString goldenFile(const QString& goldenName, const QString& name) { return writeFile(name, golden(goldenName)); }

  // The box the next step must show, answered OK.
  void expectBox(const QString& textPart) { services.answerNext(textPart, platform::answer::OK); }
};

// The cases the goldens hold.
const QVector<CaseShape>& goldenCases();

}  // namespace casefiles::testing
