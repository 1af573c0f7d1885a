#include "desktop/casefiles/tests/parameter_file_test.h"

#include <QMap>

#include "desktop/casefiles/parameter_file_reader.h"
#include "desktop/casefiles/parameter_file_writer.h"
#include "desktop/shell/frm_main.h"
#include "platform/numbers.h"

namespace casefiles::testing {

namespace {

using cellworks::CellSheet;
using inputeditor::FrmInput;
using inputeditor::FrmPin;

int count(const QString& text) { return platform::wholeNumber(text); }

// The texts of the parameter window that a parameter file carries for the
// model choices on the input-data window: every box, the deviation and
// survey index grids, and the selectivity cells of the chosen models (up
// to each row's ages to estimate), keyed by their place.
QMap<QString, QString> carriedTexts(shell::App& app) {
  FrmInput& in = app.get<FrmInput>();
  FrmPin& pin = app.get<FrmPin>();
  QMap<QString, QString> texts;
  for (int i = 0; i <= 4; ++i) texts[QStringLiteral("txtParmFile(%1)").arg(i)] = pin.txtParmFile(i).Text();
  const auto cells = [&](int g, int firstRow, int lastRow, const std::function<int(int)>& lastCol) {
    for (int r = firstRow; r <= lastRow; ++r) {
      for (int c = 1; c <= lastCol(r); ++c) {
        texts[QStringLiteral("CellSheet1(%1) %2,%3").arg(g).arg(r).arg(c)] = pin.CellSheet1(g).TextMatrix(r, c);
      }
    }
  };
  const auto allCols = [&pin](int g) { return [&pin, g](int) { return pin.CellSheet1(g).Cols() - 1; }; };
  const auto agesOf = [](const CellSheet& ages) { return [&ages](int r) { return count(ages.TextMatrix(r, 1)); }; };
  for (int g : {0, 1, 3}) cells(g, 1, pin.CellSheet1(g).Rows() - 1, allCols(g));
  if (in.opFSelModel(0).Value()) cells(2, in.opFishSelParametric(0).Value() ? 2 : 1, 3, allCols(2));
  if (in.opFSelModel(1).Value() && in.opFishSelNonPar(0).Value()) {
    cells(4, 1, pin.CellSheet1(4).Rows() - 1, agesOf(in.CellSheet(11)));
  }
  if (in.opFSelModel(1).Value() && in.opFishSelNonPar(1).Value()) {
    const int annualAges = count(in.txtFishSelAge->Text());
    cells(7, 1, app.state.CaseNumYears, [annualAges](int) { return annualAges; });
  }
  if (in.opSurvSelModel(0).Value()) cells(5, in.opSurvSelParametric(0).Value() ? 2 : 1, 3, allCols(5));
  if (in.opSurvSelModel(1).Value()) cells(6, 1, pin.CellSheet1(6).Rows() - 1, agesOf(in.CellSheet(12)));
  return texts;
}

}  // namespace

// Each model choice writes its golden file; read back into fresh windows,
// the file gives every value it carries (without the writer's trailing
// blank), and written again the same bytes.
class ModelChoiceTest : public ParameterFileTest, public ::testing::WithParamInterface<int> {};

TEST_P(ModelChoiceTest, WritesItsGoldenAndReadsBack) {
  const CaseShape& shape = parameterCases()[GetParam()];
  const QString pinFile = writeCase(shape);
  ASSERT_TRUE(app.state.InputFilesWritten);
  expectGolden(pinFile, QLatin1String(shape.name) + QStringLiteral(".pin"));
  const QMap<QString, QString> written = carriedTexts(app);
  const QByteArray bytes = readBytes(pinFile);

  readCase(path(QLatin1String(shape.name) + QStringLiteral(".dat")), pinFile);
  ASSERT_TRUE(app.state.ParamFileLoaded);
  EXPECT_EQ(input().lblFile(0).Caption(), pinFile);
  EXPECT_FALSE(app.state.RunSucceeded);
  const QMap<QString, QString> read = carriedTexts(app);
  for (auto it = written.begin(); it != written.end(); ++it)
    EXPECT_EQ(read.value(it.key()), *it) << it.key().toStdString();

  // The description is the input data file's, which reads an empty one as
  // "None Selected".
  input().txtModel->setText(shape.description);
  WriteParameterInputFile(app);
  EXPECT_EQ(readBytes(pinFile).toStdString(), bytes.toStdString());
}

INSTANTIATE_TEST_SUITE_P(Cases, ModelChoiceTest, ::testing::Range(0, 5),
                         [](const auto& info) { return std::string(parameterCases()[info.param].name); });

// The annual block is as wide as the data file's ages to estimate of
// period 1: both follow the box that stands in for grid 11.
TEST_F(ParameterFileTest, AnnualWidthAgreesWithTheDataFile) {
  const CaseShape& annual = parameterCases()[3];
  const QString pinFile = writeCase(annual);
  EXPECT_EQ(input().CellSheet(11).TextMatrix(1, 1), QStringLiteral("3"));
  const QByteArray data = readBytes(path(QStringLiteral("pin_annual.dat")));
  const QByteArray comment = "# Number of ages (1..nselage_FISH) to estimate fishery selectivity by period\r\n";
  const qsizetype at = data.indexOf(comment) + comment.size();
  ASSERT_GE(at, comment.size());
  EXPECT_EQ(data.mid(at, data.indexOf("\r\n", at) - at).split(' ').front(), "3");
  const QList<QByteArray> pinLines = readBytes(pinFile).split('\n');
  const qsizetype annualAt = pinLines.indexOf("# log_sel_annual_FISH\r");
  ASSERT_GT(annualAt, 0);
  EXPECT_EQ(pinLines.size() - annualAt - 2, app.state.CaseNumYears);
  for (qsizetype i = annualAt + 1; i < pinLines.size() - 1; ++i) {
    EXPECT_EQ(pinLines[i].trimmed().split(' ').size(), 3) << pinLines[i].constData();
  }
}

// Survey titles go into the comment lines as they are, commas included.
TEST_F(ParameterFileTest, SurveyTitlesAreJoinedUnchanged) {
  buildCase(parameterCases()[0]);
  fillParameters();
  app.state.SurveyTitle[1] = QStringLiteral("Spring, inshore (Q2)");
  const QByteArray text = readBytes(writePinAs(QStringLiteral("titles.pin")));
  EXPECT_TRUE(text.contains("\r\n# qSURVEY (Spring, inshore (Q2),Fall)\r\n")) << text.constData();
  EXPECT_TRUE(text.contains("\r\n# log_a50_SURVEY (Spring, inshore (Q2),Fall)\r\n"));
}

// What the writer refuses: a label without a file, and a value the
// estimator would take as none or two, which names its block and leaves
// the old file whole.
TEST_F(ParameterFileTest, WriterRefusesUnnamedFilesAndValuesWithBlanks) {
  const QString pinFile = writeCase(parameterCases()[0]);
  const QByteArray before = readBytes(pinFile);

  input().lblFile(0).setCaption(QStringLiteral("None Selected"));
  expectBox(QStringLiteral("Please Open or Create a New Parameter Input File"));
  WriteParameterInputFile(app);
  EXPECT_FALSE(app.state.InputFilesWritten);

  input().lblFile(0).setCaption(pinFile);
  const struct {
    const char* block;
    std::function<void()> spoil;
  } faults[] = {
      {"M", [this] { pin().txtParmFile(0).setText(QString()); }},
      {"rec_dev", [this] { pin().CellSheet1(0).setTextMatrix(2, 1, QStringLiteral("1 2")); }},
      {"log_a50_FISH", [this] { pin().CellSheet1(2).setTextMatrix(3, 2, QStringLiteral(" ")); }},
      {"qSURVEY", [this] { pin().CellSheet1(3).setTextMatrix(1, 1, QStringLiteral("0.5 x")); }},
  };
  for (const auto& fault : faults) {
    SCOPED_TRACE(fault.block);
    fillParameters();
    fault.spoil();
    expectBox(QStringLiteral("Error Saving Input Parameter File \r\n"));
    WriteParameterInputFile(app);
    EXPECT_TRUE(services.boxes().last().text.contains(QLatin1String(fault.block)));
    EXPECT_FALSE(app.state.InputFilesWritten);
    EXPECT_EQ(readBytes(pinFile), before);
  }
}

// Save As: a path with a blank is refused and changes nothing; a cancelled
// dialog changes nothing; a chosen path becomes the case's file in blue.
TEST_F(ParameterFileTest, SaveAsRefusesBlanksAndTakesTheChosenPath) {
  writeCase(parameterCases()[0]);
  const QString before = input().lblFile(0).Caption();
  services.chooseFile(path(QStringLiteral("with blank.pin")));
  expectBox(QStringLiteral("This Pathname Contains Imbedded Spaces"));
  SaveParameterFileAs(app);
  services.cancelDialog();
  SaveParameterFileAs(app);
  EXPECT_EQ(input().lblFile(0).Caption(), before);
  EXPECT_FALSE(platform::fileExists(path(QStringLiteral("with blank.pin"))));

  services.chooseFile(path(QStringLiteral("saved")));
  SaveParameterFileAs(app);
  const platform::ScriptedServices::Dialog& dialog = services.dialogs().last();
  EXPECT_EQ(dialog.request.title, QStringLiteral("Save Input Parameter File"));
  EXPECT_EQ(dialog.request.filter, QStringLiteral("Parameter Input Files (*.pin)|*.pin"));
  EXPECT_EQ(input().lblFile(0).Caption(), path(QStringLiteral("saved.pin")));
  EXPECT_EQ(app.state.ParamFileName, path(QStringLiteral("saved.pin")));
  EXPECT_TRUE(app.state.InputFilesWritten);
  EXPECT_TRUE(readBytes(path(QStringLiteral("saved.pin"))).startsWith("# Tervane Model: Tervane Version 1.4\r\n"));
}

// The menu command saves only values that pass the parameter checks.
TEST_F(ParameterFileTest, MenuCommandChecksTheValuesFirst) {
  writeCase(parameterCases()[0]);
  makeEstimable();
  shell::FrmMain& main = app.get<shell::FrmMain>();
  main.mnuFileSavePinAs->setEnabled(true);
  pin().txtParmFile(0).setText(QStringLiteral("abc"));
  services.answerNext(platform::answer::OK);  // the check names the field
  expectBox(QStringLiteral("Input Parameters File Not Saved\r\nPlease Correct Value Before Saving"));
  main.mnuFileSavePinAs->trigger();
  EXPECT_TRUE(services.dialogs().isEmpty());

  pin().txtParmFile(0).setText(QStringLiteral("0.2"));
  services.chooseFile(path(QStringLiteral("menu.pin")));
  main.mnuFileSavePinAs->trigger();
  EXPECT_TRUE(platform::fileExists(path(QStringLiteral("menu.pin"))));
}

}  // namespace casefiles::testing

