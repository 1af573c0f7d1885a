// Writes pictures of the input windows for looking at:
//   inputeditor_pictures <folder>
// each tab of the input-data window (frmInput_tab00.png ...) and of the
// parameter window (frmPin_tab0.png ...) on a small case with typed values
// (1998 to 2007, four ages, three surveys, two selectivity periods), and
// the fill-blanks and title dialogs; then the fishery selectivity tab under
// each fishery model (frmInput_fisherySel_*.png), the fitting options with
// every estimate box ticked, the fill-blanks dialog as its button opens it
// and the title editor over its label (frmEditTextBox_overLabel.png), also
// with a refused comma (frmEditTextBox_refused.png); then
// the case changed through its controls: the fishery age grid with blank
// first and last years expanded and condensed (frmInput_tab01_expanded.png,
// ..._condensed.png), a third selectivity period (frmInput_tab03_periods.png)
// and six ages under the nonparametric fishery selectivity
// (frmPin_tab1_ages.png).
#include <cstdio>

#include <QCoreApplication>
#include <QPainter>
#include <QPixmap>

#include "desktop/app/app.h"
#include "desktop/inputeditor/frm_edit_text_box.h"
#include "desktop/inputeditor/frm_fill_no_data.h"
#include "desktop/inputeditor/frm_input.h"
#include "desktop/inputeditor/frm_pin.h"
#include "desktop/inputeditor/input_grid_layouts.h"
#include "desktop/inputeditor/model_choices.h"
#include "desktop/inputeditor/survey_store.h"
#include "desktop/shell/frm_main.h"
#include "desktop/testing/input_case.h"
#include "desktop/testing/picture_services.h"
#include "platform/handler_guard.h"
#include "platform/window_picture.h"

