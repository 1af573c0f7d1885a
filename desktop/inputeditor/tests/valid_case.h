#pragma once

#include <functional>

#include <QString>

#include "desktop/inputeditor/model_choices.h"
#include "desktop/inputeditor/survey_store.h"
#include "desktop/inputeditor/tests/input_editor_test.h"

namespace inputeditor::testing {

// A small case whose every field is filled and valid, typed into both input
// windows: the years 1985 to 1996, 4 ages, 3 surveys (each over every year,
// its index fitted), 2 fishery selectivity periods (from 1985 and 1990),
// bootstrapping, every estimate box ticked that has a value to check, the
// smallest catch 1100 below the initial equilibrium catch of 1500.
//
// Where the windows' own handlers of the model choices, the estimate boxes,
// the survey grids' focus loss and the title editor would do a step the
// fields rely on, a helper named after that handler does it.
class ValidCaseTest : public InputEditorTest {
 public:
  static constexpr int FirstYear = 1985;
  static constexpr int LastYear = 1996;
  static constexpr int Ages = 4;
  static constexpr int Surveys = 3;
  static constexpr int Periods = 2;

  FrmInput& in() { return input(); }
  FrmPin& pn() { return pin(); }

  // Row of a grid whose label column holds `label` (a year); -1 when none does.
  static int rowLabelled(const cellworks::CellSheet& grid, const QString& label) {
    for (int row = 1; row < grid.Rows(); ++row) {
      if (grid.TextMatrix(row, 0) == label) return row;
    }
    return -1;
  }
  static int yearRow(int year) { return year - FirstYear + 1; }

  // Columns `firstCol` .. `lastCol` of every data row.
  static void fill(cellworks::CellSheet& grid, int firstCol, int lastCol, const QString& text) {
    for (int row = 1; row < grid.Rows(); ++row) {
      for (int col = firstCol; col <= lastCol; ++col) grid.setTextMatrix(row, col, text);
    }
  }

  // --- What the windows' handlers would do.

  // An estimate box ticked by the user; its phase box shows, as the box's
  // handler shows it.
  void tickEstimate(platform::CheckBox& box, platform::TextBox& phase, const char* text) {
    box.setEnabled(true);
    box.setValue(1);
    phase.show();
    phase.setText(QString::fromLatin1(text));
  }
  // Unticked: the phase box hides, as the box's handler hides it.
  void untickEstimate(platform::CheckBox& box, platform::TextBox& phase) {
    box.setValue(0);
    phase.hide();
  }
  // The fishery model chosen by its options; the parameter window follows
  // as the options' handlers make it follow.
  void chooseFisheryModel(bool parametric, bool annual = false, bool flatTopped = true) {
    in().opFSelModel(parametric ? 0 : 1).setValue(true);
    in().opFishSelNonPar(annual ? 1 : 0).setValue(true);
    in().opFishSelParametric(flatTopped ? 0 : 1).setValue(true);
    ShowFisherySelectivityModel(app);
  }
  void chooseSurveyModel(bool parametric, bool flatTopped = true) {
    in().opSurvSelModel(parametric ? 0 : 1).setValue(true);
    in().opSurvSelParametric(flatTopped ? 0 : 1).setValue(true);
    ShowSurveySelectivityModel(app);
  }
  // Survey `survey` chosen in the list; the grids then show it.
  void showSurvey(int survey) { in().cmbiSurv->setListIndex(survey - 1); }
  // The shown survey's grids go to the store, as their focus loss does.
  void storeShownSurveyAsTheGridsFocusLossWould() {
    StoreSurveyGrid(app, 15);
    StoreSurveyGrid(app, 16);
  }
  // One cell of a survey's grid changed: the survey shown, the cell typed,
  // the grid left.
  void typeInSurvey(int survey, int grid, int year, int col, const char* text) {
    showSurvey(survey);
    in().CellSheet(grid).setTextMatrix(yearRow(year), col, QString::fromLatin1(text));
    storeShownSurveyAsTheGridsFocusLossWould();
  }
  // A survey titled as the title editor titles it.
  void titleSurvey(int survey, const char* title) {
    app.state.SurveyTitle[survey] = QString::fromLatin1(title);
    RefreshSurveyDisplay(app);
  }

