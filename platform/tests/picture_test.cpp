/*
 * Renders widgets to PNG files in a temporary folder with saveWindowPicture and saveMenuPicture,
 * then reads the images back to check their size and sample pixel colours. Picturing a chosen tab
 * must draw that tab's page, without changing the selected tab or emitting Click. Picturing a menu
 * must show its submenu below its title and leave it closed again.
 */
#include <gtest/gtest.h>

#include "platform/testing/qt_printers.h"

#include <QImage>
#include <QMainWindow>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include "platform/controls.h"
#include "platform/menu_item.h"
#include "platform/window_picture.h"

using namespace platform;

TEST(WindowPicture, RendersAWindowOrOneOfItsTabsOffscreenToPng) {
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  auto* tabs = new TabControl;
  layout->addWidget(tabs);
  auto* general = new Label("General page");
  auto* catchPage = new Label("Catch page");
  // The red background gives a colour that can be sampled at the page's centre to prove the Catch
  // page was drawn.
  catchPage->setBackColor(rgb(255, 0, 0));
  tabs->addPage(general, "General");
  tabs->addPage(catchPage, "Catch");
  window.resize(300, 200);
  int clicks = 0;
  QObject::connect(tabs, &TabControl::Click, [&] { ++clicks; });

  QTemporaryDir dir;
  ASSERT_TRUE(saveWindowPicture(window, dir.path() + "/window.png"));
  // Tab index 1 selects the Catch page for this picture only; the first picture used the tab
  // already shown.
  ASSERT_TRUE(saveWindowPicture(window, dir.path() + "/catch.png", tabs, 1));
  const QImage first(dir.path() + "/window.png");
  const QImage second(dir.path() + "/catch.png");
  EXPECT_EQ(first.size(), QSize(300, 200));
  EXPECT_NE(first, second);
  // mapTo turns the page's centre into window coordinates. These match image pixels because the
  // image has the window's size.
  const QPoint inPage = catchPage->mapTo(&window, catchPage->rect().center());
  EXPECT_EQ(second.pixelColor(inPage), QColor(255, 0, 0));
  EXPECT_EQ(tabs->Tab(), 0);  // the shown tab is back, and no event ran
  EXPECT_EQ(clicks, 0);
}

TEST(WindowPicture, AMenuOpenIsDrawnBelowItsTitleAndClosedAfterwards) {
  QMainWindow window;
  auto* file = new MenuItem("mnuFile", "File", &window);
  window.menuBar()->addAction(file);
  file->addItem("mnuFileOpen", "Open Existing Input Files");
  auto* body = new QWidget;
  body->setAutoFillBackground(true);
  window.setCentralWidget(body);
  window.resize(300, 200);
  window.show();

  QTemporaryDir dir;
  ASSERT_TRUE(saveWindowPicture(window, dir.path() + "/closed.png"));
  ASSERT_TRUE(saveMenuPicture(window, *file, dir.path() + "/open.png"));
  const QImage closed(dir.path() + "/closed.png");
  const QImage open(dir.path() + "/open.png");
  EXPECT_EQ(open.size(), QSize(300, 200));
  const QRect title = window.menuBar()->actionGeometry(file);
  // A point 8 pixels below the File title's bottom-left corner, and 4 to the right, lies where the
  // open submenu is drawn, so its colour differs between the two pictures.
  const QPoint belowTitle = window.menuBar()->mapTo(&window, title.bottomLeft() + QPoint(4, 8));
  EXPECT_NE(open.pixelColor(belowTitle), closed.pixelColor(belowTitle));
  // The submenu is open only while the picture is taken and is hidden again afterwards.
  EXPECT_FALSE(file->submenu().isVisible());

  MenuItem plain("mnuHelpAbout", "About Tervane");  // no items: nothing to open
  // saveMenuPicture returns false for an item with no children, even though this item was never
  // added to the window.
  EXPECT_FALSE(saveMenuPicture(window, plain, dir.path() + "/none.png"));
}