namespace {

using cellworks::CellSheet;
using inputeditor::FrmInput;
using inputeditor::FrmPin;

// Fills rows 1.. of `grid` from column `col` on with `value(row, col)`.
template <class Value>
void fill(CellSheet& grid, int firstCol, Value value) {
  for (int row = 1; row < grid.Rows(); ++row) {
    for (int col = firstCol; col < grid.Cols(); ++col) grid.setTextMatrix(row, col, value(row, col));
  }
}

QString number(double value) { return QString::number(value, 'g', 4); }

void typeInputData(shell::App& app) {
  shell::CaseState& s = app.state;
  FrmInput& input = app.get<FrmInput>();
  input.txtModel->setText(QStringLiteral("Georges Bank haddock, 4 ages, 3 surveys"));
  fill(input.CellSheet(0), 1, [](int row, int) { return number(12000 + 850 * row); });
  fill(input.CellSheet(1), 1, [](int row, int col) {
    if (col == 1) return QStringLiteral("y");
    if (col == 2) return number(40 + 5 * row);
    return number(0.1 * (col - 2));
  });
  fill(input.CellSheet(5), 1, [](int row, int col) { return col == 1 ? number(1.5 + 0.1 * row) : QStringLiteral("y"); });
  for (int grid : {4, 6, 14}) fill(input.CellSheet(grid), 1, [](int row, int age) { return number(0.2 * age + 0.01 * row); });
  fill(input.CellSheet(7), 1, [](int, int age) { return number(age >= 3 ? 1.0 : 0.3 * age); });
  input.CellSheet(8).setTextMatrix(2, 1, QStringLiteral("2003"));
  inputeditor::FormatInputGrid(app, 8);  // the end years follow the starts
  fill(input.CellSheet(11), 1, [](int, int) { return QStringLiteral("4"); });
  fill(input.CellSheet(12), 1, [](int row, int) { return number(row + 1); });
  fill(input.CellSheet(9), 1, [](int, int) { return QStringLiteral("1"); });
  fill(input.CellSheet(10), 1, [](int row, int) { return row == 1 ? QStringLiteral("n") : QStringLiteral("y"); });
  fill(input.CellSheet(3), 0, [](int, int col) { return number(0.25 + 0.25 * col); });
  fill(input.CellSheet(13), 1, [](int, int) { return QStringLiteral("1.0"); });
  input.txtFractionZ->setText(QStringLiteral("0.25"));
  for (int i = 1; i <= 3; ++i) input.txtVarCoeff(i).setText(QStringLiteral("0.5"));
  input.txtEstimate(10).setText(QStringLiteral("3"));
  for (platform::TextBox* phase : {input.txtPhaseLogRec, input.txtPhaseRecDev, input.txtPhaseFMort, input.txtPhaseFMortDev}) {
    phase->setText(QStringLiteral("1"));
  }

  // Three surveys with titles and data over parts of the case.
  const char* const titles[] = {"Spring trawl", "Survey 2", "Autumn acoustic"};
  for (int survey = 1; survey <= 3; ++survey) {
    s.SurveyTitle[survey] = QString::fromLatin1(titles[survey - 1]);
    s.SurveyFitIndex[survey] = survey != 2;
    s.SurveyFirstYear[survey] = 1998 + survey;
    s.SurveyNumYears[survey] = s.SurveyLastYear[survey] - s.SurveyFirstYear[survey] + 1;
    for (int row = survey + 1; row <= s.CaseNumYears; ++row) {
      s.SurveyIndexData(row, 1, survey) = number(10.0 * survey + row);
      s.SurveyIndexData(row, 2, survey) = QStringLiteral("y");
      s.SurveyAgeCompData(row, 1, survey) = number(100 + row);
      s.SurveyAgeCompData(row, 2, survey) = QStringLiteral("y");
      for (int age = 1; age <= s.CaseNumAges; ++age) s.SurveyAgeCompData(row, 2 + age, survey) = number(0.25 * age);
    }
  }
  inputeditor::RefreshSurveyDisplay(app);
  inputeditor::ShowSelectedSurvey(app);
  input.listSurvFit->setSelected(0, true);
  input.listSurvSample->setSelected(2, true);
  for (int code : {2, 3, 4}) inputeditor::RefreshSelectivityPeriodLabels(app, code);
}

void typeParameters(shell::App& app) {
  FrmPin& pin = app.get<FrmPin>();
  const char* const scalars[] = {"0.2", "10.5", "-1.2", "0.0001", "1"};
  for (int i = 0; i < 5; ++i) pin.txtParmFile(i).setText(QString::fromLatin1(scalars[i]));
  for (int grid : {0, 1}) fill(pin.CellSheet1(grid), 1, [](int, int) { return QStringLiteral("0"); });
  fill(pin.CellSheet1(2), 1, [](int row, int) { return number(row == 3 ? 1.1 : 0.5); });
  fill(pin.CellSheet1(3), 1, [](int row, int) { return number(row == 1 ? 0.001 : 1.0); });
  fill(pin.CellSheet1(5), 1, [](int row, int) { return number(row == 3 ? 0.9 : 0.4); });
  inputeditor::ApplyFisherySelectivityAges(app);
  inputeditor::ApplySurveySelectivityAges(app);
}

// The model choices the user makes on the fishery selectivity tab, each
// followed by its picture: the 3-parameter curve with its parameters
// estimated, nonparametric selectivity by period, and annual.
template <class Save>
void pictureFisheryModels(FrmInput& input, Save save) {
  input.opFishSelParametric(1).setValue(true);
  const std::pair<platform::CheckBox*, platform::TextBox*> parameters[] = {
      {input.chkEstimateFishGamma, input.txtPhaseFishGamma},
      {input.chkEstimateFishBeta, input.txtPhaseFishBeta},
      {input.chkEstimateFishA50, input.txtPhaseFishA50}};
  for (const auto& [box, phase] : parameters) {
    box->setValue(1);
    phase->setText(QStringLiteral("4"));
  }
  save(QStringLiteral("frmInput_fisherySel_parametric"));
  input.opFSelModel(1).setValue(true);
  input.chkFishSelNonParEst->setValue(1);
  input.txtPhaseFSelNonPar->setText(QStringLiteral("4"));
  save(QStringLiteral("frmInput_fisherySel_byPeriod"));
  input.opFishSelNonPar(1).setValue(true);
  save(QStringLiteral("frmInput_fisherySel_annual"));
}

// Every estimate box of the fitting options ticked, with its values typed;
// the shrinkage too.
void tickFittingOptions(FrmInput& input) {
  for (int i : {1, 5, 6}) input.chkEstimate(i).setValue(1);
  const std::pair<int, const char*> values[] = {{0, "0.1"},   {1, "9"},     {5, "1500"},  {12, "0.3"},
                                                {13, "0.5"},  {14, "45000"}, {15, "20000"}};
  for (const auto& [i, value] : values) input.txtEstimate(i).setText(QLatin1String(value));
  input.chkShrink->setValue(1);
  input.txtShrink->setText(QStringLiteral("5"));
  input.txtShrinkFactor->setText(QStringLiteral("0.5"));
}

// The title editor as the user meets it: the input-data window with the
// editor laid over the title label. The editor is a window of its own, so
// the picture is the input-data window's with the editor's drawn on top.
bool pictureTitleEditor(FrmInput& input, QWidget& editor, const QString& file) {
  QCoreApplication::processEvents();
  QPixmap picture = input.grab();
  const QPixmap over = editor.grab();
  QPainter painter(&picture);
  painter.drawPixmap(editor.geometry().topLeft() - input.mapToGlobal(QPoint(0, 0)), over);
  painter.end();
  return picture.save(file, "PNG");
}

}  // namespace

