#pragma once

#include <QComboBox>
#include <QListWidget>

#include "platform/controls.h"

namespace platform {

// Combo box with the original's list members, spelt as the original spelt
// them (ListIndex, List, AddItem, ...). ListIndex -1 means no entry is
// chosen. Click runs when the chosen entry changes, whether the user picks
// it or code sets ListIndex (or Text); AddItem, RemoveItem and Clear run
// nothing. A drop-down combo (editable) runs Change when its edit text
// changes, typed or set through Text.
class ComboBox : public QComboBox, public ControlColors {
  Q_OBJECT
 public:
  enum class ComboStyle { DropdownCombo = 0, DropdownList = 2 };
  explicit ComboBox(QWidget* parent = nullptr, ComboStyle style = ComboStyle::DropdownList);
  ComboStyle Style() const { return style_; }

  int ListIndex() const { return index_; }
  void setListIndex(int index);  // "Invalid property value" outside -1 .. ListCount - 1
  int ListCount() const { return count(); }
  QString List(int index) const;  // "" outside the list
  void setList(int index, const QString& text);
  void AddItem(const QString& text, int index = -1);  // -1: at the end, or in order when Sorted
  void RemoveItem(int index);                        // "Invalid procedure call or argument" outside the list
  void Clear();
  long ItemData(int index) const;
  void setItemData(int index, long value);
  bool Sorted() const { return sorted_; }
  void setSorted(bool sorted) { sorted_ = sorted; }  // before the first entry, as at design time

  // A list whose handler takes each pick as a new choice (the same entry
  // may be chosen again) turns this on: the user's pick of the entry
  // already chosen then runs Click too. Code setting ListIndex to the entry
  // it holds still runs nothing.
  void setClickOnEveryPick(bool on) { everyPick_ = on; }

  // The chosen entry's text (drop-down list) or the edit text (drop-down
  // combo). Setting it on a drop-down list chooses the entry of that text
  // ("'Text' property is read-only" when there is none).
  QString Text() const;
  void setText(const QString& text);

 signals:
  void Click();
  void Change();

 private:
  // Qt's own list calls would change the list without the original's
  // rules: AddItem, RemoveItem and Clear stand for them.
  using QComboBox::addItem;
  using QComboBox::clear;
  using QComboBox::removeItem;

  void choose(int index);  // Qt's current entry follows ListIndex, quietly

  ComboStyle style_;
  int index_ = -1;
  bool sorted_ = false;
  bool quiet_ = false;
  bool everyPick_ = false;
  bool changedByPick_ = false;  // the chosen entry changed since the user's last pick
};

// List box, plain or with check boxes. ListIndex is the current entry (-1:
// none). Selected(i) is the check mark of a check-box list, and for a plain
// list whether entry i is the current one. Click runs when ListIndex changes
// or a check mark changes, from code or by the user (one Click for one
// mouse click); AddItem, RemoveItem and Clear run nothing.
class ListBox : public QListWidget, public ControlColors {
  Q_OBJECT
 public:
  enum class ListStyle { Standard = 0, CheckBox = 1 };
  explicit ListBox(QWidget* parent = nullptr, ListStyle style = ListStyle::Standard);
  ListStyle Style() const { return style_; }

  int ListIndex() const { return index_; }
  void setListIndex(int index);  // "Invalid property value" outside -1 .. ListCount - 1
  int ListCount() const { return count(); }
  QString List(int index) const;  // "" outside the list
  void setList(int index, const QString& text);
  void AddItem(const QString& text, int index = -1);
  void RemoveItem(int index);
  void Clear();
  bool Selected(int index) const;            // "Invalid property array index" outside the list
  void setSelected(int index, bool selected);
  int SelCount() const;                      // ticked entries (check-box list), else 0 or 1
  bool Sorted() const { return sorted_; }
  void setSorted(bool sorted) { sorted_ = sorted; }  // before the first entry, as at design time
  QString Text() const { return List(index_); }

  // The original's plain lists raised Click for every mouse click on an
  // entry, the current one included. A list whose handler counts the
  // clicks (pick up, put down) turns this on; otherwise a click that
  // changes nothing runs nothing.
  void setClickOnEveryMouseClick(bool on) { everyClick_ = on; }

 signals:
  void Click();
  void DblClick();
  // Mouse buttons as the original reported them (1 left, 2 right, 4
  // middle; Shift 1, Ctrl 2, Alt 4), position in twips. MouseDown comes
  // after the list has moved its current entry to the pressed one; a
  // click's Click comes before its MouseUp.
  void MouseDown(int Button, int Shift, double X, double Y);
  void MouseUp(int Button, int Shift, double X, double Y);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  using QListWidget::addItem;
  using QListWidget::clear;

  void changed();
  void checkIndex(int index) const;

  ListStyle style_;
  int index_ = -1;
  bool sorted_ = false;
  bool quiet_ = false;
  bool inMouseClick_ = false;
  bool clickPending_ = false;
  bool everyClick_ = false;
  bool pressedOnEntry_ = false;
};

}  // namespace platform
