// The pictures' scratch folders: a fixed path for one user, and never the
// same folder or lock for two users, whose runs share the system's
// temporary folder.
#include "desktop/testing/scratch_folder.h"

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>

#include <csignal>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "textio/testing/superuser.h"

namespace desktop::testing {
namespace {

// The environment variable `name` is `value` while the object lives.
class VariableAt {
 public:
  VariableAt(const char* name, const QByteArray& value)
      : name_(name), saved_(qgetenv(name)), had_(qEnvironmentVariableIsSet(name)) {
    qputenv(name, value);
  }
  ~VariableAt() {
    if (had_) {
      qputenv(name_, saved_);
    } else {
      qunsetenv(name_);
    }
  }
  VariableAt(const VariableAt&) = delete;
  VariableAt& operator=(const VariableAt&) = delete;

 private:
  const char* name_;
  QByteArray saved_;
  bool had_;
};

// The system's temporary folder is `folder` while the object lives, and
// the user's home and runtime folders, where the runs' first lock lies,
// fresh ones of the test's own, so that the test's runs meet no other
// test's.
class TemporaryFolderAt {
 public:
  explicit TemporaryFolderAt(const QString& folder)
      : temp_("TMPDIR", QFile::encodeName(folder)),
        home_("HOME", QFile::encodeName(homeFolder_.path())),
        runtime_("XDG_RUNTIME_DIR", QFile::encodeName(runtimeFolder_.path())) {}
  QString homeFolder() const { return homeFolder_.path(); }
  QString runtimeFolder() const { return runtimeFolder_.path(); }

 private:
  QTemporaryDir homeFolder_;  // made in the system's temporary folder, 0700
  QTemporaryDir runtimeFolder_;
  VariableAt temp_;
  VariableAt home_;
  VariableAt runtime_;
};

// The tests' lock folder in the home folder `home`.
QString locksIn(const QString& home) {
  return home + QStringLiteral("/.cache/") + QLatin1String(ScratchFolder::LocksFolder);
}

bool writeFile(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write("a case file\r\n") > 0;
}

// The user this process runs as, by name, or by number where the system
// has no name for it.
QString userName() {
  const passwd* entry = ::getpwuid(::geteuid());
  return entry ? QFile::decodeName(entry->pw_name) : QString::number(::geteuid());
}

// The names in `folder`, as text a failure shows.
std::string entriesOf(const QString& folder) {
  return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).join(u' ').toStdString();
}

TEST(ScratchFolder, LiesUnderTheUsersOwnNameIsMadeEmptyAndGoesWithIt) {
  QTemporaryDir temp;
  const TemporaryFolderAt at(temp.path());
  const QString path = temp.path() + QStringLiteral("/pictures_test-") + userName();
  ASSERT_TRUE(QDir().mkpath(path + QStringLiteral("/old")));  // what a run that died left
  ASSERT_TRUE(writeFile(path + QStringLiteral("/old/dome.ctl")));
  {
    const ScratchFolder scratch(QStringLiteral("pictures_test"));
    EXPECT_EQ(scratch.folder(QStringLiteral("case")).toStdString(), (path + QStringLiteral("/case")).toStdString());
    EXPECT_EQ(entriesOf(path), "case");
    EXPECT_TRUE(writeFile(path + QStringLiteral("/case/dome.ctl")));
  }
  EXPECT_FALSE(QFileInfo::exists(path));
  EXPECT_EQ(entriesOf(temp.path()), "pictures_test-" + userName().toStdString() + ".lock");
  EXPECT_EQ(entriesOf(at.runtimeFolder()), "") << "the home folder serves: nothing in the runtime folder";
  EXPECT_EQ(entriesOf(locksIn(at.homeFolder())), "pictures_test.lock");
  for (const QString& file : {path + QStringLiteral(".lock"), locksIn(at.homeFolder()) + QStringLiteral("/pictures_test.lock")}) {
    SCOPED_TRACE(file.toStdString());
    struct stat lock {};
    ASSERT_EQ(::stat(QFile::encodeName(file).constData(), &lock), 0);
    EXPECT_EQ(lock.st_mode & 07777, 0600u) << "the lock stays, the user's own";
  }
  struct stat locks {};
  ASSERT_EQ(::stat(QFile::encodeName(locksIn(at.homeFolder())).constData(), &locks), 0);
  EXPECT_EQ(locks.st_mode & 07777, 0700u) << "the lock folder is out of everyone else's reach";
}

// A cache folder that is a link, as to another disk, serves: the lock
// folder lies where it leads, not in the runtime folder.
TEST(ScratchFolder, TheLockFolderLiesWhereALinkedCacheFolderLeads) {
  QTemporaryDir temp;
  const TemporaryFolderAt at(temp.path());
  QTemporaryDir cache;
  ASSERT_TRUE(QFile::link(cache.path(), at.homeFolder() + QStringLiteral("/.cache")));
  { const ScratchFolder scratch(QStringLiteral("pictures_test")); }
  EXPECT_EQ(entriesOf(cache.path() + u'/' + QLatin1String(ScratchFolder::LocksFolder)), "pictures_test.lock");
  EXPECT_EQ(entriesOf(at.runtimeFolder()), "");
}

// Another user, the account `nobody`, in a process of its own.
constexpr uid_t Other = 65534;
constexpr gid_t OtherGroup = 65534;

// How the other user's making of the scratch folder `name` ends.
enum Outcome { OwnFolder, NoSwitch, NotItsOwn, NotWritable };
constexpr const char* OutcomeNames[] = {"a folder of its own", "could not become the other user",
                                        "a folder not its own", "a folder it may not write"};

// Whether this process became the other user, for good. It first closes
// every descriptor of a folder it holds (the test's are few): the other
// user gets none of this user's.
bool becomeTheOtherUser() {
  for (int fd = 3; fd < 1024; ++fd) {
    struct stat open {};
    if (::fstat(fd, &open) == 0 && S_ISDIR(open.st_mode)) ::close(fd);
  }
  return ::setgroups(0, nullptr) == 0 && ::setresgid(OtherGroup, OtherGroup, OtherGroup) == 0 &&
         ::setresuid(Other, Other, Other) == 0;
}

// While the object lives, every folder from / down to `folder` that is
// closed to others by its mode stays so: each is held locked (flock on
// the folder), as scripts/test-as-nobody.sh locks such a folder from
// before it lets the other user search it with an ACL entry until the
// entry is gone. What the other user may reach then stays as it was found
// while the test runs, though that script's own test runs at once. A
// holder of a lock is waited for.
class ClosedFoldersKept {
 public:
  explicit ClosedFoldersKept(const QString& folder) {
    QStringList chain;  // from / down, the order in which the script takes them
    for (QString at = QFileInfo(folder).canonicalFilePath(); !at.isEmpty(); at = QFileInfo(at).path()) {
      chain.prepend(at);
      if (at == u'/') break;
    }
    for (const QString& at : chain) {
      const QByteArray path = QFile::encodeName(at);
      struct stat found {};
      if (::stat(path.constData(), &found) != 0 || (found.st_mode & S_IXOTH) != 0) continue;
      const int fd = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      if (fd < 0) continue;
      held_.push_back(fd);
      while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) {
      }
    }
  }
  ~ClosedFoldersKept() {
    for (const int fd : held_) ::close(fd);
  }
  ClosedFoldersKept(const ClosedFoldersKept&) = delete;
  ClosedFoldersKept& operator=(const ClosedFoldersKept&) = delete;

