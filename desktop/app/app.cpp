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

// The result charts of an App built without them: nothing to draw.
class NoResultCharts final : public ResultCharts {
 public:
  void showFindings() override {}
  void showFirstTab() override {}
  void plotAll() override {}
  void plotRecruitmentDeviations() override {}
  void plotFDeviations() override {}
};

// The case files of an App built without them: nothing to open, nothing
// asked (every close and command may go ahead), no work tracked.
class NoCaseFiles final : public CaseFiles {
 public:
  void openControlFile() override {}
  void openParameterFile() override {}
  void openInputDataFile() override {}
  void checkOutputsCurrent() override {}
  bool askSaveBeforeReplacing(Replacing) override { return true; }
  bool askSaveInputFiles() override { return true; }
  bool askSaveParameterFile() override { return true; }
  void inputDataMatchesFile() override {}
  void parametersAreNew() override {}
  std::unique_ptr<ParametersReshapingScope> parametersReshaped() override { return nullptr; }
};

template <class Made>
std::unique_ptr<Made> make(std::unique_ptr<Made> (*maker)(App&), App& app, std::unique_ptr<Made> none) {
  return maker ? maker(app) : std::move(none);
}

}  // namespace

App::App(platform::Services& services, const UpperFloors& floors)
    : platform::WindowRegistry(services),
      noMainWindow_(std::make_unique<NoMainWindow>()),
      resultCharts_(make<ResultCharts>(floors.resultCharts, *this, std::make_unique<NoResultCharts>())),
      caseFiles_(make<CaseFiles>(floors.caseFiles, *this, std::make_unique<NoCaseFiles>())) {}

App::~App() = default;

App& App::of(platform::WindowRegistry& registry) {
  auto* app = dynamic_cast<App*>(&registry);
  if (!app) platform::raiseError(platform::err::ObjectVariableNotSet);
  return *app;
}

QWidget* App::find(DocumentWindow window) const {
  for (QWidget* loaded : windows()) {
    auto* document = dynamic_cast<CaseDocument*>(loaded);
    if (document && document->documentWindow() == window) return loaded;
  }
  return nullptr;
}

void App::unload(std::initializer_list<DocumentWindow> windows) {
  for (DocumentWindow window : windows) {
    if (QWidget* loaded = find(window)) unload(*loaded);
  }
}

MainCommands& App::commands() {
  for (QWidget* window : windows()) {
    if (auto* main = dynamic_cast<MainCommands*>(window)) return *main;
  }
  return *noMainWindow_;
}

}  // namespace shell
