// Free-format reading of data items and start values, and the messages of a
// file that is missing, short or malformed.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "admodel.h"
#include "textio/testing/superuser.h"
#include "textio/testing/temp_folder.h"

namespace fs = std::filesystem;

namespace {

class Items : public ad_comm {
 public:
  data_int n;
  data_ivector lengths;
  data_number z;
  data_vector years;
  data_matrix m;
  data_imatrix ragged;
  data_3array cube;
  Items(int argc, char* argv[]) : ad_comm(argc, argv) {
    n.allocate("n");
    lengths.allocate(1, n, "lengths");
    z.allocate("z");
    years.allocate(1970, 1972, "years");
    m.allocate(1, 2, 1, 2, "m");
    ragged.allocate(1, n, 1, lengths, "ragged");
    cube.allocate(1, n, 1, lengths, 1, 2, "cube");
  }
};

// The folders this process made, removed when it exits. A death test's
// child makes its own folder and ends in exit() before TearDown runs.
std::vector<std::unique_ptr<textio::TempFolder>>& madeFolders() {
  static std::vector<std::unique_ptr<textio::TempFolder>> made;
  return made;
}

class Reading : public testing::Test {
 protected:
  void SetUp() override {
    madeFolders().push_back(std::make_unique<textio::TempFolder>());
    dir_ = madeFolders().back()->path();
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string write(const std::string& name, const std::string& text) {
    const fs::path p = dir_ / name;
    std::ofstream(p, std::ios::binary) << text;
    return p.string();
  }

  // Builds the items from a command line; argv[0] is the program name.
  void read(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    Items items(int(argv.size()), argv.data());
    last_ = items.cube(2, 3, 2);
    z_ = items.z;
    ragged23_ = items.ragged(2, 3);
    year1972_ = items.years(1972);
  }

  fs::path dir_;
  double last_ = 0, z_ = 0, year1972_ = 0;
  int ragged23_ = 0;
};

const char* kGood =
    "# n\r\n2\r\n# lengths\n1 3 # trailing comment\n"
    "# z\n\t-2.5e-3\n# years\n1 2\n3\n# m\n1 2 3 4\n"
    "#ragged\n7\n8 9 10\n# cube\n1 2\n3 4 5 6 7 8.5\r";

TEST_F(Reading, FreeFormatSkipsCommentsAndLineBreaks) {
  const std::string dat = write("good.dat", kGood);
  read({"fwread", "-ind", dat});
  EXPECT_EQ(z_, -2.5e-3);
  EXPECT_EQ(year1972_, 3.0);
  EXPECT_EQ(ragged23_, 10);
  EXPECT_EQ(last_, 8.5);
}

// A Windows editor saving as UTF-8 puts a byte-order mark before the first
// line; it is no part of the first value, whether a comment or a number
// follows it.
TEST_F(Reading, ByteOrderMarkBeforeTheFirstLineIsSkipped) {
  const std::string bom = "\xEF\xBB\xBF";
  const std::string good = kGood;
  for (const std::string& text : {bom + good, bom + good.substr(good.find('\n') + 1)}) {
    read({"fwread", "-ind", write("bom.dat", text)});
    EXPECT_EQ(z_, -2.5e-3);
    EXPECT_EQ(last_, 8.5);
  }
}

// A pipe (a shell's <(...), /dev/stdin) cannot be rewound: the look for a
// byte-order mark gives back what it read.
TEST_F(Reading, APipeIsReadFromItsFirstByte) {
  const std::string good = kGood;
  const std::string text = good.substr(good.find('\n') + 1);  // a value first, no comment
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  ASSERT_EQ(::write(ends[1], text.data(), text.size()), ssize_t(text.size()));
  ::close(ends[1]);
  read({"fwread", "-ind", "/dev/fd/" + std::to_string(ends[0])});
  ::close(ends[0]);
  EXPECT_EQ(z_, -2.5e-3);
  EXPECT_EQ(last_, 8.5);
}

struct BadFile {
  const char* name;
  std::string text;
  const char* message;
};

TEST_F(Reading, BadFilesNameItemElementLineAndFile) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const BadFile cases[] = {
      {"short file", "2\n1 3\n-2.5\n1 2", "Error reading data item years\\(1972\\) from file .*short file.dat at line 4: the file ends"},
      {"malformed number", "2\n1 3\n-2.5\n1 2x 3", "years\\(1971\\) .* at line 4: \"2x\" is not a number"},
      {"decimal for an integer", "2\n1.5 3", "data item lengths\\(1\\) .* at line 2: \"1.5\" is not a whole number"},
      {"ragged row short", "2\n1 3\n0\n1 2 3\n1 2 3 4\n7\n8 9", "ragged\\(2,3\\) .* the file ends"},
      // A count far beyond what the file holds ends where the file ends,
      // without taking storage for two thousand million elements first.
      {"count beyond the file", "2000000000\n1 3", "lengths\\(3\\) .* at line 2: the file ends"},
      // The NUL ends the message's text here, not the token in the file.
      {"NUL inside a number", std::string("2\n1 3\n-2.5\n1 2\0x 3", 18), "years\\(1971\\) .* at line 4: \"2"},
  };
  for (const auto& c : cases) {
    const std::string dat = write(std::string(c.name) + ".dat", c.text);
    EXPECT_EXIT(read({"fwread", "-ind", dat}), testing::ExitedWithCode(1), c.message) << c.name;
  }
}

TEST_F(Reading, MissingDataFileStopsAtTheFirstItem) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const std::string dat = (dir_ / "absent.dat").string();
  EXPECT_EXIT(read({"fwread", "-ind", dat}), testing::ExitedWithCode(1),
              "Error trying to open data input file .*absent.dat\n Error trying to read in model data \n This is "
              "usual caused by a missing DAT file ");
}

// A folder opens on Linux and reads as an empty file; named as a case file
// it is a file that cannot be opened, not one that ends too soon.
TEST_F(Reading, FolderNamedAsACaseFileCannotBeOpened) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const std::string folder = dir_.string();
  EXPECT_EXIT(read({"fwread", "-ind", folder}), testing::ExitedWithCode(1),
              "Error trying to open data input file .*\n Error trying to read in model data ");
  const std::string dat = write("good.dat", kGood);
  EXPECT_EXIT(read({"fwread", "-ind", dat, "-ainp", folder}), testing::ExitedWithCode(1),
              "Error trying to open ascii inoput par file ");
}

// A case file reached through another user's link in a shared, sticky
// folder (as /tmp is) is one that cannot be opened: that user could have
// put it there to have the run read a file of this user's, and its report
// show it where that user reads it.
TEST_F(Reading, AnotherUsersLinkInASharedFolderIsAFileThatCannotBeOpened) {
  TERVANE_SKIP_UNLESS_SUPERUSER("handing a link to another user");
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const std::string dat = write("good.dat", kGood);
  const fs::path shared = dir_ / "shared";
  fs::create_directory(shared);
  ::chmod(shared.c_str(), 01777);
  for (const char* name : {"case.dat", "case.pin"}) {
    fs::create_symlink(dat, shared / name);
    ASSERT_EQ(::lchown((shared / name).c_str(), 65534, 65534), 0);
  }
  EXPECT_EXIT(read({"fwread", "-ind", (shared / "case.dat").string()}), testing::ExitedWithCode(1),
              "Error trying to open data input file .*case.dat\n Error trying to read in model data ");
  EXPECT_EXIT(read({"fwread", "-ind", dat, "-ainp", (shared / "case.pin").string()}), testing::ExitedWithCode(1),
              "Error trying to open ascii inoput par file ");
}

}  // namespace
