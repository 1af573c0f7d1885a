#include "gridcontrol/cell_editors.h"

#include <limits>

#include <QKeyEvent>
#include <QValidator>

#include "platform/flexgrid/flexgrid_keys.h"

namespace cellworks {

namespace {

bool isFocusLoss(const QFocusEvent* event) {
  return event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason;
}

class LengthLimit : public QValidator {
 public:
  explicit LengthLimit(CellTextEditor& editor) : QValidator(&editor), editor_(editor) {}

  State validate(QString& input, int&) const override { return editor_.allows(input.size()) ? Acceptable : Invalid; }

 private:
  const CellTextEditor& editor_;
};

bool isEditorKey(int key) {
  return key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Return || key == Qt::Key_Enter ||
         key == Qt::Key_Escape;
}

}  // namespace

// --- text editor ---

CellTextEditor::CellTextEditor(QWidget* parent) : QLineEdit(parent) {
  // The cell's text may be as long as it likes; the limit is LengthLimit's.
  setMaxLength(std::numeric_limits<int>::max());
  setFrame(false);
  setValidator(new LengthLimit(*this));
  connect(this, &QLineEdit::textChanged, this, [this](const QString& text) { shownLength_ = text.size(); });
}

void CellTextEditor::setLengthLimit(int characters) { lengthLimit_ = characters; }

void CellTextEditor::load(const QString& text) {
  loading_ = true;
  setText(text);
  loading_ = false;
}

bool CellTextEditor::allows(qsizetype length) const {
  // Typing may not pass the limit; a longer text from the cell may still be
  // shortened or edited in place, as long as it grows no longer.
  return loading_ || lengthLimit_ <= 0 || length <= lengthLimit_ || length <= shownLength_;
}

bool CellTextEditor::event(QEvent* event) {
  // Tab would otherwise move the focus before the editor saw it.
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
      keyPressEvent(key);
      return true;
    }
  }
  return QLineEdit::event(event);
}

void CellTextEditor::keyPressEvent(QKeyEvent* event) {
  const int code = platform::flexKeyCode(*event);
  if (code != 0) emit KeyDown(code);
  if (isEditorKey(event->key())) {
    event->accept();
    return;
  }
  QLineEdit::keyPressEvent(event);
}

void CellTextEditor::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  if (isFocusLoss(event)) emit LostFocus();
}

// --- combo editor ---

CellComboEditor::CellComboEditor(QWidget* parent) : QComboBox(parent) {
  setEditable(true);
  setInsertPolicy(QComboBox::NoInsert);
  setCompleter(nullptr);
  setMaxVisibleItems(12);
  connect(lineEdit(), &QLineEdit::textEdited, this, [this] {
    listIndex_ = -1;
    emit Change();
  });
  connect(this, qOverload<int>(&QComboBox::activated), this, [this](int index) {
    listIndex_ = index;
    emit Click();
  });
}

void CellComboEditor::setText(const QString& text) {
  if (text == currentText()) return;
  setEditText(text);
  listIndex_ = -1;
  emit Change();
}

void CellComboEditor::setListIndex(int index) {
  listIndex_ = index;
  if (index < 0) {
    if (!currentText().isEmpty()) {
      setEditText(QString());
      emit Change();
    }
  } else {
    setCurrentIndex(index);
    setEditText(itemText(index));
  }
  emit Click();
}

void CellComboEditor::keepingText(const std::function<void()>& change) {
  const QString text = currentText();
  change();
  // The list widget picks an entry of its own when it fills an empty list
  // or loses its current one; the editor's text stays what it was.
  if (currentText() != text) setEditText(text);
}

void CellComboEditor::AddItem(const QString& item) {
  keepingText([&] { addItem(item); });
}

void CellComboEditor::RemoveItem(int index) {
  keepingText([&] { removeItem(index); });
  if (listIndex_ == index) listIndex_ = -1;
  else if (listIndex_ > index) --listIndex_;
}

void CellComboEditor::Clear() {
  keepingText([&] { clear(); });
  listIndex_ = -1;
}

void CellComboEditor::keyPressEvent(QKeyEvent* event) {
  const int code = platform::flexKeyCode(*event);
  if (code != 0) emit KeyDown(code);
  // Enter has no meaning here (the list widget would choose the entry the
  // text names); Escape has been handled by KeyDown.
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Escape) {
    event->accept();
    return;
  }
  QComboBox::keyPressEvent(event);
}

void CellComboEditor::focusOutEvent(QFocusEvent* event) {
  QComboBox::focusOutEvent(event);
  if (isFocusLoss(event)) emit LostFocus();
}

}  // namespace cellworks
