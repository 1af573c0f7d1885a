// The commands that check the input windows: a value still in a cell editor
// is checked and saved with the rest; Data > Plot Input Data and Parameter
// Values refuses while either window holds a fault.
#include <QLineEdit>
#include <QTest>

#include "desktop/inputcharts/frm_plot_input.h"
#include "desktop/inputeditor/tests/field_fault.h"
#include "desktop/shell/frm_main.h"
#include "platform/chart/chart_view.h"
#include "platform/flexgrid/flexgrid.h"

namespace inputeditor {
namespace {

using testing::FieldCheckTest;

// After the first fault's own message, one of these follows. It tells which window failed: input
// data or parameters.
const char* const CannotPlotData = "Cannot Plot Input Data\r\nPlease Correct Input Data Before Continuing";
const char* const CannotPlotParameters = "Cannot Plot Input Data\r\nPlease Correct Input Parameters Before Continuing";

class ValidationCommandTest : public FieldCheckTest {
 protected:
  // The user types `text` into a cell of a grid of the input-data window and
  // leaves the editor open.
  static QLineEdit& typeIntoCell(cellworks::CellSheet& grid, int row, int col, const QString& text) {
    // The first character goes to the FlexGrid, which opens the Text1 editor. The rest is typed
    // into that editor and left uncommitted, which is the state under test.
    grid.setRow(row);
    grid.setCol(col);
    QTest::keyClicks(grid.findChild<platform::FlexGrid*>(QStringLiteral("MSFlexGrid1")), text.left(1));
    auto& editor = *grid.findChild<QLineEdit*>(QStringLiteral("Text1"));
    QTest::keyClicks(&editor, text.mid(1));
    return editor;
  }

  void plotInput() {
    shell::FrmMain& main = app.get<shell::FrmMain>();
    main.mnuDataPlotInput->setEnabled(true);
    main.mnuDataPlotInput->trigger();
  }

