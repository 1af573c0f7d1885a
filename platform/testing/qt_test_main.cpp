// Test main for tests that need the application object: offscreen unless the
// environment names another platform, so no test ever needs a display.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstring>

#include "platform/handler_guard.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  platform::Application app(argc, argv);
  // A run under a locale of its own (TERVANE_TEST_DECIMAL_POINT names the
  // locale's decimal point) must not pass unnoticed in another: the
  // application object has set the C library's locale from the environment.
  const QByteArray point = qgetenv("TERVANE_TEST_DECIMAL_POINT");
  if (!point.isEmpty() && std::strcmp(std::localeconv()->decimal_point, point.constData()) != 0) {
    std::fprintf(stderr, "The locale %s did not take: its decimal point is \"%s\", not \"%s\"\n",
                 std::setlocale(LC_ALL, nullptr), std::localeconv()->decimal_point, point.constData());
    return 1;
  }
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
