/*
 * Tests the path, name and time helpers of the desktop utilities. These are the folder part of a
 * path, the case root and log file built from a control file, the time-stamped name and year drawn
 * from the services clock, and the modification-time comparison of two files. The comparison is
 * table-driven: each row creates up to two files in a temporary folder, with times set some
 * minutes after a base a day in the past, or leaves a file missing. The first file can also be
 * made read-only.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>

#include <QFile>
#include <QTemporaryDir>

#include "desktop/app/app.h"
#include "desktop/app/utils.h"
#include "platform/testing/scripted_services.h"

namespace {

TEST(GetFilePath, FolderUpToAndIncludingTheLastSlash) {
  EXPECT_EQ(shell::GetFilePath("/home/cod/case.ctl"), "/home/cod/");
  EXPECT_EQ(shell::GetFilePath("/case.ctl"), "/");
  EXPECT_EQ(shell::GetFilePath("/home/cod/"), "/home/cod/");
  EXPECT_EQ(shell::GetFilePath("case.ctl"), "");
  EXPECT_EQ(shell::GetFilePath("C:\\cases\\case.ctl"), "");  // a backslash is part of a Linux name
  EXPECT_EQ(shell::GetFilePath(""), "");
}

TEST(CaseRoot, TheLogFileTakesTheControlFilesOwnExtensionsPlace) {
  EXPECT_EQ(shell::logFilePath("/cases/cod.ctl"), "/cases/cod.log");
  EXPECT_EQ(shell::logFilePath("/cases/COD.CTL"), "/cases/COD.log");
  // Only the last dot counts, so "cod.case.ctl" keeps "cod.case." as its root.
  EXPECT_EQ(shell::logFilePath("/cases/cod.case.ctl"), "/cases/cod.case.log");
  EXPECT_EQ(shell::logFilePath("/cases.2008/runlog"), "/cases.2008/runlog.log");  // never the control file itself
  EXPECT_EQ(shell::logFilePath(""), "");
  EXPECT_EQ(shell::caseRoot("/cases/cod.ctl"), "/cases/cod.");
}

TEST(TimeStamp, NameAndYearComeFromTheServicesClock) {
  platform::ScriptedServices services;
  shell::App app(services);
  EXPECT_EQ(shell::MakeTimeStampName(app), "TERVANE0305081407");  // 14:07 on 5 March 2008
  EXPECT_EQ(shell::CurrentYear(app), 2008);
  services.setNow(QDateTime(QDate(1999, 12, 9), QTime(3, 5, 59)));
  // 9 December 1999 at 03:05:59 gives month 12, day 09, year 99, hour 03 and minute 05; the
  // seconds are dropped.
  EXPECT_EQ(shell::MakeTimeStampName(app), "TERVANE1209990305");
  services.setNow(QDateTime(QDate(2031, 1, 31), QTime(23, 59)));
  EXPECT_EQ(shell::MakeTimeStampName(app), "TERVANE0131312359");
  EXPECT_EQ(shell::CurrentYear(app), 2031);
}

// Files with their modification times set on disk: minutes after a fixed
// moment, or missing.
struct FileTimeRow {
  const char* name;
  std::optional<int> first;   // minutes; nothing: the file is missing
  std::optional<int> second;
  bool firstReadOnly;
  bool newerOrSame;
};

void PrintTo(const FileTimeRow& row, std::ostream* os) { *os << row.name; }

class FileTimes : public ::testing::TestWithParam<FileTimeRow> {
 protected:
  // Always returns the path, but writes one byte and sets the time only when minutes are given, so
  // a row without minutes names a file that is never created.
  QString make(const char* name, std::optional<int> minutes, bool readOnly) {
    const QString path = dir.path() + u'/' + QString::fromLatin1(name);
    if (!minutes) return path;
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
    f.close();
    // The time is set after the file is closed, so the write cannot move it again.
    std::filesystem::last_write_time(path.toStdString(), base + std::chrono::minutes(*minutes));
    // Permissions change last, once the write and the time are done.
    if (readOnly) f.setPermissions(QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    return path;
  }
  QTemporaryDir dir;
  // A base a day back keeps every set time, at most 10 minutes past it, earlier than the moment of
  // the test.
  const std::filesystem::file_time_type base = std::filesystem::file_time_type::clock::now() - std::chrono::hours(24);
};

TEST_P(FileTimes, FirstIsNewerOrTheSame) {
  const FileTimeRow& row = GetParam();
  const QString first = make("first.rep", row.first, row.firstReadOnly);
  const QString second = make("second.ctl", row.second, false);
  EXPECT_EQ(shell::IsFileNewerOrSame(first, second), row.newerOrSame);
}

INSTANTIATE_TEST_SUITE_P(
    Times, FileTimes,
    ::testing::Values(FileTimeRow{"first_newer", 10, 5, false, true}, FileTimeRow{"same_time", 5, 5, false, true},
                      FileTimeRow{"first_older", 5, 10, false, false},
                      FileTimeRow{"read_only_first_counts_by_its_time", 10, 5, true, true},
                      FileTimeRow{"read_only_older_first_stays_older", 5, 10, true, false},
                      FileTimeRow{"existing_and_missing", 5, std::nullopt, false, true},
                      FileTimeRow{"missing_and_existing", std::nullopt, 5, false, false},
                      FileTimeRow{"both_missing", std::nullopt, std::nullopt, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
