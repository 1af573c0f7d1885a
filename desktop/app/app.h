#pragma once

#include <initializer_list>
#include <memory>

#include "desktop/app/case_files.h"
#include "desktop/app/case_state.h"
#include "desktop/app/document_windows.h"
#include "desktop/app/main_commands.h"
#include "desktop/app/result_charts.h"
#include "platform/window_registry.h"

namespace platform {
class Services;
}

namespace shell {

class App;

// What whoever builds the App hands it: the makers of the objects through
// which the floors below reach those above them (the program's own:
// shell::programFloors(), desktop/shell/program_floors.h). A maker left out
// gives an object that does nothing: the bare App of the ground floor's own
// tests.
struct UpperFloors {
  std::unique_ptr<ResultCharts> (*resultCharts)(App&) = nullptr;
  std::unique_ptr<CaseFiles> (*caseFiles)(App&) = nullptr;
};

// Holds the case state for the App; a base of its own, named first, so that
// the state outlives the windows the registry closes when the App goes.
struct CaseStateOwner {
  CaseState state;
};

// The desktop program: its window registry, which also holds the services
// object (boxes, dialogs, modal windows, processes, documents, clock,
// folders), and the case state. Every window is built with the registry and
// finds the App through it (App::of); every module procedure takes the App
// as its first argument. There is no other way to the state or to a window:
// no globals.
//
//   void ViewReportFile(App& app) {
//     if (!platform::fileExists(app.state.ReportFileName)) { app.services().msgBox(...); return; }
//     ViewTextFile(app, app.state.ReportFileName);
//   }
//
// Windows: app.get<W>(), app.show<W>(), app.find<W>(), app.isLoaded<W>(),
// app.unload<W>() / app.unload(*this), and modally
// app.services().showModal(app.get<W>()): the registry's own members. A
// document window of the case from any floor, by its identifier:
// app.find(DocumentWindow::InputCharts), app.unload({DocumentWindow::ResultCharts,
// DocumentWindow::OutputParameters}). The
// main window's menu items and status bar, from below it, by group:
// app.commands().enable(CommandGroup::Results, true). The result charts,
// from the readers below them: app.resultCharts().plotAll(). The case files,
// from the input windows below them: app.caseFiles().openControlFile().
class App : public CaseStateOwner, public platform::WindowRegistry {
 public:
  explicit App(platform::Services& services, const UpperFloors& floors = {});
  ~App() override;

  // The App of the program whose registry creates a window.
  static App& of(platform::WindowRegistry& registry);

  // The commands of the loaded main window (the one being loaded too);
  // without one, commands that change nothing.
  MainCommands& commands();

  // The result charts, as the result readers and the result-table windows
  // reach them.
  ResultCharts& resultCharts() { return *resultCharts_; }

  // The case files, as the input windows reach them.
  CaseFiles& caseFiles() { return *caseFiles_; }

  // The document windows of the case by their identifiers, beside the
  // registry's own find<W>(), isLoaded<W>() and unload<W>(): the loaded
  // window, or nullptr; whether it is loaded; each of `windows` that is
  // loaded closed from code (asking nothing), in the order given.
  using platform::WindowRegistry::find;
  using platform::WindowRegistry::isLoaded;
  using platform::WindowRegistry::unload;
  QWidget* find(DocumentWindow window) const;
  bool isLoaded(DocumentWindow window) const { return find(window) != nullptr; }
  void unload(std::initializer_list<DocumentWindow> windows);

 private:
  std::unique_ptr<MainCommands> noMainWindow_;
  std::unique_ptr<ResultCharts> resultCharts_;
  std::unique_ptr<CaseFiles> caseFiles_;
};

}  // namespace shell
