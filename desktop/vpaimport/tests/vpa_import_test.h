#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QStringList>
#include <QTest>

#include "desktop/app/app.h"
#include "desktop/testing/desktop_test.h"
#include "desktop/vpaimport/frm_vpa_indices.h"
#include "desktop/vpaimport/index_list_file.h"
#include "gridcontrol/cellsheet.h"
#include "platform/files.h"
#include "platform/flexgrid/flexgrid.h"
#include "platform/list_controls.h"

namespace casefiles::testing {

// One index of an index list file, as the lister writes it.
struct ListedIndex {
  QString name;
  int firstAge;
  int lastAge;
  int timing;  // 0 Jan-1, else a mean over the year
  int units;   // 0 numbers, else weight
};

// An index list file's text: the count, then one line per index in the
// lister's columns, lines ended by CR LF.
inline QByteArray indexListText(const QList<ListedIndex>& indices) {
  QString text = QString::number(indices.size()) + QStringLiteral("\r\n");
  for (int i = 0; i < indices.size(); ++i) {
    const ListedIndex& x = indices[i];
    text += QStringLiteral("%1   %2 %3 %4 %5 %6\r\n")
                .arg(i + 1, 4)
                .arg(x.name, -16)
                .arg(x.firstAge, 3)
                .arg(x.lastAge, 3)
                .arg(x.timing, 3)
                .arg(x.units, 3);
  }
  return text.toUtf8();
}

// `count` indices named INDEX_1, INDEX_2, ... for ages 1 to 5.
inline QList<ListedIndex> someIndices(int count) {
  QList<ListedIndex> indices;
  for (int i = 1; i <= count; ++i) indices.append({QStringLiteral("INDEX_") + QString::number(i), 1, 5, i % 2, 0});
  return indices;
}

// The program started, with the index selection dialog within reach and
// helpers that act on its lists as the user does.
class VpaImportTest : public desktop::testing::DesktopTest {
 protected:
  void SetUp() override {
    DesktopTest::SetUp();
    start();
  }

  FrmVPAIndices& dialog() { return app.get<FrmVPAIndices>(); }

  // The dialog with `count` indices read from an index list file, on the
  // (offscreen) screen as the import shows it.
  FrmVPAIndices& loaded(int count) {
    const QString list = path(IndexListFileName);
    platform::writeFileBytes(list, indexListText(someIndices(count)));
    app.state.RunSucceeded = false;
    ReadIndexListFile(app, list);
    EXPECT_TRUE(app.state.RunSucceeded);
    FrmVPAIndices& d = dialog();
    d.show();
    original_ = items(*d.lstVPA);
    return d;
  }

  static QStringList items(const platform::ListBox& list) {
    QStringList all;
    for (int i = 0; i < list.ListCount(); ++i) all << list.List(i);
    return all;
  }

  // Picks the VPA list's entry up (a click on it) and drops it on a line of
  // the assignment list (a click there): list positions changed by code
  // raise the same Click as the user's.
  void assign(int vpaEntry, int line) {
    dialog().lstVPA->setListIndex(vpaEntry);
    dialog().lstTERVANE->setListIndex(line);
  }
  // The VPA list's entry that shows index `number` (any padding).
  int vpaEntryOf(int number) {
    const platform::ListBox& list = *dialog().lstVPA;
    for (int i = 0; i < list.ListCount(); ++i) {
      QString word = list.List(i).section(u' ', 1, 1);
      word.chop(1);
      if (word.toInt() == number) return i;
    }
    ADD_FAILURE() << "index " << number << " is not in the VPA list";
    return -1;
  }

  // The user's mouse on a list entry.
  static QPoint entryPoint(platform::ListBox& list, int row) { return list.visualItemRect(list.item(row)).center(); }
  static void click(platform::ListBox& list, int row) {
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, entryPoint(list, row));
  }
  static void doubleClick(platform::ListBox& list, int row) {
    const QPoint at = entryPoint(list, row);
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, at);
  }
  // Presses on one entry, moves with the button held (the selection
  // follows) and lets go on another.
  static void drag(platform::ListBox& list, int from, int to) {
    QTest::mousePress(list.viewport(), Qt::LeftButton, {}, entryPoint(list, from));
    QTest::mouseMove(list.viewport(), entryPoint(list, to));
    QTest::mouseRelease(list.viewport(), Qt::LeftButton, {}, entryPoint(list, to));
  }
  // A click on a cell of the title grid.
  void clickTitleGrid(int row, int col) {
    platform::FlexGrid& grid = *dialog().CellSheet1->findChild<platform::FlexGrid*>();
    const QPoint origin = grid.viewport()->pos();
    QPoint at(-1, -1);
    for (int y = 0; y < grid.viewport()->height() && at.y() < 0; ++y)
      if (grid.rowAtPoint(origin + QPoint(1, y)) == row) at.setY(y + 3);
    for (int x = 0; x < grid.viewport()->width() && at.x() < 0; ++x)
      if (grid.colAtPoint(origin + QPoint(x, 1)) == col) at.setX(x + 5);
    ASSERT_GE(at.x(), 0);
    ASSERT_GE(at.y(), 0);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, at);
  }

  // The assignment list's shape: for each survey in order its header line,
  // its indices and an empty line, nothing more; and every index read from
  // the list file either in the VPA list or assigned, once.
  ::testing::AssertionResult listKeepsItsShape() {
    FrmVPAIndices& d = dialog();
    const QStringList lines = items(*d.lstTERVANE);
    const int surveys = d.cmbNSurv->ListIndex() + 1;
    int at = 0;
    QStringList assigned;
    for (int k = 1; k <= surveys; ++k) {
      const QString header = QStringLiteral("========= Tervane Survey ") + QString::number(k) + QStringLiteral(": ");
      if (at >= lines.size() || !lines[at].startsWith(header) || !lines[at].endsWith(QLatin1String(" ========="))) {
        return ::testing::AssertionFailure() << "no header of survey " << k << " at line " << at << ": "
                                             << lines.join(u'|').toStdString();
      }
      ++at;
      while (at < lines.size() && !lines[at].isEmpty() && !FrmVPAIndices::isHeaderLine(lines[at])) assigned << lines[at++];
      if (at >= lines.size() || !lines[at].isEmpty()) {
        return ::testing::AssertionFailure() << "survey " << k << " does not end in an empty line: "
                                             << lines.join(u'|').toStdString();
      }
      ++at;
    }
    if (at != lines.size()) return ::testing::AssertionFailure() << "lines after the last survey";
    QStringList all = assigned + items(*d.lstVPA);
    all.sort();
    QStringList expected = original_;
    expected.sort();
    if (all != expected) return ::testing::AssertionFailure() << "an index was lost or doubled";
    return ::testing::AssertionSuccess();
  }

  QStringList original_;
};

}  // namespace casefiles::testing
