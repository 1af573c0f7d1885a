#pragma once

#include <functional>

#include "platform/runtime_error.h"

namespace platform {

// The number of the run-time error `action` raises; 0 when it raises none.
inline int runtimeErrorOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const RuntimeError& e) {
    return e.number();
  }
  return 0;
}

}  // namespace platform
