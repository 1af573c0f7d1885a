#pragma once

#include "desktop/casefiles/tests/case_files_test.h"

namespace casefiles::testing {

// A case of both input windows written as its two files: the input-data
// window as in CaseFilesTest::buildCase, the parameter window with a value
// in every box and cell that tells its place.
class ParameterFileTest : public CaseFilesTest {
 protected:
  inputeditor::FrmPin& pin() { return app.get<inputeditor::FrmPin>(); }

  // Builds the case, fills the parameter window and writes both files as
  // `<name>.dat` and `<name>.pin` in the test's folder; the pin's path.
  QString writeCase(const CaseShape& shape);
  // Writes the parameter window to `name` through lblFile(0); the path.
  QString writePinAs(const QString& name);
  // Reads the data file into fresh windows, then the parameter file.
  void readCase(const QString& dataFile, const QString& pinFile);

  void fillParameters();
  // The case built and filled as above made one the estimator takes, as
  // the save commands' field checks require: every survey's index fitted,
  // and log gamma of the 3-parameter curves below 0.
  void makeEstimable();
};

// The five model-choice cases of the parameter file's goldens.
const QVector<CaseShape>& parameterCases();

}  // namespace casefiles::testing
