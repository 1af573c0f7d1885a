/*
 * Builds test cases by typing them into the input-data window of a running program, writes them as
 * data files, reads them back, and checks written files against the goldens. `buildCase` fills
 * every grid and field with values worked out from their row, column or index, then lets the
 * shape's `choices` override any of them. Each survey's grid is entered through `enterSurveyGrid`,
 * so the grid's loss of focus stores that survey's values. `writeAs` and `read` reach the writer
 * and reader through the data-file label and the state's data-file name. `expectGolden` strips the
 * test folder out with `portable`, then compares line by line before comparing whole files.
 */
#include "desktop/casefiles/tests/case_files_test.h"

#include <algorithm>

#include <QDir>

#include "platform/numbers.h"

namespace casefiles::testing {

namespace {

// Every number typed into a cell goes through the platform's general number format, so the written
// files show that formatting.
QString number(double value) { return platform::generalNumber(value); }

// Every cell of a grid's data rows and columns from `fromCol` on.
void fillGrid(cellworks::CellSheet& grid, int fromCol, const std::function<QString(int, int)>& value) {
  // Row 0 is skipped, and so is every column before `fromCol`; every caller here passes 1, so
  // column 0 is never filled.
  for (int row = 1; row < grid.Rows(); ++row) {
    for (int col = fromCol; col < grid.Cols(); ++col) grid.setTextMatrix(row, col, value(row, col));
  }
}

}  // namespace

void CaseFilesTest::enterSurveyGrid(cellworks::CellSheet& grid, const std::function<void()>& fill) {
  // The fill must happen while the grid holds the focus; leaving for the survey list afterwards is
  // the step that stores the values.
  grid.setFocus(Qt::MouseFocusReason);
  fill();
  inputeditor::testing::leaveFor(*input().cmbiSurv);
}

void CaseFilesTest::buildCase(const CaseShape& shape) {
  desktop::testing::chooseCase(app, shape.firstYear, shape.lastYear, shape.ages, static_cast<int>(shape.surveys.size()),
                               shape.periods);
  shell::CaseState& s = app.state;
  inputeditor::FrmInput& in = input();
  // The span counts both ends, so 1990 to 1995 gives 6 years.
  const int years = shape.lastYear - shape.firstYear + 1;
  in.txtModel->setText(shape.description);

  // Periods, ages to estimate, catch, CPUE and the fishery's age data.
  for (int p = 2; p <= shape.periods; ++p) {
    // Period 1 keeps the first year, and later periods start at even steps. Because the step uses
    // integer division, "by_period" (1980–1989, 3 periods) gives a step of 10/3 = 3 and start
    // years 1983 and 1986.
    in.CellSheet(8).setTextMatrix(p, 1, QString::number(shape.firstYear + (p - 1) * (years / shape.periods)));
  }
  // Each period estimates one age more than its number, capped at the case's ages: 3 ages over 3
  // periods gives 2, 3, 3.
  for (int p = 1; p <= shape.periods; ++p) in.CellSheet(11).setTextMatrix(p, 1, QString::number(std::min(shape.ages, p + 1)));
  // Each catch cell tells its row: row 1 gets "1037.5" and row 2 gets "1074.5".
  fillGrid(in.CellSheet(0), 1, [](int r, int) { return QString::number(1000 + 37 * r) + QStringLiteral(".5"); });
  fillGrid(in.CellSheet(5), 1, [](int r, int c) {
    return c == 1 ? number(r + 0.25) : QString::fromLatin1(r % 2 ? "y" : "n");
  });
  // Every CPUE age is selected except list index 1.
  for (int a = 0; a < in.lstCPUEages->ListCount(); ++a) in.lstCPUEages->setSelected(a, a != 1);
  // Column 1 is a fit flag that is "n" on every third row, column 2 is 100 + row, and later
  // columns encode both row and column: row 2, column 4 gives 1.02.
  fillGrid(in.CellSheet(1), 1, [](int r, int c) {
    if (c == 1) return QString::fromLatin1(r % 3 ? "y" : "n");
    if (c == 2) return QString::number(100 + r);
    return number(r * 0.5 + (c - 2) * 0.01);
  });

  // Per-survey set-up and the survey data, entered survey by survey.
  for (int k = 1; k <= shape.surveys.size(); ++k) {
    // Surveys count from 1 in the state's arrays and from 0 in the shape's list.
    const SurveySpan& span = shape.surveys[k - 1];
    s.SurveyTitle[k] = span.title;
    in.CellSheet(12).setTextMatrix(k, 1, QString::number(std::min(shape.ages, k)));
    // Grid 3 holds one row with a column per survey, and its columns count from 0.
    in.CellSheet(3).setTextMatrix(1, k - 1, number(0.25 * k));
    in.CellSheet(9).setTextMatrix(k, 1, QStringLiteral("1"));
    in.CellSheet(9).setTextMatrix(k, 2, number(2.0 * k));
    // The "y"/"n" pattern shifts with the survey, so each survey's age flags differ.
    for (int a = 1; a <= shape.ages; ++a) in.CellSheet(10).setTextMatrix(a, k, (a + k) % 3 ? "y" : "n");
  }
  // Called only once every survey's title and set-up is in place, and before the loop below
  // selects surveys by list index.
  inputeditor::RefreshSurveyDisplay(app);
  for (int k = 1; k <= shape.surveys.size(); ++k) {
    in.cmbiSurv->setListIndex(k - 1);
    // The year lists are indexed from the case's first year: "Fall" (1992–1994) in a case starting
    // in 1990 selects indices 2 and 4.
    in.cmbSurvFYear->setListIndex(shape.surveys[k - 1].first - shape.firstYear);
    in.cmbSurvXYear->setListIndex(shape.surveys[k - 1].last - shape.firstYear);
    // `k` is copied into both lambdas, so each survey stores different values: survey 2, row 3
    // gives 21.5 in column 1.
    enterSurveyGrid(in.CellSheet(16), [&in, k] {
      fillGrid(in.CellSheet(16), 1, [k](int r, int c) {
        return c == 1 ? number(k * 10 + r * 0.5) : QString::fromLatin1(r % 2 ? "y" : "n");
      });
    });
    enterSurveyGrid(in.CellSheet(15), [&in, k] {
      fillGrid(in.CellSheet(15), 1, [k](int r, int c) {
        if (c == 1) return QString::number(50 + r);
        if (c == 2) return QString::fromLatin1(r % 4 == 3 ? "n" : "y");
        // Here the survey number is the integer part: survey 1, row 2, column 3 gives 1.201.
        return number(k + r * 0.1 + (c - 2) * 0.001);
      });
    });
    in.chkSurvFit->setValue(k % 2);
  }
  // Leaves the first survey selected for whatever follows, including `choices`.
  in.cmbiSurv->setListIndex(0);

  // Biology.
  for (int grid : {6, 4, 14, 7}) {
    // Each biology value encodes its grid, column and row: grid 6, column 1, row 1 gives 0.6101.
    fillGrid(in.CellSheet(grid), 1, [grid](int r, int c) { return number(grid * 0.1 + c * 0.01 + r * 0.0001); });
  }
  // Rows run from 1 to ages − 1, so a one-age case gets none.
  for (int a = 1; a < shape.ages; ++a) in.CellSheet(13).setTextMatrix(a, 1, number(1 + a * 0.5));

  // Fields.
  in.txtZCpue->setText(QStringLiteral("0.5"));
  in.txtFractionZ->setText(QStringLiteral("0.25"));
  in.txtEstimate(0).setText(QStringLiteral("0.1"));
  const char* coefficients[] = {"0.6", "0.1", "1.0"};
  for (int i = 1; i <= 3; ++i) in.txtVarCoeff(i).setText(QLatin1String(coefficients[i - 1]));
  const char* emphases[] = {"1.0", "2", "3", "10", "1", "1e-3"};
  for (int i = 0; i <= 5; ++i) in.txtLikelihood(i).setText(QLatin1String(emphases[i]));
  in.chkShrink->setValue(1);
  in.txtShrink->setText(QStringLiteral("3"));
  in.txtShrinkFactor->setText(QStringLiteral("0.5"));
  in.opBoot(1).setValue(true);
  in.txtNBoot->setText(QStringLiteral("200"));
  in.txtBootSeed->setText(QStringLiteral("4321"));
  in.txtEpsilon->setText(QStringLiteral("1.0e-12"));
  // Smoothing boxes 0 and 2 are turned on; box 1 is left as it was.
  for (int j : {0, 2}) in.chkSmooth(j).setValue(1);

  // Estimation flags and phases.
  in.chkEstimate(1).setValue(1);
  in.cmbMType->setListIndex(1);
  in.txtEstimate(1).setText(QStringLiteral("5"));
  in.chkEstimateLogRec->setValue(1);
  in.txtPhaseLogRec->setText(QStringLiteral("1"));
  in.chkEstimateRecDev->setValue(1);
  in.txtPhaseRecDev->setText(QStringLiteral("2"));
  in.chkEstimateFMort->setValue(1);
  in.txtPhaseFMort->setText(QStringLiteral("1"));
  in.chkEstimateFMortDev->setValue(0);
  in.txtPhaseFMortDev->setText(QStringLiteral("9"));
  // Each row of this table sets an estimate's box and, except for index 6, its text. Index 6's
  // empty text is never typed.
  const struct {
    int index;
    bool on;
    const char* text;
  } estimates[] = {{10, true, "4"}, {11, false, "7"}, {2, true, "3"}, {3, true, "5"}, {4, true, "6"},
                   {5, true, "1500.5"}, {6, true, ""}};
  for (const auto& e : estimates) {
    in.chkEstimate(e.index).setValue(e.on ? 1 : 0);
    if (e.index != 6) in.txtEstimate(e.index).setText(QLatin1String(e.text));
  }
  const char* criteria[] = {"0.3", "0.5", "20000", "10000"};
  // Fields 12 to 15 take the four criteria in order.
  for (int i = 12; i <= 15; ++i) in.txtEstimate(i).setText(QLatin1String(criteria[i - 12]));
  in.chkFitFishCPUE->setValue(1);
  in.listSurvFit->setSelected(0, true);
  in.listSurvSample->setSelected(0, true);
  in.txtEstSurvSample->setText(QStringLiteral("6"));
  // Each tuple pairs a box with its phase field; the box is ticked and the phase typed.
  for (auto [box, field, phase] : {std::tuple{in.chkEstimateFishGamma, in.txtPhaseFishGamma, "4"},
                                   std::tuple{in.chkEstimateFishBeta, in.txtPhaseFishBeta, "4"},
                                   std::tuple{in.chkEstimateFishA50, in.txtPhaseFishA50, "5"},
                                   std::tuple{in.chkFishSelNonParEst, in.txtPhaseFSelNonPar, "3"},
                                   std::tuple{in.chkSurvSelNonParEst, in.txtSurvSelNonParEst, "3"}}) {
    box->setValue(1);
    field->setText(QLatin1String(phase));
  }
  const char* surveyPhases[] = {"4", "4", "5"};
  for (int i = 0; i <= 2; ++i) {
    in.chkSurvSelParEst(i).setValue(1);
    in.txtSurvSelParEst(i).setText(QLatin1String(surveyPhases[i]));
  }

  // Model choices: parametric dome-shaped curves, a CPUE in numbers.
  in.opFSelModel(0).setValue(true);
  in.opFishSelParametric(1).setValue(true);
  in.opFishSelNonPar(0).setValue(true);
  in.opSurvSelModel(0).setValue(true);
  in.opSurvSelParametric(1).setValue(true);
  in.opCPUEtype(1).setValue(true);
  // Runs last so it can undo any default set above. A shape without `choices` keeps those
  // defaults.
  if (shape.choices) shape.choices(in, app);
}

void CaseFilesTest::fitEverySurveyIndex() {
  inputeditor::FrmInput& in = input();
  // Selects each survey in turn (1-based count, 0-based list index) so the fit box applies to the
  // survey shown.
  for (int k = 1; k <= app.state.CaseNumSurveys; ++k) {
    in.cmbiSurv->setListIndex(k - 1);
    in.chkSurvFit->setValue(1);
  }
  in.cmbiSurv->setListIndex(0);
}

QString CaseFilesTest::writeAs(const QString& name) {
  const QString file = path(name);
  input().lblFile(1).setCaption(file);
  WriteInputDataFile(app);
  return file;
}

void CaseFilesTest::read(const QString& file) {
  // The reader takes its file from the state's data-file name, not from a label.
  app.state.DataFileName = file;
  ReadInputDataFile(app);
}

void CaseFilesTest::readFresh(const QString& file) {
  // Both windows are unloaded, so the read fills newly loaded ones rather than the values typed
  // before.
  app.unload<inputeditor::FrmPin>();
  app.unload<inputeditor::FrmInput>();
  read(file);
}

QByteArray CaseFilesTest::portable(const QString& file) const {
  return readBytes(file).replace((folder.path() + u'/').toUtf8(), QByteArray());
}

QByteArray CaseFilesTest::golden(const QString& name) {
  QFile file(QStringLiteral(TERVANE_TEST_SOURCE_DIR "/tests/golden/") + name);
  // A golden that is missing or cannot be opened reads as empty, which `expectGolden` turns into a
  // failure.
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void CaseFilesTest::expectGolden(const QString& file, const QString& goldenName) {
  const QByteArray written = portable(file);
  // In update mode the golden is rewritten and nothing is compared, so the test passes.
  if (qEnvironmentVariableIsSet("TERVANE_UPDATE_GOLDEN")) {
    platform::writeFileBytes(QStringLiteral(TERVANE_TEST_SOURCE_DIR "/tests/golden/") + goldenName, written);
    return;
  }
  const QList<QByteArray> expected = lines(golden(goldenName));
  const QList<QByteArray> actual = lines(written);
  // Splitting empty bytes still yields one empty line, which is why the first line is checked as
  // well as the count.
  ASSERT_FALSE(expected.isEmpty() || expected.front().isEmpty()) << "no golden " << goldenName.toStdString();
  // Line-by-line checks over the shorter length name the first differing line, counted from 1. The
  // full comparison below also catches extra or missing lines, and differences in carriage
  // returns, which the split on '\n' leaves inside the lines.
  for (int i = 0; i < std::min(expected.size(), actual.size()); ++i) {
    ASSERT_EQ(actual[i], expected[i]) << goldenName.toStdString() << " line " << i + 1;
  }
  EXPECT_EQ(written, golden(goldenName)) << goldenName.toStdString();
}

const QVector<CaseShape>& goldenCases() {
  using inputeditor::FrmInput;
  // Built once, on the first call, and shared by every test after that.
  static const QVector<CaseShape> cases = {
      // Three surveys of different spans, one of a single year; parametric
      // fishery curve, flat-topped survey curve; "yes" and padded fit flags.
      {"three_surveys", 1990, 1995, 4, 2,
       {{"Spring Survey", 1990, 1995}, {"Fall", 1992, 1994}, {"Winter acoustic", 1993, 1993}},
       "Test Bank cod",
       [](FrmInput& in, shell::App& app) {
         // Switches the survey curve to the other parametric form. The spaced and mixed-case flags
         // typed next test how the writer and reader handle fit flags that are not exactly "y" or
         // "n".
         in.opSurvSelParametric(0).setValue(true);
         in.CellSheet(5).setTextMatrix(2, 2, QStringLiteral(" y "));
         in.CellSheet(5).setTextMatrix(3, 2, QStringLiteral("yes"));
         in.CellSheet(1).setTextMatrix(1, 1, QStringLiteral("yes"));
         in.CellSheet(1).setTextMatrix(2, 1, QStringLiteral("No"));
         // These write the stored survey data directly rather than going through the grids.
         app.state.SurveyIndexData(2, 2, 1) = QStringLiteral("yes");
         app.state.SurveyIndexData(3, 2, 1) = QStringLiteral(" y");
         app.state.SurveyAgeCompData(1, 2, 1) = QStringLiteral("Yes");
       }},
      // The smallest case: one survey, one period, one age, no description;
      // CPUE fit off, M's CV empty, equilibrium F and status criteria off.
      {"minimal", 2001, 2004, 1, 1, {{"Survey 1", 2001, 2004}}, "",
       [](FrmInput& in, shell::App&) {
         in.chkFitFishCPUE->setValue(0);
         in.txtEstimate(0).setText(QString());
         in.chkEstimate(5).setValue(0);
         in.chkEstimate(6).setValue(0);
         // Replaces the CPUE type `buildCase` chose with option 0.
         in.opCPUEtype(0).setValue(true);
         in.opFishSelParametric(0).setValue(true);
       }},
      // Nonparametric fishery curves by period, nonparametric survey curves.
      {"by_period", 1980, 1989, 3, 3, {{"Acoustic", 1982, 1989}, {"Trawl", 1980, 1985}}, "None Selected",
       [](FrmInput& in, shell::App&) {
         in.opFSelModel(1).setValue(true);
         in.opFishSelNonPar(0).setValue(true);
         in.opSurvSelModel(1).setValue(true);
       }},
      // Annual nonparametric fishery curves.
      {"annual", 1970, 1977, 5, 2, {{"IBTS Q1", 1971, 1977}}, "Annual selectivity",
       [](FrmInput& in, shell::App&) {
         in.opFSelModel(1).setValue(true);
         in.opFishSelNonPar(1).setValue(true);
         // Turns off estimate 1, which `buildCase` turned on.
         in.chkEstimate(1).setValue(0);
       }},
  };
  return cases;
}

}  // namespace casefiles::testing
