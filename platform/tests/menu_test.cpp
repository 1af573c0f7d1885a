/*
 * Checks menu items and the status bar through their public calls. Triggering an item emits Click
 * whether it is checked or not, and a disabled item emits nothing. Items added to a parent build
 * its submenu in order, with separators as named entries. Status bar panels are indexed from one,
 * and an index out of range raises a runtime error.
 */
#include <gtest/gtest.h>

#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include "platform/menu_item.h"
#include "platform/status_bar.h"
#include "platform/testing/error_testing.h"

using namespace platform;

namespace {

// Each trigger adds one to clicks through the lambda connected to Click, so two triggers give 2.
// The check state read after each trigger equals the one set just before it, so triggering does
// not toggle it.
TEST(MenuItem, ChoosingOneRunsClickAndLeavesItsCheckMarkAlone) {
  MenuItem enable(QStringLiteral("mnuEnable"), QStringLiteral("Enable"));
  int clicks = 0;
  QObject::connect(&enable, &MenuItem::Click, [&] { ++clicks; });
  enable.setChecked(true);
  enable.trigger();
  EXPECT_TRUE(enable.Checked());
  enable.setChecked(false);
  EXPECT_FALSE(enable.isCheckable());  // an unticked item keeps no room for a mark
  enable.trigger();
  EXPECT_FALSE(enable.Checked());
  EXPECT_EQ(clicks, 2);
}

TEST(MenuItem, ADisabledItemRunsNothing) {
  MenuItem scan(QStringLiteral("mnuModelScan"), QStringLiteral("Scan Model Results"));
  int clicks = 0;
  QObject::connect(&scan, &MenuItem::Click, [&] { ++clicks; });
  scan.setEnabled(false);
  scan.trigger();
  EXPECT_EQ(clicks, 0);
}

TEST(MenuItem, ItemsOpenAsASubmenuWithSeparatorsNamedLikeTheOthers) {
  QMainWindow window;
  auto* file = new MenuItem(QStringLiteral("mnuFile"), QStringLiteral("File"), &window);
  window.menuBar()->addAction(file);
  MenuItem& open = file->addItem(QStringLiteral("mnuFileOpen"), QStringLiteral("Open"));
  MenuItem& gap = file->addSeparator(QStringLiteral("mnuFileSpc1"));
  MenuItem& copy = file->addItem(QStringLiteral("mnuEditCopy"), QStringLiteral("Copy"), QKeySequence("Ctrl+C"));
  // items() returns the children in the order they were added, separator included, and the submenu
  // holds one action for each, three in all.
  EXPECT_EQ(file->items(), QList<MenuItem*>({&open, &gap, &copy}));
  EXPECT_EQ(file->submenu().actions().size(), 3);
  EXPECT_EQ(file->menu(), &file->submenu());
  EXPECT_TRUE(gap.isSeparator());
  EXPECT_EQ(gap.Caption(), "-");
  EXPECT_EQ(gap.objectName(), "mnuFileSpc1");
  EXPECT_EQ(copy.shortcut(), QKeySequence("Ctrl+C"));
  // The shortcut is expected to apply only while its own widget has focus, not across the whole
  // window.
  EXPECT_EQ(copy.shortcutContext(), Qt::WidgetShortcut);
  EXPECT_TRUE(open.items().isEmpty());
  EXPECT_EQ(window.findChild<MenuItem*>(QStringLiteral("mnuEditCopy")), &copy);
}

TEST(StatusBar, PanelsAreNumberedFromOne) {
  StatusBar bar(2);
  bar.Panels(2).setText(QStringLiteral("Running Tervane Model"));
  EXPECT_EQ(bar.Panels(2).Text(), "Running Tervane Model");
  EXPECT_EQ(bar.Panels(1).Text(), "");
  // Both 0 and 3 fall outside the two panels made above, which are numbered 1 and 2.
  EXPECT_EQ(runtimeErrorOf([&] { bar.Panels(0); }), err::SubscriptOutOfRange);
  EXPECT_EQ(runtimeErrorOf([&] { bar.Panels(3); }), err::SubscriptOutOfRange);
}

}  // namespace