 private:
  std::vector<int> held_;
};

// Whether `check` holds in a process of the other user's.
bool asTheOtherUser(const std::function<bool()>& check) {
  const pid_t child = ::fork();
  if (child < 0) return false;
  if (child == 0) ::_exit(becomeTheOtherUser() && check() ? 0 : 1);
  int status = 0;
  return ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Whether the other user may make entries in `folder`: a shared folder
// under a temporary folder closed to others (a per-login one, 0700) is
// out of its reach. (Asked while ClosedFoldersKept holds the folders
// above it, the answer stays true.)
bool writtenByTheOtherUser(const QString& folder) {
  return asTheOtherUser([&] { return ::access(QFile::encodeName(folder).constData(), W_OK | X_OK) == 0; });
}

// Becomes the other user and makes the scratch folder `name` with a case
// folder in it.
Outcome makeAsTheOtherUser(const QString& name) {
  if (!becomeTheOtherUser()) return NoSwitch;
  const ScratchFolder theirs(name);
  const QString folder = theirs.folder(QStringLiteral("case"));
  if (QFileInfo(folder).ownerId() != Other) return NotItsOwn;
  return writeFile(folder + QStringLiteral("/dome.ctl")) ? OwnFolder : NotWritable;
}

// While this user's run holds its scratch folder in the shared temporary
// folder, another user's run of the same program gets a folder of its own
// at once: it neither waits for this user's lock nor writes into, or
// empties, this user's folder.
TEST(ScratchFolder, AnotherUsersRunAtTheSameTimeGetsAFolderOfItsOwn) {
  TERVANE_SKIP_UNLESS_SUPERUSER("acting as another user");
  QTemporaryDir shared;
  ASSERT_EQ(::chmod(QFile::encodeName(shared.path()).constData(), 01777), 0);  // as /tmp is
  const ClosedFoldersKept kept(shared.path());
  if (!writtenByTheOtherUser(shared.path())) GTEST_SKIP() << "nobody may not write " << shared.path().toStdString();
  const TemporaryFolderAt at(shared.path());
  const ScratchFolder mine(QStringLiteral("screen_test"));
  const QString myCase = mine.folder(QStringLiteral("case"));
  ASSERT_TRUE(writeFile(myCase + QStringLiteral("/dome.ctl")));

  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::alarm(60);  // a run that waits for this user's lock ends, and fails
    ::_exit(makeAsTheOtherUser(QStringLiteral("screen_test")));
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  ASSERT_LT(WEXITSTATUS(status), std::size(OutcomeNames));
  EXPECT_STREQ(OutcomeNames[WEXITSTATUS(status)], OutcomeNames[OwnFolder]);
  EXPECT_EQ(entriesOf(myCase), "dome.ctl");
}

// How a process making the scratch folder `name` ends: 0 when it made it,
// SIGABRT when it stopped, SIGALRM when it was still waiting after
// `seconds`.
int makeInAProcessOfItsOwn(const QString& name, unsigned seconds = 30) {
  const pid_t child = ::fork();
  if (child < 0) return -1;
  if (child == 0) {
    ::alarm(seconds);
    { const ScratchFolder scratch(name); }
    ::_exit(0);
  }
  int status = 0;
  if (::waitpid(child, &status, 0) != child) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : WTERMSIG(status);
}

// What another user left under this user's folder's name in the shared
// temporary folder: what can go as an entry (a file, a link, an empty
// folder) goes, never what a link leads to, and the folder comes back as
// this user's own; a folder of theirs holding anything is not entered,
// and the run stops with everything in it and everything it leads to as
// it was.
TEST(ScratchFolder, WhatAnotherUserPutUnderItsNameGoesAsAnEntryOrStopsTheRun) {
  TERVANE_SKIP_UNLESS_SUPERUSER("handing a folder to another user");
  const auto handOver = [](const QString& path) {
    ASSERT_EQ(::lchown(QFile::encodeName(path).constData(), Other, OtherGroup), 0);
  };
  const struct {
    const char* name;
    std::function<void(const QString& path, const QString& mine)> put;
    bool goesOn;
  } rows[] = {
      {"a link to a file of this user's",
       [&](const QString& path, const QString& mine) {
         ASSERT_TRUE(QFile::link(mine, path));
         handOver(path);
       },
       true},
      {"an empty folder",
       [&](const QString& path, const QString&) {
         ASSERT_TRUE(QDir().mkpath(path));
         handOver(path);
       },
       true},
      {"a folder with a subfolder and a link in it",
       [&](const QString& path, const QString& mine) {
         ASSERT_TRUE(QDir().mkpath(path + QStringLiteral("/case")));
         ASSERT_TRUE(writeFile(path + QStringLiteral("/case/dome.ctl")));
         ASSERT_TRUE(QFile::link(QFileInfo(mine).path(), path + QStringLiteral("/secret")));
         for (const char* entry : {"/case/dome.ctl", "/case", "/secret", ""}) handOver(path + QLatin1String(entry));
       },
       false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    QTemporaryDir temp;
    ASSERT_EQ(::chmod(QFile::encodeName(temp.path()).constData(), 01777), 0);  // as /tmp is
    const TemporaryFolderAt at(temp.path());
    const QString path = temp.path() + QStringLiteral("/pictures_test-") + userName();
    QTemporaryDir own;
    const QString mine = own.path() + QStringLiteral("/mine.ctl");
    ASSERT_TRUE(writeFile(mine));
    row.put(path, mine);
    const std::string before = entriesOf(path);

    const int outcome = makeInAProcessOfItsOwn(QStringLiteral("pictures_test"));

    EXPECT_EQ(outcome, row.goesOn ? 0 : SIGABRT);
    if (!row.goesOn) {
      EXPECT_EQ(QFileInfo(path).ownerId(), Other);
      EXPECT_EQ(entriesOf(path), before);
      EXPECT_EQ(entriesOf(path + QStringLiteral("/case")), "dome.ctl");
    } else {
      EXPECT_FALSE(QFileInfo::exists(path) || QFileInfo(path).isSymLink()) << "the run's folder went with it";
    }
    EXPECT_EQ(entriesOf(own.path()), "mine.ctl");
    EXPECT_EQ(QFileInfo(mine).size(), 13);
  }
}

// An earlier run's folder, whose subfolder is now a link to a folder of
// this user's: the folder is emptied as the writer walks, and the link
// goes, never the files it leads to.
TEST(ScratchFolder, ALinkInAnEarlierRunsFolderGoesNeverWhatItLeadsTo) {
  QTemporaryDir temp;
  const TemporaryFolderAt at(temp.path());
  const QString path = temp.path() + QStringLiteral("/pictures_test-") + userName();
  QTemporaryDir own;
  ASSERT_TRUE(writeFile(own.path() + QStringLiteral("/mine.ctl")));
  ASSERT_TRUE(QDir().mkpath(path + QStringLiteral("/old")));
  ASSERT_TRUE(writeFile(path + QStringLiteral("/old/dome.ctl")));
  ASSERT_TRUE(QFile::link(own.path(), path + QStringLiteral("/program")));
  {
    const ScratchFolder scratch(QStringLiteral("pictures_test"));
    EXPECT_EQ(entriesOf(path), "");
  }
  EXPECT_EQ(entriesOf(own.path()), "mine.ctl");
}

// A run of a picture program in a process of its own, as this user or as
// the other one, with the runtime and home folders given (an empty runtime
// folder: none): it makes the scratch folder `name` with a case file in
// it, says so, and holds it until let go. What it writes to its standard
// error is kept. A run that ended early fails the test, never ends it: the
// go goes over a socket, whose send to a run gone raises no SIGPIPE.
class HeldRun {
 public:
  enum Runner { ThisUser, TheOtherUser };
  static constexpr int NoSwitch = 100;  // the run could not become the other user

  HeldRun(const QString& name, Runner runner, const QByteArray& runtime, const QByteArray& home) {
    said_ = ::memfd_create("said", MFD_CLOEXEC);
    if (said_ < 0 || ::pipe2(ready_, O_CLOEXEC) != 0 ||
        ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, go_) != 0) {
      return;
    }
    child_ = ::fork();
    if (child_ == 0) run(name, runner, runtime, home);
    ::close(ready_[1]);
    ::close(go_[0]);
  }
  ~HeldRun() {
    end();
    for (const int fd : {said_, ready_[0], go_[1]}) {
      if (fd >= 0) ::close(fd);
    }
  }
  HeldRun(const HeldRun&) = delete;
  HeldRun& operator=(const HeldRun&) = delete;

  // Whether the run has made its folder within `milliseconds`: false while
  // it waits, or when it ended first.
  bool made(int milliseconds) const {
    pollfd ready{ready_[0], POLLIN, 0};
    char byte = 0;
    return ::poll(&ready, 1, milliseconds) > 0 && ::read(ready_[0], &byte, 1) == 1;
  }
  // Lets the run go and waits for it: 0 when it ended well, else its exit
  // status or the signal that ended it (SIGALRM: still waiting after a
  // minute; SIGABRT: it stopped).
  int end() {
    if (child_ > 0) {
      if (::send(go_[1], "x", 1, MSG_NOSIGNAL) != 1) ::kill(child_, SIGKILL);
      int status = 0;
      while (::waitpid(child_, &status, 0) < 0 && errno == EINTR) {
      }
      status_ = WIFEXITED(status) ? WEXITSTATUS(status) : WTERMSIG(status);
      child_ = -1;
    }
    return status_;
  }
  // What the run wrote to its standard error.
  std::string said() const {
    std::string text;
    char chunk[512];
    for (off_t at = 0;;) {
      const ssize_t got = ::pread(said_, chunk, sizeof chunk, at);
      if (got <= 0) return text;
      text.append(chunk, static_cast<size_t>(got));
      at += got;
    }
  }

 private:
  [[noreturn]] void run(const QString& name, Runner runner, const QByteArray& runtime, const QByteArray& home) {
    ::alarm(60);  // a run that waits on a lock not its user's ends, and fails
    ::dup2(said_, STDERR_FILENO);
    if (runner == TheOtherUser && !becomeTheOtherUser()) ::_exit(NoSwitch);
    if (runtime.isEmpty()) {
      qunsetenv("XDG_RUNTIME_DIR");
    } else {
      qputenv("XDG_RUNTIME_DIR", runtime);
    }
    qputenv("HOME", home);
    {
      const ScratchFolder scratch(name);
      if (!writeFile(scratch.folder(QStringLiteral("case")) + QStringLiteral("/dome.ctl"))) ::_exit(NoSwitch + 1);
      char byte = 0;
      if (::write(ready_[1], "x", 1) == 1) (void)::read(go_[0], &byte, 1);
    }
    ::_exit(0);
  }

  pid_t child_ = -1;
  int status_ = -1;
  int said_ = -1;
  int ready_[2] = {-1, -1};
  int go_[2] = {-1, -1};
};

// Whether another process holds a lock on the file `path`.
bool heldElsewhere(const QString& path) {
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return false;
  const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
  ::close(fd);
  return held;
}

// Whether the other user can reach the file `path` (and so, where the
// system lets anyone link to a file it does not own, give it a second
// name).
bool reachedByTheOtherUser(const QString& path) {
  return asTheOtherUser([&] {
    struct stat found {};
    return ::lstat(QFile::encodeName(path).constData(), &found) == 0;
  });
}

// How many times `text` holds `part`.
int countOf(const std::string& text, const std::string& part) {
  int count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

// Where a run's lock beside its folder lies, as the run found what stood
// under its name.
enum class LockBeside {
  MadeAnew,  // what stood there went, and the user's own lock took its place
  NotTaken,  // what stood there may not be removed: the lock in the tests' lock folder alone
};

// The folders of the user's own that a row gives its runs: where the
// tests' lock folder lies.
enum class UsersFolders {
  Home,     // a home folder (0700) and a runtime folder: the lock folder in the home folder
  Runtime,  // a runtime folder, no home folder: the lock folder in the runtime folder
  None,     // neither: no lock folder, the lock beside the folder alone
};

// What happens besides, in a row of the locks' table.
enum class Twist {
  None,
  TakenAway,        // what stood beside the folder goes while the first run holds its folder
  RuntimesDiffer,   // the second run has a runtime folder of its own, as another login's
  RuntimeReadOnly,  // the runtime folder is the user's own but 0555
  SecondNames,      // the home folder 0755, no runtime folder; while the first run holds its
                    // folder, each lock file the other user can reach gets a second name
};

// A row of the locks' table: what stands under the lock's name beside the
// folder (`put`, given the lock's path and a folder of the test's own for
// whatever the row keeps there; it returns a descriptor the test holds,
// or -1), and who runs.
struct LockRow {
  const char* name;
  HeldRun::Runner runner;
  std::function<int(const QString& lock, const QString& keep)> put;
  LockBeside beside;
  UsersFolders own = UsersFolders::Home;
  Twist twist = Twist::None;
};

// The two runs' folders of the user's own, for a row: the first run's
// runtime and home folders, the second's runtime folder, and the lock
// file the runs meet on.
struct RowFolders {
  QTemporaryDir home;  // 0700 unless the row says
  QTemporaryDir runtime;
  QTemporaryDir secondRuntime;
  QByteArray homePath, runtimePath, secondRuntimePath;
  QString ownLock;

  RowFolders(const LockRow& row, bool other) {
    if (other) {
      for (const QTemporaryDir* made : {&home, &runtime, &secondRuntime}) {
        EXPECT_EQ(::chown(QFile::encodeName(made->path()).constData(), Other, OtherGroup), 0);
      }
    }
    const bool hasHome = row.own == UsersFolders::Home;
    const bool hasRuntime = row.own != UsersFolders::None && row.twist != Twist::SecondNames;
    homePath = hasHome ? QFile::encodeName(home.path()) : QByteArrayLiteral("/nonexistent");
    runtimePath = hasRuntime ? QFile::encodeName(runtime.path()) : QByteArray();
    secondRuntimePath = row.twist == Twist::RuntimesDiffer ? QFile::encodeName(secondRuntime.path()) : runtimePath;
    if (row.twist == Twist::RuntimeReadOnly) {
      EXPECT_EQ(::chmod(runtimePath.constData(), 0555), 0);
    }
    if (row.twist == Twist::SecondNames) {
      EXPECT_EQ(::chmod(homePath.constData(), 0755), 0);
    }
    if (hasHome) ownLock = locksIn(home.path()) + QStringLiteral("/pictures_test.lock");
    if (row.own == UsersFolders::Runtime) {
      ownLock = runtime.path() + u'/' + QLatin1String(ScratchFolder::LocksFolder) + QStringLiteral("/pictures_test.lock");
    }
  }
  ~RowFolders() { ::chmod(runtimePath.constData(), 0700); }  // for its removal
};

// Two runs of one user at once, each making the scratch folder, with the
// row's entry under the name of the lock beside it: the first neither
// waits on a lock not its user's nor stops; its locks are files of its
// user's own that it holds; the second waits for it, so neither empties
// the other's folder; and the lock in the tests' lock folder stays, held
// by no one, once the last run goes.
void expectTheRunsMeet(const LockRow& row) {
  SCOPED_TRACE(row.name);
  QTemporaryDir shared;
  ASSERT_EQ(::chmod(QFile::encodeName(shared.path()).constData(), 01777), 0);  // as /tmp is
  const TemporaryFolderAt at(shared.path());
  const bool other = row.runner == HeldRun::TheOtherUser;
  const passwd* account = other ? ::getpwuid(Other) : nullptr;
  const QString user = account ? QFile::decodeName(account->pw_name) : other ? QString::number(Other) : userName();
  const QString lock = shared.path() + QStringLiteral("/pictures_test-") + user + QStringLiteral(".lock");
  const QString folder = shared.path() + QStringLiteral("/pictures_test-") + user;
  const RowFolders folders(row, other);
  QTemporaryDir keep;
  if (other) {
    ASSERT_EQ(::chown(QFile::encodeName(keep.path()).constData(), Other, OtherGroup), 0);
  }
  const int held = row.put(lock, keep.path());
  const std::string kept = entriesOf(keep.path());
  struct stat before {};
  const bool stood = ::lstat(QFile::encodeName(lock).constData(), &before) == 0;

  HeldRun first(QStringLiteral("pictures_test"), row.runner, folders.runtimePath, folders.homePath);
  ASSERT_TRUE(first.made(30000)) << "the first run did not make its folder: ended " << first.end() << ", said: "
                                 << first.said();
  if (!folders.ownLock.isEmpty()) {
    EXPECT_TRUE(heldElsewhere(folders.ownLock)) << "the lock in the tests' lock folder";
  }
  struct stat beside {};
  ASSERT_EQ(::lstat(QFile::encodeName(lock).constData(), &beside), 0);
  if (row.beside == LockBeside::MadeAnew) {
    EXPECT_TRUE(S_ISREG(beside.st_mode) && beside.st_nlink == 1) << "the user's own lock, of one name";
    EXPECT_EQ(beside.st_uid, other ? Other : ::geteuid());
    EXPECT_EQ(beside.st_mode & 07777, 0600u);
    EXPECT_TRUE(heldElsewhere(lock));
  } else {
    ASSERT_TRUE(stood);
    EXPECT_EQ(beside.st_ino, before.st_ino) << "what may not be removed stays";
    EXPECT_EQ(beside.st_uid, before.st_uid);
  }
  const bool noOwnLock = row.own == UsersFolders::None;
  if (noOwnLock && row.beside == LockBeside::NotTaken) {
    EXPECT_NE(first.said().find("no lock taken, so another run of this user at the same time may share " +
                                folder.toStdString()),
              std::string::npos)
        << first.said();
    EXPECT_EQ(first.end(), 0);
  } else {
    if (row.beside == LockBeside::NotTaken) {
      EXPECT_NE(first.said().find("is not a lock of this user's own and may not be removed ("), std::string::npos)
          << first.said();
      EXPECT_NE(first.said().find("): the runs of this user meet on " + folders.ownLock.toStdString() + " alone\n"),
                std::string::npos)
          << first.said();
    }
    if (noOwnLock) {
      EXPECT_NE(first.said().find("neither $HOME/.cache nor $XDG_RUNTIME_DIR holds a folder that only this user may "
                                  "reach: the runs of this user meet on " +
                                  lock.toStdString() + " alone\n"),
                std::string::npos)
          << first.said();
    }
    if (row.twist == Twist::TakenAway) {
      ASSERT_EQ(::unlink(QFile::encodeName(lock).constData()), 0);
    }
    if (row.twist == Twist::SecondNames) {
      int named = 0;
      for (const QString& file : {lock, folders.ownLock}) {
        if (!reachedByTheOtherUser(file)) continue;
        const QString second = keep.path() + QStringLiteral("/second-") + QString::number(named++);
        ASSERT_EQ(::link(QFile::encodeName(file).constData(), QFile::encodeName(second).constData()), 0);
      }
      EXPECT_EQ(named, 1) << "the lock beside the folder, which the other user can reach, and no other";
    }
    HeldRun second(QStringLiteral("pictures_test"), row.runner, folders.secondRuntimePath, folders.homePath);
    EXPECT_FALSE(second.made(1000)) << "the second run did not wait for the first";
    EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("/case/dome.ctl"))) << "the first run's folder was emptied";
    EXPECT_EQ(first.end(), 0) << first.said();
    EXPECT_TRUE(second.made(30000)) << "the second run did not go on after the first: " << second.said();
    EXPECT_EQ(second.end(), 0) << second.said();
    EXPECT_EQ(countOf(second.said(), "waiting for another run to leave"), 1) << second.said();
    // Each run's line for a lock it may not have: the one beside the folder
    // refused (which the second run finds gone when taken away), or none
    // in the tests' lock folder.
    const bool refused = row.beside == LockBeside::NotTaken;
    const int firstMissing = refused || noOwnLock ? 1 : 0;
    const int secondMissing = (refused && row.twist != Twist::TakenAway) || noOwnLock ? 1 : 0;
    EXPECT_EQ(countOf(first.said() + second.said(), "\n"), firstMissing + secondMissing + 1)
        << "a line for each lock missing and for the wait, and nothing else: " << first.said() << second.said();
  }
  if (!folders.ownLock.isEmpty()) {
    struct stat ownLock {};
    ASSERT_EQ(::lstat(QFile::encodeName(folders.ownLock).constData(), &ownLock), 0);
    EXPECT_TRUE(S_ISREG(ownLock.st_mode) && (ownLock.st_mode & 07777) == 0600) << "the lock stays";
    EXPECT_FALSE(heldElsewhere(folders.ownLock)) << "held by no one";
  }
  if (row.twist != Twist::SecondNames) {
    EXPECT_EQ(entriesOf(keep.path()), kept) << "what a link led to stays";
  }
  if (held >= 0) ::close(held);
}

