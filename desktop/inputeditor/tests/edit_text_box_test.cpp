// The survey title editor: opened over the title label by a click on it,
// modal, applying the title with OK or Enter.
#include <functional>

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

#include "desktop/inputeditor/frm_edit_text_box.h"
#include "desktop/inputeditor/tests/input_editor_test.h"
#include "desktop/inputeditor/tests/shown_program.h"
#include "platform/control_geometry.h"
#include "platform/twips.h"

namespace inputeditor {
namespace {

using testing::InputEditorTest;

class EditTextBoxTest : public InputEditorTest {
 protected:
  // 1990 to 1999, three ages, three surveys; survey 2 shown on its tab.
  void SetUp() override {
    InputEditorTest::SetUp();
    useCase(1990, 1999, 3, 3, 1);
    ASSERT_TRUE(testing::showProgramActive(app));
    input().SSTab1->setTab(5);
    input().cmbiSurv->setListIndex(1);
    input().listSurvFit->setSelected(1, true);
  }

  // The user clicks the title label and does `edit` in the editor.
  void editTitle(std::function<void(FrmEditTextBox&)> edit) {
    const qsizetype shown = services.modalWindows().size();
    inModal<FrmEditTextBox>(std::move(edit));
    QTest::mouseClick(input().lblSurvTitle, Qt::LeftButton);
    ASSERT_EQ(services.modalWindows().size(), shown + 1);
    EXPECT_EQ(services.modalWindows().last(), "frmEditTextBox");
  }

