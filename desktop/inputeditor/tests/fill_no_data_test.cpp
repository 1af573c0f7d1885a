// "Fill 'No Data'": the dialog opened beside the input-data window from a
// grid's button, and the fill of the grid it names.
#include <functional>
#include <vector>

#include "desktop/inputeditor/frm_fill_no_data.h"
#include "desktop/shell/frm_main.h"
#include "desktop/inputeditor/survey_store.h"
#include "desktop/inputeditor/tests/input_editor_test.h"

namespace inputeditor {
namespace {

using cellworks::CellSheet;
using testing::InputEditorTest;

class FillNoDataTest : public InputEditorTest {
 protected:
  // 1990 to 1994, three ages, three surveys; the fishery grids hold data in
  // their first and last years, so that condensing keeps every row, and
  // blanks in between.
  void SetUp() override {
    InputEditorTest::SetUp();
    fillCase();
  }
  void fillCase() {
    useCase(1990, 1994, 3, 3, 1);
    // The survey grids show survey 1 from the new case's store.
    ShowSelectedSurvey(app);
    FrmInput& in = input();
    setRow(in.CellSheet(1), 1, {"y", "40", "0.5", "", "0.2"});
    setRow(in.CellSheet(1), 2, {"", " ", "", "0.3", ""});
    setRow(in.CellSheet(1), 5, {"n", "", "", "", "0.1"});
    setRow(in.CellSheet(5), 1, {"1.5", "y"});
    setRow(in.CellSheet(5), 5, {"2.5", ""});
  }

  static void setRow(CellSheet& grid, int row, std::initializer_list<const char*> cells) {
    int col = 1;
    for (const char* cell : cells) grid.setTextMatrix(row, col++, QString::fromLatin1(cell));
  }
  // Rows 1.. of a grid from column 1, one text per row, cells joined by "|".
  static QStringList body(const CellSheet& grid) {
    QStringList rows;
    for (int row = 1; row < grid.Rows(); ++row) rows << rowTexts(grid, row).mid(1).join(u'|');
    return rows;
  }