// A file of the test's own at `path` with `mode`, handed to the other
// user when `theirs`; held locked by the test when `heldLocked`, and the
// descriptor returned.
int putFile(const QString& path, mode_t mode, bool theirs, bool heldLocked) {
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, mode);
  if (fd < 0 || ::fchmod(fd, mode) != 0 || (theirs && ::fchown(fd, Other, OtherGroup) != 0) ||
      (heldLocked && ::flock(fd, LOCK_EX) != 0)) {
    ADD_FAILURE() << "could not put " << path.toStdString();
  }
  return fd;
}

// What this user, any user, may find under the lock's name: a lock of
// its own that others could open and another process holds, and a hard
// link (where the system lets anyone link to a file it does not own) to
// a private file of the user's that another process holds locked. Each is
// made anew rather than waited on.
TEST(ScratchFolder, ALockNotTheUsersOwnAloneIsMadeAnewNotWaitedOnAndTheUsersRunsMeet) {
  const LockRow rows[] = {
      {"this user's lock that others could open, held", HeldRun::ThisUser,
       [](const QString& lock, const QString&) { return putFile(lock, 0666, false, true); }, LockBeside::MadeAnew},
      {"a hard link to a private file of this user's, held", HeldRun::ThisUser,
       [](const QString& lock, const QString& keep) {
         const QString file = keep + QStringLiteral("/held.lock");
         const int fd = putFile(file, 0600, false, true);
         EXPECT_TRUE(::link(QFile::encodeName(file).constData(), QFile::encodeName(lock).constData()) == 0);
         return fd;
       },
       LockBeside::MadeAnew},
  };
  for (const LockRow& row : rows) expectTheRunsMeet(row);
}

