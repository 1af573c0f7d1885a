// The pictures' scratch folders: a fixed path for one user, and never the
// same folder or lock for two users, whose runs share the system's
// temporary folder.
#include "desktop/testing/scratch_folder.h"

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <csignal>
#include <functional>
#include <iterator>
#include <string>

#include "textio/testing/superuser.h"

namespace desktop::testing {
namespace {

// The system's temporary folder is `folder` while the object lives.
class TemporaryFolderAt {
 public:
  explicit TemporaryFolderAt(const QString& folder) : saved_(qgetenv("TMPDIR")), had_(qEnvironmentVariableIsSet("TMPDIR")) {
    qputenv("TMPDIR", QFile::encodeName(folder));
  }
  ~TemporaryFolderAt() {
    if (had_) {
      qputenv("TMPDIR", saved_);
    } else {
      qunsetenv("TMPDIR");
    }
  }
  TemporaryFolderAt(const TemporaryFolderAt&) = delete;
  TemporaryFolderAt& operator=(const TemporaryFolderAt&) = delete;

 private:
  QByteArray saved_;
  bool had_;
};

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
  struct stat lock {};
  ASSERT_EQ(::stat(QFile::encodeName(path + QStringLiteral(".lock")).constData(), &lock), 0);
  EXPECT_EQ(lock.st_mode & 07777, 0600u) << "the lock is the user's own";
}

// Another user, the account `nobody`, in a process of its own.
constexpr uid_t Other = 65534;
constexpr gid_t OtherGroup = 65534;

// How the other user's making of the scratch folder `name` ends.
enum Outcome { OwnFolder, NoSwitch, NotItsOwn, NotWritable, TemporaryFolderOutOfReach };
constexpr const char* OutcomeNames[] = {"a folder of its own", "could not become the other user",
                                        "a folder not its own", "a folder it may not write",
                                        "the temporary folder out of its reach"};

// Becomes the other user and makes the scratch folder `name` with a case
// folder in it.
Outcome makeAsTheOtherUser(const QString& name) {
  if (::setgroups(0, nullptr) != 0 || ::setresgid(OtherGroup, OtherGroup, OtherGroup) != 0 ||
      ::setresuid(Other, Other, Other) != 0) {
    return NoSwitch;
  }
  if (::access(QFile::encodeName(QDir::tempPath()).constData(), W_OK | X_OK) != 0) return TemporaryFolderOutOfReach;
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
  if (WEXITSTATUS(status) == TemporaryFolderOutOfReach) GTEST_SKIP() << "nobody may not write " << shared.path().toStdString();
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

// The lock is the user's own and no one else's to open: a lock file that
// someone else holds (made with mode 0666, by another user when
// `anotherUsers`) keeps the run waiting for nothing: it is made anew, its
// owner's only.
void expectALockHeldElsewhereMadeAnew(bool anotherUsers) {
  QTemporaryDir temp;
  ASSERT_EQ(::chmod(QFile::encodeName(temp.path()).constData(), 01777), 0);
  const TemporaryFolderAt at(temp.path());
  const QByteArray lock = QFile::encodeName(temp.path() + QStringLiteral("/pictures_test-") + userName() + ".lock");
  const int held = ::open(lock.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  ASSERT_GE(held, 0);
  ASSERT_EQ(::fchmod(held, 0666), 0);
  if (anotherUsers) ASSERT_EQ(::fchown(held, Other, OtherGroup), 0);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);  // as another process holds it

  EXPECT_EQ(makeInAProcessOfItsOwn(QStringLiteral("pictures_test")), 0) << "the run waited on the lock";

  struct stat made {};
  ASSERT_EQ(::lstat(lock.constData(), &made), 0);
  EXPECT_TRUE(S_ISREG(made.st_mode));
  EXPECT_EQ(made.st_uid, ::geteuid());
  EXPECT_EQ(made.st_mode & 07777, 0600u);
  ::close(held);
}

TEST(ScratchFolder, ALockOfThisUsersThatOthersCouldOpenIsMadeAnewNotWaitedOn) {
  expectALockHeldElsewhereMadeAnew(false);
}

TEST(ScratchFolder, ALockOfAnotherUsersIsMadeAnewNotWaitedOn) {
  TERVANE_SKIP_UNLESS_SUPERUSER("handing a file to another user");
  expectALockHeldElsewhereMadeAnew(true);
}

}  // namespace
}  // namespace desktop::testing
