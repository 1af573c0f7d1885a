#pragma once

#include "desktop/inputeditor/survey_store.h"
#include "desktop/inputeditor/tests/input_editor_test.h"

namespace inputeditor::testing {

// The input windows changed as the user changes them: through the
// dimension and survey lists and the grid buttons of the input-data window.
class DimensionTest : public InputEditorTest {
 protected:
  // The user picks an entry of a list by its text.
  static void choose(platform::ComboBox& list, const QString& text) { list.setText(text); }
  static void choose(platform::ComboBox& list, int number) { list.setText(QString::number(number)); }

  // Survey `survey` shown and its span chosen in the survey-year lists,
  // the end first where the new start would pass the old end.
  void chooseSurveySpan(int survey, int first, int last) {
    FrmInput& in = input();
    choose(*in.cmbiSurv, QStringLiteral("Survey ") + QString::number(survey));
    if (first > in.cmbSurvXYear->Text().toInt()) {
      choose(*in.cmbSurvXYear, last);
      choose(*in.cmbSurvFYear, first);
    } else {
      choose(*in.cmbSurvFYear, first);
      choose(*in.cmbSurvXYear, last);
    }
  }

  // What the survey grids' focus loss does when the user leaves them: the
  // shown survey's cells go into the store.
  void leaveSurveyGrids() {
    StoreSurveyGrid(app, 15);
    StoreSurveyGrid(app, 16);
  }

 public:
  static QStringList yearTexts(int first, int last) {
    QStringList years;
    for (int year = first; year <= last; ++year) years << QString::number(year);
    return years;
  }
};

}  // namespace inputeditor::testing
