#pragma once

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QValidator>

#include "platform/olecolor.h"

// The intrinsic controls of the windows, with the original's properties,
// methods and events under the original's names (Value, Text, Caption,
// SelStart, Click, Change; a property X reads as X() and is set with
// setX(...)). Each raises its one change event wherever the original did. Setting a value or
// a choice from code runs the event at once, before the setter returns, when
// the value changes; setting the value a control already holds runs nothing.
// Texts in labels, frames and tab captions are plain text, never markup.

namespace platform {

// A control's own Visible flag: false only when it was hidden itself (or, for
// a window, before it is shown), whatever its parents do.
bool visible(const QWidget& control);
// A control's own Enabled flag, whatever its parents do.
bool enabled(const QWidget& control);

// Fore and back colours kept as OLE values, so they read back exactly as set.
class ControlColors {
 public:
  OleColor foreColor() const { return fore_; }
  void setForeColor(OleColor color);
  OleColor backColor() const { return back_; }
  void setBackColor(OleColor color);

 protected:
  ControlColors(QWidget* self, OleColor fore, OleColor back) : self_(self), fore_(fore), back_(back) {}

 private:
  QWidget* self_;
  OleColor fore_;
  OleColor back_;
};

// Check box: Value 0 (clear), 1 (ticked) or 2 (grayed); Click on every change.
class CheckBox : public QCheckBox, public ControlColors {
  Q_OBJECT
 public:
  explicit CheckBox(const QString& caption = QString(), QWidget* parent = nullptr);
  int Value() const;
  void setValue(int value);  // "Invalid property value" outside 0..2
  // A caption wider than the box wraps onto the lines below, as a tall
  // check box of the original shows it; off when created.
  void setCaptionWrapped(bool wrapped);

 signals:
  void Click();

 protected:
  void nextCheckState() override;  // a user's click: ticked -> clear, otherwise -> ticked
  void paintEvent(QPaintEvent* event) override;
  bool hitButton(const QPoint& pos) const override;

 private:
  bool wrapped_ = false;
};

// Option button: Value True on one button of its container; Click on the
// button that becomes selected (from code or by the user), nothing on the one
// that is cleared by it.
class OptionButton : public QRadioButton, public ControlColors {
  Q_OBJECT
 public:
  explicit OptionButton(const QString& caption = QString(), QWidget* parent = nullptr);
  bool Value() const { return isChecked(); }
  void setValue(bool value);
  QString Caption() const { return text(); }
  void setCaption(const QString& caption) { setText(caption); }
  // A caption wider than the button wraps onto the lines below; off when created.
  void setCaptionWrapped(bool wrapped);

 signals:
  void Click();

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool hitButton(const QPoint& pos) const override;

 private:
  bool wrapped_ = false;
};

// Command button: Click when pressed (the mouse, or the space bar or Enter
// while it has the focus), or when code sets Value.
class CommandButton : public QPushButton {
  Q_OBJECT
 public:
  explicit CommandButton(const QString& caption = QString(), QWidget* parent = nullptr);
  void setValue(bool value);  // True presses the button

 signals:
  void Click();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

// What a one-line editor keeps of a text: TAB, CR and LF would break the
// rows and cells of the grid clipboard text and the lines of the case files.
// A value copied from one cell elsewhere ends with a line end, which goes;
// between values pasted from several cells each becomes a blank, so that
// they stay apart instead of running together into one number.
QString oneLineText(QString text);

// The text box's validator: whatever is typed, pasted or dropped keeps what
// oneLineText keeps. A box that refuses more derives from it.
class OneLineValidator : public QValidator {
 public:
  using QValidator::QValidator;
  State validate(QString& text, int& position) const override;
};

// Text box: Change on every change of its text, typed or set from code;
// LostFocus when the focus leaves it for another control of the same window
// (not when another window, a message box or a pop-up menu takes it). It
// holds one line: a text pasted or dropped into it keeps what oneLineText
// keeps.
class TextBox : public QLineEdit, public ControlColors {
  Q_OBJECT
 public:
  explicit TextBox(QWidget* parent = nullptr);
  QString Text() const { return text(); }
  bool Locked() const { return isReadOnly(); }
  void setLocked(bool locked) { setReadOnly(locked); }
  int SelStart() const;
  int SelLength() const;
  QString SelText() const { return selectedText(); }
  void setSelStart(int start);   // the caret, nothing selected
  void setSelLength(int length);  // from SelStart on

 signals:
  void Change();
  void LostFocus();

 protected:
  void focusOutEvent(QFocusEvent* event) override;

 private:
  QString last_;
};

// Label: a caption shown as plain text. Click when the left button is
// pressed and released over it; a label without a Click handler lets the
// mouse through to its container, as before.
class Label : public QLabel, public ControlColors {
  Q_OBJECT
 public:
  explicit Label(const QString& caption = QString(), QWidget* parent = nullptr);
  QString Caption() const { return caption_; }
  void setCaption(const QString& caption);
  // A caption wider than the label shows with its middle left out ("..."),
  // both its ends in sight (a path's first folders and its file name), and
  // whole as the label's tool tip; Caption() stays whole. Off when created.
  void setElidedInTheMiddle(bool elided);

 signals:
  void Click();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void showCaption();
  QString caption_;
  bool elided_ = false;
  bool pressed_ = false;
};

// Frame: a titled container; its option buttons form one group.
class Frame : public QGroupBox {
  Q_OBJECT
 public:
  explicit Frame(const QString& caption = QString(), QWidget* parent = nullptr);
  QString Caption() const { return caption_; }
  void setCaption(const QString& caption);

 private:
  QString caption_;
};

// Tabbed control: Tab is the shown tab; Click(previous tab) when it changes,
// from code or by the user. TabsPerRow lays the tabs out as the tabbed
// dialog does: rows of that many, the first row on top, each tab
// 1/TabsPerRow of the control's width, its caption wrapped onto as many lines
// as it needs, so that every caption shows whole (0, the default: Qt's one
// row with scroll arrows). A disabled tab shows its caption greyed.
class TabControl : public QTabWidget {
  Q_OBJECT
 public:
  explicit TabControl(QWidget* parent = nullptr);
  int Tab() const { return currentIndex(); }
  void setTab(int index);  // "Invalid property value" outside the tabs
  QString TabCaption(int index) const;
  void setTabCaption(int index, const QString& caption);
  // Whether the user can choose the tab; a disabled tab still shows.
  bool TabEnabled(int index) const;
  void setTabEnabled(int index, bool enabled);  // "Invalid property value" outside the tabs
  int addPage(QWidget* page, const QString& caption);
  int TabsPerRow() const;
  void setTabsPerRow(int tabs);  // "Invalid property value" below 0
  // Where tab `index` lies on the control's tab bar (its own coordinates).
  QRect tabArea(int index) const;
  // Whether the caption of tab `index` shows whole: the tab lies in the
  // part of the bar that shows (not behind the one-row bar's scroll
  // buttons), and the caption, in the bar's font, is not cut or elided.
  bool captionFits(int index) const;

 signals:
  void Click(int previousTab);

 private:
  int shown_ = -1;
};

}  // namespace platform