int main(int argc, char** argv) {
  platform::Application application(argc, argv);
  const QString pictures = desktop::testing::pictureFolder(argc, argv, "inputeditor_pictures");
  if (pictures.isEmpty()) return 2;
  desktop::testing::PictureDesk desk(pictures, QStringLiteral("inputeditor_pictures"));
  shell::App& app = desk.app;

  desk.showMain(960, 720);
  desktop::testing::chooseCase(app, 1998, 2007, 4, 3, 2);
  typeInputData(app);
  typeParameters(app);

  int written = 0;
  // A tab is shown as the user would show it, and what the event loop does
  // then (laying out the grids of a page shown for the first time) is done
  // before the picture.
  const auto save = [&](QWidget& window, const QString& name, platform::TabControl* tabs = nullptr, int tab = -1) {
    if (tabs) tabs->setTab(tab);
    if (desktop::testing::savePicture(window, pictures, name)) ++written;
  };
  FrmInput& input = app.get<FrmInput>();
  for (int tab = 0; tab < input.SSTab1->count(); ++tab) {
    save(input, QStringLiteral("frmInput_tab%1").arg(tab, 2, 10, QLatin1Char('0')), input.SSTab1, tab);
  }
  FrmPin& pin = app.get<FrmPin>();
  for (int tab = 0; tab < pin.SSTab1->count(); ++tab) save(pin, QStringLiteral("frmPin_tab%1").arg(tab), pin.SSTab1, tab);

  auto& fill = app.get<inputeditor::FrmFillNoData>();
  fill.txtWhichGrid->setText(QStringLiteral("Fishery Age Composition Data"));
  fill.Label2->setCaption(QStringLiteral("The current grid will be condensed and blank grid cells for Fishery "
                                         "Proportion at Age will be filled with this value."));
  save(fill, QStringLiteral("frmFillNoData"));
  auto& edit = app.get<inputeditor::FrmEditTextBox>();
  edit.setWindowTitle(QStringLiteral("Edit Survey Title"));
  edit.Text1->setText(QStringLiteral("Spring trawl"));
  save(edit, QStringLiteral("frmEditTextBox"));
  app.unload(fill);
  app.unload(edit);

  // The behaviour of the choices and dialogs.
  const auto saveTab = [&](int tab) {
    return [&, tab](const QString& name) { save(input, name, input.SSTab1, tab); };
  };
  pictureFisheryModels(input, saveTab(3));
  tickFittingOptions(input);
  save(input, QStringLiteral("frmInput_fittingOptions_allEstimated"), input.SSTab1, 12);

  input.SSTab1->setTab(5);
  input.cmbiSurv->setListIndex(2);
  input.cmdFillBlanks(2).setValue(true);
  if (auto* opened = app.find<inputeditor::FrmFillNoData>()) {
    save(*opened, QStringLiteral("frmFillNoData_surveyAges"));
    opened->cmdCancel->setValue(true);
  }
  desk.services.onNextModal([&](QWidget& window) {
    if (pictureTitleEditor(input, window, pictures + QStringLiteral("/frmEditTextBox_overLabel.png"))) ++written;
    // A comma the title may not hold: refused, and the editor says why.
    auto& editor = static_cast<inputeditor::FrmEditTextBox&>(window);
    editor.Text1->insert(QStringLiteral(", north"));
    if (pictureTitleEditor(input, window, pictures + QStringLiteral("/frmEditTextBox_refused.png"))) ++written;
    editor.cmdCancel->setValue(true);
  });
  emit input.lblSurvTitle->Click();

  // The case changed as the user changes it.
  CellSheet& ages = input.CellSheet(1);
  for (int row : {1, 2, ages.Rows() - 1}) {
    for (int col = 1; col < ages.Cols(); ++col) ages.setTextMatrix(row, col, QString());
  }
  save(input, QStringLiteral("frmInput_tab01_expanded"), input.SSTab1, 1);
  input.cmdCondenseGrd(1).click();
  save(input, QStringLiteral("frmInput_tab01_condensed"), input.SSTab1, 1);
  input.cmbSelPer->setText(QStringLiteral("3"));
  save(input, QStringLiteral("frmInput_tab03_periods"), input.SSTab1, 3);
  input.opFSelModel(1).setValue(true);
  input.opFishSelNonPar(0).setValue(true);
  inputeditor::ShowFisherySelectivityModel(app);
  input.cmbNAges->setText(QStringLiteral("6"));
  input.CellSheet(11).setTextMatrix(2, 1, QStringLiteral("6"));
  inputeditor::ApplyFisherySelectivityAges(app);  // as leaving grid 11 does
  save(pin, QStringLiteral("frmPin_tab1_ages"), pin.SSTab1, 1);
  return written == 13 + 3 + 2 + 7 + 4 && desk.services.boxes() == 0 ? 0 : 1;
}
