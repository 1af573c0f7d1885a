// The pictures' scratch folders: a fixed path for one user, and never the
// same folder or lock for two users, whose runs share the system's
// temporary folder.
#include "desktop/testing/scratch_folder.h"

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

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

// Another user made a folder of this user's folder's name, with a link in
// it to a file of this user's: the scratch folder goes (the link with it,
// never what it points to) and comes back as this user's own.
TEST(ScratchFolder, AFolderAnotherUserPutUnderItsNameIsReplacedByOneOfItsOwn) {
  TERVANE_SKIP_UNLESS_SUPERUSER("handing a folder to another user");
  QTemporaryDir temp;
  const TemporaryFolderAt at(temp.path());
  const QString path = temp.path() + QStringLiteral("/pictures_test-") + userName();
  const QString mine = temp.path() + QStringLiteral("/mine.ctl");
  ASSERT_TRUE(writeFile(mine));
  ASSERT_TRUE(QDir().mkpath(path));
  ASSERT_TRUE(QFile::link(mine, path + QStringLiteral("/case")));
  ASSERT_EQ(::lchown(QFile::encodeName(path + QStringLiteral("/case")).constData(), Other, OtherGroup), 0);
  ASSERT_EQ(::chown(QFile::encodeName(path).constData(), Other, OtherGroup), 0);

  const ScratchFolder scratch(QStringLiteral("pictures_test"));
  EXPECT_EQ(QFileInfo(path).ownerId(), ::geteuid());
  EXPECT_EQ(entriesOf(path), "");
  EXPECT_TRUE(writeFile(scratch.folder(QStringLiteral("case")) + QStringLiteral("/dome.ctl")));
  EXPECT_EQ(QFileInfo(mine).size(), 13);
}

}  // namespace
}  // namespace desktop::testing
