/*
 * Gives combo boxes and list boxes an index-based API with Click, Change and mouse events. Each
 * control keeps its own index_ of the last reported entry. Every change the control makes to
 * itself runs inside a Quiet scope, so Qt's signals are ignored and the method emits at most one
 * event of its own. Inserts and removals shift index_ so the same entry stays selected. In a list
 * box, a Click raised while a mouse button is down waits until the button is released.
 */
#include "platform/list_controls.h"

#include <utility>

#include <QLineEdit>
#include <QMouseEvent>

#include "platform/runtime_error.h"
#include "platform/twips.h"

namespace platform {

namespace {

// ItemData values live under the first user role; a list box's last seen check state lives under
// the next one, so the two never collide.
constexpr int ItemDataRole = Qt::UserRole;
constexpr int LastCheckRole = Qt::UserRole + 1;

// Where a sorted list takes a new entry: after every entry that does not sort
// behind it, without regard to case. The entries are in order (each came in
// here), so the place is found by halving: a list filled from a file of
// thousands of entries fills in n log n, not n squared, comparisons.
template <class TextAt>
int sortedPosition(int count, const QString& text, TextAt textAt) {
  // Example: entries "a", "b", "B", "c" and a new "b". Each "b"-like entry compares equal, which
  // counts as not behind it, so low moves past them and the result is 3, after all equal entries.
  int low = 0;
  int high = count;
  while (low < high) {
    const int middle = low + (high - low) / 2;
    if (QString::compare(textAt(middle), text, Qt::CaseInsensitive) <= 0) {
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  return low;
}

int insertPosition(int count, int requested, bool sorted, const auto& textAt, const QString& text) {
  // -1 asks for the default place, and count itself appends. Anything else out of range raises
  // before the list is touched.
  if (requested > count || requested < -1) raiseError(err::InvalidProcedureCall);
  if (requested >= 0) return requested;
  return sorted ? sortedPosition(count, text, textAt) : count;
}

// ListIndex after an entry was inserted at or removed from `position`.
int shiftedAfterInsert(int index, int position) { return index >= position ? index + 1 : index; }
int shiftedAfterRemove(int index, int position) {
  // Removing the selected entry leaves nothing selected rather than moving the selection to a
  // neighbour.
  if (index == position) return -1;
  return index > position ? index - 1 : index;
}

// Sets a flag for the length of a scope: the control's own changes run no event.
class Quiet {
 public:
  // The previous value is restored on exit, so an inner Quiet inside an outer one does not unmute
  // the control early.
  explicit Quiet(bool& flag) : flag_(flag), was_(flag) { flag_ = true; }
  ~Quiet() { flag_ = was_; }
  Quiet(const Quiet&) = delete;
  Quiet& operator=(const Quiet&) = delete;

 private:
  bool& flag_;
  bool was_;
};

}  // namespace

// --- ComboBox

ComboBox::ComboBox(QWidget* parent, ComboStyle style)
    : QComboBox(parent), ControlColors(this, color::WindowText, color::WindowBackground), style_(style) {
  // Only the dropdown-combo style can be typed into. NoInsert stops Enter from adding the typed
  // text as a new entry.
  setEditable(style == ComboStyle::DropdownCombo);
  if (isEditable()) setInsertPolicy(QComboBox::NoInsert);
  auto picked = [this](int index) {
    // Click fires only when the index differs from the last one reported, so repeated signals for
    // one pick raise one Click.
    if (quiet_ || index == index_) return;
    index_ = index;
    emit Click();
  };
  connect(this, &QComboBox::currentIndexChanged, this, [this, picked](int index) {
    // The activated handler reads and clears this flag, so a pick that really moved the index is
    // not also treated as a repeat pick.
    if (!quiet_) changedByPick_ = true;
    picked(index);
  });
  // After typing, the entry Qt still holds as current can be picked again.
  // Every pick of the user ends here; one that changed nothing runs Click
  // only when every pick is asked for.
  connect(this, &QComboBox::activated, this, [this, picked](int index) {
    // exchange reads and clears in one step, so the flag cannot carry over to a later pick.
    const bool changed = std::exchange(changedByPick_, false);
    // With everyPick_ set, picking the already chosen entry still raises Click, which picked would
    // ignore.
    if (everyPick_ && !quiet_ && !changed && index == index_ && index >= 0) {
      emit Click();
      return;
    }
    picked(index);
  });
  connect(this, &QComboBox::editTextChanged, this, [this](const QString& text) {
    if (quiet_ || !isEditable()) return;
    const int current = currentIndex();
    // A pick copies the entry's text into the edit, which also fires this signal; that case is
    // left to the pick path, so no Change is raised.
    if (current >= 0 && current != index_ && text == itemText(current)) return;  // a pick: Click follows
    // Typed text that no longer matches the chosen entry drops the selection without a Click, and
    // Change follows.
    if (index_ >= 0 && text != itemText(index_)) index_ = -1;
    emit Change();
  });
}

void ComboBox::choose(int index) {
  const Quiet quiet(quiet_);
  // Clearing the selection of an editable box can also clear its text, so the typed text is saved
  // and put back when the index is -1.
  const QString edit = isEditable() ? lineEdit()->text() : QString();
  setCurrentIndex(index);
  if (isEditable() && index < 0) lineEdit()->setText(edit);
}

void ComboBox::setListIndex(int index) {
  // Accepts -1 through count - 1. Setting the current index again does nothing and raises no
  // Click.
  if (index < -1 || index >= count()) raiseError(err::InvalidPropertyValue);
  if (index == index_) return;
  index_ = index;
  choose(index);
  // choose runs muted, so this is the only Click for a change made by code.
  emit Click();
}

// Out of range gives an empty string rather than an error, unlike setList.
QString ComboBox::List(int index) const { return index >= 0 && index < count() ? itemText(index) : QString(); }

void ComboBox::setList(int index, const QString& text) {
  if (index < 0 || index >= count()) raiseError(err::InvalidPropertyArrayIndex);
  const Quiet quiet(quiet_);
  setItemText(index, text);
}

void ComboBox::AddItem(const QString& text, int index) {
  // The position is computed, and may raise, before anything changes.
  const int position = insertPosition(count(), index, sorted_, [this](int i) { return itemText(i); }, text);
  const Quiet quiet(quiet_);
  const QString edit = isEditable() ? lineEdit()->text() : QString();
  insertItem(position, text);
  index_ = shiftedAfterInsert(index_, position);
  // setCurrentIndex and the restored edit text keep what the user sees the same after the insert;
  // Quiet stops any event.
  setCurrentIndex(index_);
  if (isEditable()) lineEdit()->setText(edit);
}

void ComboBox::RemoveItem(int index) {
  if (index < 0 || index >= count()) raiseError(err::InvalidProcedureCall);
  const Quiet quiet(quiet_);
  const QString edit = isEditable() ? lineEdit()->text() : QString();
  QComboBox::removeItem(index);
  // Removing the chosen entry makes index_ -1, and setCurrentIndex(-1) then clears the shown
  // choice.
  index_ = shiftedAfterRemove(index_, index);
  setCurrentIndex(index_);
  if (isEditable()) lineEdit()->setText(edit);
}

void ComboBox::Clear() {
  const Quiet quiet(quiet_);
  QComboBox::clear();
  index_ = -1;
  setCurrentIndex(-1);
  if (isEditable()) lineEdit()->clear();
}

long ComboBox::ItemData(int index) const {
  if (index < 0 || index >= count()) raiseError(err::InvalidPropertyArrayIndex);
  // Stored as qlonglong; an entry that never had data gives 0.
  return QComboBox::itemData(index, ItemDataRole).toLongLong();
}

void ComboBox::setItemData(int index, long value) {
  if (index < 0 || index >= count()) raiseError(err::InvalidPropertyArrayIndex);
  QComboBox::setItemData(index, static_cast<qlonglong>(value), ItemDataRole);
}

QString ComboBox::Text() const {
  if (isEditable()) return lineEdit()->text();
  // A fixed list shows the chosen entry's text, which is empty when nothing is chosen.
  return List(index_);
}

void ComboBox::setText(const QString& text) {
  int match = -1;
  // The first entry equal to the text, ignoring case, wins.
  for (int i = 0; i < count() && match < 0; ++i) {
    if (QString::compare(itemText(i), text, Qt::CaseInsensitive) == 0) match = i;
  }
  if (!isEditable()) {
    // A fixed list takes only an existing entry and selects it through setListIndex, which raises
    // Click if the index changed.
    if (match < 0) raiseError(err::TextReadOnly);
    setListIndex(match);
    return;
  }
  // Example: entries "Spring" and "Fall", and setText("fall") on an editable box. The match is 1,
  // the edit shows "fall", one Change fires and no Click. Calling it again with "fall" returns
  // here.
  if (text == lineEdit()->text()) return;
  {
    const Quiet quiet(quiet_);
    index_ = match;
    setCurrentIndex(match);
    lineEdit()->setText(text);
  }
  // Emitted after the quiet scope ends, so the Change handler sees the new index and text.
  emit Change();
}

// --- ListBox

ListBox::ListBox(QWidget* parent, ListStyle style)
    : QListWidget(parent), ControlColors(this, color::WindowText, color::WindowBackground), style_(style) {
  // The plain style has one selected entry, tracked in index_; the check-box style uses check
  // states instead.
  setSelectionMode(QAbstractItemView::SingleSelection);
  connect(this, &QListWidget::currentRowChanged, this, [this](int row) {
    if (quiet_ || row == index_) return;
    index_ = row;
    changed();
  });
  connect(this, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
    if (quiet_ || style_ != ListStyle::CheckBox) return;
    const bool ticked = item->checkState() == Qt::Checked;
    // itemChanged also fires for text and data changes, so only a change from the last recorded
    // check state counts.
    if (ticked == item->data(LastCheckRole).toBool()) return;
    {
      // Recording the state fires itemChanged again; Quiet keeps that second signal from being
      // handled.
      const Quiet quiet(quiet_);
      item->setData(LastCheckRole, ticked);
    }
    changed();
  });
}

void ListBox::changed() {
  if (inMouseClick_) {
    // During a press the Click is held back and raised by mouseReleaseEvent before MouseUp.
    clickPending_ = true;
  } else {
    emit Click();
  }
}

namespace {

int mouseButtonCode(Qt::MouseButtons buttons) {
  // Bit mask: left 1, right 2, middle 4.
  int code = 0;
  if (buttons & Qt::LeftButton) code |= 1;
  if (buttons & Qt::RightButton) code |= 2;
  if (buttons & Qt::MiddleButton) code |= 4;
  return code;
}

int shiftCode(Qt::KeyboardModifiers modifiers) {
  // Bit mask: Shift 1, Ctrl 2, Alt 4; Ctrl+Shift gives 3.
  int code = 0;
  if (modifiers & Qt::ShiftModifier) code |= 1;
  if (modifiers & Qt::ControlModifier) code |= 2;
  if (modifiers & Qt::AltModifier) code |= 4;
  return code;
}

}  // namespace

void ListBox::mousePressEvent(QMouseEvent* event) {
  // The flag is set before the base handler so that selection changes made by the press are
  // deferred.
  inMouseClick_ = true;
  QListWidget::mousePressEvent(event);
  pressedOnEntry_ = itemAt(event->position().toPoint()) != nullptr;
  const QPoint at = event->position().toPoint();
  emit MouseDown(mouseButtonCode(event->button()), shiftCode(event->modifiers()), pixelsToTwips(at.x()),
                 pixelsToTwips(at.y()));
}

void ListBox::mouseReleaseEvent(QMouseEvent* event) {
  QListWidget::mouseReleaseEvent(event);
  inMouseClick_ = false;
  // With everyClick_, a release after a press on an entry raises Click even when the selection did
  // not change. Both flags are cleared before the emit, so a handler sees a reset state.
  const bool click = clickPending_ || (everyClick_ && pressedOnEntry_);
  clickPending_ = false;
  pressedOnEntry_ = false;
  if (click) emit Click();
  const QPoint at = event->position().toPoint();
  emit MouseUp(mouseButtonCode(event->button()), shiftCode(event->modifiers()), pixelsToTwips(at.x()),
               pixelsToTwips(at.y()));
}

void ListBox::mouseDoubleClickEvent(QMouseEvent* event) {
  QListWidget::mouseDoubleClickEvent(event);
  // A double click on empty space below the entries raises no DblClick.
  if (itemAt(event->position().toPoint()) != nullptr) emit DblClick();
}

void ListBox::checkIndex(int index) const {
  if (index < 0 || index >= count()) raiseError(err::InvalidPropertyArrayIndex);
}

void ListBox::setListIndex(int index) {
  if (index < -1 || index >= count()) raiseError(err::InvalidPropertyValue);
  if (index == index_) return;
  index_ = index;
  {
    const Quiet quiet(quiet_);
    setCurrentRow(index);
    if (index < 0) clearSelection();
  }
  emit Click();
}

QString ListBox::List(int index) const { return index >= 0 && index < count() ? item(index)->text() : QString(); }

void ListBox::setList(int index, const QString& text) {
  checkIndex(index);
  const Quiet quiet(quiet_);
  item(index)->setText(text);
}

void ListBox::AddItem(const QString& text, int index) {
  const int position = insertPosition(count(), index, sorted_, [this](int i) { return item(i)->text(); }, text);
  const Quiet quiet(quiet_);
  auto* entry = new QListWidgetItem(text);
  if (style_ == ListStyle::CheckBox) {
    entry->setFlags(entry->flags() | Qt::ItemIsUserCheckable);
    entry->setCheckState(Qt::Unchecked);
    entry->setData(LastCheckRole, false);
  }
  insertItem(position, entry);
  index_ = shiftedAfterInsert(index_, position);
  setCurrentRow(index_);
}

void ListBox::RemoveItem(int index) {
  if (index < 0 || index >= count()) raiseError(err::InvalidProcedureCall);
  const Quiet quiet(quiet_);
  // takeItem gives up ownership of the item, so it is deleted here.
  delete takeItem(index);
  index_ = shiftedAfterRemove(index_, index);
  setCurrentRow(index_);
  if (index_ < 0) clearSelection();
}

void ListBox::Clear() {
  const Quiet quiet(quiet_);
  // No event fires, and the check-box states go with the items.
  QListWidget::clear();
  index_ = -1;
}

bool ListBox::Selected(int index) const {
  checkIndex(index);
  if (style_ == ListStyle::CheckBox) return item(index)->checkState() == Qt::Checked;
  // In the plain style only the current entry counts as selected.
  return index == index_;
}

void ListBox::setSelected(int index, bool selected) {
  checkIndex(index);
  if (style_ != ListStyle::CheckBox) {
    // Deselecting an entry that is not current changes nothing.
    if (selected) {
      setListIndex(index);
    } else if (index == index_) {
      setListIndex(-1);
    }
    return;
  }
  // An unchanged state returns early, so no Click fires.
  if (selected == Selected(index)) return;
  {
    const Quiet quiet(quiet_);
    item(index)->setCheckState(selected ? Qt::Checked : Qt::Unchecked);
    item(index)->setData(LastCheckRole, selected);
  }
  emit Click();
}

int ListBox::SelCount() const {
  // 0 or 1 for the plain style; for the check-box style, the number of ticked entries.
  if (style_ != ListStyle::CheckBox) return index_ >= 0 ? 1 : 0;
  int ticked = 0;
  for (int i = 0; i < count(); ++i) ticked += item(i)->checkState() == Qt::Checked ? 1 : 0;
  return ticked;
}

}  // namespace platform
