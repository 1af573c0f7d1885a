#include <functional>

#include "desktop/casefiles/case_commands.h"
#include "desktop/casefiles/tests/parameter_file_test.h"
#include "desktop/shell/frm_main.h"

namespace casefiles::testing {

namespace {

const QString NoneSelected = QStringLiteral("None Selected");

}  // namespace

// The dome case built in both windows, its three labels set to files of the
// test's folder.
class CaseCommandsTest : public ParameterFileTest {
 protected:
  shell::FrmMain& main() { return app.get<shell::FrmMain>(); }

  void buildDome() {
    buildCase(parameterCases()[0]);
    fillParameters();
  }
  void setLabels(const QString& control, const QString& parameters, const QString& data) {
    input().lblCTL->setCaption(control);
    input().lblFile(0).setCaption(parameters);
    input().lblFile(1).setCaption(data);
  }
  bool noticeShown() const {
    return services.boxTexts().contains(QStringLiteral("Input Files Have Been Saved"));
  }
};

// All three files under their labels' names, then the notice; the run's
// two flags set.
TEST_F(CaseCommandsTest, SaveAllWritesTheThreeFilesThenTellsSo) {
  buildDome();
  const QString ctl = path(QStringLiteral("all.ctl"));
  const QString pinFile = path(QStringLiteral("all.pin"));
  const QString dat = path(QStringLiteral("all.dat"));
  setLabels(ctl, pinFile, dat);
  main().mnuFileSaveAll->setEnabled(true);
  main().mnuModelScan->setEnabled(true);
  expectBox(QStringLiteral("Input Files Have Been Saved"));
  main().mnuFileSaveAll->trigger();
  ASSERT_EQ(services.boxes().size(), 1);
  EXPECT_EQ(services.boxes().last().icon(), platform::mb::Information);
  for (const QString& file : {ctl, pinFile, dat}) EXPECT_TRUE(platform::fileExists(file)) << file.toStdString();
  EXPECT_TRUE(app.state.InputValid);
  EXPECT_TRUE(app.state.InputFilesWritten);
  EXPECT_FALSE(main().mnuModelScan->isEnabled());
}

// The chain stops at the first fault or write that fails: what follows is
// not written, no notice, and the run's flag stays clear.
TEST_F(CaseCommandsTest, SaveAllStopsAtTheFirstFaultOrFailedWrite) {
  const struct {
    const char* name;
    std::function<void()> spoil;
    QStringList boxes;  // the boxes the save shows, in order
    bool dataWritten, parametersWritten;
    bool inputValid;
  } rows[] = {
      {"input data fault",
       [this] { input().txtZCpue->setText(QStringLiteral("half")); },
       {QStringLiteral("Fraction of Z Prior to CPUE Index"), QStringLiteral("Input Data File Not Saved")},
       false, false, false},
      {"data write fails",
       [this] { input().lblFile(1).setCaption(path(QStringLiteral("gone/case.dat"))); },
       {QStringLiteral("Error Saving Input Data File ")},
       false, false, true},
      {"parameter fault",
       [this] { pin().txtParmFile(0).setText(QStringLiteral("abc")); },
       {QString(), QStringLiteral("Input Parameters File Not Saved\r\nPlease Correct Value Before Saving")},
       true, false, false},
      {"parameter write fails",
       [this] { input().lblFile(0).setCaption(path(QStringLiteral("gone/case.pin"))); },
       {QStringLiteral("Error Saving Input Parameter File ")},
       true, false, true},
      {"no control file",
       [this] { input().lblCTL->setCaption(NoneSelected); },
       {QStringLiteral("Please Open or Create a New Control File")},
       true, true, true},
  };
  buildDome();
  int n = 0;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    fillParameters();
    input().txtZCpue->setText(QStringLiteral("0.5"));
    const QString stem = path(QStringLiteral("chain%1").arg(++n));
    setLabels(stem + QStringLiteral(".ctl"), stem + QStringLiteral(".pin"), stem + QStringLiteral(".dat"));
    row.spoil();
    app.state.InputFilesWritten = true;
    const qsizetype before = services.boxes().size();
    for (const QString& box : row.boxes) services.answerNext(box, platform::answer::OK);
    SaveAllInputFiles(app);
    EXPECT_EQ(services.boxes().size(), before + row.boxes.size());
    EXPECT_FALSE(noticeShown());
    EXPECT_EQ(platform::fileExists(stem + QStringLiteral(".dat")), row.dataWritten);
    EXPECT_EQ(platform::fileExists(stem + QStringLiteral(".pin")), row.parametersWritten);
    EXPECT_FALSE(platform::fileExists(stem + QStringLiteral(".ctl")));
    EXPECT_EQ(app.state.InputValid, row.inputValid);
    // An input-data fault leaves the flag as it was; every other stop clears it.
    if (row.dataWritten || row.inputValid) {
      EXPECT_FALSE(app.state.InputFilesWritten);
    }
  }
}

}  // namespace casefiles::testing
