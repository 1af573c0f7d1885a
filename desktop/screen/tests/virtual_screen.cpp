#include "desktop/screen/tests/virtual_screen.h"

#include <X11/Xauth.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/random.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern char** environ;

namespace desktop::screen {

namespace {

// How long the server may take to say which display it has.
constexpr int StartMilliseconds = 30000;

// How long a server that ends with its last client waits, with no client,
// before it ends. Without the wait it would end as soon as a client was
// refused while none of the test's own was connected yet, so that anyone
// could end it by knocking before the test's program came.
constexpr int EndSeconds = 30;

// The X protocol's shared-secret scheme, with a cookie of 16 bytes.
constexpr char CookieScheme[] = "MIT-MAGIC-COOKIE-1";
constexpr size_t CookieBytes = 16;

}  // namespace

VirtualScreen::VirtualScreen(int width, int height, Lifetime lifetime) {
  // The folder is made fresh and only this user may open it (mkdtemp makes
  // it 0700), so the cookie in it is no one else's to read.
  std::string folder = (std::filesystem::temp_directory_path() / "virtual_screen-XXXXXX").string();
  if (!mkdtemp(folder.data())) {
    error_ = "no folder for the X server's authority file: " + std::string(std::strerror(errno));
    return;
  }
  folder_ = folder;
  if (writeAuthority()) start(width, height, lifetime);
}

VirtualScreen::~VirtualScreen() {
  stop();
  if (!log_.empty()) unlink(log_.c_str());
  if (!authority_.empty()) unlink(authority_.c_str());
  if (!folder_.empty()) rmdir(folder_.c_str());
}

// One entry, for any display number and any address (FamilyWild): the
// server reads every entry of its file whatever its number, and a client
// finds it for the display it connects to.
bool VirtualScreen::writeAuthority() {
  std::array<char, CookieBytes> cookie{};
  for (size_t got = 0; got < cookie.size();) {
    const ssize_t read = getrandom(cookie.data() + got, cookie.size() - got, 0);
    if (read < 0 && errno == EINTR) continue;
    if (read < 0) {
      error_ = std::string("no random cookie for the X server: ") + std::strerror(errno);
      return false;
    }
    got += static_cast<size_t>(read);
  }
  const std::string path = folder_ + "/Xauthority";
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  FILE* file = fd >= 0 ? fdopen(fd, "wb") : nullptr;
  if (!file) {
    error_ = "could not write " + path + ": " + std::strerror(errno);
    if (fd >= 0) close(fd);
    return false;
  }
  authority_ = path;
  char none[] = "";
  char scheme[sizeof CookieScheme];
  std::memcpy(scheme, CookieScheme, sizeof CookieScheme);
  Xauth entry{};
  entry.family = FamilyWild;
  entry.address = none;
  entry.number = none;
  entry.name = scheme;
  entry.name_length = sizeof CookieScheme - 1;
  entry.data = cookie.data();
  entry.data_length = cookie.size();
  const bool written = XauWriteAuth(file, &entry) == 1;
  if (fclose(file) != 0 || !written) {
    error_ = "could not write " + path;
    return false;
  }
  return true;
}

void VirtualScreen::start(int width, int height, Lifetime lifetime) {
  int pipeEnds[2];
  if (pipe2(pipeEnds, O_CLOEXEC) != 0) {
    error_ = std::string("no pipe: ") + std::strerror(errno);
    return;
  }
  // The server writes its display number to the pipe's write end, which it
  // inherits as a descriptor of its own number.
  const int serverEnd = 3;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], serverEnd);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  // What the server says goes to a file of its own, read back only when it
  // fails: it warns about the displays it finds taken and the keyboard maps
  // it lacks.
  const std::string log = folder_ + "/xvfb.log";
  const int logFile = open(log.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (logFile >= 0) {
    posix_spawn_file_actions_adddup2(&actions, logFile, STDERR_FILENO);
    log_ = log;
  }
  const std::string size = std::to_string(width) + "x" + std::to_string(height) + "x24";
  const std::string fd = std::to_string(serverEnd);
  std::vector<std::string> words = {"Xvfb",   "-displayfd", fd,         "-screen", "0", size,
                                    "-auth",  authority_,   "-nolisten", "tcp"};
  if (lifetime == Lifetime::EndsWithLastClient) {
    words.push_back("-terminate");
    words.push_back(std::to_string(EndSeconds));
  }
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  const int spawned = posix_spawnp(&server_, "Xvfb", &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(pipeEnds[1]);
  if (logFile >= 0) close(logFile);
  if (spawned != 0) {
    server_ = -1;
    close(pipeEnds[0]);
    error_ = std::string("Xvfb could not be started (scripts/deps.sh installs it): ") + std::strerror(spawned);
    return;
  }

  // The number comes as one line once the server accepts clients; the pipe
  // closes without one when the server ends first.
  std::string number;
  pollfd waiting{pipeEnds[0], POLLIN, 0};
  while (number.find('\n') == std::string::npos) {
    if (poll(&waiting, 1, StartMilliseconds) <= 0) {
      error_ = "Xvfb named no display within " + std::to_string(StartMilliseconds / 1000) + " seconds";
      break;
    }
    char chunk[32];
    const ssize_t got = read(pipeEnds[0], chunk, sizeof chunk);
    if (got <= 0) {
      error_ = "Xvfb ended before it named its display";
      break;
    }
    number.append(chunk, static_cast<size_t>(got));
  }
  close(pipeEnds[0]);
  if (!error_.empty()) {
    stop();
    error_ += ". It said:\n" + serverSaid();
    return;
  }
  display_ = ":" + number.substr(0, number.find('\n'));
}

std::string VirtualScreen::serverSaid() const {
  std::ifstream file(log_);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

void VirtualScreen::stop() {
  if (server_ <= 0) return;
  kill(server_, SIGTERM);
  int status = 0;
  while (waitpid(server_, &status, 0) < 0 && errno == EINTR) {
  }
  server_ = -1;
}

}  // namespace desktop::screen
