/*
 * Checks how ResizeFDevGrid and ResizeRecruitmentDevGrid rebuild the parameter window's deviation
 * grids (CellSheet1 1 and 0) from the input window's year choices. A deviation follows the year in
 * its label column, not its row. Without a chosen first year, both leave the grids and the state
 * as they are.
 */
#include "desktop/inputeditor/tests/input_editor_test.h"
#include "desktop/inputeditor/update_input_grids.h"

namespace inputeditor {
namespace {

using cellworks::CellSheet;
using testing::InputEditorTest;

TEST_F(InputEditorTest, TheDeviationGridsKeepTheirDeviationsByYear) {
  useCase(1980, 1989, 3, 1, 1);
  CellSheet& rec = pin().CellSheet1(0);
  CellSheet& f = pin().CellSheet1(1);
  // With 3 ages the grid covers 1978 to 1989: 12 years plus the header make 13 rows.
  EXPECT_EQ(columnTexts(rec, 0).mid(0, 2), QStringList({"Year", "1978"}));  // 1980 - 3 + 1
  EXPECT_EQ(rec.Rows(), 13);
  EXPECT_EQ(rowTexts(f, 0), QStringList({"Year", "Dev."}));
  for (int row = 1; row < f.Rows(); ++row) f.setTextMatrix(row, 1, QStringLiteral("d%1").arg(1979 + row));
  f.setTextMatrix(3, 0, QStringLiteral("1982.4"));  // read rounded

  // The same ends: untouched.
  f.setTextMatrix(4, 1, QStringLiteral("typed"));
  ResizeFDevGrid(app);
  EXPECT_EQ(f.TextMatrix(4, 1), "typed");

  input().cmbNXYear->setText(QStringLiteral("1995"));
  input().cmbNFYear->setText(QStringLiteral("1982"));
  ResizeFDevGrid(app);
  // The years 1982 to 1995 are 14, plus the header row.
  EXPECT_EQ(f.Rows(), 15);
  EXPECT_EQ(rowTexts(f, 1), QStringList({"1982", "d1982"}));
  EXPECT_EQ(rowTexts(f, 2), QStringList({"1983", "typed"}));
  EXPECT_EQ(rowTexts(f, 9), QStringList({"1990", ""}));

  // An empty grid is rebuilt with its years.
  rec.Clear();
  input().chkEstimate(5).setValue(0);
  input().cmbRecYr->setText(QStringLiteral("1985"));
  ResizeRecruitmentDevGrid(app);
  // The years 1985 to 1995, the end year chosen above, are 11, plus the header row.
  EXPECT_EQ(rec.Rows(), 12);
  EXPECT_EQ(rowTexts(rec, 1), QStringList({"1985", ""}));
  EXPECT_EQ(app.state.FirstRecDevYear, 1985);
  EXPECT_EQ(app.state.CaseFirstRecDevYear, 1985);

  // Without a chosen first year nothing changes, not even the years.
  input().cmbNFYear->setListIndex(-1);
  app.state.CaseFirstRecDevYear = 0;
  ResizeRecruitmentDevGrid(app);
  ResizeFDevGrid(app);
  EXPECT_EQ(app.state.CaseFirstRecDevYear, 0);
  EXPECT_EQ(f.Rows(), 15);
}

}  // namespace
}  // namespace inputeditor
