#include "desktop/screen/tests/virtual_screen.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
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

}  // namespace

VirtualScreen::VirtualScreen(int width, int height, Lifetime lifetime) {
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
  std::string log = (std::filesystem::temp_directory_path() / "screen_test-xvfb-XXXXXX").string();
  const int logFile = mkstemp(log.data());
  if (logFile >= 0) {
    posix_spawn_file_actions_adddup2(&actions, logFile, STDERR_FILENO);
    log_ = log;
  }
  const std::string size = std::to_string(width) + "x" + std::to_string(height) + "x24";
  const std::string fd = std::to_string(serverEnd);
  std::vector<std::string> words = {"Xvfb", "-displayfd", fd, "-screen", "0", size, "-nolisten", "tcp"};
  if (lifetime == Lifetime::EndsWithLastClient) words.push_back("-terminate");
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

VirtualScreen::~VirtualScreen() {
  stop();
  if (!log_.empty()) unlink(log_.c_str());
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
