// Data lines and raw lines of the program's text files, through the one
// line source every reader uses.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "desktop/app/utils.h"
#include "platform/files.h"
#include "platform/runtime_error.h"
#include "platform/testing/error_testing.h"

namespace {

class DataLineTest : public ::testing::Test {
 protected:
  // A case file holding `bytes`, opened as every reader opens one.
  platform::TextFileReader open(const QByteArray& bytes) {
    const QString path = dir.path() + QStringLiteral("/case%1.dat").arg(++count);
    platform::writeFileBytes(path, bytes);
    return platform::TextFileReader(path, platform::LineBreaks::AnyStrayLf);
  }
  // Every data line up to the end, and one more call at the end.
  static QStringList dataLines(platform::TextFileReader& file) {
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

TEST_F(DataLineTest, DataLinesReadAlikeInEveryLineEndForm) {
  const QStringList expected = {"1990", "  ", "12 ", " Title  Survey One ", "7 8", "9 10", "last", ""};
  for (const char* lineEnd : {"\n", "\r\n", "\r"}) {
    platform::TextFileReader file = open(fragment(lineEnd));
    EXPECT_EQ(dataLines(file), expected) << "line end " << QByteArray(lineEnd).toHex().constData();
  }
}

TEST_F(DataLineTest, AnLfBeforeTheLineEndEndsTheSameLine) {
  platform::TextFileReader file = open("1 2\n\r\n3 4\r\n");
  EXPECT_EQ(dataLines(file), QStringList({"1 2", "3 4", ""}));
}

TEST_F(DataLineTest, ARestAfterAnLfThatStartsWithHashIsAComment) {
  platform::TextFileReader file = open("1 2\n# rest of the line\r\n3\r\n");
  EXPECT_EQ(dataLines(file), QStringList({"1 2", "3", ""}));
}

TEST_F(DataLineTest, AnEmptyLineIsAnEmptyDataLineAndTheEndKeepsGivingNothing) {
  platform::TextFileReader file = open("a\r\n\r\nb");
  EXPECT_EQ(shell::ReadDataLine(file), "a");
  EXPECT_EQ(shell::ReadDataLine(file), "");
  EXPECT_FALSE(file.atEnd());
  EXPECT_EQ(shell::ReadDataLine(file), "b");
  EXPECT_TRUE(file.atEnd());
  EXPECT_EQ(shell::ReadDataLine(file), "");
  EXPECT_EQ(shell::ReadDataLine(file), "");
}

TEST_F(DataLineTest, RawLinesEndAtEveryLineEndAndPastTheEndIsAnError) {
  platform::TextFileReader file = open("# kept\r\n\tx\"y\"\nz\r");
  EXPECT_EQ(file.readLine(), "# kept");
  EXPECT_EQ(file.readLine(), "\tx\"y\"");
  EXPECT_EQ(file.readLine(), "z");
  EXPECT_TRUE(file.atEnd());
  EXPECT_EQ(platform::runtimeErrorOf([&] { file.readLine(); }), platform::err::InputPastEndOfFile);
}

TEST_F(DataLineTest, AnEmptyFileIsAtItsEndAtOnce) {
  platform::TextFileReader file = open("");
  EXPECT_TRUE(file.atEnd());
  EXPECT_EQ(shell::ReadDataLine(file), "");
}

}  // namespace