namespace casefiles::testing {

// The parameter grids shaped for the case match it; each of the eight
// tests fails on its own.
TEST_F(ParameterFileTest, ParametersMatchDataUntilOneShapeDiffers) {
  const struct {
    const char* name;
    std::function<void(FrmPin&, shell::CaseState&)> change;
  } tests[] = {
      {"recruitment deviation rows",
       [](FrmPin& p, shell::CaseState&) { p.CellSheet1(0).setRows(p.CellSheet1(0).Rows() + 1); }},
      {"first recruitment deviation year",
       [](FrmPin& p, shell::CaseState&) { p.CellSheet1(0).setTextMatrix(1, 0, "1800"); }},
      {"year label that is no number",
       [](FrmPin& p, shell::CaseState&) { p.CellSheet1(0).setTextMatrix(1, 0, "Year"); }},
      {"F deviation rows", [](FrmPin& p, shell::CaseState&) { p.CellSheet1(1).setRows(p.CellSheet1(1).Rows() - 1); }},
      {"first F deviation year",
       [](FrmPin& p, shell::CaseState& s) {
         p.CellSheet1(1).setTextMatrix(1, 0, QString::number(s.CaseFirstYear + 1));
       }},
      {"periods of the parametric curve",
       [](FrmPin& p, shell::CaseState&) { p.CellSheet1(2).setCols(p.CellSheet1(2).Cols() + 1); }},
      {"surveys", [](FrmPin& p, shell::CaseState&) { p.CellSheet1(3).setCols(p.CellSheet1(3).Cols() - 1); }},
      {"periods of the matrix",
       [](FrmPin& p, shell::CaseState&) { p.CellSheet1(4).setRows(p.CellSheet1(4).Rows() + 1); }},
      {"ages of the matrix", [](FrmPin& p, shell::CaseState&) { p.CellSheet1(4).setCols(p.CellSheet1(4).Cols() - 1); }},
  };
  for (const auto& test : tests) {
    SCOPED_TRACE(test.name);
    app.unload<FrmPin>();
    desktop::testing::chooseCase(app, 1990, 1997, 6, 2, 2);
    CheckParametersMatchData(app);
    ASSERT_TRUE(app.state.ParamsMatchData);
    test.change(pin(), app.state);
    CheckParametersMatchData(app);
    EXPECT_FALSE(app.state.ParamsMatchData);
  }
}

// Two periods become three without re-shaping the parameter window: the
// deviation grids still match, the parametric curve's periods do not.
TEST_F(ParameterFileTest, MorePeriodsFailAtTheParametricCurve) {
  desktop::testing::chooseCase(app, 1990, 1997, 6, 2, 2);
  CheckParametersMatchData(app);
  ASSERT_TRUE(app.state.ParamsMatchData);
  app.state.CaseNumSelPeriods = 3;
  CheckParametersMatchData(app);
  EXPECT_FALSE(app.state.ParamsMatchData);
  pin().CellSheet1(2).setCols(4);
  pin().CellSheet1(4).setRows(4);
  CheckParametersMatchData(app);
  EXPECT_TRUE(app.state.ParamsMatchData);
}

}  // namespace casefiles::testing