// A user with neither a home folder nor a runtime folder that serves: the
// runs meet on the lock beside the folder alone, and each says so.
TEST(ScratchFolder, WithNoFolderOfItsOwnAUsersRunsMeetOnTheLockBesideTheFolderAndSaySo) {
  expectTheRunsMeet({"no home or runtime folder", HeldRun::ThisUser,
                     [](const QString&, const QString&) { return -1; }, LockBeside::MadeAnew, UsersFolders::None});
}

// What another user may put under the lock's name: what may be removed
// goes, and the lock is made anew; what may not be stays, and the runs
// meet on the lock in the tests' lock folder, in the home folder, even
// when the runs' logins have runtime folders of their own.
TEST(ScratchFolder, WhatAnotherUserPutUnderTheLocksNameNeverKeepsTheUsersRunsApartOrWaiting) {
  TERVANE_SKIP_UNLESS_SUPERUSER("handing a file to another user");
  const auto theirFolderWithAFile = [](const QString& lock, const QString&) {
    EXPECT_TRUE(QDir().mkdir(lock));
    ::close(putFile(lock + QStringLiteral("/theirs"), 0644, true, false));
    EXPECT_EQ(::chown(QFile::encodeName(lock).constData(), Other, OtherGroup), 0);
    return -1;
  };
  const LockRow rows[] = {
      {"another user's lock that others could open, held", HeldRun::ThisUser,
       [](const QString& lock, const QString&) { return putFile(lock, 0666, true, true); }, LockBeside::MadeAnew},
      {"another user's empty folder", HeldRun::ThisUser,
       [](const QString& lock, const QString&) {
         EXPECT_TRUE(QDir().mkdir(lock) && ::chown(QFile::encodeName(lock).constData(), Other, OtherGroup) == 0);
         return -1;
       },
       LockBeside::MadeAnew},
      {"another user's folder holding a file", HeldRun::ThisUser, theirFolderWithAFile, LockBeside::NotTaken},
      {"the same, the runs' logins with runtime folders of their own", HeldRun::ThisUser, theirFolderWithAFile,
       LockBeside::NotTaken, UsersFolders::Home, Twist::RuntimesDiffer},
  };
  for (const LockRow& row : rows) expectTheRunsMeet(row);
}

