/*
 * Exercises shell::InputFile and ReadDataLine on small files written to a temporary folder.
 * readLine returns raw lines split at LF, CRLF or CR, and raises InputPastEndOfFile past the end.
 * ReadDataLine drops lines that start with #, cuts a later # and what follows it, turns TABs and
 * double quotes into blanks, splits at a bare LF, and returns an empty string at and after the
 * end.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "platform/testing/error_testing.h"
#include "platform/runtime_error.h"
#include "desktop/shell/input_file.h"

namespace {

class InputFileTest : public ::testing::Test {
 protected:
  QString write(const QByteArray& bytes) {
    // Each call gets a fresh numbered name, so files written in one test never overwrite each
    // other.
    const QString path = dir.path() + QStringLiteral("/case%1.dat").arg(++count);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return path;
  }
  // Every data line up to the end, and one more call at the end.
  static QStringList dataLines(shell::InputFile& file) {
    QStringList lines;
    while (!file.atEnd()) lines << shell::ReadDataLine(file);
    lines << shell::ReadDataLine(file);
    return lines;
  }
  QTemporaryDir dir;
  int count = 0;
};

// A small case-file fragment: a comment line, an indented "#", a trailing
// comment, a title between quotes after a TAB, a bare LF inside a line.
QByteArray fragment(const QByteArray& lineEnd) {
  QByteArray text;
  for (const char* line : {"# Tervane input data file", "1990", "  # indented comment", "12 # catch biomass",
                           "\tTitle\t\"Survey One\"", "7 8\n9 10", "last"}) {
    text += QByteArray(line) + lineEnd;
  }
  return text;
}

TEST_F(InputFileTest, DataLinesReadAlikeInEveryLineEndForm) {
  // Traced for the fragment: "  # indented comment" keeps only its two leading blanks, "12 # catch
  // biomass" keeps "12 ", and the TABs and quotes of the title become blanks. The bare LF splits
  // "7 8" from "9 10", and the final empty string comes from the extra call at the end.
  const QStringList expected = {"1990", "  ", "12 ", " Title  Survey One ", "7 8", "9 10", "last", ""};
  for (const char* lineEnd : {"\n", "\r\n", "\r"}) {
    shell::InputFile file(write(fragment(lineEnd)));
    // The line end is printed in hex so the failing form can be read in the message.
    EXPECT_EQ(dataLines(file), expected) << "line end " << QByteArray(lineEnd).toHex().constData();
  }
}

TEST_F(InputFileTest, AnLfBeforeTheLineEndEndsTheSameLine) {
  shell::InputFile file(write("1 2\n\r\n3 4\r\n"));
  // The LF ends "1 2", and the CRLF right after it adds no empty data line.
  EXPECT_EQ(dataLines(file), QStringList({"1 2", "3 4", ""}));
}

TEST_F(InputFileTest, ARestAfterAnLfThatStartsWithHashIsAComment) {
  shell::InputFile file(write("1 2\n# rest of the line\r\n3\r\n"));
  EXPECT_EQ(dataLines(file), QStringList({"1 2", "3", ""}));
}

TEST_F(InputFileTest, AnEmptyLineIsAnEmptyDataLineAndTheEndKeepsGivingNothing) {
  shell::InputFile file(write("a\r\n\r\nb"));
  EXPECT_EQ(shell::ReadDataLine(file), "a");
  EXPECT_EQ(shell::ReadDataLine(file), "");
  // Before the last line the file is not at its end, even though only "b" without a line end
  // remains.
  EXPECT_FALSE(file.atEnd());
  EXPECT_EQ(shell::ReadDataLine(file), "b");
  EXPECT_TRUE(file.atEnd());
  EXPECT_EQ(shell::ReadDataLine(file), "");
  EXPECT_EQ(shell::ReadDataLine(file), "");
}

TEST_F(InputFileTest, RawLinesEndAtEveryLineEndAndPastTheEndIsAnError) {
  shell::InputFile file(write("# kept\r\n\tx\"y\"\nz\r"));
  EXPECT_EQ(file.readLine(), "# kept");
  EXPECT_EQ(file.readLine(), "\tx\"y\"");
  EXPECT_EQ(file.readLine(), "z");
  EXPECT_TRUE(file.atEnd());
  // Unlike ReadDataLine, readLine treats a read at the end as the runtime error
  // InputPastEndOfFile.
  EXPECT_EQ(platform::runtimeErrorOf([&] { file.readLine(); }), platform::err::InputPastEndOfFile);
}

// The bytes are decoded as UTF-8 when they are valid UTF-8, otherwise as Latin-1, so both files
// give the same text.
TEST_F(InputFileTest, TextIsUtf8ElseLatin1) {
  shell::InputFile utf8(write("Caf\xc3\xa9\r\n"));
  EXPECT_EQ(utf8.readLine(), QStringLiteral("Caf\u00e9"));
  shell::InputFile latin1(write("Caf\xe9\r\n"));
  EXPECT_EQ(latin1.readLine(), QStringLiteral("Caf\u00e9"));
}

TEST_F(InputFileTest, AMissingFileCannotBeOpened) {
  // The constructor itself raises FileNotFound.
  EXPECT_EQ(platform::runtimeErrorOf([&] { shell::InputFile(dir.path() + "/none.dat"); }),
            platform::err::FileNotFound);
}

TEST_F(InputFileTest, AnEmptyFileIsAtItsEndAtOnce) {
  shell::InputFile file(write(""));
  EXPECT_TRUE(file.atEnd());
  EXPECT_EQ(shell::ReadDataLine(file), "");
}

}  // namespace
