/*
 * Shared fixture and read-back helpers for the input editor tests. InputEditorTest runs
 * DesktopTest's set-up and then start(), so both input windows exist before each test body.
 * input() and pin() fetch them through app.get, which loads the window again if a test unloaded
 * it. The static helpers copy a grid row or column, a list's items or check marks, or a combo's
 * items into Qt lists, so that one EXPECT_EQ can compare them whole.
 */
#pragma once

#include <gtest/gtest.h>

#include <QStringList>

#include "desktop/inputeditor/frm_input.h"
#include "desktop/inputeditor/frm_pin.h"
#include "desktop/testing/desktop_test.h"
#include "desktop/testing/input_case.h"
#include "platform/testing/error_testing.h"

namespace inputeditor::testing {

// The program started on the scripted services, so that both input windows
// are loaded for the default case; useCase() then sizes another one.
class InputEditorTest : public desktop::testing::DesktopTest {
 protected:
  void SetUp() override {
    DesktopTest::SetUp();
    start();
  }

  FrmInput& input() { return app.get<FrmInput>(); }
  FrmPin& pin() { return app.get<FrmPin>(); }

  // Passes the arguments to chooseCase in the same order: first and last year, ages, surveys,
  // selectivity periods.
  void useCase(int firstYear, int lastYear, int ages, int surveys, int periods) {
    desktop::testing::chooseCase(app, firstYear, lastYear, ages, surveys, periods);
  }

 public:
  // Includes column 0, so the row's label cell comes first.
  static QStringList rowTexts(const cellworks::CellSheet& grid, int row) {
    QStringList texts;
    for (int col = 0; col < grid.Cols(); ++col) texts << grid.TextMatrix(row, col);
    return texts;
  }
  // Includes the header row as item 0, so callers often drop it with mid(1).
  static QStringList columnTexts(const cellworks::CellSheet& grid, int col) {
    QStringList texts;
    for (int row = 0; row < grid.Rows(); ++row) texts << grid.TextMatrix(row, col);
    return texts;
  }
  static QStringList listItems(const platform::ListBox& list) {
    QStringList items;
    for (int i = 0; i < list.ListCount(); ++i) items << list.List(i);
    return items;
  }
  static QList<bool> checkMarks(const platform::ListBox& list) {
    QList<bool> marks;
    for (int i = 0; i < list.ListCount(); ++i) marks << list.Selected(i);
    return marks;
  }
  static QStringList comboItems(const platform::ComboBox& combo) {
    QStringList items;
    for (int i = 0; i < combo.ListCount(); ++i) items << combo.List(i);
    return items;
  }
  // The colours of one cell, read by making it the current cell.
  static std::pair<platform::OleColor, platform::OleColor> cellColors(cellworks::CellSheet& grid, int row, int col) {
    grid.setRow(row);
    grid.setCol(col);
    return {grid.CellBackColor(), grid.CellForeColor()};
  }
};

}  // namespace inputeditor::testing
