// The import with the real tools beside the program, on the small stock's
// VPA/ADAPT file in a folder whose name holds a blank and "&": the path must
// reach both tools whole, and the converted case must open.
#include "desktop/vpaimport/tests/import_road_test.h"

#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "desktop/casefiles/input_data_reader.h"
#include "desktop/casefiles/parameter_file_reader.h"
#include "desktop/inputeditor/frm_pin.h"
#include "desktop/shell/frm_main.h"

namespace casefiles::testing {
namespace {

class RealToolsImportTest : public ImportRoadTest {
 public:
  void SetUp() override {
    ImportRoadTest::SetUp();
    // The tools as built, beside a program folder of the build.
    services.setProgramFolder(QStringLiteral(TERVANE_BIN_DIR));
    vpaFolder = path(QStringLiteral("VPA runs & co/"));
    QDir().mkpath(vpaFolder);
    vpaPath = vpaFolder + QStringLiteral("small stock.dat");
    QFile::copy(QStringLiteral(TERVANE_SOURCE_DIR "/tools/tests/fixtures/small.dat"), vpaPath);
  }

  // The small stock's VPA file with `from` replaced by `to`.
  void editVpaFile(const QByteArray& from, const QByteArray& to) {
    QByteArray text = readBytes(vpaPath);
    ASSERT_TRUE(text.contains(from));
    platform::writeFileBytes(vpaPath, text.replace(from, to));
  }

  // The user imports the file with both indices in survey 1; the two
  // older-layout notices are answered.
  void importIntoOneSurvey() {
    services.chooseFile(vpaPath);
    inModal<FrmVPAIndices>([this](FrmVPAIndices& d) {
      assign(0, 0);
      assign(0, 1);
      d.cmdImport->click();
    });
    services.answerNext(QStringLiteral("Input File is from a Previous Version"), platform::answer::OK);
    services.answerNext(QStringLiteral("Parameter Input File is from a Previous Version"), platform::answer::OK);
    ImportVpaCase(app);
  }

  // The case completed as the user does after the older-layout notice: the
  // phases the converter's data file leaves empty filled in, and each
  // survey's index fitted, as its fitted age compositions need (the older
  // layout has no index fit flag).
  void completeImportedCase() {
    for (auto* box : app.get<inputeditor::FrmInput>().findChildren<platform::TextBox*>()) {
      const QString name = box->objectName();
      const bool phase = name.startsWith(QLatin1String("txtPhase")) || name.startsWith(QLatin1String("txtEstimate")) ||
                         name.startsWith(QLatin1String("txtSurvSel")) || name == QLatin1String("txtEstSurvSample");
      if (phase && box->Text().isEmpty()) box->setText(QStringLiteral("1"));
    }
    inputeditor::FrmInput& input = app.get<inputeditor::FrmInput>();
    for (int survey = 1; survey <= app.state.CaseNumSurveys; ++survey) {
      input.cmbiSurv->setListIndex(survey - 1);
      input.chkSurvFit->setValue(1);
    }
  }

