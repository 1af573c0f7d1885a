// Test main for tests that need the application object: offscreen unless the
// environment names another platform, so no test ever needs a display.
#include <gtest/gtest.h>

#include "platform/handler_guard.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  platform::Application app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