 protected:
  void SetUp() override {
    InputEditorTest::SetUp();
    useCase(FirstYear, LastYear, Ages, Surveys, Periods);
    fillInputData();
    fillParameters();
  }

 private:
  void fillInputData() {
    FrmInput& w = in();
    w.opBoot(1).setValue(true);
    w.txtNBoot->setText(QStringLiteral("100"));
    w.txtBootSeed->setText(QStringLiteral("2468"));

    cellworks::CellSheet& fisheryAges = w.CellSheet(1);
    fill(fisheryAges, 1, 1, QStringLiteral("y"));
    fill(fisheryAges, 2, 2, QStringLiteral("100"));
    fill(fisheryAges, 3, Ages + 2, QStringLiteral("0.25"));
    cellworks::CellSheet& cpue = w.CellSheet(5);
    fill(cpue, 1, 1, QStringLiteral("1.5"));
    fill(cpue, 2, 2, QStringLiteral("y"));
    w.chkFitFishCPUE->setValue(1);
    w.txtZCpue->setText(QStringLiteral("0.5"));

    tickEstimate(*w.chkEstimateFishBeta, *w.txtPhaseFishBeta, "4");
    tickEstimate(*w.chkEstimateFishA50, *w.txtPhaseFishA50, "5");
    w.CellSheet(8).setTextMatrix(2, 1, QStringLiteral("1990"));
    w.CellSheet(11).setTextMatrix(1, 1, QStringLiteral("4"));
    w.CellSheet(11).setTextMatrix(2, 1, QStringLiteral("3"));

    w.txtEstimate(10).setText(QStringLiteral("3"));
    tickEstimate(w.chkEstimate(11), w.txtEstimate(11), "4");
    tickEstimate(w.chkEstimate(4), w.txtEstimate(4), "5");

    for (int survey = 1; survey <= Surveys; ++survey) {
      showSurvey(survey);
      w.chkSurvFit->setValue(1);
      cellworks::CellSheet& index = w.CellSheet(16);
      for (int row = 1; row < index.Rows(); ++row) {
        index.setTextMatrix(row, 1, QString::number(10 * survey + row));
        index.setTextMatrix(row, 2, QStringLiteral("y"));
      }
      cellworks::CellSheet& ages = w.CellSheet(15);
      fill(ages, 1, 1, QStringLiteral("20"));
      fill(ages, 2, 2, QStringLiteral("y"));
      fill(ages, 3, Ages + 2, QStringLiteral("0.25"));
      storeShownSurveyAsTheGridsFocusLossWould();
    }
    showSurvey(1);

    tickEstimate(w.chkSurvSelParEst(1), w.txtSurvSelParEst(1), "4");
    tickEstimate(w.chkSurvSelParEst(2), w.txtSurvSelParEst(2), "5");
    for (int survey = 1; survey <= Surveys; ++survey) {
      w.CellSheet(12).setTextMatrix(survey, 1, QString::number(survey == 2 ? 3 : 4));
    }

    fill(w.CellSheet(10), 1, Surveys, QStringLiteral("y"));
    for (int col = 0; col < Surveys; ++col) w.CellSheet(3).setTextMatrix(1, col, QStringLiteral("0.5"));
    tickEstimate(w.chkEstimate(2), w.txtEstimate(2), "6");
    tickEstimate(w.chkEstimate(3), w.txtEstimate(3), "7");
    w.listSurvSample->setSelected(0, true);
    w.txtEstSurvSample->show();
    w.txtEstSurvSample->setText(QStringLiteral("5"));
    fill(w.CellSheet(9), 1, 2, QStringLiteral("1"));

    cellworks::CellSheet& catches = w.CellSheet(0);
    for (int row = 1; row < catches.Rows(); ++row) catches.setTextMatrix(row, 1, QString::number(1000 + 100 * row));
    fill(w.CellSheet(6), 1, Ages, QStringLiteral("0.5"));
    fill(w.CellSheet(4), 1, Ages, QStringLiteral("0.6"));
    fill(w.CellSheet(14), 1, Ages, QStringLiteral("0.7"));
    w.txtFractionZ->setText(QStringLiteral("0.25"));
    fill(w.CellSheet(7), 1, Ages, QStringLiteral("0.5"));

    tickEstimate(w.chkEstimate(1), w.txtEstimate(1), "7");
    w.txtEstimate(0).show();
    w.txtEstimate(0).setText(QStringLiteral("0.2"));
    tickEstimate(*w.chkEstimateLogRec, *w.txtPhaseLogRec, "1");
    tickEstimate(*w.chkEstimateRecDev, *w.txtPhaseRecDev, "2");
    tickEstimate(*w.chkEstimateFMort, *w.txtPhaseFMort, "1");
    tickEstimate(*w.chkEstimateFMortDev, *w.txtPhaseFMortDev, "2");
    tickEstimate(w.chkEstimate(5), w.txtEstimate(5), "1500");
    w.chkEstimate(6).setValue(1);
    const char* const criteria[] = {"0.2", "0.4", "5000", "2000"};
    for (int k = 0; k < 4; ++k) {
      w.txtEstimate(12 + k).show();
      w.txtEstimate(12 + k).setText(QString::fromLatin1(criteria[k]));
    }
    w.txtVarCoeff(1).setText(QStringLiteral("0.5"));
    w.txtVarCoeff(2).setText(QStringLiteral("0.3"));
    w.txtVarCoeff(3).setText(QStringLiteral("0.4"));
  }

