#include "platform/controls.h"

#include <algorithm>
#include <optional>

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QStyleOption>
#include <QStyleOptionTab>
#include <QStylePainter>
#include <QTabBar>
#include <QToolButton>

#include "platform/runtime_error.h"

namespace platform {

namespace {

// "&" stays a character: captions show plain text, no mnemonic.
QString plainCaption(QString caption) { return caption.replace(u'&', QStringLiteral("&&")); }

// A check box or option button with its caption broken into lines: the
// indicator as the style draws it, then the caption word-wrapped in the room
// beside it, centred on the button's height as the indicator is.
void paintWrappedCaption(QAbstractButton& button, QStyleOptionButton option, QStyle::ControlElement element,
                         QStyle::SubElement captionRoom) {
  QStylePainter painter(&button);
  const QString caption = option.text;
  option.text.clear();
  painter.drawControl(element, option);
  option.text = caption;
  const QRect room = button.style()->subElementRect(captionRoom, &option, &button);
  painter.drawItemText(room, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, option.palette, button.isEnabled(),
                       button.text(), QPalette::WindowText);
}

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

void CheckBox::setCaptionWrapped(bool wrapped) {
  wrapped_ = wrapped;
  update();
}

void CheckBox::paintEvent(QPaintEvent* event) {
  if (!wrapped_) {
    QCheckBox::paintEvent(event);
    return;
  }
  QStyleOptionButton option;
  initStyleOption(&option);
  paintWrappedCaption(*this, option, QStyle::CE_CheckBox, QStyle::SE_CheckBoxContents);
}

// A click anywhere on a wrapped caption counts, its further lines too.
bool CheckBox::hitButton(const QPoint& pos) const { return wrapped_ ? rect().contains(pos) : QCheckBox::hitButton(pos); }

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

void OptionButton::setCaptionWrapped(bool wrapped) {
  wrapped_ = wrapped;
  update();
}

void OptionButton::paintEvent(QPaintEvent* event) {
  if (!wrapped_) {
    QRadioButton::paintEvent(event);
    return;
  }
  QStyleOptionButton option;
  initStyleOption(&option);
  paintWrappedCaption(*this, option, QStyle::CE_RadioButton, QStyle::SE_RadioButtonContents);
}

bool OptionButton::hitButton(const QPoint& pos) const {
  return wrapped_ ? rect().contains(pos) : QRadioButton::hitButton(pos);
}

// --- CommandButton

CommandButton::CommandButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {
  connect(this, &QPushButton::clicked, this, [this] { emit Click(); });
}

void CommandButton::setValue(bool value) {
  if (value) emit Click();
}

void CommandButton::keyPressEvent(QKeyEvent* event) {
  // Qt's button takes Enter only inside one of its own dialogs; the
  // program's windows are not, and there Enter chooses the focused button.
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !autoDefault()) {
    event->accept();
    click();
    return;
  }
  QPushButton::keyPressEvent(event);
}

// --- TextBox

QString oneLineText(QString text) {
  while (text.endsWith(QLatin1Char('\n')) || text.endsWith(QLatin1Char('\r'))) text.chop(1);
  text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
  for (const char separator : {'\t', '\r', '\n'}) text.replace(QLatin1Char(separator), QLatin1Char(' '));
  return text;
}

QValidator::State OneLineValidator::validate(QString& text, int& position) const {
  text = oneLineText(text);
  position = std::min(position, static_cast<int>(text.size()));
  return Acceptable;
}

TextBox::TextBox(QWidget* parent) : QLineEdit(parent), ControlColors(this, color::WindowText, color::WindowBackground) {
  setValidator(new OneLineValidator(this));
  connect(this, &QLineEdit::textChanged, this, [this](const QString& text) {
    if (text == last_) return;
    last_ = text;
    emit Change();
  });
}

void TextBox::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  // Another window becoming active (a message box, say) or a pop-up menu
  // keeps the focus where it is for the user's return.
  const Qt::FocusReason reason = event->reason();
  if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) emit LostFocus();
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
  setCaption(caption);
}

void Label::setCaption(const QString& caption) {
  caption_ = caption;
  showCaption();
}

void Label::setElidedInTheMiddle(bool elided) {
  elided_ = elided;
  showCaption();
}

void Label::showCaption() {
  if (!elided_) {
    setText(caption_);
    return;
  }
  const QString shown = fontMetrics().elidedText(caption_, Qt::ElideMiddle, contentsRect().width());
  setText(shown);
  setToolTip(shown == caption_ ? QString() : caption_);
}

