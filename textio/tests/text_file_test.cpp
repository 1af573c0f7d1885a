// Reading files and writing them whole.
#include "textio/text_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "textio/testing/file_size_limit.h"
#include "textio/testing/temp_folder.h"

namespace textio {
namespace {

namespace fs = std::filesystem;

std::string bytesOf(const fs::path& path) { return readFileBytes(path.string()); }

void put(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// The step and system error of the FileError a call raises.
template <class F>
std::pair<FileError::Step, int> failureOf(F&& call) {
  try {
    call();
  } catch (const FileError& e) {
    return {e.step(), e.systemError()};
  }
  ADD_FAILURE() << "no FileError";
  return {FileError::Step::Open, 0};
}

TEST(AtomicFile, ReplacesTheTargetOnlyOnCommit) {
  TempFolder dir;
  const fs::path path = dir.path() / "cod.ctl";
  writeFileAtomically(path.string(), "Tervane\r\n");
  EXPECT_EQ(bytesOf(path), "Tervane\r\n");
  {
    AtomicFile file(path.string());
    file.write("half written");
  }  // dropped without commit: an error stopped the save
  EXPECT_EQ(bytesOf(path), "Tervane\r\n");
  EXPECT_EQ(dir.entries(), std::vector<std::string>{"cod.ctl"});  // no temporary left

  AtomicFile file(path.string());
  file.write(std::string(200000, 'x'));  // past the writer's buffer
  file.write("\n");
  EXPECT_EQ(bytesOf(path), "Tervane\r\n");  // readers see the old file until the commit
  file.commit();
  EXPECT_EQ(bytesOf(path), std::string(200000, 'x') + "\n");
  EXPECT_EQ(dir.entries(), std::vector<std::string>{"cod.ctl"});
}

TEST(AtomicFile, AWriteThatFailsMidwayLeavesTheOldFileByteIdentical) {
  TempFolder dir;
  const fs::path path = dir.path() / "cod.dat";
  const std::string old = "# Tervane Model: Tervane Version 1.4\r\n1990 2005 1990 1990\r\n";
  put(path, old);
  std::pair<FileError::Step, int> failure;
  {
    const FileSizeLimit limit(4096);
    failure = failureOf([&] {
      AtomicFile file(path.string());
      for (int i = 0; i < 2000; ++i) file.write("0.123456 0.234567 0.345678\r\n");
      file.commit();
    });
  }
  EXPECT_EQ(failure, std::make_pair(FileError::Step::Write, EFBIG));
  EXPECT_EQ(bytesOf(path), old);
  EXPECT_EQ(dir.entries(), std::vector<std::string>{"cod.dat"});
}

TEST(AtomicFile, AMissingFolderFailsBeforeAnythingIsWritten) {
  TempFolder dir;
  EXPECT_EQ(failureOf([&] { AtomicFile file((dir.path() / "no" / "cod.ctl").string()); }),
            std::make_pair(FileError::Step::Create, ENOENT));
  EXPECT_EQ(failureOf([&] { checkWritable((dir.path() / "no" / "cod.ctl").string()); }),
            std::make_pair(FileError::Step::Create, ENOENT));
  EXPECT_TRUE(dir.entries().empty());
}

TEST(AtomicFile, TheTargetKeepsItsPermissionsAndALinkStaysALink) {
  TempFolder dir;
  const fs::path real = dir.path() / "real.set";
  const fs::path link = dir.path() / "tervane.set";
  put(real, "old");
  ::chmod(real.c_str(), 0640);
  fs::create_symlink("real.set", link);
  writeFileAtomically(link.string(), "new");
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(bytesOf(real), "new");
  struct stat info {};
  ASSERT_EQ(::stat(real.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0640u);
}

// A file marked read-only (no write bit) is neither replaced nor deleted,
// by the superuser either, whom the system itself would let do both; a
// link to it is written nowhere, and the link itself may go.
TEST(AtomicFile, AFileMarkedReadOnlyIsRefusedBeforeAnythingIsWritten) {
  TempFolder dir;
  const fs::path locked = dir.path() / "cod.dat";
  const fs::path open = dir.path() / "cod.pin";
  const fs::path link = dir.path() / "cod.lnk";
  put(locked, "kept\r\n");
  put(open, "old\r\n");
  ::chmod(locked.c_str(), 0444);
  ::chmod(open.c_str(), 0644);
  fs::create_symlink("cod.dat", link);

  EXPECT_TRUE(isWriteProtected(locked.string()));
  EXPECT_FALSE(isWriteProtected(open.string()));
  EXPECT_FALSE(isWriteProtected(link.string()));
  EXPECT_FALSE(isWriteProtected((dir.path() / "missing.dat").string()));

  for (const fs::path& target : {locked, link}) {
    SCOPED_TRACE(target.filename().string());
    EXPECT_EQ(failureOf([&] { writeFileAtomically(target.string(), "new\r\n"); }),
              std::make_pair(FileError::Step::ReadOnly, EACCES));
    EXPECT_EQ(failureOf([&] { checkWritable(target.string()); }), std::make_pair(FileError::Step::ReadOnly, EACCES));
  }
  checkWritable(open.string());
  checkWritable((dir.path() / "missing.dat").string());
  EXPECT_FALSE(removeFile(locked.string()));
  EXPECT_EQ(bytesOf(locked), "kept\r\n");
  EXPECT_EQ(dir.entries(), (std::vector<std::string>{"cod.dat", "cod.lnk", "cod.pin"}));  // no temporary left

  writeFileAtomically(open.string(), "new\r\n");
  EXPECT_EQ(bytesOf(open), "new\r\n");
  EXPECT_TRUE(removeFile(link.string()));
  EXPECT_TRUE(removeFile(open.string()));
  EXPECT_TRUE(removeFile((dir.path() / "missing.dat").string()));
  EXPECT_EQ(dir.entries(), std::vector<std::string>{"cod.dat"});
}

// A link in a folder that anyone may write is followed only where the
// system would follow it for the writer: another user could have planted it
// there to have the write land on a file of the writer's own. Setting a
// link's owner needs the superuser (the tests run as root in CI).
TEST(AtomicFile, ALinkIsFollowedOnlyWhereTheSystemWouldFollowIt) {
  if (::geteuid() != 0) GTEST_SKIP() << "links of another user need the superuser";
  constexpr uid_t Me = 0;
  constexpr uid_t Other = 4242;
  const struct {
    const char* name;
    mode_t folderMode;
    uid_t folderOwner;
    uid_t linkOwner;
    bool throughMyLink;  // written through a link of mine to the link
    bool followed;
  } rows[] = {
      {"my link in a shared folder", 01777, Me, Me, false, true},
      {"another user's link in a shared folder", 01777, Me, Other, false, false},
      {"my link to another user's link in a shared folder", 01777, Me, Other, true, false},
      {"another user's link in that user's shared folder", 01777, Other, Other, false, true},
      {"another user's link in a folder anyone may write, not sticky", 0777, Me, Other, false, true},
      {"another user's link in a sticky folder that not everyone may write", 01775, Me, Other, false, true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    TempFolder dir;
    const fs::path shared = dir.path() / "shared";
    const fs::path secret = dir.path() / "secret";
    const fs::path missing = dir.path() / "created";
    fs::create_directory(shared);
    put(secret, "root only");
    ::chmod(secret.c_str(), 0600);
    const fs::path toSecret = shared / "tervane.rep";
    const fs::path toMissing = shared / "tervane.cor";
    fs::create_symlink(secret, toSecret);
    fs::create_symlink(missing, toMissing);
    ASSERT_EQ(::lchown(toSecret.c_str(), row.linkOwner, row.linkOwner), 0);
    ASSERT_EQ(::lchown(toMissing.c_str(), row.linkOwner, row.linkOwner), 0);
    std::vector<std::string> entries = {"tervane.cor", "tervane.rep"};
    fs::path written[] = {toSecret, toMissing};
    if (row.throughMyLink) {
      fs::create_symlink("tervane.rep", shared / "mine.rep");
      fs::create_symlink("tervane.cor", shared / "mine.cor");
      written[0] = shared / "mine.rep";
      written[1] = shared / "mine.cor";
      entries = {"mine.cor", "mine.rep", "tervane.cor", "tervane.rep"};
    }
    ASSERT_EQ(::chown(shared.c_str(), row.folderOwner, row.folderOwner), 0);
    ASSERT_EQ(::chmod(shared.c_str(), row.folderMode), 0);

    if (row.followed) {
      checkWritable(written[0].string());
      writeFileAtomically(written[0].string(), "new");
      writeFileAtomically(written[1].string(), "new");
      EXPECT_EQ(bytesOf(secret), "new");
      EXPECT_EQ(bytesOf(missing), "new");
    } else {
      for (const fs::path& path : written) {
        SCOPED_TRACE(path.filename().string());
        const auto refused = std::make_pair(FileError::Step::Create, EACCES);
        EXPECT_EQ(failureOf([&] { writeFileAtomically(path.string(), "new"); }), refused);
        EXPECT_EQ(failureOf([&] { checkWritable(path.string()); }), refused);
      }
      EXPECT_EQ(bytesOf(secret), "root only");
      EXPECT_FALSE(fs::exists(fs::symlink_status(missing)));
    }
    EXPECT_EQ(TempFolder::entriesOf(shared), entries);  // the links stay links, no temporary left
  }
}

// A file rewritten is a new file: it keeps the old one's permissions, but a
// set-user-ID, set-group-ID or sticky bit is not carried over to it.
TEST(AtomicFile, ARewrittenFileKeepsNoSetIdOrStickyBit) {
  const struct {
    mode_t before;
    mode_t after;
  } rows[] = {{04755, 0755}, {02750, 0750}, {06711, 0711}, {01644, 0644}, {0640, 0640}};
  TempFolder dir;
  const fs::path path = dir.path() / "tervane";
  for (const auto& row : rows) {
    SCOPED_TRACE(std::to_string(row.before));
    put(path, "old");
    ASSERT_EQ(::chmod(path.c_str(), row.before), 0);
    writeFileAtomically(path.string(), "new");
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, row.after);
  }
}

// Temporaries that stopped writers left beside a file go when the file is
// next written; those of live writers, files of other names, and links
// stay. Two writers of one file at once both succeed, and the last to
// commit decides what the file holds.
TEST(AtomicFile, StaleTemporariesGoThoseOfLiveWritersStay) {
  TempFolder dir;
  const fs::path path = dir.path() / "cod.ctl";
  put(path, "old");
  for (const char* name : {"cod.ctl.tmp123", "cod.ctl.tmp7", "cod.ctl.tmp", "cod.ctl.tmpx1", "cod.ctl.tmp1234567890",
                           "cod.dat.tmp5", "cod.ctl.tmp42"}) {
    put(dir.path() / name, "left");
  }
  fs::create_symlink("cod.ctl.tmp123", dir.path() / "cod.ctl.tmp55");
  const int held = ::open((dir.path() / "cod.ctl.tmp42").c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);  // a writer at work in another process

  AtomicFile first(path.string());
  first.write("first");
  writeFileAtomically(path.string(), "second");
  EXPECT_EQ(bytesOf(path), "second");
  first.commit();
  EXPECT_EQ(bytesOf(path), "first");
  EXPECT_EQ(dir.entries(), (std::vector<std::string>{"cod.ctl", "cod.ctl.tmp", "cod.ctl.tmp1234567890", "cod.ctl.tmp42",
                                                     "cod.ctl.tmp55", "cod.ctl.tmpx1", "cod.dat.tmp5"}));

  ::close(held);  // that writer is gone
  writeFileAtomically(path.string(), "third");
  EXPECT_EQ(dir.entries(), (std::vector<std::string>{"cod.ctl", "cod.ctl.tmp", "cod.ctl.tmp1234567890", "cod.ctl.tmp55",
                                                     "cod.ctl.tmpx1", "cod.dat.tmp5"}));
}

// A writer killed halfway leaves its temporary; the next write of the file
// removes it.
TEST(AtomicFile, AKilledWritersTemporaryGoesWithTheNextWrite) {
  TempFolder dir;
  const fs::path path = dir.path() / "tervane.rep";
  put(path, "old");
  const pid_t writer = ::fork();
  ASSERT_GE(writer, 0);
  if (writer == 0) {
    AtomicFile file(path.string());
    file.write(std::string(200000, 'x'));
    ::kill(::getpid(), SIGKILL);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(writer, &status, 0), writer);
  ASSERT_TRUE(WIFSIGNALED(status));
  ASSERT_EQ(dir.entries().size(), 2u) << "the killed writer's temporary";
  EXPECT_EQ(bytesOf(path), "old");
  writeFileAtomically(path.string(), "new");
  EXPECT_EQ(dir.entries(), std::vector<std::string>{"tervane.rep"});
}

TEST(Reading, LinesOfAnyLineEndAndLatin1Text) {
  TempFolder dir;
  const fs::path path = dir.path() / "cod.dat";
  put(path, "# \xE5r\r\nunix\nmac\rlast");
  EXPECT_EQ(readLines(path.string()), (std::vector<std::string>{"# \xC3\xA5r", "unix", "mac", "last"}));
  EXPECT_EQ(readLines(path.string(), LineBreaks::CrOnly), (std::vector<std::string>{"# \xC3\xA5r", "unix\nmac", "last"}));
}

TEST(Reading, AFileThatCannotBeReadSaysWhy) {
  TempFolder dir;
  EXPECT_EQ(failureOf([&] { readFileBytes((dir.path() / "missing.dat").string()); }),
            std::make_pair(FileError::Step::Open, ENOENT));
  EXPECT_EQ(failureOf([&] { readFileBytes(dir.path().string()); }), std::make_pair(FileError::Step::Open, EISDIR));
}

}  // namespace
}  // namespace textio
