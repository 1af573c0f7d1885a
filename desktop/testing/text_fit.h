#pragma once

#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QListWidget>
#include <QScrollBar>
#include <QStringList>
#include <QStyleOptionComboBox>

#include "platform/controls.h"
#include "platform/flexgrid/flexgrid.h"
#include "platform/twips.h"

// What a window shows cut, measured with the windows' font as the controls
// paint their texts; each finding as "name: text".
namespace desktop::testing {

// The least width in pixels the original's 8-point font gave a text: 6 a
// digit, 4 a "-", 3 a "." or any other character.
inline int originalWidth(const QString& text) {
  int width = 0;
  for (QChar c : text) width += c.isDigit() ? 6 : c == u'-' ? 4 : 3;
  return width;
}

// The cells of a grid that do not show whole although the original's font
// could have shown them in their column (its text margins of 2 pixels a
// side and the grid line added); a text too long even for that is drawn
// from its start and cut, which the grid's own tests cover.
inline QStringList cutCells(const QString& name, const platform::FlexGrid& grid) {
  QStringList cut;
  for (int r = 0; r < grid.Rows(); ++r) {
    for (int c = 0; c < grid.Cols(); ++c) {
      const QString text = grid.TextMatrix(r, c);
      if (grid.textFits(r, c) || originalWidth(text) + 5 > platform::twipsToPixels(grid.ColWidth(c))) continue;
      cut << QStringLiteral("%1 (%2, %3): %4").arg(name).arg(r).arg(c).arg(text);
    }
  }
  return cut;
}

// The tab captions of a tab control that do not show whole.
inline QStringList cutCaptions(const QString& name, const platform::TabControl& tabs) {
  QStringList cut;
  for (int i = 0; i < tabs.count(); ++i) {
    if (!tabs.captionFits(i)) cut << QStringLiteral("%1 tab %2: %3").arg(name).arg(i).arg(tabs.TabCaption(i));
  }
  return cut;
}

// The items of a list that the user cannot see whole: wider than the list's
// view and out of reach of its horizontal scroll bar.
inline QStringList cutItems(const QListWidget& list) {
  QStringList cut;
  const QFontMetrics metrics(list.font());
  const QScrollBar* bar = list.horizontalScrollBar();
  const int reach = list.viewport()->width() +
                    (list.horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff ? 0 : bar->maximum());
  for (int i = 0; i < list.count(); ++i) {
    const QListWidgetItem* item = list.item(i);
    const int needed = metrics.horizontalAdvance(item->text());
    if (needed > reach || needed > list.visualItemRect(item).width()) cut << list.objectName() + u' ' + item->text();
  }
  return cut;
}

// The entries of a combo box that its closed field cannot show whole when
// chosen.
inline QStringList cutEntries(const QComboBox& combo) {
  QStyleOptionComboBox option;
  option.initFrom(&combo);
  option.editable = combo.isEditable();
  const QRect field = combo.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &combo);
  const QFontMetrics metrics(combo.font());
  QStringList cut;
  for (int i = 0; i < combo.count(); ++i) {
    if (metrics.horizontalAdvance(combo.itemText(i)) > field.width())
      cut << combo.objectName() + u' ' + combo.itemText(i);
  }
  return cut;
}

// Brings a control into view: every tab control around it shows the page
// that holds it.
inline void bringUp(const QWidget& control) {
  for (QWidget* outer = control.parentWidget(); outer; outer = outer->parentWidget()) {
    auto* tabs = qobject_cast<platform::TabControl*>(outer);
    if (!tabs) continue;
    for (int i = 0; i < tabs->count(); ++i) {
      if (tabs->widget(i)->isAncestorOf(&control)) tabs->setTab(i);
    }
  }
  QApplication::processEvents();
}

// Everything a shown window shows cut: its grids' cells, its lists' items
// and combo entries, its tab captions; each list, combo box and tab control
// brought into view first, so that it is laid out as the user sees it (a
// grid's cells are measured against their column widths).
inline QStringList cutTexts(QWidget& window) {
  QStringList cut;
  for (const platform::FlexGrid* grid : window.findChildren<platform::FlexGrid*>()) {
    cut << cutCells(grid->parentWidget()->objectName() + u'.' + grid->objectName(), *grid);
  }
  for (const platform::TabControl* tabs : window.findChildren<platform::TabControl*>()) {
    bringUp(*tabs);
    cut << cutCaptions(tabs->objectName(), *tabs);
  }
  for (const QListWidget* list : window.findChildren<QListWidget*>()) {
    bringUp(*list);
    if (list->isVisible()) cut << cutItems(*list);
  }
  for (const QComboBox* combo : window.findChildren<QComboBox*>()) {
    bringUp(*combo);
    if (combo->isVisible()) cut << cutEntries(*combo);
  }
  return cut;
}

}  // namespace desktop::testing
