// An X server of the test's own, so that the desktop program's windows are
// drawn, placed and stacked by a real window system.
#pragma once

#include <sys/types.h>

#include <string>

namespace desktop::screen {

// Xvfb on a free display number (the server picks the number and says
// which), with one screen of `width` x `height` pixels; stopped when the
// object goes. No window manager runs on it: the program's document windows
// are framed by Qt itself, and its top-level windows have no frame.
class VirtualScreen {
 public:
  // Whether the server also ends with its last client, so that a process
  // that dies leaves none behind, or stays for clients that come and go.
  enum class Lifetime { EndsWithLastClient, KeptBetweenClients };

  VirtualScreen(int width, int height, Lifetime lifetime = Lifetime::EndsWithLastClient);
  ~VirtualScreen();
  VirtualScreen(const VirtualScreen&) = delete;
  VirtualScreen& operator=(const VirtualScreen&) = delete;

  // ":N" once the server accepts clients; empty when it could not be
  // started, and error() says why.
  const std::string& display() const { return display_; }
  const std::string& error() const { return error_; }

 private:
  void stop();
  std::string serverSaid() const;  // the server's standard error

  pid_t server_ = -1;
  std::string log_;
  std::string display_;
  std::string error_;
};

}  // namespace desktop::screen
