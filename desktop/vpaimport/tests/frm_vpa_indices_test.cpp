// The index selection dialog driven through its controls: the survey count,
// picking up and dropping, double-clicks, drags, titles and the buttons,
// with the assignment list's shape checked after every step.
#include "desktop/vpaimport/tests/vpa_import_test.h"

#include "desktop/testing/text_fit.h"
#include "desktop/vpaimport/survey_selection_file.h"
#include "platform/services.h"

namespace casefiles::testing {
namespace {

using platform::MousePointer;

// This builds the expected header line for survey k, in the form the first test spells out in
// full.
QString header(int k, const QString& title) { return FrmVPAIndices::surveyHeaderLine(k, title); }

TEST_F(VpaImportTest, OpensWithOneSurveyAndItsDefaultTitle) {
  FrmVPAIndices& d = loaded(4);
  EXPECT_EQ(d.windowTitle(), QStringLiteral("Select VPA Indices"));
  // The survey-count combo offers 15 choices and starts at its first one, "1".
  EXPECT_EQ(d.cmbNSurv->ListCount(), 15);
  EXPECT_EQ(d.cmbNSurv->Text(), QStringLiteral("1"));
  EXPECT_EQ(d.CellSheet1->Rows(), 2);
  EXPECT_EQ(d.CellSheet1->TextMatrix(0, 0), QStringLiteral("Survey #"));
  EXPECT_EQ(d.CellSheet1->TextMatrix(0, 1), QStringLiteral("Title"));
  EXPECT_EQ(d.CellSheet1->TextMatrix(1, 0), QStringLiteral("1"));
  EXPECT_EQ(d.CellSheet1->TextMatrix(1, 1), QStringLiteral("Survey 1"));
  // Each survey is laid out as its header, then its indices, then one empty line that serves as
  // the drop target for appending.
  EXPECT_EQ(items(*d.lstTERVANE), (QStringList{QStringLiteral("========= Tervane Survey 1: Survey 1 ========="), {}}));
  EXPECT_FALSE(platform::visible(*d.lblVPAFile));
  EXPECT_TRUE(listKeepsItsShape());
}

TEST_F(VpaImportTest, MoreSurveysBeforeAnyAssignmentRebuildTheListWithTheTypedTitles) {
  FrmVPAIndices& d = loaded(4);
  d.CellSheet1->setTextMatrix(1, 1, QStringLiteral("Spring"));
  // List index 2 means 3 surveys, so the grid has 4 rows: its caption row plus one row per survey.
  d.cmbNSurv->setListIndex(2);
  EXPECT_EQ(d.CellSheet1->Rows(), 4);
  EXPECT_EQ(items(*d.lstTERVANE), (QStringList{header(1, "Spring"), {}, header(2, "Survey 2"), {}, header(3, "Survey 3"), {}}));
  EXPECT_EQ(d.lstTERVANE->ListIndex(), -1);
  EXPECT_TRUE(listKeepsItsShape());
}

TEST_F(VpaImportTest, MoreSurveysAfterAnAssignmentAppendTheirHeaders) {
  FrmVPAIndices& d = loaded(4);
  assign(0, 0);
  d.CellSheet1->setTextMatrix(1, 1, QStringLiteral("Spring"));
  d.cmbNSurv->setListIndex(2);
  const QStringList lines = items(*d.lstTERVANE);
  ASSERT_EQ(lines.size(), 7);
  // Once an index is assigned, the existing header keeps its old title; only the headers of the
  // new surveys are added.
  EXPECT_EQ(lines[0], header(1, "Survey 1"));  // not rewritten
  EXPECT_EQ(lines[3], header(2, "Survey 2"));
  EXPECT_EQ(lines[5], header(3, "Survey 3"));
  EXPECT_TRUE(listKeepsItsShape());
}

TEST_F(VpaImportTest, FewerSurveysMoveTheDroppedSurveysIndicesToTheNewLastSurvey) {
  FrmVPAIndices& d = loaded(5);
  d.cmbNSurv->setListIndex(2);
  d.CellSheet1->setTextMatrix(2, 1, QStringLiteral("Autumn"));
  // After these four drops the list reads: header 1, index 1, empty line, header 2, index 4, index
  // 2, empty line, header 3, index 5, empty line.
  assign(vpaEntryOf(1), 1);   // survey 1
  assign(vpaEntryOf(4), 4);   // survey 2's empty line
  assign(vpaEntryOf(2), 5);   // survey 2's empty line, after 4
  assign(vpaEntryOf(5), 7);   // survey 3's empty line
  ASSERT_TRUE(listKeepsItsShape());
  const QStringList leftInVpa = items(*d.lstVPA);
  const QStringList before = items(*d.lstTERVANE);

  d.cmbNSurv->setListIndex(0);
  // Going down to one survey drops the removed surveys' headers and empty lines and appends their
  // indices, in order, under survey 1: header 1, index 1, index 4, index 2, index 5, empty line.
  EXPECT_EQ(items(*d.lstTERVANE), (QStringList{before[0], before[1], before[4], before[5], before[8], {}}));
  // The indices of the dropped surveys stay assigned; none of them goes back to the VPA list.
  EXPECT_EQ(items(*d.lstVPA), leftInVpa);
  EXPECT_EQ(d.CellSheet1->Rows(), 2);
  EXPECT_TRUE(listKeepsItsShape());

  // The dropped titles are gone: back up, surveys 2 and 3 have their defaults.
  d.cmbNSurv->setListIndex(2);
  EXPECT_EQ(d.CellSheet1->TextMatrix(2, 1), QStringLiteral("Survey 2"));
  EXPECT_EQ(d.lstTERVANE->List(6), header(2, "Survey 2"));
  EXPECT_TRUE(listKeepsItsShape());
}

TEST_F(VpaImportTest, ADropOnAHeaderMakesTheFirstIndexAndOnTheEmptyLineTheLast) {
  FrmVPAIndices& d = loaded(4);
  d.cmbNSurv->setListIndex(1);  // header 1, "", header 2, ""
  // With 2 surveys the list starts as header 1, empty line, header 2, empty line; this drop gives
  // header 1, empty line, header 2, index 1, empty line.
  assign(vpaEntryOf(1), 3);     // survey 2's empty line
  ASSERT_TRUE(listKeepsItsShape());
  assign(vpaEntryOf(2), 4);     // the empty line below index 1: survey 2's last
  ASSERT_TRUE(listKeepsItsShape());
  assign(vpaEntryOf(3), 2);     // survey 2's header: its first
  ASSERT_TRUE(listKeepsItsShape());
  assign(vpaEntryOf(4), 3);     // below index 3
  const QStringList lines = items(*d.lstTERVANE);
  ASSERT_EQ(lines.size(), 8);
  EXPECT_TRUE(lines[3].startsWith(QLatin1String("Index 3:")));
  EXPECT_TRUE(lines[4].startsWith(QLatin1String("Index 4:")));
  EXPECT_TRUE(lines[5].startsWith(QLatin1String("Index 1:")));
  EXPECT_TRUE(lines[6].startsWith(QLatin1String("Index 2:")));
  // All four indices are assigned, so the VPA list is empty, and the drop has ended the carrying
  // state and restored the default pointer.
  EXPECT_EQ(d.lstVPA->ListCount(), 0);
  EXPECT_EQ(d.lstTERVANE->ListIndex(), -1);
  EXPECT_FALSE(d.carrying());
  EXPECT_EQ(services.mousePointer(), MousePointer::Default);
  EXPECT_TRUE(listKeepsItsShape());
}

TEST_F(VpaImportTest, WithoutCarryingAClickOnTheAssignmentListDoesNothing) {
  FrmVPAIndices& d = loaded(3);
  d.lstTERVANE->setListIndex(1);
  EXPECT_EQ(d.lstTERVANE->ListCount(), 2);
  EXPECT_EQ(d.lstVPA->ListCount(), 3);
  EXPECT_TRUE(listKeepsItsShape());
}

TEST_F(VpaImportTest, ClickingTheVpaListTwicePicksUpAndPutsDown) {
  FrmVPAIndices& d = loaded(3);
  // The first click on an entry picks it up and shows the SizeAll pointer; a second click on the
  // same entry puts it down.
  click(*d.lstVPA, 1);
  EXPECT_TRUE(d.carrying());
  EXPECT_EQ(services.mousePointer(), MousePointer::SizeAll);
  click(*d.lstVPA, 1);
  EXPECT_FALSE(d.carrying());
  EXPECT_EQ(services.mousePointer(), MousePointer::Default);
  click(*d.lstTERVANE, 1);
  EXPECT_EQ(d.lstTERVANE->ListCount(), 2);
  EXPECT_TRUE(listKeepsItsShape());

  // While one is carried, a click on another entry ends the carrying; a
  // further click picks that one up, and the drop assigns it.
  click(*d.lstVPA, 0);
  // Clicking a different entry while carrying one ends the carrying instead of switching to the
  // new entry.
  click(*d.lstVPA, 2);
  EXPECT_FALSE(d.carrying());
  click(*d.lstVPA, 2);
  EXPECT_TRUE(d.carrying());
  click(*d.lstTERVANE, 0);
  EXPECT_TRUE(d.lstTERVANE->List(1).startsWith(QLatin1String("Index 3:")));
  EXPECT_EQ(d.lstTERVANE->ListIndex(), -1);
  EXPECT_TRUE(listKeepsItsShape());
}

TEST_F(VpaImportTest, DoubleClickReturnsAnIndexAndLeavesHeadersAndEmptyLines) {
  FrmVPAIndices& d = loaded(3);
  assign(vpaEntryOf(2), 0);
  const QStringList assigned = items(*d.lstTERVANE);
  doubleClick(*d.lstTERVANE, 0);
  doubleClick(*d.lstTERVANE, 2);
  EXPECT_EQ(items(*d.lstTERVANE), assigned);
  ASSERT_TRUE(listKeepsItsShape());
  doubleClick(*d.lstTERVANE, 1);
  EXPECT_EQ(d.lstTERVANE->ListCount(), 2);
  EXPECT_EQ(items(*d.lstVPA), original_);  // back in its sorted place
  EXPECT_TRUE(listKeepsItsShape());
}

TEST_F(VpaImportTest, DraggingAnIndexOntoAHeaderMakesItThatSurveysFirst) {
  FrmVPAIndices& d = loaded(4);
  d.cmbNSurv->setListIndex(1);
  assign(vpaEntryOf(1), 0);
  assign(vpaEntryOf(2), 1);
  assign(vpaEntryOf(3), 5);  // header 1, 1, 2, "", header 2, 3, ""
  ASSERT_TRUE(listKeepsItsShape());

  drag(*d.lstTERVANE, 2, 4);  // index 2 down onto survey 2's header
  EXPECT_TRUE(d.lstTERVANE->List(4).startsWith(QLatin1String("Index 2:"))) << d.lstTERVANE->List(4).toStdString();
  EXPECT_TRUE(d.lstTERVANE->List(5).startsWith(QLatin1String("Index 3:")));
  EXPECT_EQ(d.lstTERVANE->ListIndex(), -1);
  ASSERT_TRUE(listKeepsItsShape());

  drag(*d.lstTERVANE, 5, 3);  // index 3 up onto its own header
  EXPECT_TRUE(d.lstTERVANE->List(4).startsWith(QLatin1String("Index 3:")));
  EXPECT_TRUE(d.lstTERVANE->List(5).startsWith(QLatin1String("Index 2:")));
  ASSERT_TRUE(listKeepsItsShape());

  drag(*d.lstTERVANE, 1, 2);  // index 1 down onto the empty line: survey 1's last, still
  EXPECT_TRUE(d.lstTERVANE->List(1).startsWith(QLatin1String("Index 1:")));
  ASSERT_TRUE(listKeepsItsShape());

  // Dragging up onto an index line inserts above it: the list becomes header 1, index 2, index 1,
  // empty line, and so on.
  drag(*d.lstTERVANE, 5, 1);  // index 2 up onto index 1: above it
  EXPECT_TRUE(d.lstTERVANE->List(1).startsWith(QLatin1String("Index 2:")));
  EXPECT_TRUE(d.lstTERVANE->List(2).startsWith(QLatin1String("Index 1:")));
  EXPECT_TRUE(listKeepsItsShape());
}

TEST_F(VpaImportTest, DraggingAHeaderOrAnEmptyLineChangesNothing) {
  FrmVPAIndices& d = loaded(4);
  d.cmbNSurv->setListIndex(1);
  assign(vpaEntryOf(1), 0);
  const QStringList before = items(*d.lstTERVANE);
  drag(*d.lstTERVANE, 0, 3);
  EXPECT_EQ(items(*d.lstTERVANE), before);
  EXPECT_EQ(d.lstTERVANE->ListIndex(), -1);
  drag(*d.lstTERVANE, 2, 0);
  EXPECT_EQ(items(*d.lstTERVANE), before);
  EXPECT_TRUE(listKeepsItsShape());
}

TEST_F(VpaImportTest, ATypedTitleReachesItsHeaderAtTheNextClickInTheGrid) {
  FrmVPAIndices& d = loaded(3);
  d.lblVPAFile->setCaption(path(QStringLiteral("stock.dat")));
  assign(0, 0);
  d.CellSheet1->setTextMatrix(1, 1, QStringLiteral("Spring"));
  // Typing in the grid alone does not rewrite the header.
  EXPECT_EQ(d.lstTERVANE->List(0), header(1, "Survey 1"));
  clickTitleGrid(1, 1);
  EXPECT_EQ(d.lstTERVANE->List(0), header(1, "Spring"));
  EXPECT_TRUE(listKeepsItsShape());

  // Import takes the title from the grid, refreshed or not.
  d.CellSheet1->setTextMatrix(1, 1, QStringLiteral("Spring, offshore"));
  d.cmdImport->click();
  EXPECT_FALSE(app.isLoaded<FrmVPAIndices>());
  // The file holds one written survey, its title taken from the grid with the comma kept, a count
  // of 1, and index 1 followed by two blanks, each line ending in CR LF.
  EXPECT_EQ(readBytes(path(SurveySelectionFileName)), QByteArray("1\r\nSpring, offshore\r\n1\r\n1  \r\n"));
}

TEST_F(VpaImportTest, ImportWithNothingAssignedKeepsTheDialogOpen) {
  FrmVPAIndices& d = loaded(3);
  d.lblVPAFile->setCaption(path(QStringLiteral("stock.dat")));
  d.cmbNSurv->setListIndex(2);
  // The dialog checks this itself with an Information box before any write, so
  // WriteSurveySelectionFile's own exclamation box never appears.
  services.answerNext(QStringLiteral("Please Assign at Least One VPA Index to a Tervane Survey"), platform::answer::OK);
  d.cmdImport->click();
  EXPECT_EQ(services.boxes().value(0).icon(), platform::mb::Information);
  ASSERT_TRUE(app.isLoaded<FrmVPAIndices>());
  // The 6 lines are the 3 headers and their 3 empty lines, left as they were.
  EXPECT_EQ(d.lstTERVANE->ListCount(), 6);
  EXPECT_FALSE(platform::fileExists(path(SurveySelectionFileName)));
  EXPECT_TRUE(listKeepsItsShape());
}

TEST_F(VpaImportTest, CancelClosesWithoutAFileAndEndsTheCarrying) {
  FrmVPAIndices& d = loaded(3);
  d.lblVPAFile->setCaption(path(QStringLiteral("stock.dat")));
  assign(0, 0);
  d.lstVPA->setListIndex(0);
  // Selecting a VPA entry while nothing is carried picks it up, which is why the pointer is
  // SizeAll before Cancel.
  ASSERT_EQ(services.mousePointer(), MousePointer::SizeAll);
  d.cmdCancel->click();
  EXPECT_FALSE(app.isLoaded<FrmVPAIndices>());
  EXPECT_EQ(services.mousePointer(), MousePointer::Default);
  EXPECT_FALSE(platform::fileExists(path(SurveySelectionFileName)));

  // The next import finds a fresh dialog.
  FrmVPAIndices& fresh = loaded(3);
  // A freshly loaded dialog shows one header with its empty line, and all 3 entries back in the
  // VPA list.
  EXPECT_EQ(fresh.lstTERVANE->ListCount(), 2);
  EXPECT_EQ(fresh.lstVPA->ListCount(), 3);
}

TEST_F(VpaImportTest, EveryLineOfBothListsCanBeSeenWholeWhateverTheTitle) {
  FrmVPAIndices& d = loaded(3);
  d.CellSheet1->setTextMatrix(1, 1, QStringLiteral("Northeast Fisheries Science Center spring bottom trawl survey"));
  d.cmbNSurv->setListIndex(1);  // rebuilt with the typed title
  assign(0, 0);
  // Processing pending events lets the list lay out before its viewport width is measured.
  QApplication::processEvents();
  // The header with the long title is wider than the viewport, yet cutItems must report no item in
  // either list.
  EXPECT_GT(QFontMetrics(d.lstTERVANE->font()).horizontalAdvance(d.lstTERVANE->List(0)),
            d.lstTERVANE->viewport()->width());
  EXPECT_EQ(desktop::testing::cutItems(*d.lstTERVANE), QStringList());
  EXPECT_EQ(desktop::testing::cutItems(*d.lstVPA), QStringList());
}

}  // namespace
}  // namespace casefiles::testing
