#include "desktop/inputeditor/model_choices.h"

#include <functional>
#include <limits>
#include <vector>

#include "desktop/app/app.h"
#include "desktop/inputeditor/frm_input.h"
#include "desktop/inputeditor/frm_pin.h"
#include "platform/numbers.h"
#include "platform/olecolor.h"
#include "platform/services.h"

namespace inputeditor {

namespace {

using cellworks::CellSheet;

// A number of ages as typed: the leading number rounded half to even, kept
// as a double so that a huge value is simply out of range.
double typedCount(const QString& text) {
  try {
    return platform::roundHalfEven(platform::leadingNumber(text));
  } catch (const platform::RuntimeError&) {
    return std::numeric_limits<double>::infinity();
  }
}

// Checks the ages to estimate of one field against 1 .. ages: a valid count
// comes back as it is; an invalid one is reset to `ages` (through `reset`),
// after the warning if it is still pending.
int checkedCount(shell::App& app, const QString& text, int ages, AgesResetWarning& warning,
                 const std::function<void(const QString&)>& reset) {
  const double count = typedCount(text);
  if (count >= 1 && count <= ages) return static_cast<int>(count);
  warning.show(app, ages);
  reset(QString::number(ages));
  return ages;
}

// The fishery ages to estimate per period (element p - 1 for period p),
// checked and corrected in their fields. While txtFishSelAge is shown it
// holds period 1's count, which grid 11's first row then takes too: the
// data file reads the grid and the parameter file the box.
std::vector<int> checkedFisheryAges(shell::App& app) {
  const shell::CaseState& s = app.state;
  FrmInput& input = app.get<FrmInput>();
  CellSheet& grid = input.CellSheet(InputGrid::FisherySelectivityAges);
  platform::TextBox& box = *input.txtFishSelAge;
  const bool boxShown = platform::visible(box);
  AgesResetWarning warning{FisheryAgesInvalid};
  std::vector<int> counts;
  for (int period = 1; period <= s.NumSelPeriods; ++period) {
    if (period == 1 && boxShown) {
      counts.push_back(
          checkedCount(app, box.Text(), s.NumAges, warning, [&](const QString& all) { box.setText(all); }));
      grid.setTextMatrix(1, 1, box.Text());
      // Later periods are reset quietly: the box's message was the one.
      warning.pending = false;
      continue;
    }
    counts.push_back(checkedCount(app, grid.TextMatrix(period, 1), s.NumAges, warning,
                                  [&](const QString& all) { grid.setTextMatrix(period, 1, all); }));
  }
  return counts;
}

// Marks the age cells of row `row` of a nonparametric selectivity grid:
// ages up to `count` estimated, the older ones emptied and greyed out.
void markEstimatedAges(CellSheet& grid, int row, int count, int ages) {
  for (int age = 1; age <= ages; ++age) {
    const bool estimated = age <= count;
    if (!estimated) grid.setTextMatrix(row, age, QString());
    grid.setCol(age);
    grid.setColSel(age);
    grid.setRow(row);
    grid.setRowSel(row);
    grid.setCellBackColor(estimated ? platform::color::WindowBackground : platform::color::ButtonFace);
    grid.setCellForeColor(estimated ? platform::rgb(0, 0, 255) : platform::color::ButtonFace);
  }
}

void applyFisheryAgePair(shell::App& app) {
  ApplyFisherySelectivityAges(app);
  ApplyAnnualFisherySelectivityAges(app);
}

// Grid 11 takes the place of txtFishSelAge: period 1 from the box, empty
// later periods all ages.
void switchToAgesGrid(shell::App& app) {
  FrmInput& input = app.get<FrmInput>();
  CellSheet& grid = input.CellSheet(InputGrid::FisherySelectivityAges);
  grid.show();
  input.txtFishSelAge->hide();
  grid.setTextMatrix(1, 1, input.txtFishSelAge->Text());
  for (int period = 2; period < grid.Rows(); ++period) {
    if (grid.TextMatrix(period, 1).trimmed().isEmpty()) {
      grid.setTextMatrix(period, 1, QString::number(app.state.CaseNumAges));
    }
  }
  applyFisheryAgePair(app);
}

// txtFishSelAge takes the place of grid 11, with period 1's count.
void switchToAgesBox(shell::App& app) {
  FrmInput& input = app.get<FrmInput>();
  input.CellSheet(InputGrid::FisherySelectivityAges).hide();
  input.txtFishSelAge->show();
  input.txtFishSelAge->setText(input.CellSheet(InputGrid::FisherySelectivityAges).TextMatrix(1, 1));
  applyFisheryAgePair(app);
}

}  // namespace

void AgesResetWarning::show(shell::App& app, int ages) {
  // A case being loaded resets counts the case before held; its own counts
  // come after, so there is nothing to tell.
  if (!pending || app.state.InputLoading) return;
  pending = false;
  app.services().msgBox(
      platform::joinLines({QString::fromLatin1(message), QStringLiteral("Resetting Value to ") + QString::number(ages)}),
      platform::mb::Exclamation);
}

bool exceedsAges(const QString& text, int ages) {
  try {
    return platform::leadingNumber(text) > ages;
  } catch (const platform::RuntimeError&) {
    return true;  // a number beyond any count
  }
}

void ShowFisherySelectivityModel(shell::App& app) {
  FrmInput& input = app.get<FrmInput>();
  FrmPin& pin = app.get<FrmPin>();
  const bool boxShown = platform::visible(*input.txtFishSelAge);
  if (input.opFSelModel(0).Value()) {
    pin.frmParFishSel->show();
    pin.frmNonParFishSel1->hide();
    pin.frmNonParFishSel2->hide();
    if (boxShown) switchToAgesGrid(app);
  } else {
    pin.frmParFishSel->hide();
    if (input.opFishSelNonPar(0).Value()) {
      pin.frmNonParFishSel1->show();
      pin.frmNonParFishSel2->hide();
      if (boxShown) switchToAgesGrid(app);
    } else if (input.opFishSelNonPar(1).Value()) {
      pin.frmNonParFishSel1->hide();
      pin.frmNonParFishSel2->show();
      if (!boxShown) switchToAgesBox(app);
    }
  }
  pin.CellSheet1(ParameterGrid::ParametricFisherySelectivity)
      .setRowHeight(1, input.opFishSelParametric(0).Value() ? 0 : 300);
}

void ShowSurveySelectivityModel(shell::App& app) {
  FrmInput& input = app.get<FrmInput>();
  FrmPin& pin = app.get<FrmPin>();
  const bool parametric = input.opSurvSelModel(0).Value();
  pin.frmParSurvSel->setVisible(parametric);
  pin.frmNonParSurvSel->setVisible(!parametric);
  pin.CellSheet1(ParameterGrid::ParametricSurveySelectivity)
      .setRowHeight(1, input.opSurvSelParametric(0).Value() ? 0 : 300);
}

void ApplyFisherySelectivityAges(shell::App& app) {
  const std::vector<int> counts = checkedFisheryAges(app);
  CellSheet& grid = app.get<FrmPin>().CellSheet1(ParameterGrid::NonparametricFisherySelectivity);
  for (int period = 1; period <= static_cast<int>(counts.size()); ++period) {
    markEstimatedAges(grid, period, counts[period - 1], app.state.NumAges);
  }
}

void ApplyAnnualFisherySelectivityAges(shell::App& app) {
  const std::vector<int> counts = checkedFisheryAges(app);
  if (counts.empty()) return;
  CellSheet& grid = app.get<FrmPin>().CellSheet1(ParameterGrid::AnnualFisherySelectivity);
  for (int age = 1; age <= app.state.NumAges; ++age) grid.setColWidth(age, age <= counts.front() ? 1100 : 0);
}

void ApplySurveySelectivityAges(shell::App& app) {
  const shell::CaseState& s = app.state;
  CellSheet& ages = app.get<FrmInput>().CellSheet(InputGrid::SurveySelectivityAges);
  CellSheet& grid = app.get<FrmPin>().CellSheet1(ParameterGrid::NonparametricSurveySelectivity);
  AgesResetWarning warning{SurveyAgesInvalid};
  std::vector<int> counts;
  for (int survey = 1; survey <= s.NumSurveys; ++survey) {
    counts.push_back(checkedCount(app, ages.TextMatrix(survey, 1), s.NumAges, warning,
                                  [&](const QString& all) { ages.setTextMatrix(survey, 1, all); }));
  }
  for (int survey = 1; survey <= s.NumSurveys; ++survey) {
    markEstimatedAges(grid, survey, counts[survey - 1], s.NumAges);
  }
}

QString SelectivityPeriodLabel(shell::App& app, int period, int code) {
  const CellSheet& periods = app.get<FrmInput>().CellSheet(InputGrid::FisherySelectivityPeriods);
  QString label = QStringLiteral("Select. Period ") + QString::number(period);
  if (period < periods.Rows()) {
    label += (code == 2 ? QStringLiteral(":   ") : QStringLiteral(": ")) + periods.TextMatrix(period, 1) +
             QStringLiteral(" - ") + periods.TextMatrix(period, 2);
  }
  return label;
}

void RefreshSelectivityPeriodLabels(shell::App& app, int code) {
  for (int period = 1; period <= app.state.CaseNumSelPeriods; ++period) {
    const QString label = SelectivityPeriodLabel(app, period, code);
    // The parameter window's labels only while it is loaded.
    CellSheet* grid = nullptr;
    switch (code) {
      case 2: grid = reshapedGridOf(app, ParameterGrid::ParametricFisherySelectivity); break;
      case 3: grid = reshapedGridOf(app, InputGrid::FisherySelectivityAges); break;
      case 4: grid = reshapedGridOf(app, ParameterGrid::NonparametricFisherySelectivity); break;
      default: return;
    }
    if (!grid) return;
    if (code == 2) {
      grid->setTextMatrix(0, period, label);
    } else {
      grid->setTextMatrix(period, 0, label);
    }
  }
}

void ChangeNumberOfAges(shell::App& app, int code) {
  const int ages = app.state.CaseNumAges;
  FrmInput& input = app.get<FrmInput>();
  const auto ageLabel = [](int age) { return QStringLiteral("Age ") + QString::number(age); };
  if (code == 1) {
    platform::ListBox& list = *input.lstCPUEages;
    while (list.ListCount() < ages) list.AddItem(ageLabel(list.ListCount() + 1));
    while (list.ListCount() > ages) list.RemoveItem(list.ListCount() - 1);
  } else if (code == 2) {
    CellSheet& grid = input.CellSheet(InputGrid::AgesInSurveyIndex);
    const bool grows = grid.Rows() - 1 < ages;
    grid.setRows(ages + 1);
    if (grows) {
      for (int age = 1; age <= ages; ++age) grid.setTextMatrix(age, 0, ageLabel(age));
    }
  }
}

}  // namespace inputeditor

