#pragma once

#include <cstdio>

#include <QString>

#include "platform/desktop_services.h"

namespace desktop::testing {

// The services of a benchmark: the desktop's own, except that a message box
// is printed and answered OK, so that a failure shows in the output instead
// of waiting for a user.
class BenchServices : public platform::DesktopServices {
 public:
  int boxes = 0;

 protected:
  int showMessageBox(const QString& text, int, const QString&) override {
    ++boxes;
    std::fprintf(stderr, "box: %s\n", qPrintable(text));
    return platform::answer::OK;
  }
};

}  // namespace desktop::testing
