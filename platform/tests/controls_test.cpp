/*
 * Tests the platform's control wrappers: which code changes and user actions raise Click, Change,
 * LostFocus and the mouse events, how combo and list boxes keep their chosen entry and sort, how
 * labels, text boxes and buttons treat the mouse, pasting and keys, how the tab control lays out,
 * wraps, cuts and greys captions, and how control arrays index, load and unload. Helpers build
 * small fixed controls and count a signal while one action runs. Tests that click or type show
 * their widgets and send events with QTest.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <type_traits>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTabBar>
#include <QTest>
#include <QVBoxLayout>

#include "platform/control_array.h"
#include "platform/testing/error_testing.h"
#include "platform/list_controls.h"
#include "platform/testing/scripted_services.h"

using namespace platform;

namespace {

// Counts the events a control raises while `action` runs.
template <class Control, class Signal>
int eventsDuring(Control& control, Signal signal, const std::function<void()>& action) {
  int raised = 0;
  const auto connection = QObject::connect(&control, signal, [&raised] { ++raised; });
  action();
  // Disconnecting matters: the lambda holds `raised` by reference, and the control usually
  // outlives this call, so a later emission would write into a finished frame.
  QObject::disconnect(connection);
  return raised;
}

// Three entries and no choice yet: filling a list leaves ListIndex at -1, so every row starts with
// nothing chosen unless its setup picks one.
std::unique_ptr<ComboBox> yearCombo(ComboBox::ComboStyle style = ComboBox::ComboStyle::DropdownList) {
  auto c = std::make_unique<ComboBox>(nullptr, style);
  for (const char* year : {"1990", "1991", "1992"}) c->AddItem(year);
  return c;
}

// A check-box style list, where Selected means an entry's tick rather than the current entry.
std::unique_ptr<ListBox> ageList() {
  auto l = std::make_unique<ListBox>(nullptr, ListBox::ListStyle::CheckBox);
  for (const char* age : {"Age 1", "Age 2", "Age 3"}) l->AddItem(age);
  return l;
}

// One case of the event table: `run` builds its own control, so rows never share state.
struct EventRow {
  const char* name;
  std::function<int()> run;  // events raised by the action
  int raised;
};

// `setUp` runs before counting starts, so Clicks it raises itself (choosing an entry first) are
// not included; only those of `action` are returned.
int comboClicks(const std::function<void(ComboBox&)>& setUp, const std::function<void(ComboBox&)>& action,
                ComboBox::ComboStyle style = ComboBox::ComboStyle::DropdownList) {
  auto c = yearCombo(style);
  setUp(*c);
  return eventsDuring(*c, &ComboBox::Click, [&] { action(*c); });
}

int listClicks(const std::function<void(ListBox&)>& setUp, const std::function<void(ListBox&)>& action) {
  auto l = ageList();
  setUp(*l);
  return eventsDuring(*l, &ListBox::Click, [&] { action(*l); });
}

// The starting Value is set before counting, so each row measures only the step from `start` to
// the value the action sets.
int checkClicks(int start, const std::function<void(CheckBox&)>& action) {
  CheckBox c("Estimate M");
  c.setValue(start);
  return eventsDuring(c, &CheckBox::Click, [&] { action(c); });
}

// Clicks on option 0 and option 1 of a pair in one frame, option 0 selected first.
std::pair<int, int> optionClicks(const std::function<void(OptionButton&, OptionButton&)>& action) {
  Frame frame("Run Mode");
  auto* single = new OptionButton("Single Model Run", &frame);
  auto* boot = new OptionButton("Bootstrapping", &frame);
  // Both buttons share the frame, so turning one on clears the other; the first is chosen before
  // counting starts.
  single->setValue(true);
  int second = 0;
  // The second button's Clicks are counted by their own connection made before the action, so both
  // counts come from the same run.
  const auto connection = QObject::connect(boot, &OptionButton::Click, [&second] { ++second; });
  const int first = eventsDuring(*single, &OptionButton::Click, [&] { action(*single, *boot); });
  QObject::disconnect(connection);
  return {first, second};
}

int textChanges(const std::function<void(TextBox&)>& action) {
  TextBox t;
  // Starting from "0.2" lets the row that sets the same text check that an unchanged value raises
  // no Change.
  t.setText("0.2");
  return eventsDuring(t, &TextBox::Change, [&] { action(t); });
}

auto none = [](auto&) {};

}  // namespace

TEST(ControlEvents, CodeActionsRaiseTheHandlerExactlyWhereTheOriginalDid) {
  // Notable cases: ListIndex to -1 raises Click like any change, while AddItem, RemoveItem and
  // Clear raise none even when they drop the chosen entry; Value 1 to 2 counts as a change; only
  // the option turned on hears Click. setCurrentIndex, click() and insert() stand for the user.
  const EventRow rows[] = {
      {"combo: ListIndex to another entry", [] { return comboClicks(none, [](ComboBox& c) { c.setListIndex(2); }); }, 1},
      {"combo: ListIndex to the entry it holds",
       [] { return comboClicks([](ComboBox& c) { c.setListIndex(1); }, [](ComboBox& c) { c.setListIndex(1); }); }, 0},
      {"combo: ListIndex to -1",
       [] { return comboClicks([](ComboBox& c) { c.setListIndex(1); }, [](ComboBox& c) { c.setListIndex(-1); }); }, 1},
      {"combo: Text of another entry", [] { return comboClicks(none, [](ComboBox& c) { c.setText("1991"); }); }, 1},
      {"combo: AddItem", [] { return comboClicks(none, [](ComboBox& c) { c.AddItem("1993"); }); }, 0},
      {"combo: AddItem to an empty list",
       [] { return comboClicks([](ComboBox& c) { c.Clear(); }, [](ComboBox& c) { c.AddItem("1993"); }); }, 0},
      {"combo: RemoveItem of the chosen entry",
       [] { return comboClicks([](ComboBox& c) { c.setListIndex(1); }, [](ComboBox& c) { c.RemoveItem(1); }); }, 0},
      {"combo: Clear",
       [] { return comboClicks([](ComboBox& c) { c.setListIndex(1); }, [](ComboBox& c) { c.Clear(); }); }, 0},
      {"combo: the user picks an entry", [] { return comboClicks(none, [](ComboBox& c) { c.setCurrentIndex(2); }); },
       1},
      {"list: ListIndex to another entry", [] { return listClicks(none, [](ListBox& l) { l.setListIndex(0); }); }, 1},
      {"list: ListIndex to the entry it holds",
       [] { return listClicks([](ListBox& l) { l.setListIndex(0); }, [](ListBox& l) { l.setListIndex(0); }); }, 0},
      {"list: ListIndex to -1",
       [] { return listClicks([](ListBox& l) { l.setListIndex(0); }, [](ListBox& l) { l.setListIndex(-1); }); }, 1},
      {"list: Selected ticks an entry", [] { return listClicks(none, [](ListBox& l) { l.setSelected(1, true); }); }, 1},
      {"list: Selected on a ticked entry",
       [] { return listClicks([](ListBox& l) { l.setSelected(1, true); }, [](ListBox& l) { l.setSelected(1, true); }); },
       0},
      {"list: Selected clears a tick",
       [] {
         return listClicks([](ListBox& l) { l.setSelected(1, true); }, [](ListBox& l) { l.setSelected(1, false); });
       },
       1},
      {"list: the user ticks an entry",
       [] { return listClicks(none, [](ListBox& l) { l.item(2)->setCheckState(Qt::Checked); }); }, 1},
      {"list: AddItem, RemoveItem and Clear", [] {
         return listClicks([](ListBox& l) { l.setListIndex(1); },
                           [](ListBox& l) {
                             l.AddItem("Age 4");
                             l.RemoveItem(1);
                             l.Clear();
                           });
       },
       0},
      {"check box: Value 0 to 1", [] { return checkClicks(0, [](CheckBox& c) { c.setValue(1); }); }, 1},
      {"check box: Value 1 to 1", [] { return checkClicks(1, [](CheckBox& c) { c.setValue(1); }); }, 0},
      {"check box: Value 1 to 2", [] { return checkClicks(1, [](CheckBox& c) { c.setValue(2); }); }, 1},
      {"check box: the user clicks it", [] { return checkClicks(0, [](CheckBox& c) { c.click(); }); }, 1},
      {"option: Value True on the other button",
       [] { return optionClicks([](OptionButton&, OptionButton& b) { b.setValue(true); }).second; }, 1},
      {"option: ... raises nothing on the button it clears",
       [] { return optionClicks([](OptionButton&, OptionButton& b) { b.setValue(true); }).first; }, 0},
      {"option: Value True on the selected button",
       [] { return optionClicks([](OptionButton& a, OptionButton&) { a.setValue(true); }).first; }, 0},
      {"option: Value False", [] { return optionClicks([](OptionButton& a, OptionButton&) { a.setValue(false); }).first; },
       0},
      {"option: the user clicks the other button",
       [] { return optionClicks([](OptionButton&, OptionButton& b) { b.click(); }).second; }, 1},
      {"text box: Text changed", [] { return textChanges([](TextBox& t) { t.setText("0.3"); }); }, 1},
      {"text box: Text set to what it holds", [] { return textChanges([](TextBox& t) { t.setText("0.2"); }); }, 0},
      {"text box: the user types", [] { return textChanges([](TextBox& t) { t.insert("5"); }); }, 1},
  };
  for (const EventRow& row : rows) EXPECT_EQ(row.run(), row.raised) << row.name;
}

TEST(ControlEvents, TheHandlerRunsBeforeTheSetterReturnsAndSeesTheNewValue) {
  auto combo = yearCombo();
  QStringList log;
  QObject::connect(combo.get(), &ComboBox::Click, [&] { log << "click sees " + combo->Text(); });
  combo->setListIndex(2);
  log << "setter returned";
  // The log order shows Click is emitted inside setListIndex, after the new index is in place:
  // index 2 of 1990, 1991, 1992 reads 1992.
  EXPECT_EQ(log, QStringList({"click sees 1992", "setter returned"}));

  CheckBox box;
  QObject::connect(&box, &CheckBox::Click, [&] { log << QString("check sees %1").arg(box.Value()); });
  box.setValue(1);
  EXPECT_EQ(log.last(), "check sees 1");
}

TEST(ComboBox, KeepsTheChosenEntryThroughListChangesAndRefusesBadValues) {
  auto c = yearCombo();
  EXPECT_EQ(c->ListIndex(), -1);  // filling a list chooses nothing
  EXPECT_EQ(c->Text(), "");
  c->setListIndex(1);
  c->AddItem("1989", 0);
  // Inserting "1989" at index 0 shifts every entry down one, and the choice moves with it: still
  // "1991", now at index 2.
  EXPECT_EQ(c->ListIndex(), 2);
  EXPECT_EQ(c->Text(), "1991");
  c->RemoveItem(0);
  EXPECT_EQ(c->List(1), "1991");
  EXPECT_EQ(c->ListIndex(), 1);
  c->RemoveItem(1);
  // Removing the chosen entry itself leaves nothing chosen, while removing an earlier one (index 0
  // above) just moves the index back by one.
  EXPECT_EQ(c->ListIndex(), -1);
  // Reading an entry past the end gives an empty string, whereas choosing a missing index raises a
  // RuntimeError.
  EXPECT_EQ(c->List(7), "");
  EXPECT_THROW(c->setListIndex(5), RuntimeError);
  // In a DropdownList, Text may name an existing entry ("1991" in the event table); "2050" is
  // none, so it raises TextReadOnly.
  EXPECT_EQ(runtimeErrorOf([&] { c->setText("2050"); }), err::TextReadOnly);

  ComboBox sorted;
  sorted.setSorted(true);
  for (const char* name : {"Index 03", "index 01", "Index 02"}) sorted.AddItem(name);
  // Sorting ignores letter case: "index 01" comes first though a lowercase "i" follows "I" by
  // character code.
  EXPECT_EQ(sorted.List(0), "index 01");
  EXPECT_EQ(sorted.List(2), "Index 03");
}

TEST(ComboBox, DropdownComboRaisesChangeForItsEditTextAndClickForPicks) {
  auto c = yearCombo(ComboBox::ComboStyle::DropdownCombo);
  int clicks = 0;
  int changes = 0;
  QObject::connect(c.get(), &ComboBox::Click, [&] { ++clicks; });
  QObject::connect(c.get(), &ComboBox::Change, [&] { ++changes; });
  c->setText("b");
  // In a DropdownCombo, setText and typing into the edit field each raise Change and no Click.
  EXPECT_EQ(changes, 1);
  c->lineEdit()->insert("x");
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(c->Text(), "bx");
  c->setCurrentIndex(1);  // picked from the list
  EXPECT_EQ(clicks, 1);
  // Picking from the list raises Click but no Change, even though the edit text turns from "bx" to
  // "1991".
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(c->Text(), "1991");
  c->AddItem("1993");
  EXPECT_EQ(c->Text(), "1991");
  EXPECT_EQ(changes, 2);
}

// A sorted list places each new entry after every entry that does not sort
// behind it (letter case aside): equal entries stay in the order they came,
// however many the list holds.
TEST(ListBox, SortedListsPlaceEntriesInOrderAndEqualOnesAsTheyCame) {
  ListBox list;
  list.setSorted(true);
  QStringList expected;
  for (int i = 0; i < 500; ++i) {
    // 7919 shares no factor with 500 (it is odd and leaves 4 when divided by 5), so the formula
    // visits each of 0 to 499 once, scrambled: i = 1 gives 419, i = 2 gives 338. Zero-padding
    // makes text order match number order.
    const QString text = QStringLiteral("Index %1").arg((i * 7919) % 500, 3, 10, QChar(u'0'));
    list.AddItem(text);
    expected << text;
  }
  // The three spellings compare equal ignoring case, so they must stay in the order added, after
  // every "Index" entry.
  for (const char* text : {"same", "SAME", "Same"}) {
    list.AddItem(text);
    expected << text;
  }
  std::stable_sort(expected.begin(), expected.end(),
                   [](const QString& a, const QString& b) { return QString::compare(a, b, Qt::CaseInsensitive) < 0; });
  ASSERT_EQ(list.ListCount(), expected.size());
  for (int i = 0; i < list.ListCount(); ++i) EXPECT_EQ(list.List(i), expected[i]) << i;
}

TEST(ListBox, SelectedIsTheTickOfACheckListAndTheCurrentEntryOfAPlainList) {
  auto l = ageList();
  l->setSelected(0, true);
  l->setSelected(2, true);
  EXPECT_EQ(l->SelCount(), 2);
  // In a check list, ticks and the current entry are separate: two ticks, yet nothing current.
  EXPECT_EQ(l->ListIndex(), -1);  // ticking does not move the current entry
  EXPECT_THROW(l->Selected(3), RuntimeError);

  ListBox plain;
  for (const char* s : {"a", "b"}) plain.AddItem(s);
  plain.setSelected(1, true);
  EXPECT_EQ(plain.ListIndex(), 1);
  EXPECT_TRUE(plain.Selected(1));
  EXPECT_EQ(plain.Text(), "b");
  plain.setSelected(1, false);
  // In a plain list, Selected moves the current entry, and clearing it leaves none current.
  EXPECT_EQ(plain.ListIndex(), -1);
}

TEST(ListBox, OneMouseClickRaisesOneClick) {
  auto l = ageList();
  // The list must be sized and shown so that visualItemRect gives a real row and the mouse reaches
  // its viewport.
  l->resize(200, 120);
  l->show();
  int clicks = 0;
  QObject::connect(l.get(), &ListBox::Click, [&] { ++clicks; });
  const QRect row = l->visualItemRect(l->item(1));
  QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, row.center());
  // One press-and-release over row 1 must give exactly one Click and leave that row current.
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(l->ListIndex(), 1);
}

// A plain list that counts clicks hears one for a click on its current
// entry too; the mouse events come as the original raised them: MouseDown
// once the current entry has moved, the click's Click, then MouseUp; a
// double-click adds DblClick.
TEST(ListBox, MouseEventsInTheOriginalsOrderAndEveryClickWhenAsked) {
  ListBox plain;
  for (const char* line : {"Index 1", "Index 2", "Index 3"}) plain.AddItem(line);
  plain.resize(200, 120);
  plain.show();
  QStringList events;
  QObject::connect(&plain, &ListBox::MouseDown, [&](int button, int, double, double) {
    // Logging ListIndex at MouseDown shows the current entry has already moved when MouseDown
    // fires.
    events << QStringLiteral("down %1 at %2").arg(button).arg(plain.ListIndex());
  });
  QObject::connect(&plain, &ListBox::Click, [&] { events << QStringLiteral("click"); });
  QObject::connect(&plain, &ListBox::MouseUp, [&](int, int, double, double) { events << QStringLiteral("up"); });
  QObject::connect(&plain, &ListBox::DblClick, [&] { events << QStringLiteral("dblclick"); });
  const QPoint second = plain.visualItemRect(plain.item(1)).center();

  QTest::mouseClick(plain.viewport(), Qt::LeftButton, {}, second);
  QTest::mouseClick(plain.viewport(), Qt::LeftButton, {}, second);  // the current entry: no change, no Click
  // The first click moves the current entry and raises Click between down and up; the second, on
  // the same entry, gives only down and up.
  EXPECT_EQ(events, (QStringList{"down 1 at 1", "click", "up", "down 1 at 1", "up"}));

  events.clear();
  // With this set, the single click and the double-click together must give exactly one Click and
  // one DblClick, the current entry staying at 1.
  plain.setClickOnEveryMouseClick(true);
  QTest::mouseClick(plain.viewport(), Qt::LeftButton, {}, second);
  QTest::mouseDClick(plain.viewport(), Qt::LeftButton, {}, second);
  EXPECT_EQ(events.first(), QStringLiteral("down 1 at 1"));
  EXPECT_EQ(events.count(QStringLiteral("click")), 1);
  EXPECT_EQ(events.count(QStringLiteral("dblclick")), 1);
  EXPECT_EQ(plain.ListIndex(), 1);
}

TEST(Label, ClickIsAPressAndReleaseOverTheLabelAndOnlyAConnectedLabelTakesTheMouse) {
  QWidget window;
  window.resize(300, 100);
  auto* title = new Label("Survey 1", &window);
  title->setGeometry(10, 10, 200, 20);
  auto* caption = new Label("Survey Title", &window);
  caption->setGeometry(10, 40, 200, 20);
  window.show();
  int clicks = 0;
  QObject::connect(title, &Label::Click, [&clicks] { ++clicks; });

  QTest::mouseClick(title, Qt::LeftButton, {}, QPoint(20, 10));
  EXPECT_EQ(clicks, 1);
  QTest::mouseClick(title, Qt::RightButton, {}, QPoint(20, 10));
  EXPECT_EQ(clicks, 1);
  // Released outside: no click, as with a button.
  QTest::mousePress(title, Qt::LeftButton, {}, QPoint(20, 10));
  QTest::mouseRelease(title, Qt::LeftButton, {}, QPoint(250, 10));
  EXPECT_EQ(clicks, 1);

  // A label nobody listens to leaves the press to its container.
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton, {});
  // A constructed event starts accepted; ignoring it first means the check fails only if the label
  // itself accepts the press.
  press.ignore();
  QApplication::sendEvent(caption, &press);
  EXPECT_FALSE(press.isAccepted());
}

TEST(Label, AnElidedCaptionKeepsBothEndsInSightAndFollowsTheLabelsWidth) {
  const QString path = QStringLiteral("/home/stock/assessments/2024/benchmark/runs/run07/case.dat");
  Label label(path);
  label.setElidedInTheMiddle(true);
  label.resize(label.fontMetrics().horizontalAdvance(path) / 2, 20);
  label.show();
  // Caption keeps the full text while the shown text loses its middle, keeps both ends, fits the
  // contents width, and the tool tip carries the whole path.
  EXPECT_EQ(label.Caption(), path);
  EXPECT_TRUE(label.text().startsWith(QStringLiteral("/home/"))) << label.text().toStdString();
  EXPECT_TRUE(label.text().endsWith(QStringLiteral("/case.dat"))) << label.text().toStdString();
  EXPECT_LE(label.fontMetrics().horizontalAdvance(label.text()), label.contentsRect().width());
  EXPECT_EQ(label.toolTip(), path);

  // Room enough: the caption shows whole and needs no tool tip.
  label.resize(label.fontMetrics().horizontalAdvance(path) + 10, 20);
  // Widening past the path's full advance restores the whole text and clears the tool tip, so the
  // label follows each resize.
  EXPECT_EQ(label.text(), path);
  EXPECT_EQ(label.toolTip(), QString());
  label.setCaption(QStringLiteral("None Selected"));
  EXPECT_EQ(label.text(), "None Selected");
}

TEST(TextBox, LostFocusWhenAnotherControlOfTheWindowTakesTheFocusOnly) {
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  auto* ages = new TextBox(&window);
  auto* other = new TextBox(&window);
  layout->addWidget(ages);
  layout->addWidget(other);
  window.show();
  // The window is made active and waited for so that focus moves within it produce focus events.
  QApplication::setActiveWindow(&window);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  ages->setFocus();
  ASSERT_TRUE(ages->hasFocus());

  // A TabFocusReason move to another control of the same window raises exactly one LostFocus.
  EXPECT_EQ(eventsDuring(*ages, &TextBox::LostFocus, [&] { other->setFocus(Qt::TabFocusReason); }), 1);
  ages->setFocus();
  // Another window taking the focus (a message box, say) is no loss.
  QWidget box;
  auto* answer = new QLineEdit(&box);
  box.show();
  // Focus leaving along with its window, for another window, must not raise LostFocus.
  EXPECT_EQ(eventsDuring(*ages, &TextBox::LostFocus, [&] {
              QApplication::setActiveWindow(&box);
              ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
              answer->setFocus();
            }),
            0);
}

// A value copied from a spreadsheet cell comes with a line end, which a
// one-line box cannot hold: pasted with Ctrl+V, it goes, and between the
// values of several cells each line end or TAB becomes a blank.
TEST(TextBox, APastedLineEndGoesAndSeparatorsInsideBecomeBlanks) {
  const struct {
    const char* name;
    const char* clipboard;
    const char* text;
  } cases[] = {
      {"a cell copied with LF", "0.4\n", "0.4"},
      {"a cell copied with CR LF", "0.4\r\n", "0.4"},
      {"a row of cells", "0.4\t0.5\r\n", "0.4 0.5"},
      {"a column of cells", "1990\r\n1991\n1992\r\n", "1990 1991 1992"},
      {"plain text", "North Sea cod", "North Sea cod"},
  };
  // Each case drops a trailing line end and turns every inner CR LF, LF or TAB into one blank:
  // "1990\r\n1991\n1992\r\n" becomes "1990 1991 1992".
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TextBox box;
    box.setText(QStringLiteral("old"));
    // Selecting all first makes the paste replace "old", so the result is the pasted text alone.
    box.selectAll();
    QGuiApplication::clipboard()->setText(QString::fromLatin1(c.clipboard));
    QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box.Text(), QString::fromLatin1(c.text));
  }
}

// On a window of the program (no dialog of Qt's), the button holding the
// focus is chosen by either Enter key as by the space bar.
TEST(CommandButton, EnterChoosesTheButtonThatHasTheFocus) {
  struct Key {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int clicks;
  };
  // Keypad Enter comes with KeypadModifier, as the keyboard sends it; Escape must click nothing.
  const Key keys[] = {
      {"Enter", Qt::Key_Return, Qt::NoModifier, 1},
      {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier, 1},
      {"space bar", Qt::Key_Space, Qt::NoModifier, 1},
      {"Escape", Qt::Key_Escape, Qt::NoModifier, 0},
  };
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  auto* ok = new CommandButton(QStringLiteral("OK"), &window);
  auto* cancel = new CommandButton(QStringLiteral("Cancel"), &window);
  layout->addWidget(ok);
  layout->addWidget(cancel);
  window.show();
  QApplication::setActiveWindow(&window);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  for (const Key& key : keys) {
    SCOPED_TRACE(key.name);
    // Focus goes back to Cancel each round, so every key acts on the same focused button.
    cancel->setFocus(Qt::TabFocusReason);
    // The outer count checks that OK, the other button, never clicks: the key reaches only the
    // focused one.
    EXPECT_EQ(eventsDuring(*ok, &CommandButton::Click, [&] {
                EXPECT_EQ(eventsDuring(*cancel, &CommandButton::Click,
                                       [&] { QTest::keyClick(cancel, key.key, key.modifiers); }),
                          key.clicks);
              }),
              0);
  }
}

TEST(Controls, VisibleIsTheControlsOwnFlagAndCaptionsArePlainText) {
  QWidget window;
  auto* frame = new Frame("Survey & Fishery", &window);
  auto* label = new Label("<b>None Selected</b>", frame);
  EXPECT_FALSE(visible(window));  // a window is not visible before it is shown
  EXPECT_TRUE(visible(*label));   // a control is, as placed
  frame->hide();
  // Hiding the frame leaves the label's own flag set: visible() reads the control's flag, not
  // whether an ancestor hides it.
  EXPECT_TRUE(visible(*label));
  EXPECT_FALSE(visible(*frame));
  label->hide();
  EXPECT_FALSE(visible(*label));
  label->show();
  EXPECT_TRUE(visible(*label));
  window.show();
  EXPECT_TRUE(visible(window));
  EXPECT_FALSE(label->isVisible());  // on screen it is not: its frame is hidden

  frame->setEnabled(false);
  // enabled() likewise reads only the control's own flag: the label stays enabled inside a
  // disabled frame.
  EXPECT_TRUE(enabled(*label));
  EXPECT_FALSE(enabled(*frame));

  EXPECT_EQ(label->textFormat(), Qt::PlainText);
  EXPECT_EQ(frame->Caption(), "Survey & Fishery");
  EXPECT_EQ(frame->title(), "Survey && Fishery");  // shown with its "&", not as a mnemonic

  label->setForeColor(rgb(0, 0, 255));
  label->setBackColor(color::ButtonFace);
  // Blue set with rgb(0, 0, 255) reads back as 0xFF0000, and a system colour is kept as its own
  // value, while the widget's palette shows real blue.
  EXPECT_EQ(label->foreColor(), 0xFF0000u);
  EXPECT_EQ(label->backColor(), 0x8000000Fu);
  EXPECT_EQ(label->palette().color(QPalette::Active, QPalette::WindowText), QColor(0, 0, 255));
}

TEST(Controls, AWrappedCaptionKeepsItsTextAndAClickOnItsSecondLineCounts) {
  QWidget window;
  window.resize(200, 100);
  auto* check = new CheckBox("Limit Selection to Years with Both Observed and Predicted Values Only", &window);
  auto* option = new OptionButton("Fishery Proportion at Age -- Observed and Predicted", &window);
  for (QAbstractButton* button : std::initializer_list<QAbstractButton*>{check, option}) button->resize(150, 40);
  option->move(0, 50);
  check->setCaptionWrapped(true);
  option->setCaptionWrapped(true);
  window.show();
  EXPECT_EQ(check->text(), "Limit Selection to Years with Both Observed and Predicted Values Only");
  // Both controls are 40 pixels tall; y = 34 lies near their bottom, on the wrapped caption's
  // lower line, and the click must still count.
  QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(120, 34));
  QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(120, 34));
  EXPECT_EQ(check->Value(), 1);
  EXPECT_TRUE(option->Value());
  EXPECT_FALSE(check->grab().isNull());  // paints without complaint
}

TEST(TabControl, TabChangesRaiseClickWithThePreviousTab) {
  TabControl tabs;
  tabs.addPage(new QWidget, "General");
  tabs.addPage(new QWidget, "Fishery Age Data");
  tabs.addPage(new QWidget, "Catch & Effort");
  QList<int> previous;
  QObject::connect(&tabs, &TabControl::Click, [&](int p) { previous << p; });
  // Click carries the tab being left: 0 to 2 reports 0, setting 2 again reports nothing, 2 to 0
  // reports 2.
  tabs.setTab(2);
  tabs.setTab(2);
  tabs.setTab(0);
  EXPECT_EQ(previous, QList<int>({0, 2}));
  EXPECT_EQ(tabs.TabCaption(2), "Catch & Effort");
  tabs.setTabCaption(1, "Survey Numbers Index");
  EXPECT_EQ(tabs.tabText(1), "Survey Numbers Index");
  EXPECT_THROW(tabs.setTab(3), RuntimeError);
}

TEST(TabControl, TabsInRowsShareTheWidthEquallyAndAClickInTheSecondRowShowsThatTab) {
  TabControl tabs;
  for (const char* caption : {"General", "Fishery Age Data", "Catch", "Stock Weight", "Maturity"}) {
    tabs.addPage(new QWidget, QString::fromLatin1(caption));
  }
  // Five tabs at three per row make rows of three and two; at 600 pixels each tab is about 200
  // wide, and the second row's tabs keep that width.
  tabs.setTabsPerRow(3);
  tabs.resize(600, 300);
  tabs.show();
  EXPECT_EQ(tabs.TabsPerRow(), 3);
  const QRect first = tabs.tabArea(0);
  const QRect fourth = tabs.tabArea(3);
  EXPECT_EQ(first.left(), 0);
  EXPECT_EQ(tabs.tabArea(2).right(), tabs.tabBar()->width() - 1);  // a full row spans the bar
  for (int i : {1, 2, 3, 4}) EXPECT_NEAR(tabs.tabArea(i).width(), 200, 1) << i;  // a third of the width each
  EXPECT_EQ(fourth.left(), 0);
  EXPECT_EQ(fourth.top(), first.bottom() + 1);  // the second row below the first
  EXPECT_GE(tabs.tabBar()->height(), 2 * first.height());
  EXPECT_GE(tabs.widget(0)->mapTo(&tabs, QPoint(0, 0)).y(), 2 * first.height());  // pages below both rows

  QList<int> previous;
  QObject::connect(&tabs, &TabControl::Click, [&](int p) { previous << p; });
  QTest::mouseClick(tabs.tabBar(), Qt::LeftButton, {}, fourth.center());
  EXPECT_EQ(tabs.Tab(), 3);
  EXPECT_EQ(previous, QList<int>({0}));
  EXPECT_THROW(tabs.setTabsPerRow(-1), RuntimeError);
}

// The pixels of a tab's caption: every pixel of its area that is not the
// tab's own face.
QList<QColor> captionPixels(const QImage& bar, const QRect& tab) {
  // The face colour is sampled 4 pixels in from the tab's left at mid height, where no ink is
  // expected; the scan keeps clear of every edge to skip the border.
  const QColor face = bar.pixelColor(tab.left() + 4, tab.top() + tab.height() / 2);
  QList<QColor> ink;
  for (int y = tab.top() + 2; y < tab.bottom() - 1; ++y) {
    for (int x = tab.left() + 3; x < tab.right() - 2; ++x) {
      if (bar.pixelColor(x, y) != face) ink << bar.pixelColor(x, y);
    }
  }
  return ink;
}

TEST(TabControl, ACaptionWiderThanItsTabWrapsOntoTallerRowsAndShowsWhole) {
  TabControl tabs;
  for (const char* caption : {"Numbers at Age", "Recruitment and Surplus Production", "RMS Errors"}) {
    tabs.addPage(new QWidget, QString::fromLatin1(caption));
  }
  tabs.setTabsPerRow(3);
  // 270 pixels over three tabs gives each about 90, narrower than the middle caption, as the
  // assertion confirms.
  tabs.resize(270, 200);
  tabs.show();
  const QFontMetrics metrics(tabs.tabBar()->font());
  ASSERT_GT(metrics.horizontalAdvance(QStringLiteral("Recruitment and Surplus Production")),
            tabs.tabArea(1).width());
  // Three lines of caption need at least three lines of height; nothing is
  // cut short with an ellipsis or scrolled out of sight.
  EXPECT_GE(tabs.tabArea(1).height(), 3 * metrics.height());
  // Every tab of a row takes the height of its tallest caption.
  EXPECT_EQ(tabs.tabArea(0).height(), tabs.tabArea(1).height());
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(tabs.captionFits(i)) << i;
  EXPECT_EQ(tabs.tabArea(2).right(), tabs.tabBar()->width() - 1);
  // A word wider than its tab cannot wrap: it is cut.
  tabs.setTabCaption(2, QStringLiteral("Errors_of_the_root_mean_square"));
  EXPECT_FALSE(tabs.captionFits(2));
}

TEST(TabControl, ADisabledTabsCaptionIsGreyedAndAClickOnItDoesNothing) {
  for (int perRow : {0, 1}) {  // one row, Qt's; rows of one
    TabControl tabs;
    tabs.addPage(new QWidget, "Numbers at Age");
    tabs.addPage(new QWidget, "CPUE Biomass Index");
    tabs.setTabsPerRow(perRow);
    tabs.resize(400, 200);
    tabs.setTabEnabled(1, false);
    tabs.show();
    const QImage bar = tabs.tabBar()->grab().toImage();
    // Darkest values are compared: black ink stays under 60, greyed ink no darker than 40 below
    // the palette's disabled text colour.
    const QList<QColor> enabledInk = captionPixels(bar, tabs.tabArea(0));
    const QList<QColor> disabledInk = captionPixels(bar, tabs.tabArea(1));
    ASSERT_FALSE(disabledInk.isEmpty()) << perRow;
    const auto darkest = [](const QList<QColor>& ink) {
      int value = 255;
      for (const QColor& c : ink) value = std::min(value, c.value());
      return value;
    };
    const QColor grey = tabs.palette().color(QPalette::Disabled, QPalette::WindowText);
    EXPECT_LT(darkest(enabledInk), 60) << perRow;                 // black caption
    EXPECT_GE(darkest(disabledInk), grey.value() - 40) << perRow;  // nothing darker than the disabled grey
    QTest::mouseClick(tabs.tabBar(), Qt::LeftButton, {}, tabs.tabArea(1).center());
    EXPECT_EQ(tabs.Tab(), 0) << perRow;
    tabs.setTabEnabled(1, true);
    EXPECT_LT(darkest(captionPixels(tabs.tabBar()->grab().toImage(), tabs.tabArea(1))), 60) << perRow;
  }
}

TEST(TabControl, ACaptionBehindTheScrollButtonsOfOneRowIsCut) {
  TabControl tabs;
  for (const char* caption : {"Numbers at Age", "CPUE Biomass Index", "Survey Biomass Index",
                              "Fishery Proportion at Age", "Survey Proportion at Age",
                              "Recruitment and Surplus Production"}) {
    tabs.addPage(new QWidget, QString::fromLatin1(caption));
  }
  // Six long captions in 400 pixels on one row need scroll buttons; the first tab shows whole, the
  // sixth lies behind them and is cut.
  tabs.resize(400, 300);
  tabs.show();
  EXPECT_TRUE(tabs.captionFits(0));
  EXPECT_FALSE(tabs.captionFits(5));
  EXPECT_THROW(tabs.captionFits(6), RuntimeError);
}

TEST(TabControl, ADisabledTabKeepsItsPlaceAndCaption) {
  TabControl tabs;
  tabs.addPage(new QWidget, "Numbers at Age");
  tabs.addPage(new QWidget, "CPUE Biomass Index");
  EXPECT_TRUE(tabs.TabEnabled(1));
  tabs.setTabEnabled(1, false);
  // Disabling keeps the tab at its index with its caption; only TabEnabled changes.
  EXPECT_FALSE(tabs.TabEnabled(1));
  EXPECT_EQ(tabs.TabCaption(1), "CPUE Biomass Index");
  tabs.setTabEnabled(1, true);
  EXPECT_TRUE(tabs.TabEnabled(1));
  EXPECT_THROW(tabs.setTabEnabled(2, false), RuntimeError);
  EXPECT_THROW(tabs.TabEnabled(-1), RuntimeError);
}

TEST(ControlArray, IndexedWithGapsLoadedAndUnloadedAtRunTime) {
  // Constructing `s` makes it the current services object, so whatever the array reports goes to
  // the scripted object, which fails on any unexpected box.
  ScriptedServices s;
  QWidget form;
  ControlArray<ComboBox> combos;
  // Elements added with add are the design-time ones; indices 0 and 3 leave a gap at 1 and 2.
  combos.add(0, new ComboBox(&form));
  combos.add(3, new ComboBox(&form));
  // The factory makes the control for each Load; it receives the index and here ignores it.
  combos.setFactory([&form](int) { return new ComboBox(&form); });
  QList<int> clicked;
  // onEach connects Click on every element, loaded later too, and passes the element's index: 5 is
  // connected after Load, 3 before.
  combos.onEach(&ComboBox::Click, &form, [&](int index) { clicked << index; });

  EXPECT_EQ(combos.Count(), 2);
  EXPECT_EQ(combos.LBound(), 0);
  // Count counts present elements (2), while LBound and UBound span the lowest and highest index
  // (0 and 3).
  EXPECT_EQ(combos.UBound(), 3);
  EXPECT_FALSE(combos.exists(2));
  EXPECT_EQ(runtimeErrorOf([&] { combos(2); }), err::ControlArrayElementMissing);

  ComboBox& added = combos.Load(5);
  added.AddItem("y");
  added.setListIndex(0);
  combos(3).AddItem("x");
  combos(3).setListIndex(0);
  EXPECT_EQ(clicked, QList<int>({5, 3}));
  EXPECT_EQ(runtimeErrorOf([&] { combos.Load(5); }), err::ObjectAlreadyLoaded);
  EXPECT_EQ(runtimeErrorOf([&] { combos.Unload(0); }), err::CannotUnloadDesignControl);  // placed with the window
  combos.Unload(5);
  EXPECT_FALSE(combos.exists(5));
  EXPECT_EQ(combos.indexes(), std::vector<int>({0, 3}));
}

TEST(ControlArray, NamedIndicesReachTheElementsOfTheirNumbersAndNoOtherArraysNames) {
  enum class Box { First = 0, Fourth = 3 };
  enum class OtherBox { First = 0 };
  // An array keyed by Box accepts no other enum, and an array without a key type accepts none;
  // both are checked at compile time.
  static_assert(!std::is_invocable_v<const ControlArray<CheckBox, Box>&, OtherBox>);
  static_assert(!std::is_invocable_v<const ControlArray<CheckBox>&, Box>);
  ScriptedServices s;
  QWidget form;
  ControlArray<CheckBox, Box> boxes;
  boxes.add(0, new CheckBox(QString(), &form));
  boxes.add(3, new CheckBox(QString(), &form));
  // A named index reaches the element of its underlying number: Fourth is 3.
  EXPECT_EQ(&boxes(Box::Fourth), &boxes(3));
  EXPECT_EQ(&boxes(Box::First), &boxes(0));
  // Box(2) has no enumerator but still indexes 2, which is a gap.
  EXPECT_EQ(runtimeErrorOf([&] { boxes(Box(2)); }), err::ControlArrayElementMissing);
}
