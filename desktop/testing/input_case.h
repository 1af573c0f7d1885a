#pragma once

#include <QString>

#include "desktop/app/app.h"
#include "desktop/inputeditor/dimension_lists.h"
#include "desktop/inputeditor/frm_input.h"
#include "desktop/inputeditor/input_loading.h"

namespace desktop::testing {

// Chooses a case's dimensions in the input-data window's lists the way a
// case being read does, with the dimension handlers quiet, and sizes the
// case, the per-survey store and every grid of both input windows to them.
// The years must lie in the general parameter ranges.
inline void chooseCase(shell::App& app, int firstYear, int lastYear, int ages, int surveys, int periods) {
  shell::CaseState& s = app.state;
  inputeditor::FrmInput& input = app.get<inputeditor::FrmInput>();
  const inputeditor::InputLoadingScope loading(s);
  input.cmbNXYear->setText(QString::number(lastYear));
  input.cmbNFYear->setText(QString::number(firstYear));
  input.cmbNAges->setText(QString::number(ages));
  input.cmbNIndex->setText(QString::number(surveys));
  s.FirstYear = firstYear;
  s.LastYear = lastYear;
  s.NumYears = lastYear - firstYear + 1;
  s.NumAges = ages;
  s.NumSurveys = surveys;
  inputeditor::FillRecRefPeriodCombos(app);
  input.cmbSelPer->setText(QString::number(periods));
  s.NumSelPeriods = periods;
  input.sizeCaseToChoices();
}

}  // namespace desktop::testing
