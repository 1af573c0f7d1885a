// Reading files and writing them whole.
#include "textio/text_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "textio/testing/file_size_limit.h"
#include "textio/testing/superuser.h"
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
// there to have the write land on a file of the writer's own. A reader
// follows it only where the writer would: the file read could otherwise be
// copied where that user reads it. Setting a link's owner needs the
// superuser (the tests run as root in CI).
TEST(AtomicFile, ALinkIsFollowedOnlyWhereTheSystemWouldFollowIt) {
  TERVANE_SKIP_UNLESS_SUPERUSER("handing a link to another user");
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
      EXPECT_EQ(bytesOf(written[0]), "root only");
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
        EXPECT_EQ(failureOf([&] { readFileBytes(path.string()); }), std::make_pair(FileError::Step::Open, EACCES));
        EXPECT_EQ(failureOf([&] { ::close(openToRead(path.string())); }),
                  std::make_pair(FileError::Step::Open, EACCES));
      }
      EXPECT_EQ(bytesOf(secret), "root only");
      EXPECT_FALSE(fs::exists(fs::symlink_status(missing)));
    }
    EXPECT_EQ(TempFolder::entriesOf(shared), entries);  // the links stay links, no temporary left
  }
}

// Every link on the path, not only the file's own name, is followed only
// where the system would follow it: a case folder in a shared folder,
// swapped by its owner for a link to a folder of the writer's own, must not
// send the write, a read or a deletion there.
TEST(AtomicFile, ALinkOnThePathIsFollowedOnlyWhereTheSystemWouldFollowIt) {
  TERVANE_SKIP_UNLESS_SUPERUSER("handing a link to another user");
  constexpr uid_t Me = 0;
  constexpr uid_t Other = 65534;
  const struct {
    const char* name;
    mode_t folderMode;
    uid_t folderOwner;
    uid_t linkOwner;
    bool throughMyLink;  // written through a link of mine to the folder link
    bool followed;
  } rows[] = {
      {"another user's folder link in a shared folder", 01777, Me, Other, false, false},
      {"my link to a path through another user's link in a shared folder", 01777, Me, Other, true, false},
      {"my folder link in a shared folder", 01777, Me, Me, false, true},
      {"another user's folder link in that user's shared folder", 01777, Other, Other, false, true},
      {"another user's folder link in a folder anyone may write, not sticky", 0777, Me, Other, false, true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    TempFolder dir;
    const fs::path shared = dir.path() / "shared";
    const fs::path secret = dir.path() / "secret";  // the writer's own folder, no one else's
    fs::create_directory(shared);
    fs::create_directory(secret);
    ::chmod(secret.c_str(), 0700);
    fs::create_symlink(secret, shared / "case");
    ASSERT_EQ(::lchown((shared / "case").c_str(), row.linkOwner, row.linkOwner), 0);
    fs::path written = shared / "case" / "cod.ctl";
    if (row.throughMyLink) {
      fs::create_symlink("shared/case", dir.path() / "mine");
      written = dir.path() / "mine" / "cod.ctl";
    }
    ASSERT_EQ(::chown(shared.c_str(), row.folderOwner, row.folderOwner), 0);
    ASSERT_EQ(::chmod(shared.c_str(), row.folderMode), 0);

    put(secret / "cod.pin", "root only");
    const fs::path read = written.parent_path() / "cod.pin";
    if (row.followed) {
      EXPECT_EQ(bytesOf(read), "root only");
      checkWritable(written.string());
      EXPECT_EQ(writeDestination(written.string()), (secret / "cod.ctl").string());
      writeFileAtomically(written.string(), "new");
      EXPECT_EQ(bytesOf(secret / "cod.ctl"), "new");
    } else {
      const auto refused = std::make_pair(FileError::Step::Create, EACCES);
      EXPECT_EQ(failureOf([&] { writeFileAtomically(written.string(), "new"); }), refused);
      EXPECT_EQ(failureOf([&] { checkWritable(written.string()); }), refused);
      EXPECT_EQ(failureOf([&] { readFileBytes(read.string()); }), std::make_pair(FileError::Step::Open, EACCES));
      EXPECT_FALSE(removeFile(read.string()));
      put(secret / "cod.pin.tmp1", "a stopped writer's");
      EXPECT_FALSE(removeStaleTemporary((written.parent_path() / "cod.pin.tmp1").string()));
      // nothing written or removed
      EXPECT_EQ(TempFolder::entriesOf(secret), (std::vector<std::string>{"cod.pin", "cod.pin.tmp1"}));
    }
    EXPECT_EQ(TempFolder::entriesOf(shared), std::vector<std::string>{"case"});
  }
}

// The folder that was checked is the folder written: one moved away and
// swapped for a link after the writer started does not redirect the file.
TEST(AtomicFile, AFolderSwappedForALinkWhileWritingDoesNotRedirectTheFile) {
  TempFolder dir;
  const fs::path folder = dir.path() / "case";
  const fs::path secret = dir.path() / "secret";
  fs::create_directory(folder);
  fs::create_directory(secret);
  put(folder / "cod.ctl", "old");
  AtomicFile file((folder / "cod.ctl").string());
  file.write("new");
  fs::rename(folder, dir.path() / "moved");
  fs::create_symlink(secret, folder);
  file.commit();
  EXPECT_EQ(bytesOf(dir.path() / "moved" / "cod.ctl"), "new");
  EXPECT_EQ(TempFolder::entriesOf(dir.path() / "moved"), std::vector<std::string>{"cod.ctl"});
  EXPECT_TRUE(TempFolder::entriesOf(secret).empty());
}

// At most 40 links in all, in the folder part and the file's own name
// together, as the system counts them.
TEST(AtomicFile, APathPassesFortyLinksAtMost) {
  TempFolder dir;
  const fs::path real = dir.path() / "real";
  fs::create_directory(real);
  fs::create_symlink("real", dir.path() / "l1");
  for (int i = 2; i <= 20; ++i) {
    fs::create_symlink("l" + std::to_string(i - 1), dir.path() / ("l" + std::to_string(i)));
  }
  fs::create_symlink("cod.ctl", real / "a21");
  for (int i = 20; i >= 1; --i) fs::create_symlink("a" + std::to_string(i + 1), real / ("a" + std::to_string(i)));
  const fs::path fortyOne = dir.path() / "l20" / "a1";  // 20 folder links and 21 more to the file
  const fs::path forty = dir.path() / "l20" / "a2";
  EXPECT_EQ(failureOf([&] { writeFileAtomically(fortyOne.string(), "new"); }),
            std::make_pair(FileError::Step::Create, ELOOP));
  EXPECT_EQ(failureOf([&] { checkWritable(fortyOne.string()); }), std::make_pair(FileError::Step::Create, ELOOP));
  EXPECT_FALSE(fs::exists(real / "cod.ctl"));
  writeFileAtomically(forty.string(), "new");
  EXPECT_EQ(bytesOf(real / "cod.ctl"), "new");
}

// Relative paths start at the current folder; ".." after a link is the
// parent of the folder the link led to. writeDestination names the file
// written, its links resolved.
TEST(AtomicFile, RelativePathsAndDotDotAfterALink) {
  struct CurrentFolder {
    fs::path saved = fs::current_path();
    ~CurrentFolder() { fs::current_path(saved); }
  } restore;
  TempFolder dir;
  fs::create_directories(dir.path() / "real" / "a" / "b");
  fs::create_directory(dir.path() / "sub");
  fs::create_symlink("../real/a/b", dir.path() / "sub" / "lnk");
  fs::current_path(dir.path());
  const struct {
    const char* path;
    const char* written;
  } rows[] = {
      {"cod.ctl", "cod.ctl"},
      {"./sub/../real//cod.dat", "real/cod.dat"},
      {"sub/lnk/cod.pin", "real/a/b/cod.pin"},
      {"sub/lnk/../cod.rep", "real/a/cod.rep"},
      {"sub/lnk/../../../sub/cod.std", "sub/cod.std"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.path);
    checkWritable(row.path);
    EXPECT_EQ(writeDestination(row.path), row.written);
    writeFileAtomically(row.path, row.path);
    EXPECT_EQ(bytesOf(dir.path() / row.written), row.path);
  }
  for (const char* folder : {"sub/", "sub/lnk/..", "."}) {
    SCOPED_TRACE(folder);
    EXPECT_EQ(failureOf([&] { writeFileAtomically(folder, "x"); }), std::make_pair(FileError::Step::Create, EISDIR));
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

// Another user's file says nothing of how this user's is to be shared: one
// planted with mode 0777 in a shared folder, replaced by this user's file,
// does not leave that file open to everyone; the new file gets a new
// file's permissions.
TEST(AtomicFile, AFileOfAnotherUsersReplacedGetsANewFilesPermissions) {
  TERVANE_SKIP_UNLESS_SUPERUSER("handing a file to another user");
  const mode_t saved = ::umask(022);
  TempFolder dir;
  const fs::path shared = dir.path() / "shared";
  fs::create_directory(shared);
  ::chmod(shared.c_str(), 01777);
  const fs::path planted = shared / "tervane.rep";
  put(planted, "planted");
  ASSERT_EQ(::chown(planted.c_str(), 65534, 65534), 0);
  ASSERT_EQ(::chmod(planted.c_str(), 0777), 0);
  writeFileAtomically(planted.string(), "report");
  struct stat info {};
  ASSERT_EQ(::stat(planted.c_str(), &info), 0);
  EXPECT_EQ(info.st_uid, 0u);
  EXPECT_EQ(info.st_mode & 07777, 0644u);
  ::umask(saved);
}

// What a commit would replace, looked at just before it: another writer's
// save, or a link put in the file's place, shows; the writer still puts
// its file where it was going, in the folder it holds.
TEST(AtomicFile, WhatTheCommitWouldReplaceIsLookedAtWhenAsked) {
  TempFolder dir;
  const fs::path path = dir.path() / "cod.pin";
  put(path, "read");
  const std::optional<FileIdentity> read = fileIdentity(path.string());
  AtomicFile file(path.string());
  file.write("mine");
  EXPECT_EQ(file.replacing(), read);
  writeFileAtomically(path.string(), "another program's save");
  const std::optional<FileIdentity> saved = file.replacing();
  EXPECT_NE(saved, read);
  EXPECT_EQ(saved, fileIdentity(path.string()));
  fs::remove(path);
  EXPECT_EQ(file.replacing(), std::nullopt);
  put(dir.path() / "elsewhere.pin", "another file");
  fs::create_symlink("elsewhere.pin", path);
  EXPECT_NE(file.replacing(), fileIdentity((dir.path() / "elsewhere.pin").string()));  // the link's own
  file.commit();
  EXPECT_FALSE(fs::is_symlink(path));
  EXPECT_EQ(bytesOf(path), "mine");
  EXPECT_EQ(bytesOf(dir.path() / "elsewhere.pin"), "another file");
}

// A copy that keeps its source's time gets it before it takes its name:
// the file in place carries it from the first moment.
TEST(AtomicFile, AModificationTimeGivenIsTheFilesOnceInPlace) {
  TempFolder dir;
  const fs::path source = dir.path() / "tervane.rep";
  put(source, "report");
  const struct timespec times[2] = {{0, UTIME_OMIT}, {1200000000, 123456789}};
  ASSERT_EQ(::utimensat(AT_FDCWD, source.c_str(), times, 0), 0);
  FileIdentity read;
  const std::string bytes = readFileBytes(source.string(), &read);
  EXPECT_EQ(read, fileIdentity(source.string()));
  AtomicFile copy((dir.path() / "cod.rep").string());
  copy.write(bytes);
  copy.setModificationTime(read.modifiedSeconds, read.modifiedNanoseconds);
  const FileIdentity written = copy.commit();
  EXPECT_EQ(written.modifiedSeconds, 1200000000);
  EXPECT_EQ(written.modifiedNanoseconds, 123456789);
  EXPECT_EQ(fileIdentity((dir.path() / "cod.rep").string()), written);
}

// The two ways of making a file under a name of the program's own, whatever
// stands there: made anew for a child program to write into (a log), and
// written whole with the link at its name kept (a picture).
const struct {
  const char* name;
  std::function<void(const fs::path& file, const std::string& bytes)> make;
} FreshFileMakers[] = {
    {"made anew",
     [](const fs::path& file, const std::string& bytes) {
       const int fd = createFreshFile(file.string());
       ASSERT_GE(fd, 0);
       EXPECT_EQ(::write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
       ::close(fd);
     }},
    {"written whole", [](const fs::path& file,
                         const std::string& bytes) { writeFileAtomically(file.string(), bytes, FinalLink::Keep); }},
};

// A file made under a name of the program's own, either way: whatever
// stands under its name goes, a link there is replaced and not followed,
// and the new file gets a new file's permissions. A file marked read-only
// stays.
TEST(FreshFile, WhateverStandsUnderTheNameGoesAndNoLinkThereIsFollowed) {
  const mode_t saved = ::umask(027);
  const struct {
    const char* name;
    std::function<void(const fs::path& log, const fs::path& secret)> before;
  } rows[] = {
      {"nothing there", [](const fs::path&, const fs::path&) {}},
      {"an old log", [](const fs::path& log, const fs::path&) { put(log, "old run"); }},
      {"a link to a file of this user's", [](const fs::path& log, const fs::path& secret) { fs::create_symlink(secret, log); }},
      {"a link leading nowhere",
       [](const fs::path& log, const fs::path& secret) { fs::create_symlink(secret.parent_path() / "made", log); }},
  };
  for (const auto& maker : FreshFileMakers) {
    SCOPED_TRACE(maker.name);
    for (const auto& row : rows) {
      SCOPED_TRACE(row.name);
      TempFolder dir;
      const fs::path log = dir.path() / "cod.log";
      const fs::path secret = dir.path() / "secret";
      put(secret, "root only");
      ::chmod(secret.c_str(), 0600);
      row.before(log, secret);
      maker.make(log, "run");
      EXPECT_FALSE(fs::is_symlink(log));
      EXPECT_EQ(bytesOf(log), "run");
      EXPECT_EQ(bytesOf(secret), "root only");
      EXPECT_FALSE(fs::exists(dir.path() / "made"));
      EXPECT_EQ(dir.entries(), (std::vector<std::string>{"cod.log", "secret"}));
      struct stat info {};
      ASSERT_EQ(::stat(log.c_str(), &info), 0);
      EXPECT_EQ(info.st_mode & 07777, 0640u);
    }
    TempFolder dir;
    const fs::path locked = dir.path() / "cod.log";
    put(locked, "kept");
    ::chmod(locked.c_str(), 0444);
    EXPECT_EQ(failureOf([&] { maker.make(locked, "run"); }), std::make_pair(FileError::Step::ReadOnly, EACCES));
    EXPECT_EQ(bytesOf(locked), "kept");
    EXPECT_EQ(failureOf([&] { maker.make(dir.path() / "missing" / "cod.log", "run"); }),
              std::make_pair(FileError::Step::Create, ENOENT));
  }
  ::umask(saved);
}

// The folders on a log's path are followed as the writer follows them:
// another user's link in a shared folder, put where the case's folder was,
// makes no file in the folder it leads to.
TEST(FreshFile, ALinkOnThePathIsFollowedOnlyWhereTheWriterWouldFollowIt) {
  TERVANE_SKIP_UNLESS_SUPERUSER("handing a link to another user");
  TempFolder dir;
  const fs::path shared = dir.path() / "shared";
  const fs::path own = dir.path() / "own";
  fs::create_directory(shared);
  fs::create_directory(own);
  ::chmod(shared.c_str(), 01777);
  ::chmod(own.c_str(), 0700);
  fs::create_symlink(own, shared / "case");
  ASSERT_EQ(::lchown((shared / "case").c_str(), 65534, 65534), 0);
  for (const auto& maker : FreshFileMakers) {
    SCOPED_TRACE(maker.name);
    EXPECT_EQ(failureOf([&] { maker.make(shared / "case" / "cod.log", "run"); }),
              std::make_pair(FileError::Step::Create, EACCES));
  }
  EXPECT_TRUE(TempFolder::entriesOf(own).empty());
}

// While a file is written no one else may open its temporary: it is its
// owner's only from the first byte, whatever the umask, and gets its final
// permissions only with the commit: the old file's, or a new file's.
TEST(AtomicFile, ATemporaryIsItsOwnersOnlyUntilTheCommit) {
  struct Umask {
    explicit Umask(mode_t mask) : saved(::umask(mask)) {}
    ~Umask() { ::umask(saved); }
    mode_t saved;
  };
  const struct {
    const char* name;
    mode_t umask;
    mode_t before;  // 0: no file yet
    mode_t after;
  } rows[] = {
      {"a new file, umask 0", 0, 0, 0666},
      {"a new file, umask 027", 027, 0, 0640},
      {"a file anyone may read, umask 0", 0, 0644, 0644},
      {"a file anyone may write, umask 077", 077, 0666, 0666},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    TempFolder dir;
    const fs::path path = dir.path() / "cod.ctl";
    if (row.before != 0) {
      put(path, "old");
      ASSERT_EQ(::chmod(path.c_str(), row.before), 0);
    }
    const Umask mask(row.umask);
    AtomicFile file(path.string());
    file.write(std::string(200000, 'x'));  // on the disk already, past the writer's buffer
    const std::vector<std::string> entries = dir.entries();
    const auto temporary = std::find_if(entries.begin(), entries.end(),
                                        [](const std::string& name) { return name.starts_with("cod.ctl.tmp"); });
    ASSERT_NE(temporary, entries.end());
    struct stat info {};
    ASSERT_EQ(::stat((dir.path() / *temporary).c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0600u);
    file.commit();
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, row.after);
    EXPECT_EQ(::umask(row.umask), row.umask);  // read, not changed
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
  EXPECT_EQ(failureOf([&] { readFileBytes((dir.path() / "missing" / "cod.dat").string()); }),
            std::make_pair(FileError::Step::Open, ENOENT));
  EXPECT_EQ(failureOf([&] { readFileBytes(dir.path().string()); }), std::make_pair(FileError::Step::Open, EISDIR));
}

// The system's own links to open files (what /dev/stdin and a shell's
// <(...) lead to) name no path: the system follows them, and a pipe is
// read through one.
TEST(Reading, APipeIsReadThroughTheSystemsLinkToIt) {
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  ASSERT_EQ(::write(ends[1], "2 3\n", 4), 4);
  ::close(ends[1]);
  EXPECT_EQ(readFileBytes("/dev/fd/" + std::to_string(ends[0])), "2 3\n");
  ::close(ends[0]);
}

// A file larger, or a line longer, than any case is refused at once, with
// the bound's message: a file on disk by its size, before anything is read;
// a device or a pipe that never ends as soon as the bytes read pass a bound.
TEST(Reading, AFileOrALineBeyondTheBoundsIsRefusedAtOnce) {
  TempFolder dir;
  // A file of `size` bytes that takes no room on the disk: `head`, then NULs.
  const auto sparse = [&](const char* name, const std::string& head, off_t size) {
    const fs::path path = dir.path() / name;
    put(path, head);
    EXPECT_EQ(::truncate(path.c_str(), size), 0);
    return path.string();
  };
  // A FIFO that a child process fills with `bytes` again and again, until
  // the reader goes.
  std::vector<pid_t> writers;
  const auto endless = [&](const char* name, const std::string& bytes) {
    const fs::path path = dir.path() / name;
    EXPECT_EQ(::mkfifo(path.c_str(), 0600), 0);
    const pid_t writer = ::fork();
    if (writer == 0) {
      ::signal(SIGPIPE, SIG_DFL);
      const int fd = ::open(path.c_str(), O_WRONLY);
      while (fd >= 0 && ::write(fd, bytes.data(), bytes.size()) > 0) {
      }
      ::_exit(0);
    }
    writers.push_back(writer);
    return path.string();
  };
  const struct {
    const char* name;
    std::string path;
    const char* refusal;  // nothing: read whole
  } rows[] = {
      {"a file on disk past 256 MB", sparse("huge.dat", "", LargestFile + 1), FileTooLarge},
      {"a line past 16 MB", sparse("line.dat", "1990\n", 5 + LongestLine + 1), LineTooLong},
      {"a line of 16 MB", sparse("edge.dat", "1990\n", 5 + LongestLine), nullptr},
      {"a device of NULs without end", "/dev/zero", LineTooLong},
      {"a pipe of NULs without end", endless("nuls", std::string(65536, '\0')), LineTooLong},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    if (!row.refusal) {
      EXPECT_EQ(readFileBytes(row.path).size(), 5u + LongestLine);
      continue;
    }
    try {
      readLines(row.path);
      ADD_FAILURE() << "read whole";
    } catch (const FileError& e) {
      EXPECT_EQ(e.step(), FileError::Step::TooLarge);
      EXPECT_EQ(e.systemError(), EFBIG);
      EXPECT_EQ(e.reason(), row.refusal);
      EXPECT_EQ(e.path(), row.path);
      EXPECT_EQ(std::string(e.what()), "cannot read " + row.path + ": " + row.refusal);
    }
  }
  for (const pid_t writer : writers) {
    int status = 0;
    EXPECT_EQ(::waitpid(writer, &status, 0), writer);  // each writer ended with its reader
  }
  EXPECT_EQ(failureOf([&] { readFileBytes(sparse("huge.bin", "", LargestFile + 1)); }),
            std::make_pair(FileError::Step::TooLarge, EFBIG));
}

}  // namespace
}  // namespace textio
