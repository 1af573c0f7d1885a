// The services of the real-screen check: boxes, file dialogs and modal
// windows answered from the test's script, as in every desktop test, while
// the windows are real and on screen; the estimator's console is the
// program's own console window.
#pragma once

#include <functional>

#include "platform/console_window.h"
#include "platform/testing/scripted_services.h"

namespace desktop::screen {

class ScreenServices : public platform::ScriptedServices {
 public:
  // What happens, once, while the console window shows the estimator's
  // prompt for Enter; the user's Enter follows.
  void atPrompt(std::function<void(platform::ConsoleWindow&)> action) { atPrompt_ = std::move(action); }

 protected:
  // A console child runs in the console window, shown modally as the
  // program shows it; the user presses Enter in it when the child asks.
  platform::ProcessOutcome startAndWait(const platform::ProcessRequest& request) override;

 private:
  std::function<void(platform::ConsoleWindow&)> atPrompt_;
};

}  // namespace desktop::screen
