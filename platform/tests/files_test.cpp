#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/testing/qt_printers.h"



#include <functional>
#include <vector>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "platform/files.h"
#include "platform/testing/error_testing.h"
#include "textio/testing/file_size_limit.h"
#include "platform/runtime_error.h"

using namespace platform;
using namespace std::chrono_literals;

namespace {

QByteArray bytesOf(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeBytes(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

void setTime(const QString& path, std::filesystem::file_time_type time) {
  std::filesystem::last_write_time(path.toStdString(), time);
}

}  // namespace

TEST(Files, NamesAreFoundWithoutRegardToCase) {
  QTemporaryDir dir;
  writeBytes(dir.path() + "/tervane.rep", "x");
  const QString folder = dir.path() + "/";
  EXPECT_EQ(findFileNoCase(folder, "TERVANE.REP"), folder + "tervane.rep");
  EXPECT_EQ(findFileNoCase(folder + "Tervane.Rep"), folder + "tervane.rep");
  EXPECT_EQ(findFileNoCase(folder, "tervane.std"), std::nullopt);
  EXPECT_EQ(findFileNoCase(dir.path() + "/nowhere/", "tervane.rep"), std::nullopt);
  EXPECT_EQ(folderOf("/cases/cod.ctl"), "/cases/");
  EXPECT_EQ(folderOf("cod.ctl"), "");
}

// Among entries that differ only in case, a name is found under its own
// spelling first, then in lower case, then as the first of the others in
// code-point order; a folder counts as an entry.
TEST(Files, OneSpellingIsFoundAmongCaseVariants) {
  const struct {
    const char* name;
    QStringList entries;  // a trailing "/" makes a folder
    const char* found;    // "" for none
  } rows[] = {
      {"TERVANE.REP", {"Tervane.Rep", "tervane.rep", "TERVANE.rep", "tERVANE.REP"}, "tervane.rep"},
      {"TERVANE.REP", {"tervane.rep", "TERVANE.REP"}, "TERVANE.REP"},
      {"TERVANE.REP", {"TERVANE.REP/", "tervane.rep"}, "TERVANE.REP"},
      {"Tervane.Rep", {"TERVANE.REP", "tervane.rep"}, "tervane.rep"},
      {"TERVANE.REP", {"tERVANE.rep", "Tervane.rep", "TERVANE.rep"}, "TERVANE.rep"},
      {"tervane.rep", {"Tervane.Rep/", "TERVANE.rep"}, "TERVANE.rep"},
      {"TERVANE.REP", {"tervane.rep.bak", "xtervane.rep"}, ""},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.entries.join(' ').toStdString());
    QTemporaryDir dir;
    const QString folder = dir.path() + '/';
    for (const QString& entry : row.entries) {
      if (entry.endsWith('/')) {
        ASSERT_TRUE(QDir().mkpath(folder + entry));
      } else {
        writeBytes(folder + entry, "x");
      }
    }
    const std::optional<QString> expected =
        *row.found ? std::optional<QString>(folder + row.found) : std::optional<QString>();
    EXPECT_EQ(findFileNoCase(folder, row.name), expected);
    EXPECT_EQ(CaseBlindFolder(dir.path()).find(row.name), expected);
  }
}

// A folder looked at for many names is listed once, when a name is found
// under neither its own spelling nor in lower case, and that listing serves
// the names after it.
TEST(Files, AFolderIsListedOnceForManyNames) {
  QTemporaryDir dir;
  const QString folder = dir.path() + '/';
  writeBytes(folder + "Tervane.Rep", "x");
  CaseBlindFolder outputs(folder);
  EXPECT_EQ(outputs.find("TERVANE.REP"), folder + "Tervane.Rep");
  writeBytes(folder + "Tervane.Std", "x");
  writeBytes(folder + "tervane.par", "x");
  EXPECT_EQ(outputs.find("TERVANE.STD"), std::nullopt);
  EXPECT_EQ(outputs.find("TERVANE.PAR"), folder + "tervane.par");
  EXPECT_EQ(CaseBlindFolder(folder).find("TERVANE.STD"), folder + "Tervane.Std");
}

TEST(Files, ReaderAcceptsEveryLineEndAndFallsBackToLatin1) {
  QTemporaryDir dir;
  const QString path = dir.path() + "/case.dat";
  writeBytes(path, "# \xC3\xA5r\r\nunix\nmac\rlast");
  EXPECT_EQ(readTextLines(path), QStringList({QString::fromUtf8("# \xC3\xA5r"), "unix", "mac", "last"}));
  writeBytes(path, "Sm\xF8rbukt\r\n\r\n");  // Latin-1, and a blank last line
  EXPECT_EQ(readTextLines(path), QStringList({QString::fromUtf8("Sm\xC3\xB8rbukt"), ""}));
  writeBytes(path, "\xEF\xBB\xBFwith mark\r\n");
  EXPECT_EQ(readTextLines(path), QStringList({"with mark"}));
  EXPECT_EQ(splitLines("1 2\n3 4\r\n5", LineBreaks::CrOnly), QStringList({"1 2\n3 4", "5"}));

  TextFileReader reader(path);
  EXPECT_EQ(reader.readLine(), "with mark");
  EXPECT_TRUE(reader.atEnd());
  EXPECT_EQ(runtimeErrorOf([&] { reader.readLine(); }), err::InputPastEndOfFile);
  EXPECT_EQ(runtimeErrorOf([&] { TextFileReader r(dir.path() + "/missing.dat"); }), err::FileNotFound);
  EXPECT_EQ(runtimeErrorOf([&] { TextFileReader r(dir.path() + "/no/missing.dat"); }), err::PathNotFound);
}

// A file far beyond any case is refused at once with the bound's message,
// as the error traps show it (files that take no room: NULs the system
// does not store).
TEST(Files, AReaderRefusesAFileOrALineBeyondTheBoundsWithTheBoundsMessage) {
  QTemporaryDir dir;
  const struct {
    const char* name;
    const char* head;
    qint64 size;
    const char* message;
  } rows[] = {
      {"huge.dat", "", (256LL << 20) + 1, "the file is larger than 256 MB, far more than any case holds"},
      {"line.dat", "1990\r\n", 6 + (16LL << 20) + 1, "the line is longer than 16 MB, far more than any case holds"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const QString path = dir.path() + '/' + row.name;
    writeBytes(path, row.head);
    ASSERT_TRUE(QFile::resize(path, row.size));
    for (const std::function<void()>& read : std::vector<std::function<void()>>{
             [&] { TextFileReader reader(path, LineBreaks::AnyStrayLf); },
             [&] { readTextLines(path); },
             [&] { copyFileKeepTime(path, dir.path() + "/copy.dat"); },
         }) {
      try {
        read();
        ADD_FAILURE() << "read whole";
      } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), err::DeviceIOError);
        EXPECT_EQ(e.description(), QString::fromLatin1(row.message));
      }
    }
    EXPECT_FALSE(QFileInfo::exists(dir.path() + "/copy.dat"));
  }
}