// The same where the other user acts in the shared folder: its own runs
// meet, on the lock in the tests' lock folder in the home folder or else
// the runtime folder, whatever of root's stands under their lock's name,
// even when root takes it away while the first run holds its folder, and
// when the runtime folder may not be written; with neither folder a run
// goes on without a lock and says so. And root's runs meet when the other
// user gives every lock file it can reach a second name. A shared folder
// under a temporary folder closed to others is out of the other user's
// reach: the test skips and says so.
TEST(ScratchFolder, WhereTheOtherUserActsInTheSharedFolderNothingKeepsTheRunsApartOrWaiting) {
  TERVANE_SKIP_UNLESS_SUPERUSER("acting as another user");
  QTemporaryDir shared;
  ASSERT_EQ(::chmod(QFile::encodeName(shared.path()).constData(), 01777), 0);  // as each row's shared folder is
  const ClosedFoldersKept kept(shared.path());
  if (!writtenByTheOtherUser(shared.path())) GTEST_SKIP() << "nobody may not write " << shared.path().toStdString();
  const auto nothing = [](const QString&, const QString&) { return -1; };
  const auto rootsFile = [](const QString& lock, const QString&) { return putFile(lock, 0644, false, false); };
  const LockRow rows[] = {
      {"no runtime folder, a home folder others may search, a second name for what the other user reaches",
       HeldRun::ThisUser, nothing, LockBeside::MadeAnew, UsersFolders::Home, Twist::SecondNames},
      {"another user's file in the sticky folder, the run as nobody", HeldRun::TheOtherUser, rootsFile,
       LockBeside::NotTaken},
      {"the same, with a runtime folder of its own and no home folder", HeldRun::TheOtherUser, rootsFile,
       LockBeside::NotTaken, UsersFolders::Runtime},
      {"the same, with its runtime folder 0555", HeldRun::TheOtherUser, rootsFile, LockBeside::NotTaken,
       UsersFolders::Home, Twist::RuntimeReadOnly},
      {"the same, taken away while the first run holds its folder", HeldRun::TheOtherUser, rootsFile,
       LockBeside::NotTaken, UsersFolders::Home, Twist::TakenAway},
      {"the same, with no folder of its own", HeldRun::TheOtherUser, rootsFile, LockBeside::NotTaken,
       UsersFolders::None},
  };
  for (const LockRow& row : rows) expectTheRunsMeet(row);
}