void Label::resizeEvent(QResizeEvent* event) {
  QLabel::resizeEvent(event);
  if (elided_) showCaption();
}

void Label::changeEvent(QEvent* event) {
  QLabel::changeEvent(event);
  if (elided_ && event->type() == QEvent::FontChange) showCaption();
}

void Label::mousePressEvent(QMouseEvent* event) {
  QLabel::mousePressEvent(event);
  pressed_ = false;
  if (event->button() != Qt::LeftButton || !isSignalConnected(QMetaMethod::fromSignal(&Label::Click))) return;
  // Taking the press makes the release come here too.
  pressed_ = true;
  event->accept();
}

void Label::mouseReleaseEvent(QMouseEvent* event) {
  QLabel::mouseReleaseEvent(event);
  if (!pressed_ || event->button() != Qt::LeftButton) return;
  pressed_ = false;
  event->accept();
  if (rect().contains(event->position().toPoint())) emit Click();
}

// --- Frame

Frame::Frame(const QString& caption, QWidget* parent) : QGroupBox(parent) { setCaption(caption); }

void Frame::setCaption(const QString& caption) {
  caption_ = caption;
  setTitle(plainCaption(caption));
}

// --- TabControl

namespace {

// The tab bar of a TabControl. With tabs per row set, it lays the tabs out
// as the tabbed dialog it stands in for does: rows of that many tabs, the
// first row on top, every tab 1/TabsPerRow of the bar's width (a last row
// with fewer tabs leaves its end empty), each caption word-wrapped within its
// tab and every row as tall as the tallest caption needs, so that every
// caption shows whole. Otherwise it is Qt's tab bar.
class RowsTabBar : public QTabBar {
 public:
  explicit RowsTabBar(QWidget* parent) : QTabBar(parent) {}

  int perRow() const { return perRow_; }
  void setPerRow(int tabs) {
    perRow_ = tabs;
    setUsesScrollButtons(tabs == 0);
    setExpanding(tabs == 0);
    updateGeometry();
    update();
  }

  QRect area(int index) const {
    if (!inRows()) return tabRect(index);
    return areaIn(index, width(), rowHeight(width()));
  }

  // Whether a tab of the one-row bar lies in the part of the bar that shows,
  // not beyond its end or behind its scroll buttons.
  bool inSight(const QRect& tab) const {
    if (!rect().contains(tab)) return false;
    for (const QToolButton* arrow : findChildren<QToolButton*>()) {
      if (arrow->isVisible() && arrow->geometry().intersects(tab)) return false;
    }
    return true;
  }

  bool fits(int index) const {
    if (!inRows()) return inSight(tabRect(index)) && tabRect(index).width() >= tabSizeHint(index).width();
    const QRect room = captionRoom(area(index));
    const QRect text = fontMetrics().boundingRect(QRect(0, 0, std::max(room.width(), 1), 1 << 16), CaptionFlags,
                                                  tabText(index));
    return text.width() <= room.width() && text.height() <= room.height();
  }

  QSize sizeHint() const override {
    if (!inRows()) return QTabBar::sizeHint();
    // The rows stretch over the whole control.
    const int w = barWidth();
    return {w, rows() * rowHeight(w)};
  }
  QSize minimumSizeHint() const override {
    if (!inRows()) return QTabBar::minimumSizeHint();
    return {0, rows() * rowHeight(barWidth())};
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    if (!inRows()) return QTabBar::paintEvent(event);
    QStylePainter painter(this);
    const int h = rowHeight(width());
    // The shown tab last, so that it lies over its neighbours' edges.
    for (int pass = 0; pass < 2; ++pass) {
      for (int i = 0; i < count(); ++i) {
        if ((i == currentIndex()) != (pass == 1)) continue;
        QStyleOptionTab option;
        initStyleOption(&option, i);
        option.rect = areaIn(i, width(), h);
        option.state &= ~QStyle::State_MouseOver;
        // A style may draw the shown tab down over the pane's edge: only in
        // the last row, which meets the pane, is that wanted.
        QRect clip = option.rect;
        if (i == currentIndex() && i / perRow_ == rows() - 1) clip.setBottom(height() - 1);
        painter.save();
        painter.setClipRect(clip);
        painter.drawControl(QStyle::CE_TabBarTabShape, option);
        painter.restore();
        style()->drawItemText(&painter, captionRoom(option.rect), CaptionFlags, option.palette,
                              option.state & QStyle::State_Enabled, option.text, QPalette::WindowText);
      }
    }
  }
  void mousePressEvent(QMouseEvent* event) override {
    if (!inRows()) return QTabBar::mousePressEvent(event);
    if (event->button() != Qt::LeftButton) return;
    for (int i = 0; i < count(); ++i) {
      if (isTabEnabled(i) && area(i).contains(event->position().toPoint())) {
        setCurrentIndex(i);
        return;
      }
    }
  }
  void mouseMoveEvent(QMouseEvent* event) override {
    if (!inRows()) QTabBar::mouseMoveEvent(event);
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (!inRows()) QTabBar::mouseReleaseEvent(event);
  }
  void resizeEvent(QResizeEvent* event) override {
    QTabBar::resizeEvent(event);
    if (inRows()) update();
  }
  void tabLayoutChange() override {
    QTabBar::tabLayoutChange();
    if (inRows()) updateGeometry();
  }