TEST(Files, WriterWritesCrLfUtf8AndReplacesTheFileOnlyOnCommit) {
  QTemporaryDir dir;
  const QString path = dir.path() + "/cod.ctl";
  writeTextFile(path, {"Tervane", QString::fromUtf8("Sm\xC3\xB8rbukt")});
  EXPECT_EQ(bytesOf(path), "Tervane\r\nSm\xC3\xB8rbukt\r\n");
  {
    TextFileWriter writer(path);
    writer.writeLine("half written");
  }  // dropped without commit: an error stopped the save
  EXPECT_EQ(bytesOf(path), "Tervane\r\nSm\xC3\xB8rbukt\r\n");
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"cod.ctl"}));  // no temporary left
  EXPECT_EQ(runtimeErrorOf([&] { writeTextFile(dir.path() + "/no/cod.ctl", {"x"}); }), err::PathNotFound);
}

TEST(Files, AWriteThatFailsMidwayLeavesTheOldFileByteIdentical) {
  QTemporaryDir dir;
  const QString path = dir.path() + "/cod.dat";
  const QByteArray old = "# Tervane Model: Tervane Version 1.4\r\n1990 2005 1990 1990\r\n";
  writeBytes(path, old);
  int error = 0;
  {
    const textio::FileSizeLimit limit(4096);
    error = runtimeErrorOf([&] {
      TextFileWriter writer(path);
      for (int i = 0; i < 2000; ++i) writer.writeLine("0.123456 0.234567 0.345678");
      writer.commit();
    });
  }
  EXPECT_EQ(error, err::DiskFull);
  EXPECT_EQ(bytesOf(path), old);
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"cod.dat"}));
}

TEST(Files, ModificationTimesCompareWithAMissingFileAsTheOldest) {
  QTemporaryDir dir;
  const QString older = dir.path() + "/cod.ctl";
  const QString newer = dir.path() + "/cod.rep";
  const QString missing = dir.path() + "/cod.std";
  writeBytes(older, "a");
  writeBytes(newer, "b");
  const auto now = std::filesystem::file_time_type::clock::now();
  setTime(older, now - 10s);
  setTime(newer, now);
  EXPECT_TRUE(isFileNewerOrSame(newer, older));
  EXPECT_FALSE(isFileNewerOrSame(older, newer));
  EXPECT_TRUE(isFileNewerOrSame(newer, newer));
  EXPECT_TRUE(isFileNewerOrSame(older, missing));
  EXPECT_FALSE(isFileNewerOrSame(missing, older));
  EXPECT_TRUE(isFileNewerOrSame(missing, missing));
}

