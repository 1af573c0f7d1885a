#pragma once

#include <QString>

#include "desktop/app/app.h"
#include "desktop/casefiles/input_data_reader.h"
#include "desktop/inputeditor/frm_input.h"
#include "desktop/inputeditor/frm_pin.h"

namespace inputcharts::testing {

// The example case (North Sea cod, 1963-2015, ages 1-6, one survey, three
// selectivity periods, nonparametric fishery selectivity by period) read
// from its data file, and the parameter window given the initial values its
// parameter file holds, as that file's reader fills them: M 0.2, the
// deviations 0, the selectivity by period -2 and -1, and the rest. M is estimated with a
// lognormal prior of CV 0.1 from phase 4. Both files then count as loaded; nothing is
// drawn. False when the data file was not read.
inline bool OpenExampleInputCase(shell::App& app) {
  app.state.DataFileName = QStringLiteral(TERVANE_SOURCE_DIR "/examples/ns_cod/ns_cod.dat");
  casefiles::ReadInputDataFile(app);
  if (!app.state.DataFileLoaded) return false;
  inputeditor::FrmPin& pin = app.get<inputeditor::FrmPin>();
  const char* const scalars[] = {"0.2", "13", "-0.5", "1", "1"};  // M, mean_log_rec, log_avg_fmort, qCPUE, exp_CPUE
  for (int i = 0; i < 5; ++i) pin.txtParmFile(i).setText(QString::fromLatin1(scalars[i]));
  // The parametric selectivities (gamma, beta, a50 by period or survey) and
  // the survey's q and exponent.
  const char* const fishery[] = {"-2.0", "0.0", "1.0"};
  const char* const survey[] = {"-2.0", "0", "0"};
  for (int row = 1; row <= 3; ++row) {
    for (int period = 1; period <= 3; ++period) pin.CellSheet1(2).setTextMatrix(row, period, QString::fromLatin1(fishery[row - 1]));
    pin.CellSheet1(5).setTextMatrix(row, 1, QString::fromLatin1(survey[row - 1]));
  }
  for (int row = 1; row <= 2; ++row) pin.CellSheet1(3).setTextMatrix(row, 1, QStringLiteral("1"));
  for (int grid : {0, 1}) {
    for (int r = 1; r < pin.CellSheet1(grid).Rows(); ++r) pin.CellSheet1(grid).setTextMatrix(r, 1, QStringLiteral("0"));
  }
  for (int period = 1; period <= 3; ++period) {
    pin.CellSheet1(4).setTextMatrix(period, 1, QStringLiteral("-2"));
    pin.CellSheet1(4).setTextMatrix(period, 2, QStringLiteral("-1"));
  }
  inputeditor::FrmInput& input = app.get<inputeditor::FrmInput>();
  input.chkEstimate(1).setValue(1);
  input.cmbMType->setListIndex(0);
  input.txtEstimate(0).setText(QStringLiteral("0.1"));
  input.txtEstimate(1).setText(QStringLiteral("4"));  // its phase
  input.txtEpsilon->setText(QStringLiteral("0"));
  app.state.ParamFileLoaded = true;
  return true;
}

}  // namespace inputcharts::testing
