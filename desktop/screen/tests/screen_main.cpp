// The real-screen check's main: an X server of its own for the windows,
// then the test cases on it.
//   screen_test [gtest options] [<picture folder>]
// With a folder, each step's picture of the whole screen is written there
// (docs/pictures/screens holds the last ones looked at).
#include <gtest/gtest.h>

#include <cstdio>

#include "desktop/screen/tests/screen_checks.h"
#include "desktop/screen/tests/virtual_screen.h"
#include "desktop/testing/picture_services.h"
#include "platform/handler_guard.h"

namespace {

// A scientist's laptop screen, the smallest the program is made for.
constexpr int ScreenWidth = 1366;
constexpr int ScreenHeight = 768;

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // Listing the cases needs no screen.
  if (::testing::GTEST_FLAG(list_tests)) return RUN_ALL_TESTS();
  if (argc > 2) {
    std::fprintf(stderr, "usage: %s [gtest options] [<picture folder>]\n", argv[0]);
    return 2;
  }
  desktop::screen::VirtualScreen screen(ScreenWidth, ScreenHeight);
  if (screen.display().empty()) {
    std::fprintf(stderr, "no X server: %s\n", screen.error().c_str());
    return 1;
  }
  qputenv("DISPLAY", QByteArray::fromStdString(screen.display()));
  qputenv("XAUTHORITY", QByteArray::fromStdString(screen.authority()));
  qputenv("QT_QPA_PLATFORM", "xcb");
  int qtArgc = 1;
  platform::Application application(qtArgc, argv);
  if (argc == 2) desktop::screen::setPictureFolder(desktop::testing::picturePath(QString::fromLocal8Bit(argv[1])));
  return RUN_ALL_TESTS();
}