  FrmFillNoData& openFill(int button) {
    input().cmdFillBlanks(button).click();
    return app.get<FrmFillNoData>();
  }
};

struct FillRow {
  const char* name;
  int button;
  const char* description;
  const char* explanation;
  int grid;
  int condenseButton;  // -1: the grid is not condensed
  QStringList filled;
};

TEST_F(FillNoDataTest, EachButtonFillsTheBlankDataCellsOfItsGridOnly) {
  const FillRow rows[] = {
      {"fishery age composition: ages only, after the condense", 1, "Fishery Age Composition Data",
       "The current grid will be condensed and blank grid cells for Fishery Proportion at Age will be filled "
       "with this value.",
       1, 1,
       {"y|40|0.5|-99|0.2", "| |-99|0.3|-99", "||-99|-99|-99", "||-99|-99|-99", "n||-99|-99|0.1"}},
      {"observed CPUE: that column only, after the condense", 0, "Observed Fishery CPUE Data",
       "The current grid will be condensed and blank grid cells for Fishery CPUE will be filled with this value.", 5,
       0, {"1.5|y", "-99|", "-99|", "-99|", "2.5|"}},
      {"survey age composition: ages only, not condensed", 2, "Survey 1 Age Composition Data",
       "Blank grid cells for Survey 1 Proportion at Age will be filled with this value.", 15, -1,
       {"|n|0.7|-99|-99", "|n|-99|-99|-99", "|n|-99|-99|-99", "|n|-99|-99|-99", "|n|-99|-99|-99"}},
  };
  for (const FillRow& row : rows) {
    SCOPED_TRACE(row.name);
    fillCase();
    FrmInput& in = input();
    CellSheet& grid = in.CellSheet(row.grid);
    if (row.grid == 15) {
      for (int r = 1; r < grid.Rows(); ++r) grid.setTextMatrix(r, 2, QStringLiteral("n"));
      grid.setTextMatrix(1, 3, QStringLiteral("0.7"));
    }
    // What the grid holds when a condense is asked for: nothing filled yet.
    QStringList atCondense;
    int condenses = 0;
    std::vector<QMetaObject::Connection> watching;
    for (int button : {0, 1}) {
      watching.push_back(
          QObject::connect(&in.cmdCondenseGrd(button), &platform::CommandButton::Click, &grid, [&, button] {
            if (button == row.condenseButton) atCondense = body(grid);
            ++condenses;
          }));
    }
    const QStringList before = body(grid);

    FrmFillNoData& fill = openFill(row.button);
    EXPECT_TRUE(fill.isVisible());
    EXPECT_EQ(fill.txtWhichGrid->Text(), row.description);
    EXPECT_EQ(fill.Label2->Caption(), row.explanation);
    EXPECT_EQ(fill.txtDataVal->Text(), "-99");
    fill.cmdOK->click();

    EXPECT_FALSE(app.isLoaded<FrmFillNoData>());
    EXPECT_EQ(body(grid), row.filled);
    EXPECT_EQ(condenses, row.condenseButton < 0 ? 0 : 1);
    if (row.condenseButton >= 0) EXPECT_EQ(atCondense, before);
    for (const auto& connection : watching) QObject::disconnect(connection);
  }
  EXPECT_TRUE(services.modalWindows().isEmpty());
}

TEST_F(FillNoDataTest, TheValueGoesInAsTypedAndTheSurveysStoreTakesItAtOnce) {
  for (const char* typed : {"-1", "abc", " ", ""}) {
    SCOPED_TRACE(typed);
    fillCase();
    FrmFillNoData& fill = openFill(2);
    fill.txtDataVal->setText(QString::fromLatin1(typed));
    fill.cmdOK->click();
    EXPECT_EQ(input().CellSheet(15).TextMatrix(4, 5), typed);
    EXPECT_EQ(app.state.SurveyAgeCompData(4, 5, 1), typed);
  }
}

// The dialog keeps the survey number it was opened with in its
// description; the fill goes to the survey shown when it is pressed.
TEST_F(FillNoDataTest, AFillOpenedForSurvey2WhileSurvey3IsShownFillsSurvey3) {
  FrmInput& in = input();
  in.cmbiSurv->setListIndex(1);
  FrmFillNoData& fill = openFill(2);
  ASSERT_EQ(fill.txtWhichGrid->Text(), "Survey 2 Age Composition Data");
  // Meanwhile the user works on survey 3 and types an age 1 value.
  in.cmbiSurv->setListIndex(2);
  in.CellSheet(15).setTextMatrix(2, 3, QStringLiteral("0.6"));
  fill.cmdOK->click();

  EXPECT_FALSE(app.isLoaded<FrmFillNoData>());
  EXPECT_EQ(in.cmbiSurv->ListIndex(), 2);
  EXPECT_EQ(in.lblSurvTitle->Caption(), "Survey 3");
  EXPECT_EQ(in.CellSheet(15).TextMatrix(3, 4), "-99");
  for (int row = 1; row <= 5; ++row) {
    for (int age = 1; age <= 3; ++age) {
      EXPECT_EQ(app.state.SurveyAgeCompData(row, 2 + age, 3), row == 2 && age == 1 ? "0.6" : "-99");
      EXPECT_EQ(app.state.SurveyAgeCompData(row, 2 + age, 2), "");
    }
  }
}

TEST_F(FillNoDataTest, CancelAndAnUnknownDescriptionChangeNothing) {
  FrmInput& in = input();
  const QStringList ages = body(in.CellSheet(1));
  const QStringList cpue = body(in.CellSheet(5));
  FrmFillNoData* fill = &openFill(1);
  fill->txtDataVal->setText(QStringLiteral("-1"));
  fill->cmdCancel->click();
  EXPECT_FALSE(app.isLoaded<FrmFillNoData>());

  // Opened again: the preset value again.
  fill = &openFill(0);
  EXPECT_EQ(fill->txtDataVal->Text(), "-99");
  for (const char* description : {"Fishery CPUE", "survey 1 Age Composition Data"}) {
    fill->txtWhichGrid->setText(QString::fromLatin1(description));
    fill->cmdOK->click();
    EXPECT_TRUE(app.isLoaded<FrmFillNoData>()) << description;
  }
  fill->cmdCancel->click();
  EXPECT_EQ(body(in.CellSheet(1)), ages);
  EXPECT_EQ(body(in.CellSheet(5)), cpue);
  EXPECT_TRUE(services.boxes().isEmpty());
}

// The dialog belongs to the input-data window it was opened from: closed
// with that window, as on Cancel, so that its button can never bring up a
// new, empty window and fill that. A close the user cancels keeps both.
struct OwnerCloseRow {
  const char* name;
  std::function<void()> close;
  bool inputOpenAfter;
};

TEST_F(FillNoDataTest, TheDialogClosesWithTheInputWindowItWasOpenedFrom) {
  const OwnerCloseRow rows[] = {
      {"the user closes the input window",
       [this] {
         app.state.PromptSaveOnExit = false;
         ASSERT_TRUE(app.unload<FrmInput>(platform::CloseReason::User));
       },
       false},
      {"the program closes it", [this] { ASSERT_TRUE(app.unload<FrmInput>()); }, false},
      {"File > Open closes it for the chosen case",
       [this] {
         services.chooseFile(QStringLiteral(TERVANE_SOURCE_DIR "/examples/ns_cod/ns_cod.ctl"));
         app.get<shell::FrmMain>().mnuFileOpen->trigger();
         ASSERT_TRUE(app.state.DataFileLoaded) << services.boxTexts().join(u'\n').toStdString();
       },
       true},
  };
  for (const OwnerCloseRow& row : rows) {
    SCOPED_TRACE(row.name);
    fillCase();
    FrmFillNoData& fill = openFill(1);
    fill.txtDataVal->setText(QStringLiteral("-7777"));
    row.close();

    EXPECT_FALSE(app.isLoaded<FrmFillNoData>());
    EXPECT_EQ(app.isLoaded<FrmInput>(), row.inputOpenAfter);
    if (const FrmInput* in = app.find<FrmInput>()) {
      EXPECT_FALSE(body(in->CellSheet(1)).join(u'|').contains(QStringLiteral("-7777")));
    }
    EXPECT_TRUE(services.boxes().isEmpty());
  }
}

TEST_F(FillNoDataTest, TheDialogStaysWhileTheInputWindowStays) {
  FrmFillNoData& fill = openFill(0);
  app.state.PromptSaveOnExit = true;
  services.answerNext(QStringLiteral("Save Input Files Now?"), platform::answer::Cancel);
  ASSERT_FALSE(app.unload<FrmInput>(platform::CloseReason::User));
  ASSERT_TRUE(app.isLoaded<FrmFillNoData>());

  fill.cmdOK->click();
  EXPECT_EQ(body(input().CellSheet(5)), QStringList({"1.5|y", "-99|", "-99|", "-99|", "2.5|"}));
}

}  // namespace
}  // namespace inputeditor
