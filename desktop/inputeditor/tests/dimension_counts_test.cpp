// New numbers of ages, surveys and selectivity periods and a new
// recruitment year, chosen in the input-data window's lists: the grids of
// both windows, the age and survey lists and the per-survey store follow,
// keeping their cells by age, survey and period.
#include <tuple>
#include <vector>

#include "desktop/inputeditor/dimension_lists.h"
#include "desktop/inputeditor/input_loading.h"
#include "desktop/inputeditor/model_choices.h"
#include "desktop/inputeditor/tests/dimension_test.h"
#include "platform/control_geometry.h"

namespace inputeditor {
namespace {

using cellworks::CellSheet;
using testing::DimensionTest;

QString fisheryReset(int ages) {
  return QStringLiteral("Number of Ages to Estimate Fishery Selectivity is Invalid\r\nResetting Value to %1").arg(ages);
}
QString surveyReset(int ages) {
  return QStringLiteral("Number of Ages to Estimate Survey Selectivity is Invalid\r\nResetting Value to %1").arg(ages);
}

class AgesChange : public DimensionTest {
 protected:
  // 1990 .. 1999, five ages, two surveys, two periods each estimating all
  // five ages; every store cell holds its address.
  void SetUp() override {
    DimensionTest::SetUp();
    useCase(1990, 1999, 5, 2, 2);
    for (int period = 1; period <= 2; ++period) input().CellSheet(11).setTextMatrix(period, 1, QStringLiteral("5"));
    shell::CaseState& s = app.state;
    for (int survey = 1; survey <= 2; ++survey) {
      for (int row = 1; row <= 10; ++row) {
        for (int slot = 1; slot <= 7; ++slot) s.SurveyAgeCompData(row, slot, survey) = cell(row, slot, survey);
      }
    }
  }
  static QString cell(int row, int slot, int survey) { return QStringLiteral("%1.%2.%3").arg(row).arg(slot).arg(survey); }
  // Slots 1 .. 7 (samples, fit flag, ages 1 .. 5) as they were; ages 6 and
  // 7 empty where the store has them.
  void expectAgesOneToFiveKept() {
    const shell::SurveyTable& store = app.state.SurveyAgeCompData;
    ASSERT_EQ(store.slotCount(), app.state.NumAges + 3);
    for (int survey = 1; survey <= 2; ++survey) {
      for (int row = 1; row <= 10; ++row) {
        for (int slot = 1; slot < store.slotCount(); ++slot) {
          EXPECT_EQ(store(row, slot, survey), slot <= 7 ? cell(row, slot, survey) : QString())
              << "row " << row << ", slot " << slot << ", survey " << survey;
        }
      }
    }
  }
};

TEST_F(AgesChange, FiveToSevenAndBackKeepTheAgesBothShapesHold) {
  FrmInput& in = input();
  in.lstCPUEages->setSelected(1, false);  // age 2 left out of the CPUE
  CellSheet& surveyAges = in.CellSheet(10);
  for (int age = 1; age <= 5; ++age) surveyAges.setTextMatrix(age, 1, QStringLiteral("y%1").arg(age));

  choose(*in.cmbNAges, 7);
  expectAgesOneToFiveKept();
  EXPECT_EQ(listItems(*in.lstCPUEages), QStringList({"Age 1", "Age 2", "Age 3", "Age 4", "Age 5", "Age 6", "Age 7"}));
  EXPECT_EQ(checkMarks(*in.lstCPUEages), QList<bool>({true, false, true, true, true, false, false}));
  EXPECT_EQ(columnTexts(surveyAges, 0).mid(6), QStringList({"Age 6", "Age 7"}));
  EXPECT_EQ(columnTexts(surveyAges, 1).mid(1), QStringList({"y1", "y2", "y3", "y4", "y5", "", ""}));
  // Every grid by age has seven; the parameter window's too.
  for (int grid : {1, 15}) EXPECT_EQ(in.CellSheet(grid).Cols(), 10) << grid;
  for (int grid : {4, 6, 7, 14}) EXPECT_EQ(in.CellSheet(grid).Cols(), 8) << grid;
  EXPECT_EQ(in.CellSheet(13).Rows(), 8);
  EXPECT_EQ(in.CellSheet(13).TextMatrix(7, 1), "1.0");
  for (int grid : {4, 6, 7}) EXPECT_EQ(pin().CellSheet1(grid).Cols(), 8) << grid;
  // Period 1 still estimates five ages: the annual grid shows those.
  EXPECT_EQ(pin().CellSheet1(7).ColWidth(5), 1100);
  EXPECT_EQ(pin().CellSheet1(7).ColWidth(6), 0);
  EXPECT_EQ(columnTexts(pin().CellSheet1(0), 0).mid(1, 1), QStringList{"1984"});  // 1990 - 7 + 1
  EXPECT_EQ(app.state.CaseNumAges, 7);

  // Values for ages 6 and 7 go when the ages do, and do not come back.
  for (int survey = 1; survey <= 2; ++survey) app.state.SurveyAgeCompData(3, 9, survey) = QStringLiteral("gone");
  choose(*in.cmbNAges, 5);
  expectAgesOneToFiveKept();
  EXPECT_EQ(checkMarks(*in.lstCPUEages), QList<bool>({true, false, true, true, true}));
  EXPECT_EQ(surveyAges.Rows(), 6);
  choose(*in.cmbNAges, 7);
  expectAgesOneToFiveKept();
  EXPECT_EQ(columnTexts(surveyAges, 0).mid(6), QStringList({"Age 6", "Age 7"}));
  EXPECT_EQ(columnTexts(surveyAges, 1).mid(6), QStringList({"", ""}));
  EXPECT_TRUE(services.boxes().isEmpty());
}

TEST_F(AgesChange, AgesToEstimateAboveTheNewCountAreResetWithOneMessagePerGrid) {
  FrmInput& in = input();
  choose(*in.cmbNAges, 8);
  for (int period = 1; period <= 2; ++period) in.CellSheet(11).setTextMatrix(period, 1, QStringLiteral("8"));
  in.CellSheet(12).setTextMatrix(1, 1, QStringLiteral("7"));
  in.CellSheet(12).setTextMatrix(2, 1, QStringLiteral("3"));
  services.answerNext(fisheryReset(4), platform::answer::OK);
  services.answerNext(surveyReset(4), platform::answer::OK);
  choose(*in.cmbNAges, 4);
  EXPECT_EQ(services.boxTexts(), QStringList({fisheryReset(4), surveyReset(4)}));
  EXPECT_EQ(columnTexts(in.CellSheet(11), 1).mid(1), QStringList({"4", "4"}));
  EXPECT_EQ(columnTexts(in.CellSheet(12), 1).mid(1), QStringList({"4", "3"}));
  EXPECT_EQ(columnTexts(in.CellSheet(12), 0).mid(1), QStringList({"Survey 1", "Survey 2"}));
  EXPECT_EQ(in.txtFishSelAge->Text(), "4");
}

TEST_F(AgesChange, UnderAnnualSelectivityTheShownBoxIsCheckedAndGrid11Follows) {
  FrmInput& in = input();
  in.opFSelModel(1).setValue(true);
  in.opFishSelNonPar(1).setValue(true);
  ShowFisherySelectivityModel(app);  // what the model options' handlers run
  ASSERT_TRUE(platform::visible(*in.txtFishSelAge));
  in.txtFishSelAge->setText(QStringLiteral("5"));
  in.CellSheet(11).setTextMatrix(2, 1, QStringLiteral("5"));
  // The surveys estimate all five ages too: their grid has its own message.
  services.answerNext(fisheryReset(3), platform::answer::OK);
  services.answerNext(surveyReset(3), platform::answer::OK);
  choose(*in.cmbNAges, 3);
  EXPECT_EQ(services.boxTexts(), QStringList({fisheryReset(3), surveyReset(3)}));
  EXPECT_EQ(in.txtFishSelAge->Text(), "3");
  EXPECT_EQ(columnTexts(in.CellSheet(11), 1).mid(1), QStringList({"3", "3"}));
  EXPECT_EQ(pin().CellSheet1(7).Cols(), 4);
  EXPECT_EQ(pin().CellSheet1(7).ColWidth(3), 1100);

  // An emptied box takes period 1's count.
  in.txtFishSelAge->setText(QString());
  choose(*in.cmbNAges, 4);
  EXPECT_EQ(in.txtFishSelAge->Text(), "3");
  EXPECT_EQ(pin().CellSheet1(7).ColWidth(4), 0);  // age 4 is not estimated
}

TEST_F(DimensionTest, SurveysThreeToFiveToTwo) {
  useCase(1990, 1999, 2, 3, 1);
  shell::CaseState& s = app.state;
  FrmInput& in = input();
  for (int survey = 1; survey <= 3; ++survey) {
    s.SurveyIndexData(4, 1, survey) = QStringLiteral("index%1").arg(survey);
    s.SurveyAgeCompData(4, 3, survey) = QStringLiteral("age%1").arg(survey);
    in.CellSheet(3).setTextMatrix(1, survey - 1, QStringLiteral("0.%1").arg(survey));
    in.CellSheet(9).setTextMatrix(survey, 1, QStringLiteral("e%1").arg(survey));
    in.CellSheet(10).setTextMatrix(1, survey, QStringLiteral("y"));
    in.CellSheet(12).setTextMatrix(survey, 1, QStringLiteral("1"));
    pin().CellSheet1(3).setTextMatrix(1, survey, QStringLiteral("q%1").arg(survey));
    pin().CellSheet1(5).setTextMatrix(2, survey, QStringLiteral("b%1").arg(survey));
  }
  s.SurveyTitle[2] = QStringLiteral("Spring trawl");
  s.SurveyFitIndex[3] = true;
  RefreshSurveyDisplay(app);
  chooseSurveySpan(2, 1992, 1996);
  in.listSurvFit->setSelected(1, true);
  in.listSurvSample->setSelected(0, true);
  in.listSurvSample->setSelected(2, true);

  choose(*in.cmbNIndex, 5);
  EXPECT_EQ(s.CaseNumSurveys, 5);
  EXPECT_EQ(comboItems(*in.cmbiSurv), QStringList({"Survey 1", "Survey 2", "Survey 3", "Survey 4", "Survey 5"}));
  EXPECT_EQ(in.cmbiSurv->ListIndex(), 0);
  EXPECT_EQ(in.CellSheet(16).TextMatrix(4, 1), "index1");  // survey 1 shown, 1993
  for (int survey = 1; survey <= 3; ++survey) {
    EXPECT_EQ(s.SurveyIndexData(4, 1, survey), QStringLiteral("index%1").arg(survey));
    EXPECT_EQ(s.SurveyAgeCompData(4, 3, survey), QStringLiteral("age%1").arg(survey));
    EXPECT_EQ(in.CellSheet(3).TextMatrix(1, survey - 1), QStringLiteral("0.%1").arg(survey));
    EXPECT_EQ(in.CellSheet(9).TextMatrix(survey, 1), QStringLiteral("e%1").arg(survey));
    EXPECT_EQ(pin().CellSheet1(3).TextMatrix(1, survey), QStringLiteral("q%1").arg(survey));
  }
  EXPECT_EQ(std::make_pair(s.SurveyFirstYear[2], s.SurveyLastYear[2]), std::make_pair(1992, 1996));
  EXPECT_EQ(s.SurveyTitle, QVector<QString>({"", "Survey 1", "Spring trawl", "Survey 3", "Survey 4", "Survey 5"}));
  EXPECT_EQ(s.SurveyFitIndex, QVector<bool>({false, false, false, true, false, false}));
  for (int survey = 4; survey <= 5; ++survey) {
    EXPECT_EQ(std::make_tuple(s.SurveyFirstYear[survey], s.SurveyLastYear[survey], s.SurveyNumYears[survey]),
              std::make_tuple(1990, 1999, 10));
    for (int row = 1; row <= 10; ++row) {
      EXPECT_EQ(s.SurveyIndexData(row, 0, survey), QString::number(1989 + row));
      EXPECT_EQ(s.SurveyAgeCompData(row, 0, survey), QString::number(1989 + row));
      for (int slot = 1; slot <= 2; ++slot) EXPECT_EQ(s.SurveyIndexData(row, slot, survey), "");
      for (int slot = 1; slot <= 4; ++slot) EXPECT_EQ(s.SurveyAgeCompData(row, slot, survey), "");
    }
  }
  const QStringList five = {"Survey 1", "Survey 2: Spring trawl", "Survey 3", "Survey 4", "Survey 5"};
  EXPECT_EQ(listItems(*in.listSurvFit), five);
  EXPECT_EQ(checkMarks(*in.listSurvFit), QList<bool>({false, true, false, false, false}));
  EXPECT_EQ(checkMarks(*in.listSurvSample), QList<bool>({true, false, true, false, false}));
  EXPECT_EQ(rowTexts(in.CellSheet(3), 0), five);
  EXPECT_EQ(columnTexts(in.CellSheet(9), 0).mid(1), five);
  EXPECT_EQ(columnTexts(in.CellSheet(12), 0).mid(1), five);
  EXPECT_EQ(columnTexts(in.CellSheet(12), 1).mid(1), QStringList({"1", "1", "1", "2", "2"}));
  EXPECT_EQ(rowTexts(in.CellSheet(10), 0).mid(1), five);
  EXPECT_EQ(rowTexts(pin().CellSheet1(5), 0).mid(1), five);
  EXPECT_EQ(columnTexts(pin().CellSheet1(6), 0).mid(1), five);

  choose(*in.cmbNIndex, 2);
  EXPECT_EQ(comboItems(*in.cmbiSurv), QStringList({"Survey 1", "Survey 2"}));
  EXPECT_EQ(s.SurveyIndexData.surveyCount(), 2);
  EXPECT_EQ(s.SurveyTitle.size(), 3);
  EXPECT_EQ(listItems(*in.listSurvFit), QStringList({"Survey 1", "Survey 2: Spring trawl"}));
  EXPECT_EQ(checkMarks(*in.listSurvFit), QList<bool>({false, true}));
  EXPECT_EQ(checkMarks(*in.listSurvSample), QList<bool>({true, false}));
  EXPECT_EQ(in.CellSheet(3).Cols(), 2);
  EXPECT_EQ(pin().CellSheet1(3).Cols(), 3);
  EXPECT_EQ(pin().CellSheet1(6).Rows(), 3);
  EXPECT_EQ(in.CellSheet(10).Cols(), 3);

  // The same number again: nothing changes, survey 2 stays shown.
  choose(*in.cmbiSurv, QStringLiteral("Survey 2"));
  {
    const InputLoadingScope loading(s);  // the list moved on without the case
    choose(*in.cmbNIndex, 4);
  }
  choose(*in.cmbNIndex, 2);
  EXPECT_EQ(in.cmbiSurv->ListIndex(), 1);
  EXPECT_EQ(s.CaseNumSurveys, 2);
  EXPECT_EQ(s.SurveyIndexData.surveyCount(), 2);
  EXPECT_TRUE(services.boxes().isEmpty());
}

// The phase of the survey sample sizes is on while any survey that remains
// estimates them; its text stays as typed either way.
struct SamplePhaseRow {
  const char* name;
  std::vector<int> ticked;  // surveys of three estimating their sample sizes
  int surveys;              // the new number of surveys
  bool phaseOn;
};

TEST_F(DimensionTest, TheSampleSizePhaseFollowsTheSurveysThatRemain) {
  const SamplePhaseRow rows[] = {
      {"none ticked", {}, 2, false},
      {"the only ticked survey removed", {3}, 2, false},
      {"two ticked surveys removed", {2, 3}, 1, false},
      {"a ticked survey remains", {1, 3}, 2, true},
      {"more surveys", {3}, 5, true},
  };
  for (const SamplePhaseRow& row : rows) {
    SCOPED_TRACE(row.name);
    useCase(1990, 1999, 2, 3, 1);
    FrmInput& in = input();
    for (int survey : row.ticked) in.listSurvSample->setSelected(survey - 1, true);
    ASSERT_EQ(platform::enabled(*in.lblEstSurvSample), !row.ticked.empty());
    in.txtEstSurvSample->setText(QStringLiteral("5"));

    choose(*in.cmbNIndex, row.surveys);
    ASSERT_EQ(in.listSurvSample->ListCount(), row.surveys);
    EXPECT_EQ(platform::enabled(*in.lblEstSurvSample), row.phaseOn);
    EXPECT_EQ(platform::visible(*in.txtEstSurvSample), row.phaseOn);
    EXPECT_EQ(in.txtEstSurvSample->Text(), "5");
  }
  EXPECT_TRUE(services.boxes().isEmpty());
}

class PeriodsChange : public DimensionTest {
 protected:
  // 1980 .. 2000, five ages; periods 1980 - 1989 and 1990 - 2000; the
  // parametric selectivity by period and the nonparametric one marked by
  // period; period 1 estimates all five ages, period 2 four.
  void SetUp() override {
    DimensionTest::SetUp();
    useCase(1980, 2000, 5, 1, 1);
    choose(*input().cmbSelPer, 2);
    input().CellSheet(8).setTextMatrix(2, 1, QStringLiteral("1990"));
    choose(*input().cmbSelPer, 3);
    choose(*input().cmbSelPer, 2);  // the end years follow the start typed
    for (int period = 1; period <= 2; ++period) {
      for (int row = 1; row <= 3; ++row) pin().CellSheet1(2).setTextMatrix(row, period, QStringLiteral("g%1.%2").arg(period).arg(row));
      for (int age = 1; age <= 5; ++age) pin().CellSheet1(4).setTextMatrix(period, age, QStringLiteral("s%1.%2").arg(period).arg(age));
    }
    input().CellSheet(11).setTextMatrix(1, 1, QStringLiteral("5"));
    input().CellSheet(11).setTextMatrix(2, 1, QStringLiteral("4"));
  }
  QStringList periodCells(int col) { return columnTexts(input().CellSheet(8), col).mid(1); }
};

TEST_F(PeriodsChange, NewPeriodsStartEmptyAndKeepTheOthersCells) {
  FrmInput& in = input();
  ASSERT_EQ(periodCells(2), QStringList({"1989", "2000"}));
  choose(*in.cmbSelPer, 3);
  EXPECT_EQ(periodCells(1), QStringList({"1980", "1990", ""}));
  EXPECT_EQ(periodCells(2), QStringList({"1989", "", "2000"}));
  EXPECT_EQ(columnTexts(in.CellSheet(11), 1).mid(1), QStringList({"5", "4", "5"}));
  EXPECT_EQ(columnTexts(in.CellSheet(11), 0).mid(1),
            QStringList({"Select. Period 1: 1980 - 1989", "Select. Period 2: 1990 - ", "Select. Period 3:  - 2000"}));
  CellSheet& parametric = pin().CellSheet1(2);
  EXPECT_EQ(rowTexts(parametric, 0).mid(1), QStringList({"Select. Period 1:   1980 - 1989", "Select. Period 2:   1990 - ",
                                                         "Select. Period 3:    - 2000"}));
  EXPECT_EQ(columnTexts(parametric, 2).mid(1), QStringList({"g2.1", "g2.2", "g2.3"}));
  EXPECT_EQ(columnTexts(parametric, 3).mid(1), QStringList({"", "", ""}));
  CellSheet& byAge = pin().CellSheet1(4);
  EXPECT_EQ(rowTexts(byAge, 1).mid(1), QStringList({"s1.1", "s1.2", "s1.3", "s1.4", "s1.5"}));
  EXPECT_EQ(rowTexts(byAge, 2).mid(1), QStringList({"s2.1", "s2.2", "s2.3", "s2.4", ""}));  // four ages estimated
  EXPECT_EQ(rowTexts(byAge, 3).mid(1), QStringList({"", "", "", "", ""}));
  EXPECT_EQ(columnTexts(byAge, 0).mid(3), QStringList({"Select. Period 3:  - 2000"}));
  EXPECT_EQ(app.state.CaseNumSelPeriods, 3);

  // A start before the case's first year empties the end before it.
  in.CellSheet(8).setTextMatrix(2, 1, QStringLiteral("1975"));
  in.CellSheet(8).setTextMatrix(3, 1, QStringLiteral("1995abc"));  // read by its leading number
  choose(*in.cmbSelPer, 4);
  EXPECT_EQ(periodCells(1), QStringList({"1980", "1975", "1995abc", ""}));
  EXPECT_EQ(periodCells(2), QStringList({"", "1994", "", "2000"}));

  // One period: the whole case, the first period's cells kept.
  choose(*in.cmbSelPer, 1);
  EXPECT_EQ(periodCells(1), QStringList({"1980"}));
  EXPECT_EQ(periodCells(2), QStringList({"2000"}));
  EXPECT_EQ(parametric.Cols(), 2);
  EXPECT_EQ(columnTexts(parametric, 1).mid(1), QStringList({"g1.1", "g1.2", "g1.3"}));
  EXPECT_EQ(byAge.Rows(), 2);
  EXPECT_EQ(rowTexts(byAge, 1).mid(1), QStringList({"s1.1", "s1.2", "s1.3", "s1.4", "s1.5"}));
  EXPECT_EQ(in.CellSheet(11).Rows(), 2);
  EXPECT_TRUE(services.boxes().isEmpty());
}

TEST_F(PeriodsChange, TheFlatToppedCurveHidesTheLogGammaRowOfTheNewShape) {
  input().opFishSelParametric(0).setValue(true);
  choose(*input().cmbSelPer, 3);
  EXPECT_EQ(pin().CellSheet1(2).RowHeight(1), 0);
  input().opFishSelParametric(1).setValue(true);
  choose(*input().cmbSelPer, 1);
  EXPECT_EQ(pin().CellSheet1(2).RowHeight(1), 300);
}

TEST_F(DimensionTest, TheRecruitmentYearReshapesTheRecruitmentDeviations) {
  useCase(1980, 2000, 5, 1, 1);
  CellSheet& rec = pin().CellSheet1(0);
  ASSERT_EQ(columnTexts(rec, 0).mid(1), yearTexts(1976, 2000));
  for (int row = 1; row < rec.Rows(); ++row) rec.setTextMatrix(row, 1, QStringLiteral("d") + rec.TextMatrix(row, 0));

  // Common years keep their deviations.
  choose(*input().cmbRecYr, 1985);
  EXPECT_EQ(app.state.CaseFirstRecDevYear, 1985);
  EXPECT_EQ(columnTexts(rec, 0).mid(1), yearTexts(1985, 2000));
  EXPECT_EQ(rec.TextMatrix(1, 1), "d1985");

  // A grid whose ends already agree is left alone.
  rec.setTextMatrix(1, 0, QStringLiteral("1990"));
  rec.setTextMatrix(2, 0, QStringLiteral("typed"));
  choose(*input().cmbRecYr, 1990);
  EXPECT_EQ(rec.Rows(), 17);
  EXPECT_EQ(rec.TextMatrix(2, 0), "typed");
  EXPECT_EQ(app.state.CaseFirstRecDevYear, 1990);

  // An empty grid is rebuilt with its years.
  rec.Clear();
  choose(*input().cmbRecYr, 1995);
  EXPECT_EQ(columnTexts(rec, 0), QStringList({"Year", "1995", "1996", "1997", "1998", "1999", "2000"}));
  EXPECT_EQ(columnTexts(rec, 1).mid(1), QStringList({"", "", "", "", "", ""}));

  // The recruitment year back on the first year: the deviations start
  // five ages before it.
  choose(*input().cmbRecYr, 1980);
  EXPECT_EQ(columnTexts(rec, 0).mid(1, 1), QStringList{"1976"});
  EXPECT_EQ(rec.TextMatrix(20, 1), "");
}

// The per-survey store holds no more cells than a grid may (years x (ages +
// 3) x surveys), as on reading a case file: a list widened through the
// general parameters cannot ask for more. The choice is refused before
// anything is re-shaped, the list goes back to the sized case, and the
// handler's guard shows "Out of memory".
struct StoreLimitRow {
  const char* name;
  platform::ComboBox* FrmInput::*list;
  int number;
};

class StoreLimit : public DimensionTest, public ::testing::WithParamInterface<StoreLimitRow> {
 protected:
  // 1900 .. 1999, 47 ages, 100 surveys: 100 x 50 x 100 cells, a tenth of
  // the limit; the lists offer years from 900, 500 ages and 1001 surveys.
  void SetUp() override {
    DimensionTest::SetUp();
    shell::CaseState& s = app.state;
    s.YearListMin = 900;
    s.MaxAges = 500;
    s.MaxSurveys = 1001;
    FillYearAndAgeCombos(app);
    useCase(1900, 1999, 47, 100, 1);
  }
};

TEST(SurveyStoreFits, AtMostAsManyCellsAsAGrid) {
  EXPECT_TRUE(surveyStoreFits(100, 47, 1000));  // 5 000 000
  EXPECT_FALSE(surveyStoreFits(100, 47, 1001));
  EXPECT_FALSE(surveyStoreFits(1010, 47, 100));
  EXPECT_TRUE(surveyStoreFits(0, -5, -1));
}

TEST_P(StoreLimit, AChoiceBeyondItIsRefusedAndTheListGoesBack) {
  const StoreLimitRow& row = GetParam();
  FrmInput& in = input();
  const shell::CaseState& s = app.state;
  const QString outOfMemory = QStringLiteral("Run-time error '7':\r\n\r\nOut of memory");
  services.answerNext(outOfMemory, platform::answer::OK);
  choose(*(in.*row.list), row.number);

  EXPECT_EQ(services.boxTexts(), QStringList{outOfMemory});
  EXPECT_EQ(in.cmbNFYear->Text(), "1900");
  EXPECT_EQ(in.cmbNXYear->Text(), "1999");
  EXPECT_EQ(in.cmbNAges->Text(), "47");
  EXPECT_EQ(in.cmbNIndex->Text(), "100");
  EXPECT_EQ(std::tuple(s.FirstYear, s.NumYears, s.NumAges, s.NumSurveys), std::tuple(1900, 100, 47, 100));
  EXPECT_EQ(std::tuple(s.CaseFirstYear, s.CaseNumYears, s.CaseNumAges, s.CaseNumSurveys), std::tuple(1900, 100, 47, 100));
  EXPECT_EQ(std::tuple(s.SurveyAgeCompData.rowCount(), s.SurveyAgeCompData.slotCount(), s.SurveyAgeCompData.surveyCount()),
            std::tuple(100, 50, 100));
  EXPECT_EQ(in.CellSheet(15).Cols(), 50);
  EXPECT_EQ(in.cmbiSurv->ListCount(), 100);

  // A choice within the limit is taken afterwards as ever.
  choose(*in.cmbNIndex, 3);
  EXPECT_EQ(s.CaseNumSurveys, 3);
  EXPECT_EQ(s.SurveyAgeCompData.surveyCount(), 3);
}

INSTANTIATE_TEST_SUITE_P(Lists, StoreLimit,
                         ::testing::Values(StoreLimitRow{"surveys", &FrmInput::cmbNIndex, 1001},
                                           StoreLimitRow{"ages", &FrmInput::cmbNAges, 498},
                                           StoreLimitRow{"first_year", &FrmInput::cmbNFYear, 990}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace inputeditor
