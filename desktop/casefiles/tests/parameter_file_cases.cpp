/*
 * Helpers for the parameter-file tests that build a case in the windows, fill the parameter window
 * and write or read both files, plus the table of case shapes they use. writeCase writes the data
 * file first and then the parameter file, returning the latter's path. readCase reads the data
 * file into fresh windows before the parameter file is read over them.
 */
#include "desktop/casefiles/parameter_file_reader.h"
#include "desktop/casefiles/parameter_file_writer.h"
#include "desktop/casefiles/tests/parameter_file_test.h"
#include "platform/numbers.h"

namespace casefiles::testing {

using inputeditor::FrmInput;

QString ParameterFileTest::writePinAs(const QString& name) {
  const QString file = path(name);
  // The path goes into the first file label before WriteParameterInputFile runs, and that same
  // path is returned to the caller.
  input().lblFile(0).setCaption(file);
  WriteParameterInputFile(app);
  return file;
}

void ParameterFileTest::fillParameters() {
  inputeditor::FrmPin& window = pin();
  const char* scalars[] = {"0.2", "9.5", "-0.5", "1.5e-3", "1.0"};
  for (int i = 0; i <= 4; ++i) window.txtParmFile(i).setText(QLatin1String(scalars[i]));
  for (int g = 0; g <= 7; ++g) {
    cellworks::CellSheet& grid = window.CellSheet1(g);
    for (int r = 1; r < grid.Rows(); ++r) {
      for (int c = 1; c < grid.Cols(); ++c) {
        // Loops start at 1, so row 0 and column 0 keep their contents; each data cell gets its own
        // value, e.g. grid 2, row 1, column 3 gives 0.2 + 0.01 + 0.0003 = 0.2103 before
        // formatting.
        grid.setTextMatrix(r, c, platform::generalNumber(0.1 * g + 0.01 * r + 0.0001 * c));
      }
    }
  }
}

void ParameterFileTest::makeEstimable() {
  fitEverySurveyIndex();
  for (int g : {2, 5}) {
    cellworks::CellSheet& curve = pin().CellSheet1(g);
    // Row 1 of grids 2 and 5 gets -0.5 in every data column.
    for (int c = 1; c < curve.Cols(); ++c) curve.setTextMatrix(1, c, QStringLiteral("-0.5"));
  }
}

QString ParameterFileTest::writeCase(const CaseShape& shape) {
  buildCase(shape);
  fillParameters();
  writeAs(QLatin1String(shape.name) + QStringLiteral(".dat"));
  return writePinAs(QLatin1String(shape.name) + QStringLiteral(".pin"));
}

void ParameterFileTest::readCase(const QString& dataFile, const QString& pinFile) {
  readFresh(dataFile);
  // ReadParameterFile receives only app, so the name is set on app.state before the call.
  app.state.ParamFileName = pinFile;
  ReadParameterFile(app);
}

const QVector<CaseShape>& parameterCases() {
  // Two periods estimating 4 and 5 of 6 ages.
  static const auto fourAndFive = [](FrmInput& in) {
    in.CellSheet(11).setTextMatrix(1, 1, QStringLiteral("4"));
    in.CellSheet(11).setTextMatrix(2, 1, QStringLiteral("5"));
  };
  // Built once on first call; tests pick cases by index, so reordering changes which case they
  // read.
  static const QVector<CaseShape> cases = {
      {"dome",
       1990,
       1997,
       6,
       2,
       {{"Spring", 1990, 1997}, {"Fall", 1991, 1996}},
       "Dome-shaped fishery curve",
       [](FrmInput& in, shell::App&) { fourAndFive(in); }},
      {"flat",
       1990,
       1997,
       6,
       2,
       {{"Spring", 1990, 1997}, {"Fall", 1991, 1996}},
       "Flat-topped fishery curve",
       [](FrmInput& in, shell::App&) {
         in.opFishSelParametric(0).setValue(true);
         fourAndFive(in);
       }},
      {"pin_by_period",
       1980,
       1986,
       4,
       3,
       {{"Acoustic", 1980, 1986}, {"Trawl", 1982, 1985}},
       "",
       [](FrmInput& in, shell::App&) {
         in.opFSelModel(1).setValue(true);
         in.opFishSelNonPar(0).setValue(true);
         in.opSurvSelModel(1).setValue(true);
         in.CellSheet(12).setTextMatrix(2, 1, QStringLiteral("3"));
       }},
      {"pin_annual",
       1970,
       1975,
       5,
       2,
       {{"IBTS Q1", 1971, 1975}},
       "Annual selectivity",
       [](FrmInput& in, shell::App&) {
         in.opFSelModel(1).setValue(true);
         in.opFishSelNonPar(1).setValue(true);
         // Period 1's count typed into the box that stands in for grid 11.
         in.SSTab1->setTab(3);
         in.txtFishSelAge->setFocus(Qt::MouseFocusReason);
         in.txtFishSelAge->setText(QStringLiteral("3"));
         inputeditor::testing::leaveFor(in.CellSheet(8));
       }},
      {"flat_survey",
       1985,
       1990,
       4,
       1,
       {{"Spring inshore", 1985, 1990}, {"Fall (Q4)", 1986, 1990}, {"Winter", 1987, 1989}},
       "Three surveys",
       [](FrmInput& in, shell::App&) { in.opSurvSelParametric(0).setValue(true); }},
  };
  return cases;
}

}  // namespace casefiles::testing
