// The index list file as the import reads it, and the survey selection file
// the dialog's Import writes.
#include "desktop/vpaimport/tests/vpa_import_test.h"

#include "desktop/vpaimport/survey_selection_file.h"

namespace casefiles::testing {
namespace {

using platform::answer::OK;

// VpaIndexDisplayText splits the line into words: number, name, first age, last age and two codes.
// It pads the number with zeros to the width given. A timing code and a units code of 0 and 0 read
// as "Jan-1 Numbers".
TEST(VpaIndexDisplayText, JoinsTheSixWordsWithTheNumberPadded) {
  EXPECT_EQ(VpaIndexDisplayText(QStringLiteral("   3   AUTUMN_TRAWL       1   8   0   0"), 2),
            QStringLiteral("Index 03:  AUTUMN_TRAWL,  Ages 1-8,  Jan-1 Numbers"));
  // Width 3 turns 12 into "012", and codes 1 and 1 give "Mean Weight".
  EXPECT_EQ(VpaIndexDisplayText(QStringLiteral("  12   LARVAL             2  11   1   1"), 3),
            QStringLiteral("Index 012:  LARVAL,  Ages 2-11,  Mean Weight"));
  // Any code other than 0 is a mean over the year, in weight.
  EXPECT_EQ(VpaIndexDisplayText(QStringLiteral("7 X 1 1 2 -1"), 1), QStringLiteral("Index 7:  X,  Ages 1-1,  Mean Weight"));
}

// One case of the padding test: count indices are loaded, and the entry of index number must start
// with shown.
struct PaddingRow {
  const char* name;
  int count;
  int number;
  QString shown;
};

class IndexCountPadding : public VpaImportTest, public ::testing::WithParamInterface<PaddingRow> {};

TEST_P(IndexCountPadding, NumbersCarryAsManyDigitsAsTheCount) {
  const PaddingRow& row = GetParam();
  FrmVPAIndices& d = loaded(row.count);
  ASSERT_EQ(d.lstVPA->ListCount(), row.count);
  // Loading selects no entry, so that a first click on any entry still raises Click.
  EXPECT_EQ(d.lstVPA->ListIndex(), -1);
  // The pad width comes from the count's digits: 9 gives 1, 12 gives 2 and 100 gives 3. So index 7
  // of 100 shows as "007".
  EXPECT_TRUE(d.lstVPA->List(vpaEntryOf(row.number)).startsWith(row.shown)) << d.lstVPA->List(vpaEntryOf(row.number)).toStdString();
  // The sorted list is in the order of the numbers.
  for (int i = 0; i < row.count; ++i) EXPECT_EQ(vpaEntryOf(i + 1), i);
}

INSTANTIATE_TEST_SUITE_P(Counts, IndexCountPadding,
                         ::testing::Values(PaddingRow{"nine", 9, 3, QStringLiteral("Index 3:  INDEX_3,")},
                                           PaddingRow{"twelve", 12, 3, QStringLiteral("Index 03:  INDEX_3,")},
                                           PaddingRow{"hundred", 100, 7, QStringLiteral("Index 007:  INDEX_7,")}));

// Reading sets RunSucceeded and fills lstVPA, but leaves showing the dialog to the caller.
TEST_F(VpaImportTest, ReadingTheListLoadsTheDialogWithoutShowingIt) {
  const QString list = path(IndexListFileName);
  platform::writeFileBytes(list, indexListText({{QStringLiteral("SPRING"), 1, 4, 0, 0}, {QStringLiteral("FALL"), 2, 2, 1, 1}}));
  ReadIndexListFile(app, list);
  EXPECT_TRUE(app.state.RunSucceeded);
  ASSERT_TRUE(app.isLoaded<FrmVPAIndices>());
  EXPECT_FALSE(dialog().isVisible());
  EXPECT_EQ(items(*dialog().lstVPA), (QStringList{QStringLiteral("Index 1:  SPRING,  Ages 1-4,  Jan-1 Numbers"),
                                                  QStringLiteral("Index 2:  FALL,  Ages 2-2,  Mean Weight")}));
  // A good list raises no message box.
  EXPECT_TRUE(services.boxes().isEmpty());
}

struct ListFailureRow {
  const char* name;
  QByteArray text;     // the list file; empty: no file
  QString message;     // the box
  bool listRemains;    // the list file is still there
  bool dialogLoaded;   // the dialog is left loaded
};

class IndexListFailures : public VpaImportTest, public ::testing::WithParamInterface<ListFailureRow> {};

// Each row expects exactly one box, with the row's message answered OK, and a clear flag. The file
// and the dialog are each left as the row says.
TEST_P(IndexListFailures, ReportEachAndLeaveTheFlagClear) {
  const ListFailureRow& row = GetParam();
  const QString list = path(IndexListFileName);
  if (!row.text.isEmpty()) platform::writeFileBytes(list, row.text);
  // The flag is cleared first, so a read that set it by mistake would fail the check below.
  app.state.RunSucceeded = false;
  services.answerNext(row.message, OK);
  ReadIndexListFile(app, list);
  EXPECT_FALSE(app.state.RunSucceeded);
  EXPECT_EQ(services.boxes().size(), 1);
  EXPECT_EQ(platform::fileExists(list), row.listRemains);
  EXPECT_EQ(app.isLoaded<FrmVPAIndices>(), row.dialogLoaded);
}

// A missing file loads no dialog. A list with no indices is deleted but leaves the dialog loaded.
// A short or overflowing list stays on disk, and no dialog is loaded. 40000 is past 32767, the
// largest signed 16-bit count.
INSTANTIATE_TEST_SUITE_P(
    Rows, IndexListFailures,
    ::testing::Values(
        ListFailureRow{"missing", {}, QStringLiteral("Import VPA Failed - Unable to Find vpa_survey_list.txt"), false, false},
        ListFailureRow{"unavailable", "*** Index Data is Unavailable ***\r\n",
                       QStringLiteral("Import VPA Failed - No VPA Indices Available"), false, true},
        ListFailureRow{"count zero", "0\r\n", QStringLiteral("Import VPA Failed - No VPA Indices Available"), false, true},
        ListFailureRow{"cut short", "3\r\n   1   SPRING     1   4   0   0\r\n",
                       QStringLiteral("Error Reading VPA Index List\r\nInput past end of file"), true, false},
        ListFailureRow{"count past 16 bits", "40000\r\n", QStringLiteral("Error Reading VPA Index List\r\nOverflow"), true,
                       false}));

// --- The survey selection file

class SurveySelectionFileTest : public VpaImportTest {
 protected:
  // The three-survey example: Spring holds indices 3 and 1 in that order,
  // survey 2 none, Autumn index 12.
  FrmVPAIndices& threeSurveyExample() {
    // Twelve indices make the numbers two digits wide, which the header names in the written file
    // must not carry.
    FrmVPAIndices& d = loaded(12);
    d.lblVPAFile->setCaption(path(QStringLiteral("stock.dat")));
    // List index 2 means three surveys, since the count is the index plus one.
    d.cmbNSurv->setListIndex(2);
    d.CellSheet1->setTextMatrix(1, 1, QStringLiteral("Spring"));
    d.CellSheet1->setTextMatrix(3, 1, QStringLiteral("Autumn"));
    assign(vpaEntryOf(3), 0);   // survey 1's header: its first index
    assign(vpaEntryOf(1), 1);   // below index 3
    assign(vpaEntryOf(12), 7);  // the empty line that ends survey 3
    // Checks every survey still has its header, its indices and an ending empty line, and that no
    // index is lost or doubled.
    EXPECT_TRUE(listKeepsItsShape());
    return d;
  }
  QString selectionFile() const { return path(SurveySelectionFileName); }
};

TEST_F(SurveySelectionFileTest, ThreeSurveyExampleSkipsTheEmptySurveyAndKeepsTheListOrder) {
  threeSurveyExample();
  WriteSurveySelectionFile(app);
  // Survey 2 holds no index, so the survey count written is 2, not 3. Each survey gives its title,
  // its count and then its numbers. Each number is followed by two spaces, and lines end in CR LF.
  EXPECT_EQ(readBytes(selectionFile()), QByteArray("2\r\nSpring\r\n2\r\n3  1  \r\nAutumn\r\n1\r\n12  \r\n"));
  EXPECT_TRUE(services.boxes().isEmpty());
}

// An empty title is written as an empty line, and spaces around a title are kept. Index 100 is
// written as "100", while index 7 carries no zeros even though the list shows it as "007".
TEST_F(SurveySelectionFileTest, TitlesGoAsTheGridHoldsThemAndNumbersWithoutPadding) {
  FrmVPAIndices& d = loaded(100);
  d.lblVPAFile->setCaption(path(QStringLiteral("stock.dat")));
  d.cmbNSurv->setListIndex(1);
  d.CellSheet1->setTextMatrix(1, 1, QString());
  d.CellSheet1->setTextMatrix(2, 1, QStringLiteral(" Bank (north), deep "));
  assign(vpaEntryOf(7), 0);
  assign(vpaEntryOf(100), 3);
  WriteSurveySelectionFile(app);
  EXPECT_EQ(readBytes(selectionFile()), QByteArray("2\r\n\r\n1\r\n7  \r\n Bank (north), deep \r\n1\r\n100  \r\n"));
}

TEST_F(SurveySelectionFileTest, NothingAssignedWritesNothing) {
  FrmVPAIndices& d = loaded(3);
  d.lblVPAFile->setCaption(path(QStringLiteral("stock.dat")));
  services.answerNext(QStringLiteral("Error Writing Surveys to File - No VPA Indices Selected"), OK);
  WriteSurveySelectionFile(app);
  // With no index assigned, a box is shown and no file is made.
  EXPECT_FALSE(platform::fileExists(selectionFile()));
}

// The selection file is written in the folder of the file named in lblVPAFile. With that folder
// gone, the write fails there, and nothing falls back to the test folder.
TEST_F(SurveySelectionFileTest, AFailedWriteLeavesNoFile) {
  FrmVPAIndices& d = threeSurveyExample();
  // The VPA file's folder is gone: the file cannot be created.
  d.lblVPAFile->setCaption(path(QStringLiteral("gone/stock.dat")));
  services.answerNext(QStringLiteral("Error Writing Surveys to File \r\n"), OK);
  WriteSurveySelectionFile(app);
  EXPECT_FALSE(platform::fileExists(path(QStringLiteral("gone/")) + SurveySelectionFileName));
  EXPECT_FALSE(platform::fileExists(selectionFile()));
}

}  // namespace
}  // namespace casefiles::testing