 private:
  static constexpr int CaptionFlags = Qt::AlignCenter | Qt::TextWordWrap | Qt::TextShowMnemonic;
  static constexpr int CaptionMargin = 3;  // pixels between a tab's edge and its caption

  bool inRows() const { return perRow_ > 0; }
  int rows() const { return (count() + perRow_ - 1) / perRow_; }
  // The width the bar takes: the control's, less nothing.
  int barWidth() const { return parentWidget() ? parentWidget()->width() : width(); }
  QRect areaIn(int index, int barWidth, int rowHeight) const {
    const int row = index / perRow_;
    const int column = index % perRow_;
    const auto edge = [&](int c) { return static_cast<int>(static_cast<qint64>(c) * barWidth / perRow_); };
    return QRect(edge(column), row * rowHeight, edge(column + 1) - edge(column), rowHeight);
  }
  static QRect captionRoom(const QRect& tab) { return tab.adjusted(CaptionMargin, 0, -CaptionMargin, 0); }
  // A row's height: the style's tab height for a one-line caption, or the
  // lines of the most wrapped caption with a margin above and below.
  // Wrapping every caption is the dearest part of painting and sizing the
  // bar, so the height is kept for the width, tabs per row, style, font and
  // captions it was measured for.
  int rowHeight(int barWidth) const {
    QStringList captions;
    for (int i = 0; i < count(); ++i) captions << tabText(i);
    const RowMeasure key{barWidth, perRow_, style(), font(), captions, 0};
    if (measured_ && measured_->sameAs(key)) return measured_->height;
    const QFontMetrics metrics = fontMetrics();
    int h = 0;
    for (int i = 0; i < count(); ++i) {
      const QRect room = captionRoom(areaIn(i, barWidth, 0));
      const int text = metrics.boundingRect(QRect(0, 0, std::max(room.width(), 1), 1 << 16), CaptionFlags,
                                            captions[i]).height();
      h = std::max({h, tabSizeHint(i).height(), text + 2 * CaptionMargin + 2});
    }
    measured_ = key;
    measured_->height = h;
    return h;
  }

  struct RowMeasure {
    int barWidth;
    int perRow;
    const QStyle* style;
    QFont font;
    QStringList captions;
    int height;
    bool sameAs(const RowMeasure& o) const {
      return barWidth == o.barWidth && perRow == o.perRow && style == o.style && font == o.font &&
             captions == o.captions;
    }
  };

  int perRow_ = 0;
  mutable std::optional<RowMeasure> measured_;
};

}  // namespace

TabControl::TabControl(QWidget* parent) : QTabWidget(parent) {
  setTabBar(new RowsTabBar(this));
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
  // Qt's styles draw a disabled tab's caption in the enabled colour; a
  // disabled tab shows its caption greyed, as the tabbed dialog does.
  tabBar()->setTabTextColor(index, enabled ? QColor() : palette().color(QPalette::Disabled, QPalette::WindowText));
}

int TabControl::TabsPerRow() const { return static_cast<RowsTabBar*>(tabBar())->perRow(); }

void TabControl::setTabsPerRow(int tabs) {
  if (tabs < 0) raiseError(err::InvalidPropertyValue);
  static_cast<RowsTabBar*>(tabBar())->setPerRow(tabs);
  // The pages move below the new rows at once, not at the next event loop turn.
  QEvent relayout(QEvent::LayoutRequest);
  QCoreApplication::sendEvent(this, &relayout);
}

QRect TabControl::tabArea(int index) const { return static_cast<RowsTabBar*>(tabBar())->area(index); }

bool TabControl::captionFits(int index) const {
  if (index < 0 || index >= count()) raiseError(err::InvalidPropertyValue);
  return static_cast<RowsTabBar*>(tabBar())->fits(index);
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
