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
//
// The server takes only the clients that show its cookie: a fresh random
// one, in an authority file in a folder only this user may open. Every
// other local client, another user's above all, is refused, so none can
// look at the test's windows or send them keys and clicks. The test's own
// programs are handed the file through XAUTHORITY (authority()).
class VirtualScreen {
 public:
  // Whether the server also ends once it has had no client for 30
  // seconds, so that a process that dies leaves none behind for long, or
  // stays for clients that come and go.
  enum class Lifetime { EndsWithLastClient, KeptBetweenClients };

  VirtualScreen(int width, int height, Lifetime lifetime = Lifetime::EndsWithLastClient);
  ~VirtualScreen();
  VirtualScreen(const VirtualScreen&) = delete;
  VirtualScreen& operator=(const VirtualScreen&) = delete;

  // ":N" once the server accepts clients; empty when it could not be
  // started, and error() says why.
  const std::string& display() const { return display_; }
  const std::string& error() const { return error_; }
  // The authority file holding the server's cookie, for XAUTHORITY; it
  // matches any display number, so it serves the server too.
  const std::string& authority() const { return authority_; }

 private:
  bool writeAuthority();
  void start(int width, int height, Lifetime lifetime);
  void stop();
  std::string serverSaid() const;  // the server's standard error

  pid_t server_ = -1;
  std::string folder_;  // the private folder of the log and the authority file
  std::string log_;
  std::string authority_;
  std::string display_;
  std::string error_;
};

}  // namespace desktop::screen
