#pragma once

#include <functional>

#include <QComboBox>
#include <QLineEdit>

// The in-cell editors laid over a grid cell while it is edited. Each reports
// its keys by their virtual-key codes (the grid's KeyDown codes) before its
// ordinary handling, and its loss of focus to another widget of the window.
// Focus moving to a pop-up (the editor's own context menu, a combo's list)
// or away from the whole window is not a loss here: the edit goes on when
// the user comes back.
namespace cellworks {

// The text editor. Tab and Shift+Tab reach it (they move across a row of
// cells instead of leaving the grid); Tab, Enter and Escape insert nothing.
// Its length limit holds for typing and pasting only: a longer text given
// by setText stays whole.
class CellTextEditor : public QLineEdit {
  Q_OBJECT

 public:
  explicit CellTextEditor(QWidget* parent = nullptr);

  int lengthLimit() const { return lengthLimit_; }  // 0: none
  void setLengthLimit(int characters);
  // Replaces the text, whatever its length.
  void load(const QString& text);
  // Whether input of this length may replace the text now shown.
  bool allows(qsizetype length) const;

 signals:
  void KeyDown(int keyCode);
  void LostFocus();

 protected:
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  int lengthLimit_ = 0;
  qsizetype shownLength_ = 0;
  bool loading_ = false;
};

// A combo-box editor (the control's Combo1 array): an edit text over a list
// the host fills, with the combo box's own member names. Click comes when an
// entry is chosen (by the user, or by setListIndex); Change when the
// edit text changes by typing or by setText, never when an entry is chosen.
// Filling or emptying the list leaves the edit text alone.
class CellComboEditor : public QComboBox {
  Q_OBJECT

 public:
  explicit CellComboEditor(QWidget* parent = nullptr);

  QString Text() const { return currentText(); }
  void setText(const QString& text);

  // The chosen entry; -1 when none (any change of the edit text drops it).
  int ListIndex() const { return listIndex_; }
  // -1 empties the edit text. Raises Click.
  void setListIndex(int index);

  void AddItem(const QString& item);
  void RemoveItem(int index);
  void Clear();

 signals:
  void Click();
  void Change();
  void KeyDown(int keyCode);
  void LostFocus();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  void keepingText(const std::function<void()>& change);

  int listIndex_ = -1;
};

}  // namespace cellworks
