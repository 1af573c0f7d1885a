// The test's X server takes only the clients that show its cookie: no
// other local client, another user's above all, may look at the test's
// windows or send them keys.
#include "desktop/screen/tests/virtual_screen.h"

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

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

// XAUTHORITY is `path` while the object lives.
class AuthorityAt {
 public:
  explicit AuthorityAt(const std::string& path) {
    if (const char* value = std::getenv("XAUTHORITY")) saved_ = value, had_ = true;
    setenv("XAUTHORITY", path.c_str(), 1);
  }
  ~AuthorityAt() {
    if (had_) {
      setenv("XAUTHORITY", saved_.c_str(), 1);
    } else {
      unsetenv("XAUTHORITY");
    }
  }
  AuthorityAt(const AuthorityAt&) = delete;
  AuthorityAt& operator=(const AuthorityAt&) = delete;

 private:
  std::string saved_;
  bool had_ = false;
};

// Clients without the cookie are refused, and leave the server up for
// the test's own client, which ends it as it leaves (EndsWithLastClient).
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
  const VirtualScreen screen(64, 48, VirtualScreen::Lifetime::KeptBetweenClients);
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

}  // namespace
}  // namespace desktop::screen
