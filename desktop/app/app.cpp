#include "desktop/app/app.h"

#include "platform/runtime_error.h"

namespace shell {

App::App(platform::Services& services) : platform::WindowRegistry(services) {}

App::~App() = default;

App& App::of(platform::WindowRegistry& registry) {
  auto* app = dynamic_cast<App*>(&registry);
  if (!app) platform::raiseError(platform::err::ObjectVariableNotSet);
  return *app;
}

}  // namespace shell