  // File > Save All Input Files, answered with its notice.
  void saveAll() {
    shell::FrmMain& main = app.get<shell::FrmMain>();
    ASSERT_TRUE(main.mnuFileSaveAll->isEnabled());
    services.answerNext(QStringLiteral("Input Files Have Been Saved"), platform::answer::OK);
    main.mnuFileSaveAll->trigger();
  }
};

TEST_F(RealToolsImportTest, TheConvertedCaseOpensFromAFolderWithABlankAndAnAmpersand) {
  services.chooseFile(vpaPath);
  inModal<FrmVPAIndices>([this](FrmVPAIndices& d) {
    ASSERT_EQ(d.lstVPA->ListCount(), 2);
    EXPECT_EQ(d.lstVPA->List(0), QStringLiteral("Index 1:  SPRING,  Ages 1-4,  Jan-1 Numbers"));
    EXPECT_EQ(d.lstVPA->List(1), QStringLiteral("Index 2:  FALL,  Ages 2-2,  Mean Weight"));
    original_ = items(*d.lstVPA);
    d.cmbNSurv->setListIndex(1);
    // Titles with a comma and a parenthesis, which the header line of
    // the data file lists between commas and parentheses.
    d.CellSheet1->setTextMatrix(1, 1, QStringLiteral("Spring, offshore"));
    d.CellSheet1->setTextMatrix(2, 1, QStringLiteral("Bank (north)"));
    assign(0, 0);  // SPRING to survey 1
    assign(0, 3);  // FALL to survey 2
    EXPECT_TRUE(listKeepsItsShape());
    d.cmdImport->click();
  });
  services.answerNext(QStringLiteral("Input File is from a Previous Version"), platform::answer::OK);
  services.answerNext(QStringLiteral("Parameter Input File is from a Previous Version"), platform::answer::OK);
  ImportVpaCase(app);

  EXPECT_EQ(readBytes(vpaFolder + SurveySelectionFileName),
            QByteArray("2\r\nSpring, offshore\r\n1\r\n1  \r\nBank (north)\r\n1\r\n2  \r\n"));
  EXPECT_EQ(readBytes(vpaFolder + QStringLiteral("caseconvert_error.log")), QByteArray());
  const QString root = vpaFolder + QStringLiteral("small stock_tervane.");
  for (const char* ending : {"ctl", "pin", "dat"}) EXPECT_TRUE(platform::fileExists(root + QLatin1String(ending))) << ending;
  // The control file names the other two whole.
  EXPECT_TRUE(readBytes(root + QStringLiteral("ctl")).contains((root + QStringLiteral("dat")).toUtf8()));

  const shell::CaseState& s = app.state;
  ASSERT_TRUE(s.DataFileLoaded);
  ASSERT_TRUE(s.ParamFileLoaded);
  EXPECT_EQ(s.ControlFileName, root + QStringLiteral("ctl"));
  EXPECT_EQ(s.DataFileName, root + QStringLiteral("dat"));
  EXPECT_EQ(s.ParamFileName, root + QStringLiteral("pin"));
  EXPECT_EQ(app.get<inputeditor::FrmPin>().txtParmFile(0).Text(), QStringLiteral("0.2500"));
  EXPECT_EQ(s.CaseFirstYear, 1990);
  EXPECT_EQ(s.CaseNumYears, 4);
  EXPECT_EQ(s.CaseNumAges, 5);
  EXPECT_EQ(s.CaseNumSurveys, 2);
  EXPECT_EQ(s.SurveyTitle.value(1), QStringLiteral("Spring, offshore"));
  EXPECT_EQ(s.SurveyTitle.value(2), QStringLiteral("Bank (north)"));
  EXPECT_EQ(app.get<inputeditor::FrmInput>().txtModel->Text(), QStringLiteral("Test Bank cod, VPA run 7"));

  // File > Save All Input Files then writes both input files of the opened
  // case in the program's own layout, once the user has completed it.
  completeImportedCase();
  const qsizetype before = services.boxes().size();
  saveAll();
  EXPECT_TRUE(app.state.InputFilesWritten);
  ASSERT_EQ(services.boxes().size(), before + 1);  // the notice alone: no field was refused
  const QString saved = root + QStringLiteral("dat");
  const QString savedPin = root + QStringLiteral("pin");
  EXPECT_TRUE(readBytes(saved).startsWith("# Tervane Model: Tervane Version 1.4\r\n"));
  EXPECT_TRUE(readBytes(savedPin).startsWith("# Tervane Model: Tervane Version 1.4\r\n"));
  EXPECT_TRUE(readBytes(root + QStringLiteral("ctl")).contains("small stock_tervane.dat"));

  // ... and reads back with its titles whole, without a notice.
  const qsizetype notices = services.boxes().size();
  app.unload<inputeditor::FrmPin>();
  app.unload<inputeditor::FrmInput>();
  app.state.DataFileName = saved;
  ReadInputDataFile(app);
  ASSERT_TRUE(app.state.DataFileLoaded);
  EXPECT_EQ(app.state.SurveyTitle.value(1), QStringLiteral("Spring, offshore"));
  EXPECT_EQ(app.state.SurveyTitle.value(2), QStringLiteral("Bank (north)"));
  app.state.ParamFileName = savedPin;
  ReadParameterFile(app);
  EXPECT_TRUE(app.state.ParamFileLoaded);
  EXPECT_EQ(app.get<inputeditor::FrmPin>().txtParmFile(0).Text(), QStringLiteral("0.2500"));
  EXPECT_EQ(services.boxes().size(), notices);
}

// The converter's log is made anew, as every output is: a link put where
// it goes as the converter is about to start (by another user, in a shared
// folder) is removed, not followed, so the file it leads to keeps what it
// held; and a log that cannot be made stops the road with the log named.
TEST_F(RealToolsImportTest, TheConvertersLogIsMadeAnewAndNeverThroughALink) {
  const QString log = vpaFolder + QStringLiteral("caseconvert_error.log");
  const QString secret = path(QStringLiteral("secret.txt"));
  platform::writeFileBytes(secret, "this user's own");
  services.onProcessStart([&](const platform::ProcessRequest& request) {
    if (request.stderrFile.isEmpty()) return;
    ASSERT_EQ(::symlink(QFile::encodeName(secret).constData(), QFile::encodeName(log).constData()), 0);
  });
  importIntoOneSurvey();
  ASSERT_TRUE(app.state.DataFileLoaded);
  EXPECT_EQ(readBytes(secret), QByteArray("this user's own"));
  EXPECT_FALSE(QFileInfo(log).isSymLink());
  EXPECT_EQ(readBytes(log), QByteArray());

  services.onProcessStart([&](const platform::ProcessRequest& request) {
    if (!request.stderrFile.isEmpty()) ASSERT_TRUE(QDir().mkdir(log));
  });
  services.chooseFile(vpaPath);
  inModal<FrmVPAIndices>([this](FrmVPAIndices& d) {
    assign(0, 0);
    d.cmdImport->click();
  });
  services.answerNext(QStringLiteral("Overwrite the following files?"), platform::answer::OK);
  services.answerNext(QStringLiteral("Import VPA Failed\r\nPath/File access error: ") + log, platform::answer::OK);
  ImportVpaCase(app);
  EXPECT_TRUE(QFileInfo(log).isDir());
}

// The converter's data file holds no ages to estimate for the surveys: in
// the imported case every survey estimates all its ages, as the fishery's
// period does, whatever the input-data window showed before (a fresh one
// shows one age for survey 1).
TEST_F(RealToolsImportTest, EverySurveyOfAnImportedCaseEstimatesAllItsAges) {
  services.chooseFile(vpaPath);
  inModal<FrmVPAIndices>([this](FrmVPAIndices& d) {
    d.cmbNSurv->setListIndex(1);
    assign(0, 0);  // SPRING to survey 1
    assign(0, 3);  // FALL to survey 2
    d.cmdImport->click();
  });
  services.answerNext(QStringLiteral("Input File is from a Previous Version"), platform::answer::OK);
  services.answerNext(QStringLiteral("Parameter Input File is from a Previous Version"), platform::answer::OK);
  app.get<shell::FrmMain>().mnuFileImportVPA->trigger();
  ASSERT_TRUE(app.state.DataFileLoaded);
  ASSERT_EQ(app.state.CaseNumSurveys, 2);
  ASSERT_EQ(app.state.CaseNumAges, 5);
  const cellworks::CellSheet& surveyAges = app.get<inputeditor::FrmInput>().CellSheet(12);
  EXPECT_EQ(surveyAges.TextMatrix(1, 1), QStringLiteral("5"));
  EXPECT_EQ(surveyAges.TextMatrix(2, 1), QStringLiteral("5"));

  // ... and its data file, saved in the program's layout, says so.
  completeImportedCase();
  saveAll();
  ASSERT_TRUE(app.state.InputFilesWritten);
  const QByteArray data = readBytes(app.state.DataFileName);
  EXPECT_TRUE(data.contains("# Number of ages (1..nselages_SURVEY) to estimate survey selectivity\r\n5 5 \r\n"));
}

// The control file's description line is taken whole, so a MODEL ID that
// begins with "#" is not lost as a comment.
TEST_F(RealToolsImportTest, AModelIdBeginningWithAHashComesThroughTheControlFile) {
  editVpaFile("Test Bank cod, VPA run 7", "#7 Bank cod");
  importIntoOneSurvey();
  ASSERT_TRUE(app.state.DataFileLoaded);
  ASSERT_TRUE(app.state.ParamFileLoaded);
  EXPECT_EQ(app.get<inputeditor::FrmInput>().txtModel->Text(), QStringLiteral("#7 Bank cod"));
}

// The small stock imported as one survey of both indices: SPRING is 0 in
// 1991 and FALL in 1993, observed zeros that the survey's composition holds
// as such; SPRING is missing (-2) in 1992, a year the survey then lacks. The
// case saves as imported.
TEST_F(RealToolsImportTest, ASurveyWithZeroAndMissingIndexValuesSavesAsImported) {
  importIntoOneSurvey();
  ASSERT_TRUE(app.state.DataFileLoaded);
  completeImportedCase();
  saveAll();
  EXPECT_TRUE(app.state.InputFilesWritten) << services.boxTexts().join(u'|').toStdString();
  const QByteArray data = readBytes(app.state.DataFileName);
  EXPECT_TRUE(data.contains("# Fit Survey 1 SURVEY index values (1990-1993)\r\n1 1 0 1 \r\n"));
  EXPECT_TRUE(data.contains("# Survey 1 SURVEY age composition data, 1990-1993\r\n"
                            "0.7143  0.2857  -99  -99  -99  \r\n"
                            "0.0000  1.0000  -99  -99  -99  \r\n"
                            "-99  -99  -99  -99  -99  \r\n"
                            "1.0000  0.0000  -99  -99  -99  \r\n"));
}

// The desktop program takes no case of one year: the import ends in the
// reader's refusal before the loaded case is dropped.
TEST_F(RealToolsImportTest, AOneYearVpaFileEndsInTheRefusalWithTheLoadedCaseKept) {
  QByteArray text = readBytes(vpaPath);
  ASSERT_TRUE(text.contains("4 5 2 1 9 1990"));
  platform::writeFileBytes(vpaPath, text.replace("4 5 2 1 9 1990", "1 5 2 1 9 1990"));
  services.chooseFile(vpaPath);
  inModal<FrmVPAIndices>([this](FrmVPAIndices& d) {
    assign(0, 0);
    d.cmdImport->click();
  });
  services.answerNext(QStringLiteral("Error Reading Input File\r\nInvalid Value for End Year"), platform::answer::OK);
  ImportVpaCase(app);
  EXPECT_TRUE(loadedCaseStays());
}

}  // namespace
}  // namespace casefiles::testing