  // The chart window is looked up among the top-level windows by object name, to prove it was
  // never created.
  bool anyWindowNamed(const QString& name) const {
    for (QWidget* window : app.windows()) {
      if (window->objectName() == name) return true;
    }
    return false;
  }
};

TEST_F(ValidationCommandTest, AValueStillInACellEditorIsChecked) {
  app.showWindow(in());
  QLineEdit& editor = typeIntoCell(in().CellSheet(6), yearRow(1986), 3, QStringLiteral("-1"));
  // The editor must still be open, or the test would not cover an uncommitted value.
  ASSERT_FALSE(editor.isHidden());
  services.answerNext(platform::answer::OK);
  ValidateInputData(app);
  EXPECT_EQ(services.boxTexts(), QStringList({"Invalid Value for Catch Weight at Age 3 at Year 1986"}));
  // Validation commits the editor before checking: the editor closes, and the cell now holds the
  // "-1" that is reported.
  EXPECT_TRUE(editor.isHidden());
  EXPECT_EQ(in().CellSheet(6).TextMatrix(yearRow(1986), 3), "-1");
}

TEST_F(ValidationCommandTest, AValueStillInTheSurveyIndexEditorReachesTheStoreEvenWhenAnEarlierFieldFails) {
  showSurvey(2);
  app.showWindow(in());
  // 77 is left in the survey index editor while the bootstrap count is bad. The check fails on
  // txtNBoot, yet 77 still reaches the store, so commits happen before any field is checked.
  typeIntoCell(in().CellSheet(16), yearRow(1990), 1, QStringLiteral("77"));
  in().txtNBoot->setText(QStringLiteral("abc"));
  services.answerNext(platform::answer::OK);
  // Two boxes are expected, the field's fault and then the refusal to plot, so two answers are
  // queued.
  services.answerNext(platform::answer::OK);
  plotInput();
  EXPECT_EQ(services.boxTexts(), QStringList({"Invalid Value for the Number of Bootstrap Repetitions", CannotPlotData}));
  EXPECT_EQ(app.state.SurveyIndexData(yearRow(1990), 1, 2), "77");
}

TEST_F(ValidationCommandTest, ACountStillInTheAnnualAgesBoxIsSavedForBothFiles) {
  chooseFisheryModel(false, true);
  app.showWindow(in());
  in().txtFishSelAge->setFocus(Qt::MouseFocusReason);
  in().txtFishSelAge->selectAll();
  // Typing "3" replaces the selected count without leaving the box, so Save All must pick up the
  // value still being edited.
  QTest::keyClicks(in().txtFishSelAge, QStringLiteral("3"));
  services.answerNext(QStringLiteral("Input Files Have Been Saved"), platform::answer::OK);
  shell::FrmMain& main = app.get<shell::FrmMain>();
  main.mnuFileSaveAll->setEnabled(true);
  main.mnuFileSaveAll->trigger();
  ASSERT_TRUE(app.state.InputFilesWritten);
  // Period 1's count in the input data file is the box's, which the
  // parameter file's annual selectivity rows follow.
  const QStringList data = QString::fromUtf8(readBytes(app.state.DataFileName)).split(QStringLiteral("\r\n"));
  const qsizetype heading = data.indexOf(
      QStringLiteral("# Number of ages (1..nselage_FISH) to estimate fishery selectivity by period"));
  ASSERT_GE(heading, 0);
  // Both periods' counts on the line after the heading read 3, with a trailing space in the line's
  // format.
  EXPECT_EQ(data.value(heading + 1), "3 3 ");
}

TEST_F(ValidationCommandTest, AnEditorOfAParameterGridIsCheckedToo) {
  app.showWindow(pn());
  typeIntoCell(pn().CellSheet1(3), 2, 1, QStringLiteral("12"));
  services.answerNext(platform::answer::OK);
  ValidateParameterInput(app);
  EXPECT_EQ(services.boxTexts(), QStringList({"Invalid Value for Survey exponent for Survey 1"}));
}

TEST_F(ValidationCommandTest, PlotRefusesWhileTheInputDataHoldAFaultWithoutCheckingTheParameters) {
  in().txtZCpue->setText(QString());
  // The parameter window is also made faulty, yet no parameter message appears. The input data are
  // checked first, and a fault there stops the command.
  pn().txtParmFile(0).setText(QString());
  services.answerNext(platform::answer::OK);
  services.answerNext(platform::answer::OK);
  plotInput();
  EXPECT_EQ(services.boxTexts(), QStringList({"Missing Value for Fraction of Z Prior to CPUE Index", CannotPlotData}));
  for (const auto& box : services.boxes()) EXPECT_EQ(box.icon(), platform::mb::Exclamation);
  EXPECT_FALSE(app.state.InputValid);
  EXPECT_EQ(activeWindow(), &in());
  // The Z-fraction field is on input tab 2, which is brought to the front.
  EXPECT_EQ(in().SSTab1->Tab(), 2);
  EXPECT_FALSE(anyWindowNamed(QStringLiteral("frmPlotInput")));
}

TEST_F(ValidationCommandTest, PlotRefusesWhileTheParametersHoldAFault) {
  pn().txtParmFile(4).setText(QStringLiteral("20"));
  services.answerNext(platform::answer::OK);
  services.answerNext(platform::answer::OK);
  plotInput();
  EXPECT_EQ(services.boxTexts(), QStringList({"Invalid Value for CPUE exponent", CannotPlotParameters}));
  EXPECT_FALSE(app.state.InputValid);
  EXPECT_EQ(activeWindow(), &pn());
  // The CPUE exponent is on parameter tab 1.
  EXPECT_EQ(pn().SSTab1->Tab(), 1);
  EXPECT_FALSE(anyWindowNamed(QStringLiteral("frmPlotInput")));
}

// A new case never saved: no file was read, so nothing is drawn, but the
// input-chart window opens, in front on its first tab.
TEST_F(ValidationCommandTest, PlotOfAValidCaseShowsNoMessageAndOpensTheChartWindowWithoutDrawing) {
  // No data file is loaded, which is why every chart below has no series.
  ASSERT_FALSE(app.state.DataFileLoaded);
  plotInput();
  EXPECT_EQ(services.boxTexts(), QStringList());
  EXPECT_TRUE(app.state.InputValid);
  auto* charts = app.find<inputcharts::FrmPlotInput>();
  ASSERT_NE(charts, nullptr);
  EXPECT_TRUE(app.state.InputPlotsOpen);
  EXPECT_EQ(activeWindow(), charts);
  EXPECT_EQ(charts->SSTab1->Tab(), 0);
  for (const platform::ChartView* chart : {charts->Chart1, charts->Chart2, charts->Chart9}) {
    EXPECT_EQ(chart->model().seriesCount(), 0);
  }
}

}  // namespace
}  // namespace inputeditor
