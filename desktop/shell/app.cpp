/*
 * Gives each window built through the registry a way back to its App, through the registry's
 * parent.
 */
#include "desktop/shell/app.h"

#include "platform/runtime_error.h"
#include "platform/services.h"

namespace shell {

App::App(platform::Services& services, QObject* parent)
    : QObject(parent), services_(services), registry_(services, this) {}

App::~App() = default;

App& App::of(platform::WindowRegistry& registry) {
  auto* app = qobject_cast<App*>(registry.parent());
  // Any other parent raises ObjectVariableNotSet.
  if (!app) platform::raiseError(platform::err::ObjectVariableNotSet);
  return *app;
}

}  // namespace shell
