#pragma once

#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

#include "gridcontrol/cellsheet.h"
#include "gridcontrol/cellsheet_factory.h"
#include "platform/flexgrid/flexgrid.h"
#include "platform/testing/scripted_services.h"
#include "gridcontrol/property_bag.h"

namespace cellworks::test {

inline platform::FlexGrid& gridOf(CellSheet& sheet) {
  return *sheet.findChild<platform::FlexGrid*>(QStringLiteral("MSFlexGrid1"));
}

inline QLineEdit& textEditorOf(CellSheet& sheet) { return *sheet.findChild<QLineEdit*>(QStringLiteral("Text1")); }

// The combo editor of a column; null when the column has none.
inline QComboBox* comboOf(CellSheet& sheet, int col) {
  return sheet.findChild<QComboBox*>(QStringLiteral("Combo1(%1)").arg(col), Qt::FindDirectChildrenOnly);
}

// The run-time error number a call raises; 0 when it raises none.
template <typename F>
int errorOf(F&& call) {
  try {
    call();
  } catch (const platform::RuntimeError& e) {
    return e.number();
  }
  return 0;
}

// Every event of a sheet, in the order it arrives, with its arguments.
class EventLog {
 public:
  explicit EventLog(CellSheet& sheet) {
    const auto plain = [&](auto signal, const char* name) {
      QObject::connect(&sheet, signal, &sheet, [this, name] { events.emplace_back(name); });
    };
    plain(&CellSheet::Click, "Click");
    plain(&CellSheet::DblClick, "DblClick");
    plain(&CellSheet::LeaveCell, "LeaveCell");
    plain(&CellSheet::RowColChange, "RowColChange");
    plain(&CellSheet::LostFocus, "LostFocus");
    QObject::connect(&sheet, &CellSheet::EnterCell, &sheet, [this](int r, int c, const QString& v) {
      events.push_back("EnterCell " + std::to_string(r) + " " + std::to_string(c) + " '" + v.toStdString() + "'");
    });
    QObject::connect(&sheet, &CellSheet::CellComboBoxClick, &sheet, [this](int c, const QString& v) {
      events.push_back("CellComboBoxClick " + std::to_string(c) + " '" + v.toStdString() + "'");
    });
    QObject::connect(&sheet, &CellSheet::CellComboBoxChange, &sheet,
                     [this](int c) { events.push_back("CellComboBoxChange " + std::to_string(c)); });
    QObject::connect(&sheet, &CellSheet::CellCheckBoxClick, &sheet, [this](int c, qint16 v) {
      events.push_back("CellCheckBoxClick " + std::to_string(c) + " " + std::to_string(v));
    });
    QObject::connect(&sheet, &CellSheet::CellButtonClick, &sheet, [this](int r, qint16 v) {
      events.push_back("CellButtonClick " + std::to_string(r) + " " + std::to_string(v));
    });
    QObject::connect(&sheet, &CellSheet::PropertyChanged, &sheet,
                     [this](const QString& name) { events.push_back("PropertyChanged " + name.toStdString()); });
  }

  std::vector<std::string> take() { return std::exchange(events, {}); }

  std::vector<std::string> events;
};

// A shown, active window with a sheet made through the factory from a bag,
// and a line edit beside it to take the focus. Cells are 900 x 300 twips so
// that a grid of a few rows and columns shows whole. The host's services are
// the scripted double: the sheet's boxes and pauses go through it.
struct SheetWindow {
  platform::ScriptedServices services;
  QWidget window;
  CellSheet* sheet = nullptr;
  QLineEdit* other = nullptr;

  explicit SheetWindow(const PropertyBag& bag = PropertyBag{{"Rows", 6}, {"Cols", 5}}) {
    auto* layout = new QVBoxLayout(&window);
    sheet = createCellSheet(bag, &window);
    other = new QLineEdit(&window);
    other->setObjectName(QStringLiteral("other"));
    layout->addWidget(sheet, 1);
    layout->addWidget(other);
    for (int c = 0; c < sheet->Cols(); ++c) sheet->setColWidth(c, 900);
    for (int r = 0; r < sheet->Rows(); ++r) sheet->setRowHeight(r, 300);
    window.resize(640, 480);
    window.show();
    QApplication::setActiveWindow(&window);
    activated = QTest::qWaitForWindowActive(&window);
    sheet->setFocus();
  }

  bool activated = false;

  platform::FlexGrid& grid() { return gridOf(*sheet); }
  QLineEdit& editor() { return textEditorOf(*sheet); }
  QComboBox& combo(int col) { return *comboOf(*sheet, col); }
  bool editorOpen() { return !editor().isHidden(); }

  // The centre of a cell in the grid's viewport.
  QPoint cellPoint(int row, int col) {
    platform::FlexGrid& g = grid();
    const QPoint origin = g.viewport()->pos();
    int x0 = -1, x1 = -1, y0 = -1, y1 = -1;
    for (int x = 0; x < g.viewport()->width(); ++x)
      if (g.colAtPoint(origin + QPoint(x, 1)) == col) (x0 < 0 ? x0 : x1) = x;
    for (int y = 0; y < g.viewport()->height(); ++y)
      if (g.rowAtPoint(origin + QPoint(1, y)) == row) (y0 < 0 ? y0 : y1) = y;
    EXPECT_GE(x0, 0) << "column " << col << " not in view";
    EXPECT_GE(y0, 0) << "row " << row << " not in view";
    return {(x0 + std::max(x0, x1)) / 2, (y0 + std::max(y0, y1)) / 2};
  }

  void click(int row, int col, Qt::KeyboardModifiers modifiers = {}) {
    QTest::mouseClick(grid().viewport(), Qt::LeftButton, modifiers, cellPoint(row, col));
  }
  // A double click: a click, then the second press and its release.
  void doubleClick(int row, int col) {
    const QPoint at = cellPoint(row, col);
    QTest::mouseClick(grid().viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(grid().viewport(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(grid().viewport(), Qt::LeftButton, {}, at);
  }
  void rightClick(int row, int col) { QTest::mouseClick(grid().viewport(), Qt::RightButton, {}, cellPoint(row, col)); }
  // Rests the pointer over a cell without clicking.
  void hover(int row, int col) { QTest::mouseMove(grid().viewport(), cellPoint(row, col)); }

  void keyInGrid(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) { QTest::keyClick(&grid(), key, modifiers); }
  void typeInGrid(char character) { QTest::keyClick(&grid(), character); }
  void keyInEditor(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) { QTest::keyClick(&editor(), key, modifiers); }
  void typeInEditor(const QString& text) { QTest::keyClicks(&editor(), text); }

  // Row r, column c holds "r,c" for every body cell.
  void fillNumbered() {
    for (int r = 1; r < sheet->Rows(); ++r)
      for (int c = 1; c < sheet->Cols(); ++c) sheet->setTextMatrix(r, c, QStringLiteral("%1,%2").arg(r).arg(c));
  }
};

}  // namespace cellworks::test
