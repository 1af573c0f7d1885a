// A dimension changed on the input-data window after the user has closed
// the parameter window: the change goes through without an error, the
// closed window is not built again meanwhile, and when it is opened later
// its grids have the shape they would have had it stayed open through the
// change.
#include <functional>

#include "desktop/inputeditor/tests/dimension_test.h"
#include "desktop/shell/frm_main.h"
#include "platform/control_geometry.h"

namespace inputeditor {
namespace {

using cellworks::CellSheet;
using testing::DimensionTest;

struct ChangeRow {
  const char* name;
  std::function<void(FrmInput&)> change;
  std::function<void(FrmInput&)> back;  // the dimension as it was
};

void pick(platform::ComboBox* FrmInput::*list, FrmInput& input, int number) {
  (input.*list)->setText(QString::number(number));
}

ChangeRow listRow(const char* name, platform::ComboBox* FrmInput::*list, int to, int from) {
  return {name, [=](FrmInput& in) { pick(list, in, to); }, [=](FrmInput& in) { pick(list, in, from); }};
}

void toggleInitialF(FrmInput& input) { input.chkEstimate(5).setValue(!input.chkEstimate(5).Value()); }

class ClosedParameterWindow : public DimensionTest, public ::testing::WithParamInterface<ChangeRow> {
 protected:
  // 1990 .. 1999, five ages, two surveys, two periods; every period and
  // survey estimates two ages, so that no number of ages below is refused.
  void SetUp() override {
    DimensionTest::SetUp();
    app.get<shell::FrmMain>().show();
    useCase(1990, 1999, 5, 2, 2);
    for (int row = 1; row <= 2; ++row) {
      input().CellSheet(11).setTextMatrix(row, 1, QStringLiteral("2"));
      input().CellSheet(12).setTextMatrix(row, 1, QStringLiteral("2"));
    }
  }

  // The sized case, then every grid of the parameter window as the user
  // sees it: shape, texts, column widths, row heights and cell colours.
  QStringList shapes() {
    const shell::CaseState& s = app.state;
    QStringList lines{QStringLiteral("case %1-%2, %3 ages, %4 surveys, %5 periods, deviations from %6")
                          .arg(s.CaseFirstYear)
                          .arg(s.CaseLastYear)
                          .arg(s.CaseNumAges)
                          .arg(s.CaseNumSurveys)
                          .arg(s.CaseNumSelPeriods)
                          .arg(s.CaseFirstRecDevYear)};
    for (int index = 0; index <= 7; ++index) {
      CellSheet& grid = pin().CellSheet1(index);
      lines << QStringLiteral("grid %1: %2 x %3").arg(index).arg(grid.Rows()).arg(grid.Cols());
      QStringList widths;
      for (int col = 0; col < grid.Cols(); ++col) widths << QString::number(grid.ColWidth(col));
      lines << QStringLiteral("  widths ") + widths.join(u' ');
      for (int row = 0; row < grid.Rows(); ++row) {
        QStringList colours;
        for (int col = 0; col < grid.Cols(); ++col) {
          const auto [back, fore] = cellColors(grid, row, col);
          colours << QStringLiteral("%1/%2").arg(back, 0, 16).arg(fore, 0, 16);
        }
        lines << QStringLiteral("  row %1 (height %2): ").arg(row).arg(grid.RowHeight(row)) +
                     rowTexts(grid, row).join(u'|') + QStringLiteral("  ") + colours.join(u' ');
      }
    }
    return lines;
  }
};

TEST_P(ClosedParameterWindow, TheChangeGoesThroughAndTheWindowOpensInTheNewShape) {
  const ChangeRow& row = GetParam();
  app.state.PromptSaveOnExit = false;
  ASSERT_TRUE(app.unload<FrmPin>(platform::CloseReason::User));

  row.change(input());
  EXPECT_TRUE(services.boxes().isEmpty());  // no run-time error
  EXPECT_FALSE(app.isLoaded<FrmPin>());
  const QStringList openedAfter = shapes();  // opens the window

  // The same change made again with the window open throughout.
  row.back(input());
  row.change(input());
  EXPECT_TRUE(services.boxes().isEmpty());
  EXPECT_EQ(openedAfter, shapes());
}

INSTANTIATE_TEST_SUITE_P(
    Handlers, ClosedParameterWindow,
    ::testing::Values(listRow("MoreAges", &FrmInput::cmbNAges, 7, 5), listRow("FewerAges", &FrmInput::cmbNAges, 3, 5),
                      listRow("MorePeriods", &FrmInput::cmbSelPer, 3, 2),
                      listRow("FewerPeriods", &FrmInput::cmbSelPer, 1, 2),
                      listRow("MoreSurveys", &FrmInput::cmbNIndex, 3, 2),
                      listRow("FewerSurveys", &FrmInput::cmbNIndex, 1, 2),
                      listRow("LaterFirstYear", &FrmInput::cmbNFYear, 1992, 1990),
                      listRow("EarlierLastYear", &FrmInput::cmbNXYear, 1997, 1999),
                      listRow("RecruitmentYear", &FrmInput::cmbRecYr, 1993, 1990),
                      ChangeRow{"InitialF", toggleInitialF, toggleInitialF}),
    [](const ::testing::TestParamInfo<ChangeRow>& info) { return std::string(info.param.name); });

// The road on which the fault was found: the example case opened, the
// exit prompt switched off, the parameter window closed, then more ages and
// more selectivity periods chosen; a new parameter file then shows the
// parameter window in the new shape.
TEST_F(DimensionTest, TheExampleCaseTakesNewAgesAndPeriodsWithItsParameterWindowClosed) {
  shell::FrmMain& main = app.get<shell::FrmMain>();
  main.show();
  services.chooseFile(QStringLiteral(TERVANE_SOURCE_DIR "/examples/ns_cod/ns_cod.ctl"));
  main.mnuFileOpen->trigger();
  ASSERT_TRUE(app.state.ParamFileLoaded);
  ASSERT_EQ(app.state.CaseNumAges, 6);
  ASSERT_EQ(app.state.CaseNumSelPeriods, 3);
  main.mnuOptionsExitPromptDisable->trigger();
  ASSERT_TRUE(app.unload<FrmPin>(platform::CloseReason::User));

  choose(*input().cmbNAges, 8);
  choose(*input().cmbSelPer, 4);
  EXPECT_TRUE(services.boxes().isEmpty());
  EXPECT_EQ(app.state.CaseNumAges, 8);
  EXPECT_EQ(app.state.CaseNumSelPeriods, 4);
  EXPECT_EQ(input().CellSheet(11).Rows(), 5);

  main.mnuFileCreatePin->trigger();
  EXPECT_TRUE(services.boxes().isEmpty());
  FrmPin& p = pin();
  EXPECT_EQ(p.CellSheet1(4).Rows(), 5);  // nonparametric by period, the chosen model
  EXPECT_EQ(p.CellSheet1(4).Cols(), 9);
  EXPECT_EQ(p.CellSheet1(4).TextMatrix(4, 0), "Select. Period 4:  - 2015");
  EXPECT_EQ(p.CellSheet1(2).Cols(), 5);
  EXPECT_EQ(p.CellSheet1(6).Cols(), 9);
  EXPECT_EQ(p.CellSheet1(7).Cols(), 9);
  EXPECT_TRUE(platform::visible(*p.frmNonParFishSel1));
}

}  // namespace
}  // namespace inputeditor
