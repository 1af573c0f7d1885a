// Reading files and writing them whole.
#include "textio/text_file.h"

#include <sys/stat.h>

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
  }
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
