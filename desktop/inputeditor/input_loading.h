#pragma once

#include "desktop/app/case_state.h"

namespace inputeditor {

// Keeps InputLoading set while a case is loaded, created or reset, so that
// the input-data window's dimension and survey handlers stay quiet while the
// loader sets their combos one by one. On every way out the flag returns to
// what it was before: cleared after a load of its own, still set when the
// load runs inside a reader that set it.
class InputLoadingScope {
 public:
  explicit InputLoadingScope(shell::CaseState& state) : state_(state), was_(state.InputLoading) {
    state_.InputLoading = true;
  }
  ~InputLoadingScope() { state_.InputLoading = was_; }
  InputLoadingScope(const InputLoadingScope&) = delete;
  InputLoadingScope& operator=(const InputLoadingScope&) = delete;

 private:
  shell::CaseState& state_;
  bool was_;
};

}  // namespace inputeditor