  // Every place that names survey 2.
  QStringList survey2Labels() {
    FrmInput& in = input();
    return {in.lblSurvTitle->Caption(),
            in.CellSheet(3).TextMatrix(0, 1),
            in.CellSheet(9).TextMatrix(2, 0),
            in.CellSheet(10).TextMatrix(0, 2),
            in.CellSheet(12).TextMatrix(2, 0),
            in.listSurvFit->List(1),
            in.listSurvSample->List(1),
            pin().CellSheet1(3).TextMatrix(0, 2),
            pin().CellSheet1(5).TextMatrix(0, 2),
            pin().CellSheet1(6).TextMatrix(2, 0)};
  }
  static QStringList repeated(const QString& label) {
    QStringList labels(10, QStringLiteral("Survey 2: ") + label);
    labels[0] = label;  // the title label shows the title alone
    return labels;
  }
};

TEST_F(EditTextBoxTest, OpensOverTheLabelWithTheTitleAndTheCaretAtItsEnd) {
  editTitle([this](FrmEditTextBox& editor) {
    const platform::Label& label = *input().lblSurvTitle;
    EXPECT_EQ(editor.windowTitle(), "Edit Survey Title");
    EXPECT_EQ(editor.lblWhichBox->Caption(), "lblSurvTitle");
    EXPECT_FALSE(platform::visible(*editor.lblWhichBox));
    EXPECT_EQ(editor.Text1->Text(), "Survey 2");
    EXPECT_EQ(editor.focusWidget(), editor.Text1);
    EXPECT_EQ(editor.Text1->SelStart(), 8);
    EXPECT_EQ(editor.Text1->SelLength(), 0);
    EXPECT_EQ(editor.Text1->mapToGlobal(QPoint(0, 0)), label.mapToGlobal(QPoint(0, 0)));
    EXPECT_EQ(editor.Text1->width(), label.width());
    EXPECT_EQ(editor.width(), platform::twipsToPixels(platform::widthTwips(label) + 100));
    editor.cmdCancel->click();
  });
}

struct TitleRow {
  const char* name;
  std::function<void(FrmEditTextBox&)> finish;  // after the user typed
  const char* typed;
  const char* title;  // the stored title; nullptr: unchanged
};

TEST_F(EditTextBoxTest, OkAndEnterApplyTheTitleCancelDoesNot) {
  const TitleRow rows[] = {
      {"OK", [](FrmEditTextBox& e) { e.cmdOK->click(); }, "Spring", "Spring"},
      {"Enter", [](FrmEditTextBox& e) { QTest::keyClick(e.Text1, Qt::Key_Return); }, "Autumn", "Autumn"},
      {"keypad Enter", [](FrmEditTextBox& e) { QTest::keyClick(e.Text1, Qt::Key_Enter, Qt::KeypadModifier); },
       "Winter", "Winter"},
      {"Cancel", [](FrmEditTextBox& e) { e.cmdCancel->click(); }, "Summer", nullptr},
      {"commas and closing brackets cannot be typed", [](FrmEditTextBox& e) { e.cmdOK->click(); },
       "Trawl, (spring)", "Trawl (spring"},
      {"an empty title", [](FrmEditTextBox& e) { e.cmdOK->click(); }, "", ""},
  };
  for (const TitleRow& row : rows) {
    SCOPED_TRACE(row.name);
    const QStringList before = survey2Labels();
    const QString title = app.state.SurveyTitle[2];
    editTitle([&row](FrmEditTextBox& editor) {
      editor.Text1->selectAll();
      QTest::keyClick(editor.Text1, Qt::Key_Delete);
      QTest::keyClicks(editor.Text1, QString::fromLatin1(row.typed));
      row.finish(editor);
    });
    EXPECT_FALSE(app.isLoaded<FrmEditTextBox>());
    if (row.title) {
      EXPECT_EQ(app.state.SurveyTitle[2], row.title);
      EXPECT_EQ(survey2Labels(), repeated(QString::fromLatin1(row.title)));
    } else {
      EXPECT_EQ(app.state.SurveyTitle[2], title);
      EXPECT_EQ(survey2Labels(), before);
    }
  }
  // The lists keep their check marks; the other surveys keep their names.
  EXPECT_EQ(checkMarks(*input().listSurvFit), QList<bool>({false, true, false}));
  EXPECT_EQ(input().CellSheet(9).TextMatrix(1, 0), "Survey 1");
  EXPECT_TRUE(services.boxes().isEmpty());
}

// "," and ")" stay refused (the data file's survey header ends a title at
// them), and the editor says so once one was typed or pasted; the title
// keeps the rest.
TEST_F(EditTextBoxTest, ARefusedCommaOrClosingBracketIsShownInTheEditor) {
  struct Row {
    const char* name;
    std::function<void(FrmEditTextBox&)> refused;  // what the user does after typing "Trawl (spring"
    const char* title;
  };
  const Row rows[] = {
      {"typed", [](FrmEditTextBox& e) { QTest::keyClicks(e.Text1, QStringLiteral("), north")); },
       "Trawl (spring north"},
      {"pasted",
       [](FrmEditTextBox& e) {
         QGuiApplication::clipboard()->setText(QStringLiteral(", autumn)"));
         QTest::keyClick(e.Text1, Qt::Key_V, Qt::ControlModifier);
       },
       "Trawl (spring"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    editTitle([&row](FrmEditTextBox& editor) {
      const platform::Label& note = *editor.lblNote;
      editor.Text1->selectAll();
      QTest::keyClick(editor.Text1, Qt::Key_Delete);
      QTest::keyClicks(editor.Text1, QStringLiteral("Trawl (spring"));
      EXPECT_FALSE(platform::visible(note));
      row.refused(editor);
      EXPECT_TRUE(platform::visible(note));
      EXPECT_EQ(note.Caption(), "Titles May Not Contain \",\" or \")\"");
      // Beside the buttons, within the editor.
      EXPECT_GE(note.geometry().left(), editor.cmdCancel->geometry().right());
      EXPECT_LE(note.geometry().right(), editor.width());
      EXPECT_EQ(editor.Text1->Text(), row.title);
      editor.cmdOK->click();
    });
    EXPECT_EQ(app.state.SurveyTitle[2], row.title);
  }
  EXPECT_TRUE(services.boxes().isEmpty());
}

// A title copied from a spreadsheet cell comes with a line end: pasted, the
// title is taken without it, and the editor has nothing to refuse.
TEST_F(EditTextBoxTest, ATitlePastedFromASpreadsheetCellLosesItsLineEnd) {
  const struct {
    const char* name;
    const char* clipboard;
  } cells[] = {{"LF", "IBTS Q1\n"}, {"CR LF", "IBTS Q1\r\n"}};
  for (const auto& cell : cells) {
    SCOPED_TRACE(cell.name);
    editTitle([&cell](FrmEditTextBox& editor) {
      editor.Text1->selectAll();
      QGuiApplication::clipboard()->setText(QString::fromLatin1(cell.clipboard));
      QTest::keyClick(editor.Text1, Qt::Key_V, Qt::ControlModifier);
      EXPECT_EQ(editor.Text1->Text(), "IBTS Q1");
      EXPECT_FALSE(platform::visible(*editor.lblNote));
      editor.cmdOK->click();
    });
    EXPECT_EQ(app.state.SurveyTitle[2], "IBTS Q1");
  }
}

}  // namespace
}  // namespace inputeditor
