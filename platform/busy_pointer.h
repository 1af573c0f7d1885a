#pragma once

#include "platform/services.h"

namespace platform {

// The hourglass for the length of a scope: set on entry, and the default
// pointer back on every way out, an error included.
class Hourglass {
 public:
  explicit Hourglass(Services& services) : services_(services) {
    services_.setMousePointer(MousePointer::Hourglass);
  }
  ~Hourglass() { services_.setMousePointer(MousePointer::Default); }
  Hourglass(const Hourglass&) = delete;
  Hourglass& operator=(const Hourglass&) = delete;

 private:
  Services& services_;
};

}  // namespace platform