  void fillParameters() {
    FrmPin& p = pn();
    const char* const scalars[] = {"0.2", "5", "-1", "0.001", "1"};
    for (int i = 0; i < 5; ++i) p.txtParmFile(i).setText(QString::fromLatin1(scalars[i]));
    fill(p.CellSheet1(0), 1, 1, QStringLiteral("0"));
    fill(p.CellSheet1(1), 1, 1, QStringLiteral("0"));
    const char* const fisheryCurve[] = {"-1", "0.5", "1"};
    for (int row = 1; row <= 3; ++row) {
      for (int period = 1; period <= Periods; ++period) {
        p.CellSheet1(2).setTextMatrix(row, period, QString::fromLatin1(fisheryCurve[row - 1]));
      }
    }
    // The estimated ages of each period and survey, as grids 11 and 12 count them.
    for (int period = 1; period <= Periods; ++period) {
      const int count = in().CellSheet(11).TextMatrix(period, 1).toInt();
      for (int age = 1; age <= count; ++age) p.CellSheet1(4).setTextMatrix(period, age, QStringLiteral("-0.5"));
    }
    fill(p.CellSheet1(7), 1, Ages, QStringLiteral("-0.5"));
    for (int survey = 1; survey <= Surveys; ++survey) {
      p.CellSheet1(3).setTextMatrix(1, survey, QStringLiteral("0.01"));
      p.CellSheet1(3).setTextMatrix(2, survey, QStringLiteral("1"));
      const char* const surveyCurve[] = {"-1", "0.5", "2"};
      for (int row = 1; row <= 3; ++row) {
        p.CellSheet1(5).setTextMatrix(row, survey, QString::fromLatin1(surveyCurve[row - 1]));
      }
      const int count = in().CellSheet(12).TextMatrix(survey, 1).toInt();
      for (int age = 1; age <= count; ++age) p.CellSheet1(6).setTextMatrix(survey, age, QStringLiteral("-0.5"));
    }
  }
};

}  // namespace inputeditor::testing
