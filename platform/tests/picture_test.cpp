#include <gtest/gtest.h>

#include "platform/testing/qt_printers.h"

#include <QImage>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include "platform/controls.h"
#include "platform/window_picture.h"

using namespace platform;

TEST(WindowPicture, RendersAWindowOrOneOfItsTabsOffscreenToPng) {
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  auto* tabs = new TabControl;
  layout->addWidget(tabs);
  auto* general = new Label("General page");
  auto* catchPage = new Label("Catch page");
  catchPage->setBackColor(rgb(255, 0, 0));
  tabs->addPage(general, "General");
  tabs->addPage(catchPage, "Catch");
  window.resize(300, 200);
  int clicks = 0;
  QObject::connect(tabs, &TabControl::Click, [&] { ++clicks; });

  QTemporaryDir dir;
  ASSERT_TRUE(saveWindowPicture(window, dir.path() + "/window.png"));
  ASSERT_TRUE(saveWindowPicture(window, dir.path() + "/catch.png", tabs, 1));
  const QImage first(dir.path() + "/window.png");
  const QImage second(dir.path() + "/catch.png");
  EXPECT_EQ(first.size(), QSize(300, 200));
  EXPECT_NE(first, second);
  const QPoint inPage = catchPage->mapTo(&window, catchPage->rect().center());
  EXPECT_EQ(second.pixelColor(inPage), QColor(255, 0, 0));
  EXPECT_EQ(tabs->Tab(), 0);  // the shown tab is back, and no event ran
  EXPECT_EQ(clicks, 0);
}