// Many runs of this user at once (more than a waiter once tried before it
// gave up) take their turns: one at a time holds the folder, and each
// says only that it waits. With another user's folder blocking the lock
// beside the folder, they meet on the tests' lock folder alone.
void expectManyRunsTakeTurns(int count, bool besideBlocked) {
  QTemporaryDir shared;
  ASSERT_EQ(::chmod(QFile::encodeName(shared.path()).constData(), 01777), 0);  // as /tmp is
  const TemporaryFolderAt at(shared.path());
  const QString lock = shared.path() + QStringLiteral("/pictures_test-") + userName() + QStringLiteral(".lock");
  if (besideBlocked) {
    ASSERT_TRUE(QDir().mkdir(lock));
    ::close(putFile(lock + QStringLiteral("/theirs"), 0644, true, false));
    ASSERT_EQ(::chown(QFile::encodeName(lock).constData(), Other, OtherGroup), 0);
  }
  const QByteArray home = QFile::encodeName(at.homeFolder());
  std::vector<std::unique_ptr<HeldRun>> runs;
  for (int run = 0; run < count; ++run) {
    runs.push_back(std::make_unique<HeldRun>(QStringLiteral("pictures_test"), HeldRun::ThisUser, QByteArray(), home));
  }
  for (int turn = 0; turn < count; ++turn) {
    SCOPED_TRACE("turn " + std::to_string(turn));
    int holder = -1;
    for (int tries = 0; holder < 0 && tries < 1500; ++tries) {
      for (int run = 0; run < count && holder < 0; ++run) {
        if (runs[run] && runs[run]->made(0)) holder = run;
      }
      if (holder < 0) ::usleep(20000);
    }
    ASSERT_GE(holder, 0) << "no run went on within 30 s";
    ::usleep(100000);
    for (int run = 0; run < count; ++run) {
      EXPECT_FALSE(run != holder && runs[run] && runs[run]->made(0)) << "runs " << holder << " and " << run
                                                                     << " at once";
    }
    EXPECT_EQ(runs[holder]->end(), 0) << runs[holder]->said();
    const std::string said = runs[holder]->said();
    EXPECT_LE(countOf(said, "waiting for another run to leave"), 1) << said;
    EXPECT_EQ(countOf(said, "\n"), countOf(said, "waiting for another run to leave") + (besideBlocked ? 1 : 0))
        << said;
    runs[holder].reset();
  }
}

TEST(ScratchFolder, ManyRunsOfTheUserAtOnceTakeTurns) {
  expectManyRunsTakeTurns(20, false);
}

TEST(ScratchFolder, ManyRunsOfTheUserAtOnceTakeTurnsWhereAnotherUserBlocksTheLockBesideTheFolder) {
  TERVANE_SKIP_UNLESS_SUPERUSER("handing a folder to another user");
  expectManyRunsTakeTurns(24, true);
}

}  // namespace
}  // namespace desktop::testing