TEST(Files, CopyOverwritesAndKeepsTheSourcesTime) {
  QTemporaryDir dir;
  const QString source = dir.path() + "/TERVANE.REP";
  const QString target = dir.path() + "/cod.rep";
  writeBytes(source, "new report\r\n");
  writeBytes(target, "an old, longer report\r\n");
  const auto then = std::filesystem::file_time_type::clock::now() - 3600s;
  setTime(source, then);
  copyFileKeepTime(source, target);
  EXPECT_EQ(bytesOf(target), "new report\r\n");
  EXPECT_EQ(modificationTime(target), then);
  EXPECT_EQ(runtimeErrorOf([&] { copyFileKeepTime(dir.path() + "/tervane.std", target); }), err::FileNotFound);
  EXPECT_EQ(bytesOf(target), "new report\r\n");
}

TEST(Files, DeletionCoversEveryCaseVariantOfAName) {
  QTemporaryDir dir;
  for (const char* name : {"tervane.rep", "TERVANE.REP", "Tervane.Rep", "tervane.r01", "plot1.png", "PLOT2.PNG"}) {
    writeBytes(dir.path() + '/' + name, "x");
  }
  EXPECT_EQ(deleteFileNoCase(dir.path(), "TERVANE.REP"), 3);
  EXPECT_EQ(deleteMatchingNoCase(dir.path(), "*.png"), 2);
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"tervane.r01"}));
  EXPECT_EQ(deleteFileNoCase(dir.path() + "/none", "x"), 0);
}

// Many names deleted from one look at the folder: every case variant of
// each goes, other files stay; the first name something still answers to
// (a folder here) stops the deletion there and is named, the exact name
// first, and the names after it are left alone.
TEST(Files, DeletionOfManyNamesStopsAtTheFirstThatStaysAndNamesIt) {
  QTemporaryDir dir;
  const QString folder = dir.path() + '/';
  for (const char* name : {"tervane.rep", "TERVANE.REP", "Tervane.Std", "cod.rep", "tervane.r01", "ADMODEL.HES"}) {
    writeBytes(folder + name, "x");
  }
  EXPECT_EQ(deleteFilesNoCase(dir.path(), {"TERVANE.REP", "tervane.std", "tervane.par"}), std::nullopt);
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"ADMODEL.HES", "cod.rep", "tervane.r01"}));

  ASSERT_TRUE(QDir().mkpath(folder + "TERVANE.R01/inside"));
  ASSERT_TRUE(QDir().mkpath(folder + "Tervane.R01/inside"));
  EXPECT_EQ(deleteFilesNoCase(folder, {"cod.rep", "Tervane.R01", "admodel.hes"}), folder + "Tervane.R01");
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"ADMODEL.HES"}));
  EXPECT_TRUE(QFileInfo(folder + "TERVANE.R01").isDir());
  EXPECT_EQ(deleteFilesNoCase(dir.path() + "/none", {"x"}), std::nullopt);
}

// A deletion takes with the files it deletes the temporaries that stopped
// writers left of them, in any letter case, whether the file is there or
// not; a live writer's temporary and those of other files stay.
TEST(Files, DeletionTakesTheStaleTemporariesOfTheFilesItDeletes) {
  QTemporaryDir dir;
  const QString folder = dir.path() + '/';
  for (const char* name : {"tervane.rep.tmp12", "TERVANE.REP.tmp3", "cod.rep.tmp5", "plot9.png.tmp1", "plot1.png.tmp4",
                           "tervane.std.tmp8", "plot2.png"}) {
    writeBytes(folder + name, "x");
  }
  const int held = ::open(QFile::encodeName(folder + "plot1.png.tmp4").constData(), O_RDONLY | O_CLOEXEC);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);  // a writer at work

  EXPECT_EQ(deleteFileNoCase(dir.path(), "Tervane.Rep"), 0);
  EXPECT_EQ(deleteMatchingNoCase(dir.path(), "*.png"), 1);
  EXPECT_EQ(deleteFilesNoCase(dir.path(), {"TERVANE.STD"}), std::nullopt);
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"cod.rep.tmp5", "plot1.png.tmp4"}));
  ::close(held);
}

