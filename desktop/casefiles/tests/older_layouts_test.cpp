#include "desktop/casefiles/tests/case_files_test.h"

namespace casefiles::testing {
namespace {

const QString Notice = QStringLiteral("Input File is from a Previous Version\r\nPlease Check Data for Completeness and Accuracy");

struct OlderLayout {
  const char* name;
  const char* source;  // from the top of the tree
  bool notice;
};

class OlderLayoutTest : public CaseFilesTest, public ::testing::WithParamInterface<OlderLayout> {
 protected:
  void readOlder() {
    if (GetParam().notice) expectBox(QStringLiteral("Input File is from a Previous Version"));
    read(writeFile(QStringLiteral("older.dat"),
                   readBytes(QStringLiteral(TERVANE_SOURCE_DIR "/") + QLatin1String(GetParam().source))));
  }

  // What the user completes after the notice, where the older layout held
  // nothing: the phases of the parameters it estimates, and the CPUE values
  // of a layout without CPUE (the no-data value).
  void completeWhatTheLayoutLacks() {
    inputeditor::FrmInput& in = input();
    QList<platform::TextBox*> phases{in.txtPhaseLogRec,   in.txtPhaseRecDev,      in.txtPhaseFMort,
                                     in.txtPhaseFMortDev, in.txtPhaseFishGamma,   in.txtPhaseFishBeta,
                                     in.txtPhaseFishA50,  in.txtPhaseFSelNonPar,  in.txtSurvSelNonParEst,
                                     in.txtEstSurvSample};
    for (int i : {1, 2, 3, 4, 10, 11}) phases << &in.txtEstimate(i);
    for (int i = 0; i <= 2; ++i) phases << &in.txtSurvSelParEst(i);
    for (platform::TextBox* phase : phases) {
      if (phase->Text().isEmpty()) phase->setText(QStringLiteral("1"));
    }
    cellworks::CellSheet& cpue = in.CellSheet(5);
    for (int row = 1; row < cpue.Rows(); ++row) {
      if (cpue.TextMatrix(row, 1).isEmpty()) cpue.setTextMatrix(row, 1, QStringLiteral("-99"));
    }
  }
};

// The notice comes once for a file of an earlier version, never for one
// without a version line; what the layout lacks takes its defaults, and the
// case is written as a complete 1.4 file.
TEST_P(OlderLayoutTest, FileIsReadWithDefaultsAndWrittenAsItsGolden) {
  readOlder();
  ASSERT_TRUE(app.state.DataFileLoaded) << services.boxTexts().join(u'|').toStdString();
  EXPECT_EQ(services.boxTexts(), GetParam().notice ? QStringList{Notice} : QStringList{});
  if (GetParam().notice) EXPECT_EQ(services.boxes().front().icon(), platform::mb::Information);
  completeWhatTheLayoutLacks();
  expectGolden(writeAs(QStringLiteral("case.dat")), QLatin1String(GetParam().name) + QStringLiteral(".dat"));
}

INSTANTIATE_TEST_SUITE_P(Layouts, OlderLayoutTest,
                         ::testing::Values(OlderLayout{"converter_1_3_1",
                                                       "tools/tests/fixtures/expected/small_tervane.dat", true},
                                           OlderLayout{"layout_1_2", "desktop/casefiles/tests/fixtures/layout_1_2.dat",
                                                       true},
                                           OlderLayout{"no_version", "desktop/casefiles/tests/fixtures/no_version.dat",
                                                       false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Lines that carry no value, as a hand edit leaves them: an empty line, and a
// comment indented by blanks (a data line of blanks only).
struct NoValueLine {
  const char* name;
  QByteArray line;
};

class NoValueLineTest : public OlderLayoutTest {
 protected:
  // The file `bytes` read into fresh windows and written again: its lines
  // but the path line, and the boxes the read showed.
  std::pair<QList<QByteArray>, QStringList> readAndWrite(const QString& name, const QByteArray& bytes) {
    const qsizetype boxesBefore = services.boxes().size();
    if (GetParam().notice) expectBox(QStringLiteral("Input File is from a Previous Version"));
    readFresh(writeFile(name + QStringLiteral(".dat"), bytes));
    EXPECT_TRUE(app.state.DataFileLoaded) << name.toStdString() << ": " << services.boxTexts().join(u'|').toStdString();
    const QStringList shown = services.boxTexts().mid(boxesBefore);
    completeWhatTheLayoutLacks();
    QList<QByteArray> written = lines(portable(writeAs(name + QStringLiteral("_again.dat"))));
    written.removeIf([](const QByteArray& line) { return line.startsWith("# file = "); });
    return {written, shown};
  }
};

// A value line followed by a line that carries no value, throughout the
// file (between the rows of every table too), reads as the file without it.
TEST_P(NoValueLineTest, LinesWithoutValuesAmongTheValueLinesArePassedOver) {
  const QByteArray original =
      readBytes(QStringLiteral(TERVANE_SOURCE_DIR "/") + QLatin1String(GetParam().source));
  const auto [expected, expectedBoxes] = readAndWrite(QStringLiteral("plain"), original);
  for (const NoValueLine& edit : {NoValueLine{"empty line", ""}, NoValueLine{"indented comment", "   # checked"}}) {
    QByteArray edited;
    for (const QByteArray& line : original.split('\n')) {
      if (line.isEmpty()) continue;
      edited += line + '\n';
      if (!line.startsWith('#')) edited += edit.line + "\r\n";
    }
    const auto [written, boxes] = readAndWrite(QStringLiteral("edited"), edited);
    EXPECT_EQ(written, expected) << edit.name;
    EXPECT_EQ(boxes, expectedBoxes) << edit.name;
  }
}

INSTANTIATE_TEST_SUITE_P(Layouts, NoValueLineTest,
                         ::testing::Values(OlderLayout{"layout_1_4", "examples/ns_cod/ns_cod.dat", false},
                                           OlderLayout{"converter_1_3_1",
                                                       "tools/tests/fixtures/expected/small_tervane.dat", true},
                                           OlderLayout{"layout_1_2", "desktop/casefiles/tests/fixtures/layout_1_2.dat",
                                                       true},
                                           OlderLayout{"no_version", "desktop/casefiles/tests/fixtures/no_version.dat",
                                                       false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The converter's file: what its layout has, and the defaults of what it lacks.
TEST_F(CaseFilesTest, ConverterFileTakesTheDefaultsOfTheMissingItems) {
  expectBox(QStringLiteral("Previous Version"));
  read(writeFile(QStringLiteral("small.dat"),
                 readBytes(QStringLiteral(TERVANE_SOURCE_DIR "/tools/tests/fixtures/expected/small_tervane.dat"))));
  ASSERT_TRUE(app.state.DataFileLoaded);
  const shell::CaseState& s = app.state;
  inputeditor::FrmInput& in = input();
  EXPECT_EQ(in.txtModel->Text(), QStringLiteral("Test Bank cod, VPA run 7"));
  EXPECT_EQ(s.SurveyTitle, (QVector<QString>{QString(), "Spring Survey", "Fall"}));
  // Items the converter writes in their older form.
  EXPECT_TRUE(in.opFSelModel(0).Value());                    // "4 -1"
  EXPECT_EQ(in.CellSheet(11).TextMatrix(1, 1), QStringLiteral("5"));
  EXPECT_EQ(in.chkEstimate(1).Value(), 0);                   // M's phase -1
  EXPECT_EQ(in.txtEstimate(1).Text(), QString());
  EXPECT_EQ(in.chkEstimate(2).Value(), 1);                   // survey q's phase 6
  EXPECT_EQ(in.txtEstimate(2).Text(), QStringLiteral("6"));
  EXPECT_EQ(in.chkFitFishCPUE->Value(), 0);                  // -1
  EXPECT_EQ(in.chkEstimate(10).Value(), 0);
  EXPECT_TRUE(in.opFishSelParametric(1).Value());
  EXPECT_TRUE(in.opSurvSelParametric(1).Value());
  EXPECT_EQ(in.CellSheet(0).TextMatrix(2, 1), QStringLiteral("0.0"));
  EXPECT_EQ(s.SurveyIndexData(4, 2, 2), QStringLiteral("n"));
  EXPECT_EQ(s.SurveyAgeCompData(3, 2, 1), QStringLiteral("n"));
  EXPECT_EQ(s.SurveyAgeCompData(1, 3, 1), QStringLiteral("0.7143"));
  // Defaults of the items the layout lacks.
  for (int row = 0; row < in.CellSheet(4).Rows(); ++row) {
    for (int col = 0; col < in.CellSheet(4).Cols(); ++col) {
      EXPECT_EQ(in.CellSheet(14).TextMatrix(row, col), in.CellSheet(4).TextMatrix(row, col));
    }
  }
  for (int age = 1; age <= 5; ++age) EXPECT_EQ(in.CellSheet(13).TextMatrix(age, 1), QStringLiteral("1.0"));
  EXPECT_EQ(in.txtShrink->Text(), QStringLiteral("0"));
  EXPECT_EQ(in.txtShrinkFactor->Text(), QStringLiteral("1"));
  EXPECT_EQ(in.chkShrink->Value(), 0);
  EXPECT_EQ(in.txtNBoot->Text(), QStringLiteral("0"));
  EXPECT_EQ(in.txtBootSeed->Text(), QStringLiteral("123456"));
  EXPECT_TRUE(in.opBoot(0).Value());
  EXPECT_EQ(in.txtEpsilon->Text(), QStringLiteral("1.0e-12"));
  EXPECT_TRUE(in.opSurvSelModel(0).Value());
  EXPECT_TRUE(in.opFishSelNonPar(0).Value());
  for (platform::CheckBox* box : {in.chkEstimateLogRec, in.chkEstimateRecDev, in.chkEstimateFMort, in.chkEstimateFMortDev}) {
    EXPECT_EQ(box->Value(), 1);
  }
  EXPECT_EQ(s.SurveyFitIndex, (QVector<bool>{false, false, false}));
}

// A file without a version line holds no CPUE and no fit flags: one CPUE
// row per year, every age in the index, every year fitted.
TEST_F(CaseFilesTest, VersionlessFileTakesTheDefaultsOfTheOldestLayout) {
  read(writeFile(QStringLiteral("old.dat"),
                 readBytes(QStringLiteral(TERVANE_SOURCE_DIR "/desktop/casefiles/tests/fixtures/no_version.dat"))));
  ASSERT_TRUE(app.state.DataFileLoaded) << services.boxTexts().join(u'|').toStdString();
  EXPECT_TRUE(services.boxes().isEmpty());
  const shell::CaseState& s = app.state;
  inputeditor::FrmInput& in = input();
  EXPECT_EQ(in.txtModel->Text(), QStringLiteral("Georges Bank haddock, old run"));
  EXPECT_EQ(s.SurveyTitle, (QVector<QString>{QString(), "Spring", "Autumn"}));
  EXPECT_EQ(s.NumCpueYears, 6);
  EXPECT_EQ(in.CellSheet(5).Rows(), 7);
  EXPECT_EQ(in.CellSheet(5).TextMatrix(6, 0), QStringLiteral("1990"));
  EXPECT_EQ(in.CellSheet(5).TextMatrix(6, 1), QString());
  EXPECT_EQ(in.lstCPUEages->SelCount(), 3);
  EXPECT_EQ(in.txtZCpue->Text(), QStringLiteral("0.5"));
  EXPECT_EQ(in.CellSheet(1).Rows(), 6);
  EXPECT_EQ(in.CellSheet(1).TextMatrix(5, 1), QStringLiteral("y"));
  EXPECT_EQ(in.CellSheet(10).TextMatrix(2, 2), QStringLiteral("y"));
  EXPECT_EQ(s.SurveyIndexData(3, 2, 1), QStringLiteral("y"));
  EXPECT_EQ(s.SurveyAgeCompData(6, 2, 2), QStringLiteral("y"));
  EXPECT_EQ(in.txtLikelihood(0).Text(), QStringLiteral("1"));
  EXPECT_EQ(in.chkEstimate(10).Value(), 1);
  EXPECT_EQ(in.chkFitFishCPUE->Value(), 0);
  EXPECT_TRUE(in.opCPUEtype(0).Value());
  EXPECT_EQ(in.txtEstimate(3).Text(), QStringLiteral("4"));
  EXPECT_EQ(in.chkEstimate(6).Value(), 1);
  EXPECT_EQ(in.txtEstimate(13).Text(), QStringLiteral("0.4"));
  EXPECT_TRUE(in.listSurvSample->Selected(1));
  EXPECT_FALSE(in.listSurvSample->Selected(0));
}

// The converter's file has no ages to estimate for the surveys: opened over
// a case whose surveys estimated fewer ages (1, 2 and 3 of 4), every survey
// estimates all five of its ages, as the fishery's period does.
TEST_F(CaseFilesTest, ConverterFileOpenedOverAnotherCaseEstimatesEverySurveyOverAllAges) {
  read(goldenFile(QStringLiteral("three_surveys.dat"), QStringLiteral("three.dat")));
  ASSERT_TRUE(app.state.DataFileLoaded);
  inputeditor::FrmInput& in = input();
  ASSERT_EQ(in.CellSheet(12).TextMatrix(1, 1), QStringLiteral("1"));

  services.chooseFile(
      writeFile(QStringLiteral("small.dat"),
                readBytes(QStringLiteral(TERVANE_SOURCE_DIR "/tools/tests/fixtures/expected/small_tervane.dat"))));
  expectBox(QStringLiteral("Previous Version"));
  in.cmdBrowse2->click();
  ASSERT_TRUE(app.state.DataFileLoaded) << services.boxTexts().join(u'|').toStdString();
  ASSERT_EQ(app.state.CaseNumSurveys, 2);
  ASSERT_EQ(in.CellSheet(12).Rows(), 3);
  EXPECT_EQ(in.CellSheet(12).TextMatrix(1, 1), QStringLiteral("5"));
  EXPECT_EQ(in.CellSheet(12).TextMatrix(2, 1), QStringLiteral("5"));
  EXPECT_EQ(in.CellSheet(11).TextMatrix(1, 1), QStringLiteral("5"));
}

}  // namespace
}  // namespace casefiles::testing
