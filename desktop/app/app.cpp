#include "desktop/app/app.h"

#include <QWidget>

#include "platform/runtime_error.h"

namespace shell {

namespace {

// The main window's commands while it is not loaded: nothing to switch, and
// no check mark on "Enable".
class NoMainWindow final : public MainCommands {
 public:
  void enable(CommandGroup, bool) override {}
  void setExitPromptChecked(bool) override {}
  bool exitPromptChecked() const override { return false; }
  void setRunStatus(const QString&) override {}
  void popUpEditMenu() override {}
};

}  // namespace

App::App(platform::Services& services)
    : platform::WindowRegistry(services),
      noMainWindow_(std::make_unique<NoMainWindow>()),
      resultCharts_(makeResultCharts(*this)) {}

App::~App() = default;

App& App::of(platform::WindowRegistry& registry) {
  auto* app = dynamic_cast<App*>(&registry);
  if (!app) platform::raiseError(platform::err::ObjectVariableNotSet);
  return *app;
}

MainCommands& App::commands() {
  for (QWidget* window : windows()) {
    if (auto* main = dynamic_cast<MainCommands*>(window)) return *main;
  }
  return *noMainWindow_;
}

}  // namespace shell
