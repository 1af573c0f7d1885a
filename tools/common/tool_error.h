#pragma once

#include <stdexcept>
#include <string>

namespace tools {

// A fault in a tool's input or output that ends the run: its message goes to
// standard error as one line and the tool exits with status 1.
class ToolError : public std::runtime_error {
 public:
  explicit ToolError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace tools
