// An X server of the test's own, so that the desktop program's windows are
// drawn, placed and stacked by a real window system.
#pragma once

#include <sys/types.h>

#include <string>

namespace desktop::screen {

// Xvfb on a free display number (the server picks the number and says
// which), with one screen of `width` x `height` pixels. No window manager
// runs on it: the program's document windows are framed by Qt itself, and
// its top-level windows have no frame.
//
// The server takes only the clients that show its cookie: a fresh random
// one, in an authority file in a folder only this user may open. Every
// other local client, another user's above all, is refused, so none can
// look at the test's windows or send them keys and clicks. The test's own
// programs are handed the file through XAUTHORITY (authority()).
//
// The server ends when the object goes, and also when the thread that
// made the object ends, however it ends (a kill included), whatever
// clients come or knock: the system sends it the parent-death signal. So
// the object lives on the thread that makes it, as a test's main does.
// The folder of the authority file goes with the object; one that a
// killed process left goes when this user next makes a screen (each
// process holds a lock on its folder while it lives).
class VirtualScreen {
 public:
  VirtualScreen(int width, int height);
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
  bool makeFolder();
  bool writeAuthority();
  void start(int width, int height);
  void stop();
  std::string serverSaid() const;  // the server's standard error

  pid_t server_ = -1;
  std::string folder_;  // the private folder of the log and the authority file
  int folderLock_ = -1;  // the folder, open and locked while the object lives
  std::string log_;
  std::string authority_;
  std::string display_;
  std::string error_;
};

}  // namespace desktop::screen
