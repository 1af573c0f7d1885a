#pragma once

#include <cstdio>
#include <optional>
#include <utility>

#include <QString>

#include "platform/desktop_services.h"

namespace desktop::testing {

// The services of a benchmark: the desktop's own, except that a message box
// is printed and answered OK, so that a failure shows in the output instead
// of waiting for a user, and a file dialog takes the file given last to
// `chooseFile` (and is cancelled without one).
class BenchServices : public platform::DesktopServices {
 public:
  int boxes = 0;

  void chooseFile(QString path) { chosenFile_ = std::move(path); }

 protected:
  int showMessageBox(const QString& text, int, const QString&) override {
    ++boxes;
    std::fprintf(stderr, "box: %s\n", qPrintable(text));
    return platform::answer::OK;
  }

  std::optional<QString> showFileDialog(const platform::FileDialogRequest&, const QString&) override {
    return chosenFile_;
  }

 private:
  std::optional<QString> chosenFile_;
};

}  // namespace desktop::testing
