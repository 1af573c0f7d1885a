/*
 * Checks the writer of the input data file on cases entered through the input window by the
 * fixture's buildCase: each golden shape, written with writeAs, must match its golden, and single
 * value lines show where the writer decides for itself. A refused or failed write must leave the
 * old file's bytes as they were and InputFilesWritten false, and a Save As with a cancelled dialog
 * or a blank in its path must write nothing. The fixture's services record boxes and dialogs,
 * answer with OK a box that answerNext names, and give the dialog the path that chooseFile sets.
 */
#include <QDir>

#include "desktop/casefiles/tests/case_files_test.h"
#include "desktop/shell/frm_main.h"
#include "platform/olecolor.h"

namespace casefiles::testing {
namespace {

// One test per golden CaseShape.
class WriterGoldenTest : public CaseFilesTest, public ::testing::WithParamInterface<CaseShape> {};

TEST_P(WriterGoldenTest, CaseBuiltThroughTheWindowIsWrittenAsItsGolden) {
  // buildCase enters the shape through the input window; writeAs saves it under the given name in
  // the test folder and gives its path.
  buildCase(GetParam());
  const QString file = writeAs(QStringLiteral("case.dat"));
  EXPECT_TRUE(services.boxes().isEmpty()) << services.boxTexts().join(u'|').toStdString();
  EXPECT_TRUE(app.state.InputFilesWritten);
  // The written path becomes the case's data file name.
  EXPECT_EQ(app.state.DataFileName, file);
  expectGolden(file, QLatin1String(GetParam().name) + QStringLiteral(".dat"));
}

INSTANTIATE_TEST_SUITE_P(Cases, WriterGoldenTest, ::testing::ValuesIn(goldenCases().begin(), goldenCases().end()),
                         [](const auto& info) { return std::string(info.param.name); });

// The value line that follows a comment line of a written file.
QString valueAfter(const QByteArray& bytes, const QString& comment) {
  // Split at '\n' so each line keeps its '\r', which chopped(1) drops before comparing.
  const QList<QByteArray> all = bytes.split('\n');
  // Stops one short of the end: the last line has no value line after it.
  for (int i = 0; i + 1 < all.size(); ++i) {
    if (QString::fromUtf8(all[i]).chopped(1) == comment) return QString::fromUtf8(all[i + 1]).chopped(1);
  }
  // A missing comment line gives a marker text, so the failed expectation shows which comment was
  // not found.
  return QStringLiteral("<no comment line ") + comment + u'>';
}

struct EdgeRow {
  // Name of the golden shape to build.
  const char* caseName;
  const char* comment;
  const char* value;
};

class WriterEdgeTest : public CaseFilesTest, public ::testing::WithParamInterface<EdgeRow> {};

// The rows where the writer decides something of its own: fall-back
// values, flags from free text, phases that the model choices switch off.
TEST_P(WriterEdgeTest, ValueLineFollowsTheRule) {
  const EdgeRow row = GetParam();
  // Builds the shape whose name matches caseName.
  for (const CaseShape& shape : goldenCases()) {
    if (QLatin1String(shape.name) == QLatin1String(row.caseName)) buildCase(shape);
  }
  const QByteArray bytes = readBytes(writeAs(QStringLiteral("case.dat")));
  EXPECT_EQ(valueAfter(bytes, QString::fromUtf8(row.comment)), QString::fromUtf8(row.value));
}

// Expected lines as the goldens' window entries give them, e.g. three_surveys writes survey years
// "6 3 1 " and Winter acoustic's one year "1993  ". Tests are named by row index.
INSTANTIATE_TEST_SUITE_P(
    Rows, WriterEdgeTest,
    ::testing::Values(
        // "yes" and padded flags count as fitted; "No" does not.
        EdgeRow{"three_surveys", "# Fit FISHERY CPUE data (1990-1995)", "1 1 1 0 1 0 "},
        EdgeRow{"three_surveys", "# Fit FISHERY age composition data (1990-1995)", "1 0 0 1 1 0 "},
        EdgeRow{"three_surveys", "# Fit Spring Survey SURVEY index values (1990-1995)", "1 1 1 0 1 0 "},
        EdgeRow{"three_surveys", "# Fit Spring Survey SURVEY age composition data (1990-1995)", "1 1 0 1 1 1 "},
        EdgeRow{"three_surveys", "# Number of years of SURVEY data (Spring Survey,Fall,Winter acoustic)", "6 3 1 "},
        EdgeRow{"three_surveys", "# Years of Winter acoustic SURVEY index data", "1993  "},
        EdgeRow{"three_surveys", "# Fall SURVEY age composition data, 1992-1994", "2.101  2.102  2.103  2.104  "},
        EdgeRow{"three_surveys", "# styr endyr recyr depyr", "1990 1995 1990 1990"},
        EdgeRow{"three_surveys", "# Starting years of fishery selectivity periods", "1990 1993 "},
        // A flat-topped survey curve has no gamma.
        EdgeRow{"three_surveys", "# phase_gamma_SURVEY (set to middle phase, like 4-6)", "-1"},
        EdgeRow{"three_surveys", "# phase_beta_SURVEY (set to middle phase, like 4-6)", "4"},
        EdgeRow{"three_surveys", "# Logical flag: estimate_M (flag=0 sets M to be constant)", "2"},
        EdgeRow{"three_surveys", "# phase_fmort_dev (set to early phase, like 1-3)", "-1"},
        // CPUE fit off: no year fitted, whatever the fit column says.
        EdgeRow{"minimal", "# Fit FISHERY CPUE data (2001-2004)", "0 0 0 0 "},
        EdgeRow{"minimal", "# Coefficient of variation for natural mortality used only if M is estimated", "0"},
        EdgeRow{"minimal", "# Initial equilibrium catch biomass", "0.0"},
        EdgeRow{"minimal", "# Limit spawning biomass (mt)", "0.0"},
        EdgeRow{"minimal", "# Number of years of SURVEY data (Survey 1)", "4 "},
        EdgeRow{"minimal", "# Maturity at age  1+", "0.7101  "},
        EdgeRow{"minimal", "# Starting years of fishery selectivity periods", "2001 "},
        EdgeRow{"minimal", "# Catch Weight at age  1+", "0.6101  "},
        EdgeRow{"by_period", "# Catch Weight at age  1 2 3+", "0.6101  0.6201  0.6301  "},
        EdgeRow{"by_period", "# phase_sel_period_FISH (set to middle phase, like 4-6)", "3"},
        EdgeRow{"by_period", "# phase_gamma_FISH (set to middle phase, like 4-6)", "-1"},
        EdgeRow{"by_period", "# phase_sel_period_SURVEY (set to middle phase, like 4-6)", "3"},
        EdgeRow{"annual", "# Logical flag: estimate_annual_sel_FISH (flag=0 sets fishery selectivity to be constant by "
                          "period)",
                "1"},
        EdgeRow{"annual", "# phase_sel_period_FISH (set to middle phase, like 4-6)", "-1"},
        EdgeRow{"annual", "# phase_sel_annual_FISH (set to middle phase, like 4-6)", "3"},
        EdgeRow{"annual", "# phase_M (typically M is constant)", "-1"},
        EdgeRow{"annual", "# Catch Weight at age (Annual selectivity)  1 2 3 4 5+", "0.6101  0.6201  0.6301  0.6401  0.6501  "}),
    [](const auto& info) { return "row" + std::to_string(info.index); });

// --- Failures: nothing written, the old file whole.

TEST_F(CaseFilesTest, ValueThatWouldShiftTheItemsIsRefusedAndTheOldFileStays) {
  // Each row enters an empty value or one with a blank in one field; item names that value in the
  // refusal box.
  const struct {
    std::function<void(inputeditor::FrmInput&)> enter;
    const char* item;
  } rows[] = {
      {[](inputeditor::FrmInput& in) { in.txtShrinkFactor->setText(QString()); }, "lambda_shrinkage"},
      {[](inputeditor::FrmInput& in) { in.CellSheet(0).setTextMatrix(2, 1, QStringLiteral("12 5")); }, "catch_biomass"},
      {[](inputeditor::FrmInput& in) { in.txtEstimate(0).setText(QStringLiteral("  ")); }, "cv_M"},
      {[](inputeditor::FrmInput& in) { in.CellSheet(13).setTextMatrix(1, 1, QString()); }, "mult_M"},
      {[](inputeditor::FrmInput& in) { in.txtPhaseLogRec->setText(QString()); }, "phase_mean_log_rec"},
  };
  for (const auto& row : rows) {
    // Each row starts from a freshly built case and a first write, whose bytes are the old file
    // the refused write must leave.
    buildCase(goldenCases()[0]);
    const QString file = writeAs(QStringLiteral("case.dat"));
    const QByteArray before = readBytes(file);
    row.enter(input());
    // Answers OK to the box that names the item.
    services.answerNext(QLatin1String(row.item), platform::answer::OK);
    writeAs(QStringLiteral("case.dat"));
    // The heading has a space before its CRLF.
    EXPECT_EQ(services.boxes().back().text,
              QStringLiteral("Error Saving Input Data File \r\nEmpty value or value with a blank in ") +
                  QLatin1String(row.item));
    EXPECT_EQ(services.boxes().back().icon(), platform::mb::Exclamation);
    EXPECT_FALSE(app.state.InputFilesWritten);
    // The refused write leaves the first write's bytes as they were.
    EXPECT_EQ(readBytes(file), before) << row.item;
  }
}

TEST_F(CaseFilesTest, WriteFailingMidwayShowsTheErrorAndKeepsTheOldFileWhole) {
  buildCase(goldenCases()[0]);
  shell::FrmMain& main = app.get<shell::FrmMain>();
  const QString file = writeAs(QStringLiteral("case.dat"));
  const QByteArray before = readBytes(file);
  // Scan enabled before the failing write, to show a failure leaves it so, unlike the complete
  // write below.
  main.mnuModelScan->setEnabled(true);
  // The store holds fewer years than the survey claims: the write stops in
  // the survey items, long after the header.
  app.state.SurveyNumYears[2] = 40;
  services.answerNext(QStringLiteral("Error Saving Input Data File"), platform::answer::OK);
  writeAs(QStringLiteral("case.dat"));
  // Exactly one box, with the run-time description "Subscript out of range".
  ASSERT_EQ(services.boxTexts(), QStringList{QStringLiteral("Error Saving Input Data File \r\nSubscript out of range")});
  EXPECT_FALSE(app.state.InputFilesWritten);
  EXPECT_EQ(readBytes(file), before);
  EXPECT_TRUE(main.mnuModelScan->isEnabled());
  // Only case.dat matches "*case*" in the folder: the failed write leaves no other file with
  // "case" in its name beside it.
  EXPECT_EQ(QDir(folder.path()).entryList({QStringLiteral("*case*")}, QDir::Files), QStringList{"case.dat"});
}

TEST_F(CaseFilesTest, CompleteWriteDisablesScanningResults) {
  buildCase(goldenCases()[1]);
  shell::FrmMain& main = app.get<shell::FrmMain>();
  main.mnuModelScan->setEnabled(true);
  writeAs(QStringLiteral("case.dat"));
  EXPECT_TRUE(app.state.InputFilesWritten);
  EXPECT_FALSE(main.mnuModelScan->isEnabled());
}

TEST_F(CaseFilesTest, LabelWithoutAFileIsRefused) {
  buildCase(goldenCases()[1]);
  // Set true first, so each refusal shows it cleared.
  app.state.InputFilesWritten = true;
  // Both "None Selected" and an empty caption count as no file, and each brings one box.
  for (const char* label : {"None Selected", ""}) {
    input().lblFile(1).setCaption(QLatin1String(label));
    services.answerNext(QStringLiteral("Please Open or Create a New Input Data File"), platform::answer::OK);
    WriteInputDataFile(app);
    EXPECT_EQ(services.boxes().back().text, QStringLiteral("Please Open or Create a New Input Data File"));
    EXPECT_EQ(services.boxes().back().icon(), platform::mb::Exclamation);
    EXPECT_FALSE(app.state.InputFilesWritten);
  }
  EXPECT_EQ(services.boxes().size(), 2);
  // No file named after the caption is made.
  EXPECT_FALSE(QFile::exists(path(QStringLiteral("None Selected"))));
}

// --- Save As

TEST_F(CaseFilesTest, SaveAsWritesTheChosenFileAndShowsItInBlue) {
  buildCase(goldenCases()[1]);
  const QString file = path(QStringLiteral("chosen.dat"));
  // The dialog answers with this path.
  services.chooseFile(file);
  SaveDataFileAs(app);
  ASSERT_EQ(services.dialogs().size(), 1);
  const platform::FileDialogRequest& request = services.dialogs().front().request;
  // A save dialog for *.dat, default extension "dat", no name filled in; the flags value is
  // compared as given.
  EXPECT_EQ(request.mode, platform::FileDialogRequest::Mode::Save);
  EXPECT_EQ(request.title, QStringLiteral("Save Input Data File"));
  EXPECT_EQ(request.filter, QStringLiteral("Input Data Files (*.dat)|*.dat"));
  EXPECT_EQ(request.defaultExtension, QStringLiteral("dat"));
  EXPECT_EQ(request.flags, 0x806);
  EXPECT_TRUE(request.fileName.isEmpty());
  EXPECT_EQ(input().lblFile(1).Caption(), file);
  EXPECT_EQ(input().lblFile(1).foreColor(), platform::rgb(0, 0, 255));
  EXPECT_EQ(app.state.DataFileName, file);
  EXPECT_TRUE(app.state.InputFilesWritten);
  // The written file begins with the version 1.4 header line.
  EXPECT_TRUE(readBytes(file).startsWith("# Tervane Model: Tervane Version 1.4\r\n"));
  EXPECT_TRUE(services.boxes().isEmpty());
}

TEST_F(CaseFilesTest, SaveAsCancelledOrWithABlankInThePathWritesNothing) {
  buildCase(goldenCases()[1]);
  // Written once first, so the label and name hold a path the refused saves must leave in place.
  const QString label = writeAs(QStringLiteral("case.dat"));
  // Cleared so the test shows the refused saves do not set it.
  app.state.InputFilesWritten = false;
  // A cancelled dialog ends the command with no box.
  services.cancelDialog();
  SaveDataFileAs(app);
  EXPECT_TRUE(services.boxes().isEmpty());

  QDir(folder.path()).mkdir(QStringLiteral("my cases"));
  // A blank in the folder name or in the file name is refused alike, with an information box, and
  // no file is written.
  for (const char* name : {"my cases/case.dat", "new case.dat"}) {
    services.chooseFile(path(QLatin1String(name)));
    services.answerNext(QStringLiteral("Imbedded Spaces"), platform::answer::OK);
    SaveDataFileAs(app);
    EXPECT_EQ(services.boxes().back().text, QStringLiteral("This Pathname Contains Imbedded Spaces\r\nand is Not "
                                                           "Supported in the Model\r\nFile Not Saved"));
    EXPECT_EQ(services.boxes().back().icon(), platform::mb::Information);
    EXPECT_FALSE(QFile::exists(path(QLatin1String(name))));
  }
  EXPECT_EQ(services.boxes().size(), 2);
  EXPECT_EQ(input().lblFile(1).Caption(), label);
  EXPECT_EQ(app.state.DataFileName, label);
  EXPECT_FALSE(app.state.InputFilesWritten);
}

// File > Save As > "Save Input Data File As...": the field check first; a
// fault stops the command before the dialog, a sound case goes on to it.
TEST_F(CaseFilesTest, SaveAsCommandAsksForAPathOnlyWhenTheFieldsPass) {
  const struct {
    const char* name;
    const char* zCpue;  // the fraction of Z before the CPUE index
    bool saved;
  } rows[] = {{"sound case", "0.5", true}, {"field fault", "half", false}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    buildCase(goldenCases()[0]);
    fitEverySurveyIndex();
    input().txtZCpue->setText(QLatin1String(row.zCpue));
    // File names from the row name's first five letters: sound.dat or field.dat.
    const QString file = path(QStringLiteral("%1.dat").arg(QLatin1String(row.name).left(5)));
    // Counts taken before the command, so only its own dialogs and boxes are compared.
    const qsizetype dialogs = services.dialogs().size();
    const qsizetype boxes = services.boxes().size();
    if (row.saved) {
      services.chooseFile(file);
    } else {
      // The fault brings two boxes: the field's own, then "Input Data File Not Saved".
      services.answerNext(QStringLiteral("Fraction of Z Prior to CPUE Index"), platform::answer::OK);
      services.answerNext(QStringLiteral("Input Data File Not Saved"), platform::answer::OK);
    }
    // The menu command runs the field check before any dialog.
    app.get<shell::FrmMain>().mnuFileSaveDataAs->trigger();
    // A dialog is shown only when the fields pass.
    EXPECT_EQ(services.dialogs().size(), dialogs + (row.saved ? 1 : 0));
    EXPECT_EQ(QFile::exists(file), row.saved);
    if (row.saved) {
      EXPECT_TRUE(app.state.InputFilesWritten);
      EXPECT_EQ(services.boxes().size(), boxes);
      EXPECT_EQ(app.state.DataFileName, file);
    } else {
      ASSERT_EQ(services.boxes().size(), boxes + 2);
      EXPECT_EQ(services.boxes().back().text,
                QStringLiteral("Input Data File Not Saved\r\nPlease Correct Value Before Saving Input Data"));
      EXPECT_EQ(services.boxes().back().icon(), platform::mb::Exclamation);
    }
  }
}

}  // namespace
}  // namespace casefiles::testing