// What a command checks before it deletes: the files a deletion would stop
// at, and whether a file can be written where it goes.
TEST(Files, ACheckFindsWhatADeletionOrAWriteWouldStopAt) {
  QTemporaryDir dir;
  const QString folder = dir.path() + '/';
  for (const char* name : {"cod.rep", "COD.REP", "plot1.mtf", "plot2.mtf"}) writeBytes(folder + name, "x");
  const auto readOnly = QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
  ASSERT_TRUE(QFile::setPermissions(folder + "COD.REP", readOnly));
  ASSERT_TRUE(QFile::setPermissions(folder + "plot2.mtf", readOnly));
  EXPECT_EQ(undeletableFileNoCase(dir.path(), "cod.rep"), folder + "COD.REP");
  EXPECT_EQ(undeletableMatchingNoCase(dir.path(), "*.MTF"), folder + "plot2.mtf");
  EXPECT_EQ(undeletableFileNoCase(dir.path(), "plot1.mtf"), std::nullopt);
  EXPECT_EQ(undeletableMatchingNoCase(folder + "none", "*.mtf"), std::nullopt);

  checkWritable(folder + "plot1.mtf");
  checkWritable(folder + "plot3.mtf");
  checkFolderWritable(dir.path());
  EXPECT_EQ(runtimeErrorOf([&] { checkWritable(folder + "COD.REP"); }), err::PathFileAccessError);
  EXPECT_EQ(runtimeErrorOf([&] { checkWritable(folder + "none/plot1.mtf"); }), err::PathNotFound);
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 4) << "a check deletes nothing";
}

TEST(Files, MakeFolderRefusesAnEntryOfItsNameAndAMissingParent) {
  QTemporaryDir dir;
  makeFolder(dir.path() + "/plots");
  EXPECT_TRUE(QFileInfo(dir.path() + "/plots").isDir());
  EXPECT_EQ(runtimeErrorOf([&] { makeFolder(dir.path() + "/plots"); }), err::PathFileAccessError);
  writeBytes(dir.path() + "/case_plots", "a file");
  EXPECT_EQ(runtimeErrorOf([&] { makeFolder(dir.path() + "/case_plots"); }), err::PathFileAccessError);
  EXPECT_EQ(bytesOf(dir.path() + "/case_plots"), "a file");
  EXPECT_EQ(runtimeErrorOf([&] { makeFolder(dir.path() + "/missing/plots"); }), err::PathNotFound);
}

TEST(Files, ARefusedWriteIsADeniedPermissionAndWritesNothing) {
  QTemporaryDir dir;
  const QString held = dir.path() + "/plot2.mtf";
  writeBytes(held, "open elsewhere");
  {
    const WriteRefusal refusal([&](const QString& path) { return path == held; });
    EXPECT_EQ(runtimeErrorOf([&] { writeFileBytes(held, "new"); }), err::PermissionDenied);
    EXPECT_EQ(runtimeErrorOf([&] { TextFileWriter writer(held); }), err::PermissionDenied);
    writeFileBytes(dir.path() + "/plot1.mtf", "other files are written");
    EXPECT_EQ(bytesOf(held), "open elsewhere");
  }
  writeFileBytes(held, "new");  // the refusal ends with its scope
  EXPECT_EQ(bytesOf(held), "new");
}

// The superuser may make files in any folder: a test refuses one so.
TEST(Files, ARefusedFolderIsOneNoFileMayBeMadeIn) {
  QTemporaryDir dir;
  checkFolderWritable(dir.path());
  const WriteRefusal refusal([&](const QString& path) { return path == dir.path(); });
  EXPECT_EQ(runtimeErrorOf([&] { checkFolderWritable(dir.path()); }), err::PathFileAccessError);
}

// A file marked read-only (no write bit, which stops the superuser too) is
// written by none of the writers and deleted by neither deletion: each
// raises "Path/File access error" and the file keeps what it held.
TEST(Files, AFileMarkedReadOnlyIsNeitherReplacedNorDeleted) {
  QTemporaryDir dir;
  const QString locked = dir.path() + "/cod.rep";
  const QString source = dir.path() + "/TERVANE.REP";
  writeBytes(locked, "kept\r\n");
  writeBytes(source, "new report\r\n");
  ASSERT_TRUE(QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
  EXPECT_TRUE(isWriteProtected(locked));
  EXPECT_FALSE(isWriteProtected(source));

  const struct {
    const char* name;
    std::function<void()> call;
  } rows[] = {
      {"text file", [&] { writeTextFile(locked, {"new"}); }},
      {"text file writer", [&] { TextFileWriter writer(locked); }},
      {"bytes", [&] { writeFileBytes(locked, "new"); }},
      {"copy", [&] { copyFileKeepTime(source, locked); }},
      {"deletion by name", [&] { deleteFileNoCase(dir.path(), "COD.REP"); }},
      {"deletion by pattern", [&] { deleteMatchingNoCase(dir.path(), "*.rep"); }},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(runtimeErrorOf(row.call), err::PathFileAccessError);
    EXPECT_EQ(bytesOf(locked), "kept\r\n");
  }
  EXPECT_FALSE(removeFile(locked));
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"cod.rep", "TERVANE.REP"}));  // no temporary left
}
