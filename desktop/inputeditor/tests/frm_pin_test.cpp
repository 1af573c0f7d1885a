/*
 * Tests of the parameter window FrmPin: the placement of its frames in twips, which selectivity
 * frames show for the models chosen in FrmInput, and how it reshapes and rechecks its values when
 * it is loaded again or activated. Each test starts from InputEditorTest's default case, and some
 * switch to another case first with useCase().
 */
#include "desktop/inputeditor/tests/input_editor_test.h"
#include "desktop/shell/frm_main.h"
#include "platform/control_geometry.h"

namespace inputeditor {
namespace {

using platform::heightTwips;
using platform::leftTwips;
using platform::topTwips;
using platform::visible;
using platform::widthTwips;
using testing::InputEditorTest;

// Left, top, width and height in twips, so a frame's whole placement compares in one vector.
std::vector<int> geometry(const QWidget& w) { return {leftTwips(w), topTwips(w), widthTwips(w), heightTwips(w)}; }

TEST_F(InputEditorTest, TheParameterWindowStacksItsSelectivityFramesAndShowsTheChosenOnes) {
  FrmPin& p = pin();
  EXPECT_EQ(p.windowTitle(), "Input Parameter Values");
  EXPECT_EQ(p.SSTab1->Tab(), 0);
  // The three fishery frames share one origin, with the second non-parametric frame taller; the
  // two survey frames share another. In the default case only the parametric frame of each kind
  // shows.
  EXPECT_EQ(geometry(*p.frmParFishSel), (std::vector<int>{480, 1800, 10575, 2535}));
  EXPECT_EQ(geometry(*p.frmNonParFishSel1), (std::vector<int>{480, 1800, 10575, 2535}));
  EXPECT_EQ(geometry(*p.frmNonParFishSel2), (std::vector<int>{480, 1800, 10575, 4935}));
  EXPECT_EQ(geometry(*p.frmParSurvSel), (std::vector<int>{360, 3120, 10575, 2535}));
  EXPECT_EQ(geometry(*p.frmNonParSurvSel), (std::vector<int>{360, 3120, 10575, 2535}));
  EXPECT_TRUE(visible(*p.frmParFishSel));
  EXPECT_FALSE(visible(*p.frmNonParFishSel1));
  EXPECT_FALSE(visible(*p.frmNonParFishSel2));
  EXPECT_TRUE(visible(*p.frmParSurvSel));
  EXPECT_FALSE(visible(*p.frmNonParSurvSel));
  // Flat-topped curves on both sides: the log gamma rows are hidden.
  EXPECT_EQ(p.CellSheet1(2).RowHeight(1), 0);
  EXPECT_EQ(p.CellSheet1(5).RowHeight(1), 0);
}

TEST_F(InputEditorTest, ActivatingTheParameterWindowChecksTheAgesToEstimateAgain) {
  shell::FrmMain& main = app.get<shell::FrmMain>();
  main.show();
  // 1990 to 1999, five ages, two surveys, one period.
  useCase(1990, 1999, 5, 2, 1);
  app.showWindow(input());
  // Nine ages to estimate is more than the case's five, so activating the parameter window raises
  // one box and resets the value to 5.
  input().CellSheet(11).setTextMatrix(1, 1, QStringLiteral("9"));
  input().CellSheet(12).setTextMatrix(2, 1, QStringLiteral("3"));
  services.answerNext("Number of Ages to Estimate Fishery Selectivity is Invalid\r\nResetting Value to 5",
                      platform::answer::OK);
  app.showWindow(pin());
  EXPECT_EQ(services.boxes().size(), 1);
  EXPECT_EQ(input().CellSheet(11).TextMatrix(1, 1), "5");
  // The survey grid's second row marks three ages.
  pin().CellSheet1(6).setRow(2);
  pin().CellSheet1(6).setCol(4);
  // Column 4 is past the three marked ages and shows ButtonFace, while column 3 is an estimated
  // age on the window background.
  EXPECT_EQ(pin().CellSheet1(6).CellBackColor(), platform::color::ButtonFace);
  pin().CellSheet1(6).setCol(3);
  EXPECT_EQ(pin().CellSheet1(6).CellBackColor(), platform::color::WindowBackground);
}

TEST_F(InputEditorTest, TheParameterWindowLoadedAgainShowsTheFramesOfTheChosenModels) {
  ASSERT_TRUE(app.unload<FrmPin>());
  // The models are changed while FrmPin is unloaded, so the new window must read them as it loads.
  input().opFSelModel(1).setValue(true);
  input().opFishSelNonPar(1).setValue(true);
  input().opSurvSelModel(1).setValue(true);
  FrmPin& p = pin();
  EXPECT_FALSE(visible(*p.frmParFishSel));
  EXPECT_FALSE(visible(*p.frmNonParFishSel1));
  EXPECT_TRUE(visible(*p.frmNonParFishSel2));
  EXPECT_FALSE(visible(*p.frmParSurvSel));
  EXPECT_TRUE(visible(*p.frmNonParSurvSel));
  // Annual selectivity: the box stands in for grid 11.
  EXPECT_TRUE(visible(*input().txtFishSelAge));
  EXPECT_FALSE(visible(input().CellSheet(11)));
}

TEST_F(InputEditorTest, TheParameterWindowOpenedAgainTakesTheCasesShapeBeforeItIsActive) {
  app.get<shell::FrmMain>().show();
  // Three selectivity periods within 1990 to 1999.
  useCase(1990, 1999, 5, 2, 3);
  ASSERT_TRUE(app.unload<FrmPin>());
  FrmPin& p = pin();  // shown and active at once
  EXPECT_TRUE(services.boxes().isEmpty());
  // Grid 4 has a header plus three periods, and a label column plus five ages; grid 6 has a header
  // plus two surveys.
  EXPECT_EQ(p.CellSheet1(4).Rows(), 4);
  EXPECT_EQ(p.CellSheet1(4).Cols(), 6);
  EXPECT_EQ(p.CellSheet1(6).Rows(), 3);
  EXPECT_EQ(p.CellSheet1(0).TextMatrix(1, 0), "1986");
  EXPECT_EQ(p.CellSheet1(2).TextMatrix(0, 3), "Select. Period 3:    - 1999");
  // The pin file name field starts empty.
  EXPECT_EQ(p.txtParmFile(0).Text(), "");  // values come from the file or the user
}

}  // namespace
}  // namespace inputeditor
