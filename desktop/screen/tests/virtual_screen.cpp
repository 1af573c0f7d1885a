#include "desktop/screen/tests/virtual_screen.h"

#include <X11/Xauth.h>
#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>

extern char** environ;

namespace desktop::screen {

namespace {

// How long the server may take to say which display it has.
constexpr int StartMilliseconds = 30000;

// The X protocol's shared-secret scheme, with a cookie of 16 bytes.
constexpr char CookieScheme[] = "MIT-MAGIC-COOKIE-1";
constexpr size_t CookieBytes = 16;

// The folders' names in the temporary folder: the prefix and six letters.
constexpr char FolderPrefix[] = "virtual_screen-";

bool lockFolder(int folder, int flags) {
  int result;
  do {
    result = flock(folder, LOCK_EX | flags);
  } while (result != 0 && errno == EINTR);
  return result == 0;
}

// Whether the entry `name` of the folder `at` is the open folder `folder`.
bool stillNamed(int at, const char* name, int folder) {
  struct stat named {};
  struct stat opened {};
  return fstatat(at, name, &named, AT_SYMLINK_NOFOLLOW) == 0 && fstat(folder, &opened) == 0 &&
         named.st_dev == opened.st_dev && named.st_ino == opened.st_ino;
}

// Removes the folders of this user's screens in `temp` that no process
// holds any more: those of processes killed before their end. Each entry is
// removed relative to the folder it lies in, so a link leads nowhere; a
// folder another process holds, or another user's, stays.
void removeLeftovers(const std::string& temp) {
  DIR* listing = opendir(temp.c_str());
  if (!listing) return;
  const int at = dirfd(listing);
  while (const dirent* entry = readdir(listing)) {
    if (std::strncmp(entry->d_name, FolderPrefix, sizeof FolderPrefix - 1) != 0) continue;
    const int folder = openat(at, entry->d_name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (folder < 0) continue;
    struct stat found {};
    if (fstat(folder, &found) == 0 && found.st_uid == geteuid() && lockFolder(folder, LOCK_NB) &&
        stillNamed(at, entry->d_name, folder)) {
      if (DIR* left = fdopendir(dup(folder))) {
        while (const dirent* file = readdir(left)) {
          if (std::strcmp(file->d_name, ".") != 0 && std::strcmp(file->d_name, "..") != 0) {
            unlinkat(folder, file->d_name, 0);
          }
        }
        closedir(left);
      }
      unlinkat(at, entry->d_name, AT_REMOVEDIR);
    }
    close(folder);
  }
  closedir(listing);
}

// The program `name` as the shell would find it on PATH; empty when none.
std::string onPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::istringstream folders(path && *path ? path : "/usr/local/bin:/usr/bin:/bin");
  for (std::string folder; std::getline(folders, folder, ':');) {
    const std::string program = (folder.empty() ? "." : folder) + "/" + name;
    struct stat found {};
    if (stat(program.c_str(), &found) == 0 && S_ISREG(found.st_mode) && access(program.c_str(), X_OK) == 0) {
      return program;
    }
  }
  return {};
}

}  // namespace

VirtualScreen::VirtualScreen(int width, int height) {
  if (makeFolder() && writeAuthority()) start(width, height);
}

VirtualScreen::~VirtualScreen() {
  stop();
  if (!log_.empty()) unlink(log_.c_str());
  if (!authority_.empty()) unlink(authority_.c_str());
  if (!folder_.empty()) rmdir(folder_.c_str());
  if (folderLock_ >= 0) close(folderLock_);
}

// The folder is made fresh and only this user may open it (mkdtemp makes
// it 0700), so the cookie in it is no one else's to read. It is locked
// while the object lives, which the programs started do not inherit; a
// later process's sweep that took it between its making and the lock has
// removed it, and another is made.
bool VirtualScreen::makeFolder() {
  std::error_code failed;
  const std::string temp = std::filesystem::temp_directory_path(failed).string();
  if (failed) {
    error_ = "no temporary folder for the X server's authority file: " + failed.message();
    return false;
  }
  removeLeftovers(temp);
  for (int attempt = 0; attempt < 8; ++attempt) {
    std::string folder = temp + "/" + FolderPrefix + "XXXXXX";
    if (!mkdtemp(folder.data())) {
      error_ = "no folder for the X server's authority file: " + std::string(std::strerror(errno));
      return false;
    }
    const int opened = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (opened >= 0 && lockFolder(opened, 0) && stillNamed(AT_FDCWD, folder.c_str(), opened)) {
      folder_ = folder;
      folderLock_ = opened;
      return true;
    }
    if (opened >= 0) close(opened);
  }
  error_ = "no folder for the X server's authority file: each one made was taken away";
  return false;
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

void VirtualScreen::start(int width, int height) {
  const std::string program = onPath("Xvfb");
  if (program.empty()) {
    error_ = "Xvfb could not be started (scripts/deps.sh installs it): it is not on PATH";
    return;
  }
  int pipeEnds[2];
  if (pipe2(pipeEnds, O_CLOEXEC) != 0) {
    error_ = std::string("no pipe: ") + std::strerror(errno);
    return;
  }
  // What the server says goes to a file of its own, read back only when it
  // fails: it warns about the displays it finds taken and the keyboard maps
  // it lacks.
  const std::string log = folder_ + "/xvfb.log";
  const int logFile = open(log.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (logFile >= 0) log_ = log;
  const int nothing = open("/dev/null", O_RDWR | O_CLOEXEC);
  // The server writes its display number to the pipe's write end, which it
  // inherits as a descriptor of its own number.
  const int serverEnd = 3;
  const std::string size = std::to_string(width) + "x" + std::to_string(height) + "x24";
  const std::string fd = std::to_string(serverEnd);
  std::vector<std::string> words = {"Xvfb", "-displayfd", fd,          "-screen", "0", size,
                                    "-auth", authority_,  "-nolisten", "tcp"};
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);

  // Between the fork and the exec the child calls only what is safe there
  // (the test may run threads): all it needs is made before.
  const pid_t parent = getpid();
  server_ = fork();
  if (server_ == 0) {
    // The parent-death signal ends the server with the thread that made it;
    // when that thread ended before the signal was set, it ends now.
    if (prctl(PR_SET_PDEATHSIG, SIGTERM) != 0 || getppid() != parent) _exit(127);
    // The pipe first, as it may lie on a standard descriptor the test has
    // closed; dup2 onto the same number keeps close-on-exec: cleared by hand.
    if (pipeEnds[1] == serverEnd ? fcntl(serverEnd, F_SETFD, 0) < 0 : dup2(pipeEnds[1], serverEnd) < 0) _exit(127);
    const int err = logFile >= 0 ? logFile : nothing;
    if (dup2(nothing, STDIN_FILENO) < 0 || dup2(nothing, STDOUT_FILENO) < 0 || dup2(err, STDERR_FILENO) < 0) {
      _exit(127);
    }
    execve(program.c_str(), argv.data(), environ);
    _exit(127);
  }
  const int forkError = errno;
  close(pipeEnds[1]);
  if (logFile >= 0) close(logFile);
  if (nothing >= 0) close(nothing);
  if (server_ < 0) {
    close(pipeEnds[0]);
    error_ = std::string("Xvfb could not be started: ") + std::strerror(forkError);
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
