#pragma once

#include <QObject>

#include "desktop/shell/case_state.h"
#include "platform/window_registry.h"

namespace platform {
class Services;
}

namespace shell {

// The desktop program's context: the services object (boxes, dialogs,
// processes, documents, clock, folders), the case state, and the registry
// that hands out the program's windows. Every window is built with the
// registry and finds the App through it (App::of); every module procedure
// takes the App as its first argument. There is no other way to the state
// or to a window: no globals.
//
//   void ViewReportFile(App& app) {
//     if (!fileExists(app.state.ReportFileName)) { app.services().msgBox(...); return; }
//     ViewTextFile(app, app.state.ReportFileName);
//   }
class App : public QObject {
  Q_OBJECT
 public:
  explicit App(platform::Services& services, QObject* parent = nullptr);
  ~App() override;

  // The App of the program whose registry creates a window.
  static App& of(platform::WindowRegistry& registry);

  platform::Services& services() const { return services_; }
  platform::WindowRegistry& registry() { return registry_; }

  // The window, created and loaded on first use and after it was closed; the
  // one still loading while its load runs.
  template <class W>
  W& get() {
    return registry_.get<W>();
  }
  template <class W>
  W* find() const {
    return registry_.find<W>();
  }
  template <class W>
  bool isLoaded() const {
    return registry_.isLoaded<W>();
  }
  // Loads when needed and brings it to the front.
  template <class W>
  W& show() {
    return registry_.show<W>();
  }
  // Closes it, asking it first; false when it refused. A window that is not
  // loaded counts as closed.
  template <class W>
  bool unload(platform::CloseReason reason = platform::CloseReason::Code) {
    return registry_.unload<W>(reason);
  }
  bool unload(QWidget& window, platform::CloseReason reason = platform::CloseReason::Code) {
    return registry_.unload(window, reason);
  }

  CaseState state;

 private:
  platform::Services& services_;
  // Declared last: its windows go before the state they read.
  platform::WindowRegistry registry_;
};

}  // namespace shell
