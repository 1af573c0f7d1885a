// The test's X server takes only the clients that show its cookie: no
// other local client, another user's above all, may look at the test's
// windows or send them keys. It ends with the process that made it,
// however that ends.
#include "desktop/screen/tests/virtual_screen.h"

#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <thread>

#include "textio/testing/superuser.h"

namespace desktop::screen {
namespace {

// Whether a client connecting to `display` with `auth` (none when null:
// the authority file XAUTHORITY names) is taken.
bool taken(const std::string& display, xcb_auth_info_t* auth) {
  xcb_connection_t* client = auth ? xcb_connect_to_display_with_auth_info(display.c_str(), auth, nullptr)
                                  : xcb_connect(display.c_str(), nullptr);
  const bool connected = xcb_connection_has_error(client) == 0;
  xcb_disconnect(client);
  return connected;
}

// The environment variable `name` is `value` while the object lives.
class VariableAt {
 public:
  VariableAt(const char* name, const std::string& value) : name_(name) {
    if (const char* saved = std::getenv(name)) saved_ = saved, had_ = true;
    setenv(name, value.c_str(), 1);
  }
  ~VariableAt() {
    if (had_) {
      setenv(name_, saved_.c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  VariableAt(const VariableAt&) = delete;
  VariableAt& operator=(const VariableAt&) = delete;

 private:
  const char* name_;
  std::string saved_;
  bool had_ = false;
};

// XAUTHORITY is `path` while the object lives.
class AuthorityAt : public VariableAt {
 public:
  explicit AuthorityAt(const std::string& path) : VariableAt("XAUTHORITY", path) {}
};

// Clients without the cookie are refused, and leave the server up for
// the test's own client.
TEST(VirtualScreen, TakesOnlyTheClientsThatShowItsCookie) {
  const VirtualScreen screen(64, 48);
  ASSERT_FALSE(screen.display().empty()) << screen.error();

  char scheme[] = "MIT-MAGIC-COOKIE-1";
  char guessed[] = "0123456789abcdef";
  xcb_auth_info_t none{0, nullptr, 0, nullptr};
  xcb_auth_info_t wrongCookie{static_cast<int>(std::strlen(scheme)), scheme, 16, guessed};
  const struct {
    const char* name;
    xcb_auth_info_t* auth;  // none: the authority file XAUTHORITY names
  } refused[] = {
      {"no cookie", &none},
      {"a cookie of its own", &wrongCookie},
      {"an authority file that does not hold the cookie", nullptr},
  };
  {
    const AuthorityAt empty("/dev/null");
    for (const auto& row : refused) EXPECT_FALSE(taken(screen.display(), row.auth)) << row.name;
  }
  const AuthorityAt at(screen.authority());
  EXPECT_TRUE(taken(screen.display(), nullptr)) << "the test's own client, with the server's authority file";
}

// The account `nobody`, in a process of its own.
constexpr uid_t Other = 65534;
constexpr gid_t OtherGroup = 65534;

// How another user's client ends.
enum Outcome { Refused, Taken, NoSwitch };

// Another user's client, pointed at the server's authority file, which it
// may not read: the server refuses it.
TEST(VirtualScreen, AnotherUsersClientIsRefused) {
  TERVANE_SKIP_UNLESS_SUPERUSER("acting as another user");
  const VirtualScreen screen(64, 48);
  ASSERT_FALSE(screen.display().empty()) << screen.error();

  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::alarm(60);
    if (::setgroups(0, nullptr) != 0 || ::setresgid(OtherGroup, OtherGroup, OtherGroup) != 0 ||
        ::setresuid(Other, Other, Other) != 0) {
      ::_exit(NoSwitch);
    }
    setenv("XAUTHORITY", screen.authority().c_str(), 1);
    ::_exit(taken(screen.display(), nullptr) ? Taken : Refused);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  ASSERT_NE(WEXITSTATUS(status), NoSwitch) << "could not become the other user";
  EXPECT_EQ(WEXITSTATUS(status), Refused);
  const AuthorityAt at(screen.authority());
  EXPECT_TRUE(taken(screen.display(), nullptr)) << "the test's own client";
}

// The processes whose command line names a file under `folder` (as the
// servers' -auth does), by number.
std::set<pid_t> processesNaming(const std::string& folder) {
  std::set<pid_t> found;
  DIR* processes = opendir("/proc");
  if (!processes) return found;
  while (const dirent* entry = readdir(processes)) {
    const pid_t process = static_cast<pid_t>(std::atoi(entry->d_name));
    if (process <= 0) continue;
    std::ifstream file("/proc/" + std::string(entry->d_name) + "/cmdline");
    const std::string words((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (words.find('\0' + folder + '/') != std::string::npos) found.insert(process);
  }
  closedir(processes);
  return found;
}

// The names in `folder`.
std::set<std::string> entriesOf(const std::string& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.insert(entry.path().filename());
  return names;
}

// When the test's process is killed, at any moment (while its server
// starts, before any client, with a client of its own connected), its
// server ends with it; the folder of its authority file stays until this
// user's next screen is made, in this process or another, which removes
// it and no folder a living screen holds.
TEST(VirtualScreen, EndsWithTheProcessThatMadeItHoweverItEnds) {
  std::string temp = (std::filesystem::temp_directory_path() / "virtual_screen_test-XXXXXX").string();
  ASSERT_NE(mkdtemp(temp.data()), nullptr);
  const VariableAt at("TMPDIR", temp);
  std::set<std::string> held;  // the folders of the screens that live
  {
    const VirtualScreen mine(64, 48);
    ASSERT_FALSE(mine.display().empty()) << mine.error();
    held = entriesOf(temp);
    ASSERT_EQ(held.size(), 1u);

    const struct {
      const char* name;
      bool waitsForDisplay;  // false: killed while its server starts
      bool connects;
    } rows[] = {
        {"while its server starts", false, false},
        {"before any client", true, false},
        {"with a client of its own connected", true, true},
    };
    for (const auto& row : rows) {
      SCOPED_TRACE(row.name);
      int said[2];
      ASSERT_EQ(pipe2(said, O_CLOEXEC), 0);
      const pid_t child = fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        alarm(60);
        if (!row.waitsForDisplay) (void)!write(said[1], "s", 1);
        const VirtualScreen screen(64, 48);
        xcb_connection_t* client = nullptr;
        if (row.connects) {
          setenv("XAUTHORITY", screen.authority().c_str(), 1);
          client = xcb_connect(screen.display().c_str(), nullptr);
        }
        const bool ready = !screen.display().empty() && (!client || xcb_connection_has_error(client) == 0);
        (void)!write(said[1], ready ? "r" : "f", 1);
        pause();
        _exit(0);
      }
      close(said[1]);
      char byte = 0;
      pollfd ready{said[0], POLLIN, 0};
      ASSERT_EQ(poll(&ready, 1, 30000), 1);
      ASSERT_EQ(read(said[0], &byte, 1), 1);
      close(said[0]);
      EXPECT_NE(byte, 'f') << "the screen did not start";
      if (!row.waitsForDisplay) std::this_thread::sleep_for(std::chrono::milliseconds(20));
      kill(child, SIGKILL);
      int status = 0;
      ASSERT_EQ(waitpid(child, &status, 0), child);

      std::set<pid_t> left = processesNaming(temp);
      for (int tenth = 0; tenth < 100 && left.size() > 1; ++tenth) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        left = processesNaming(temp);
      }
      EXPECT_EQ(left.size(), 1u) << "a server of a killed process is left beside the living one's";
    }
    // Each killed process's folder stayed until the next one's screen was
    // made: the last one's is left.
    EXPECT_EQ(entriesOf(temp).size(), held.size() + 1) << "the last killed process's folder";

    {
      const VirtualScreen next(64, 48);
      ASSERT_FALSE(next.display().empty()) << next.error();
      std::set<std::string> now = entriesOf(temp);
      EXPECT_EQ(now.size(), 2u) << "the leftovers went";
      for (const std::string& name : held) EXPECT_EQ(now.count(name), 1u) << "the living screen's folder stays";
    }
    EXPECT_EQ(entriesOf(temp), held);
  }
  EXPECT_TRUE(entriesOf(temp).empty());
  std::filesystem::remove_all(temp);
}

}  // namespace
}  // namespace desktop::screen
