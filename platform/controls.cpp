#include "platform/controls.h"

#include <QApplication>
#include <QSignalBlocker>
#include <QTabBar>

#include "platform/runtime_error.h"

namespace platform {

namespace {

// "&" stays a character: captions show plain text, no mnemonic.
QString plainCaption(QString caption) { return caption.replace(u'&', QStringLiteral("&&")); }

}  // namespace

bool visible(const QWidget& control) {
  if (!control.isHidden()) return true;
  return !control.isWindow() && !control.testAttribute(Qt::WA_WState_ExplicitShowHide);
}

bool enabled(const QWidget& control) { return !control.testAttribute(Qt::WA_ForceDisabled); }

void ControlColors::setForeColor(OleColor color) {
  fore_ = color;
  QPalette p = self_->palette();
  const QColor c = toQColor(color, QApplication::palette());
  for (auto group : {QPalette::Active, QPalette::Inactive}) {
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) p.setColor(group, role, c);
  }
  self_->setPalette(p);
}

void ControlColors::setBackColor(OleColor color) {
  back_ = color;
  QPalette p = self_->palette();
  const QColor c = toQColor(color, QApplication::palette());
  for (auto role : {QPalette::Window, QPalette::Base, QPalette::Button}) p.setColor(role, c);
  self_->setPalette(p);
  self_->setAutoFillBackground(true);
}

// --- CheckBox

CheckBox::CheckBox(const QString& caption, QWidget* parent)
    : QCheckBox(caption, parent), ControlColors(this, color::ButtonText, color::ButtonFace) {
  connect(this, &QCheckBox::stateChanged, this, [this] { emit Click(); });
}

int CheckBox::Value() const {
  switch (checkState()) {
    case Qt::Checked: return 1;
    case Qt::PartiallyChecked: return 2;
    default: return 0;
  }
}

void CheckBox::setValue(int value) {
  if (value < 0 || value > 2) raiseError(err::InvalidPropertyValue);
  setCheckState(value == 1 ? Qt::Checked : value == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
}

void CheckBox::nextCheckState() { setCheckState(checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked); }

// --- OptionButton

OptionButton::OptionButton(const QString& caption, QWidget* parent)
    : QRadioButton(caption, parent), ControlColors(this, color::ButtonText, color::ButtonFace) {
  connect(this, &QRadioButton::toggled, this, [this](bool on) {
    if (on) emit Click();
  });
}

void OptionButton::setValue(bool value) {
  if (value == isChecked()) return;
  if (value) {
    setChecked(true);
    return;
  }
  // A selected button of a group can only be cleared with the group's rule off.
  const bool exclusive = autoExclusive();
  setAutoExclusive(false);
  setChecked(false);
  setAutoExclusive(exclusive);
}

// --- CommandButton

CommandButton::CommandButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {
  connect(this, &QPushButton::clicked, this, [this] { emit Click(); });
}

void CommandButton::setValue(bool value) {
  if (value) emit Click();
}

// --- TextBox

TextBox::TextBox(QWidget* parent) : QLineEdit(parent), ControlColors(this, color::WindowText, color::WindowBackground) {
  connect(this, &QLineEdit::textChanged, this, [this](const QString& text) {
    if (text == last_) return;
    last_ = text;
    emit Change();
  });
}

int TextBox::SelStart() const { return hasSelectedText() ? selectionStart() : cursorPosition(); }

int TextBox::SelLength() const { return static_cast<int>(selectedText().size()); }

void TextBox::setSelStart(int start) {
  deselect();
  setCursorPosition(start);
}

void TextBox::setSelLength(int length) {
  const int start = SelStart();
  if (length <= 0) {
    setSelStart(start);
  } else {
    setSelection(start, length);
  }
}

// --- Label

Label::Label(const QString& caption, QWidget* parent)
    : QLabel(parent), ControlColors(this, color::ButtonText, color::ButtonFace) {
  setTextFormat(Qt::PlainText);
  setText(caption);
}

// --- Frame

Frame::Frame(const QString& caption, QWidget* parent) : QGroupBox(parent) { setCaption(caption); }

void Frame::setCaption(const QString& caption) {
  caption_ = caption;
  setTitle(plainCaption(caption));
}

// --- TabControl

TabControl::TabControl(QWidget* parent) : QTabWidget(parent) {
  connect(this, &QTabWidget::currentChanged, this, [this](int index) {
    if (index == shown_) return;
    const int previous = shown_;
    shown_ = index;
    emit Click(previous);
  });
}

void TabControl::setTab(int index) {
  if (index < 0 || index >= count()) raiseError(err::InvalidPropertyValue);
  setCurrentIndex(index);
}

QString TabControl::TabCaption(int index) const { return tabBar()->tabData(index).toString(); }

void TabControl::setTabCaption(int index, const QString& caption) {
  if (index < 0 || index >= count()) raiseError(err::InvalidPropertyValue);
  tabBar()->setTabData(index, caption);
  setTabText(index, plainCaption(caption));
}

bool TabControl::TabEnabled(int index) const {
  if (index < 0 || index >= count()) raiseError(err::InvalidPropertyValue);
  return isTabEnabled(index);
}

void TabControl::setTabEnabled(int index, bool enabled) {
  if (index < 0 || index >= count()) raiseError(err::InvalidPropertyValue);
  QTabWidget::setTabEnabled(index, enabled);
}

int TabControl::addPage(QWidget* page, const QString& caption) {
  int index = 0;
  {
    const QSignalBlocker quiet(this);
    index = addTab(page, plainCaption(caption));
    shown_ = currentIndex();
  }
  tabBar()->setTabData(index, caption);
  return index;
}

}  // namespace platform
