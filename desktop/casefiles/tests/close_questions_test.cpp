// The save questions of the two input windows' closes: what each answer
// does, a save that does not complete (the window stays and the program's
// exit stops), the exit prompt off, and the program's own closes.
#include <functional>

#include <QDir>

#include "desktop/casefiles/case_commands.h"
#include "desktop/casefiles/tests/save_questions.h"
#include "desktop/inputeditor/case_windows.h"
#include "desktop/inputeditor/tests/valid_case.h"
#include "desktop/shell/frm_main.h"

namespace casefiles::testing {
namespace {

using inputeditor::FrmInput;
using inputeditor::FrmPin;
using platform::answer::Cancel;
using platform::answer::No;
using platform::answer::OK;
using platform::answer::Yes;

const QString DataDialog = QStringLiteral("Save Input Data File");
const QString PinDialog = QStringLiteral("Save Input Parameter File");
const QString ControlDialog = QStringLiteral("Save Control File");

// Both input windows hold a valid case under the start-up's file names.
class CloseQuestionTest : public inputeditor::testing::ValidCaseTest {
 public:
  // Table rows script their answers through these.
  using ValidCaseTest::in;
  using ValidCaseTest::pn;
  using ValidCaseTest::app;
  using ValidCaseTest::path;
  using ValidCaseTest::services;
  QString saved(const char* ending) const { return path(QStringLiteral("saved.") + QLatin1String(ending)); }

  // The user answers the Save As dialogs in order with saved.dat, .pin, .ctl.
  void chooseSaved(std::initializer_list<const char*> endings) {
    for (const char* ending : endings) services.chooseFile(saved(ending));
  }

  // The user closes a window with its close box; true when it closed.
  bool closeByUser(QWidget& window) { return window.close(); }

  QStringList dialogTitles() const {
    QStringList titles;
    for (const auto& dialog : services.dialogs()) titles << dialog.request.title;
    return titles;
  }
  QStringList savedFiles() const {
    QStringList endings;
    for (const char* ending : {"dat", "pin", "ctl"}) {
      if (platform::fileExists(saved(ending))) endings << QLatin1String(ending);
    }
    return endings;
  }
  void expectQuestion(int at, const QString& text) {
    ASSERT_GT(services.boxes().size(), at);
    const auto& box = services.boxes()[at];
    EXPECT_EQ(box.text, text);
    EXPECT_EQ(box.title, QStringLiteral("Tervane"));
    EXPECT_EQ(box.buttons(), platform::mb::YesNoCancel);
    EXPECT_EQ(box.icon(), platform::mb::Question);
    EXPECT_EQ(box.defaultButton(), Yes);
  }
};

// --- The input-data window closed by the user

struct CloseRow {
  const char* name;
  std::function<void(CloseQuestionTest&)> script;  // the answers after the question
  int answer;                                      // to the question
  bool closes;
  QStringList dialogs;  // the Save As dialogs shown
  QStringList saved;    // the files written
};

class InputWindowClose : public CloseQuestionTest, public ::testing::WithParamInterface<CloseRow> {};

TEST_P(InputWindowClose, AnswersAndSaves) {
  const CloseRow& row = GetParam();
  services.answerNext(InputQuestion, row.answer);
  row.script(*this);
  const bool closed = closeByUser(in());
  expectQuestion(0, InputQuestion);
  EXPECT_EQ(closed, row.closes);
  EXPECT_EQ(app.isLoaded<FrmInput>(), !row.closes);
  EXPECT_EQ(dialogTitles(), row.dialogs);
  EXPECT_EQ(savedFiles(), row.saved);
  if (row.closes) {
    // Dropped with the window; the parameter window went too: after Yes
    // with the saves, after No through its own question.
    EXPECT_TRUE(app.state.DataFileName.isEmpty());
    EXPECT_FALSE(app.state.DataFileLoaded);
    EXPECT_FALSE(app.isLoaded<FrmPin>());
  } else {
    // The case stays whole: its files named, its dimensions kept.
    EXPECT_TRUE(app.isLoaded<FrmPin>());
    EXPECT_FALSE(app.state.DataFileName.isEmpty());
    EXPECT_FALSE(app.state.ParamFileName.isEmpty());
    EXPECT_EQ(app.state.FirstYear, FirstYear);
  }
}

void nothingMore(CloseQuestionTest&) {}

const QStringList allDialogs{DataDialog, PinDialog, ControlDialog};

INSTANTIATE_TEST_SUITE_P(
    Rows, InputWindowClose,
    ::testing::Values(
        CloseRow{"cancel", nothingMore, Cancel, false, {}, {}},
        CloseRow{"no", [](CloseQuestionTest& t) { t.services.answerNext(PinQuestion, No); }, No, true, {}, {}},
        CloseRow{"yes_with_a_fault",
                 [](CloseQuestionTest& t) {
                   t.in().txtNBoot->setText(QStringLiteral("abc"));
                   t.services.answerNext(QStringLiteral("Invalid Value for the Number of Bootstrap Repetitions"), OK);
                 },
                 Yes, false, {}, {}},
        CloseRow{"yes_data_dialog_cancelled", [](CloseQuestionTest& t) { t.services.cancelDialog(); }, Yes, false,
                 {DataDialog}, {}},
        CloseRow{"yes_parameter_dialog_cancelled",
                 [](CloseQuestionTest& t) {
                   t.chooseSaved({"dat"});
                   t.services.cancelDialog();
                 },
                 Yes, false, {DataDialog, PinDialog}, {QStringLiteral("dat")}},
        CloseRow{"yes_control_dialog_cancelled",
                 [](CloseQuestionTest& t) {
                   t.chooseSaved({"dat", "pin"});
                   t.services.cancelDialog();
                 },
                 Yes, false, allDialogs, {QStringLiteral("dat"), QStringLiteral("pin")}},
        CloseRow{"yes_path_with_a_blank_refused",
                 [](CloseQuestionTest& t) {
                   t.services.chooseFile(t.path(QStringLiteral("my case.dat")));
                   t.services.answerNext(QStringLiteral("This Pathname Contains Imbedded Spaces"), OK);
                 },
                 Yes, false, {DataDialog}, {}},
        CloseRow{"yes_failed_write",
                 [](CloseQuestionTest& t) {
                   QDir().mkpath(t.saved("dat"));  // a folder in the file's place
                   t.chooseSaved({"dat"});
                   t.services.answerNext(QStringLiteral("Error Saving Input Data File "), OK);
                 },
                 Yes, false, {DataDialog}, {}},
        CloseRow{"yes_without_parameter_file",
                 // The control file names no parameter file: it is refused,
                 // so the close does not complete either.
                 [](CloseQuestionTest& t) {
                   inputeditor::showFileName(t.in().lblFile(0), QString());
                   t.chooseSaved({"dat", "ctl"});
                   t.services.answerNext(QStringLiteral("Please Open or Create a New Parameter Input File"), OK);
                 },
                 Yes, false, {DataDialog, ControlDialog}, {QStringLiteral("dat")}},
        CloseRow{"yes_every_save_completed", [](CloseQuestionTest& t) { t.chooseSaved({"dat", "pin", "ctl"}); }, Yes,
                 true, allDialogs, {QStringLiteral("dat"), QStringLiteral("pin"), QStringLiteral("ctl")}}),
    [](const ::testing::TestParamInfo<CloseRow>& info) { return std::string(info.param.name); });

TEST_F(CloseQuestionTest, YesSavesTheCaseUnderTheNewNames) {
  services.answerNext(InputQuestion, Yes);
  chooseSaved({"dat", "pin", "ctl"});
  ASSERT_TRUE(closeByUser(in()));
  EXPECT_TRUE(readBytes(saved("dat")).startsWith("# Tervane Model: Tervane Version 1.4\r\n"));
  EXPECT_TRUE(readBytes(saved("pin")).startsWith("# Tervane Model: Tervane Version 1.4\r\n"));
  EXPECT_EQ(readBytes(saved("ctl")).split('\n').value(3), QByteArray("saved.pin\r"));
  EXPECT_EQ(readBytes(saved("ctl")).split('\n').value(5), QByteArray("saved.dat\r"));
  EXPECT_EQ(app.state.ControlFileName, saved("ctl"));
  // Only the question was asked: the two closes after it come from code.
  EXPECT_EQ(services.boxes().size(), 1);
}


// --- Yes with a parameter the parameter window's check refuses: the close
// checks the parameters before it asks for any name, so nothing is written
// and the window stays, as for a fault of the input data.

struct ParameterFaultRow {
  const char* name;
  const char* naturalMortality;  // typed into the parameter window
  const char* message;           // the check's message; empty for a valid case
};

class InputWindowCloseChecksParameters : public CloseQuestionTest,
                                         public ::testing::WithParamInterface<ParameterFaultRow> {};

TEST_P(InputWindowCloseChecksParameters, BeforeAnythingIsWritten) {
  const ParameterFaultRow& row = GetParam();
  // The case's parameter file on disk, as Save Parameter File As wrote it.
  shell::FrmMain& main = app.get<shell::FrmMain>();
  const QString casePin = path(QStringLiteral("case.pin"));
  services.chooseFile(casePin);
  main.mnuFileSavePinAs->setEnabled(true);
  main.mnuFileSavePinAs->trigger();
  const QByteArray onDisk = readBytes(casePin);
  ASSERT_FALSE(onDisk.isEmpty());
  const qsizetype boxesBefore = services.boxes().size();
  const qsizetype dialogsBefore = services.dialogs().size();

  pn().txtParmFile(0).setText(QLatin1String(row.naturalMortality));
  const bool valid = *row.message == '\0';
  services.answerNext(InputQuestion, Yes);
  if (valid) {
    chooseSaved({"dat", "pin", "ctl"});
  } else {
    services.answerNext(QLatin1String(row.message), OK);
  }
  const bool closed = closeByUser(in());
  expectQuestion(boxesBefore, InputQuestion);
  EXPECT_EQ(closed, valid);
  EXPECT_EQ(app.isLoaded<FrmInput>(), !valid);
  if (valid) {
    EXPECT_EQ(savedFiles(), (QStringList{QStringLiteral("dat"), QStringLiteral("pin"), QStringLiteral("ctl")}));
    EXPECT_TRUE(readBytes(saved("pin")).startsWith("# Tervane Model: Tervane Version 1.4\r\n"));
    return;
  }
  ASSERT_EQ(services.boxes().size(), boxesBefore + 2);
  EXPECT_EQ(services.boxes().last().text, QLatin1String(row.message));
  // No Save As was offered and no file was touched.
  EXPECT_EQ(services.dialogs().size(), dialogsBefore);
  EXPECT_EQ(savedFiles(), QStringList{});
  EXPECT_EQ(readBytes(casePin), onDisk);
  // The case stays whole with the value as typed, its parameter file named.
  EXPECT_TRUE(app.isLoaded<FrmPin>());
  EXPECT_EQ(pn().txtParmFile(0).Text(), QLatin1String(row.naturalMortality));
  EXPECT_EQ(app.state.ParamFileName, casePin);
  EXPECT_FALSE(app.state.DataFileName.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Rows, InputWindowCloseChecksParameters,
    ::testing::Values(ParameterFaultRow{"not_a_number", "abc", "Invalid Value for Natural Mortality"},
                      ParameterFaultRow{"out_of_range", "1.5", "Invalid Value for Natural Mortality"},
                      ParameterFaultRow{"valid_case_closes_and_writes_its_files", "0.2", ""}),
    [](const ::testing::TestParamInfo<ParameterFaultRow>& info) { return std::string(info.param.name); });
// Every value of the parameter window, with each grid's shape.
QStringList parameterValues(FrmPin& pin) {
  QStringList values;
  for (int i = 0; i <= 4; ++i) values << pin.txtParmFile(i).Text();
  for (int g = 0; g <= 7; ++g) {
    const cellworks::CellSheet& grid = pin.CellSheet1(g);
    values << QStringLiteral("%1x%2").arg(grid.Rows()).arg(grid.Cols());
    for (int r = 0; r < grid.Rows(); ++r) {
      for (int c = 0; c < grid.Cols(); ++c) values << grid.TextMatrix(r, c);
    }
  }
  return values;
}

// --- The input-data window closed by the user while the parameter window
// holds the case's values, with the program on screen (so that the
// parameter window becomes the active one once the input-data window has
// gone): after No the parameter window is asked in turn, and its Cancel
// keeps both windows.

// A parameter input file without its third line (the file's own path).
QByteArray withoutOwnPath(const QByteArray& file) {
  QList<QByteArray> lines = file.split('\n');
  if (lines.size() > 2) lines.removeAt(2);
  return lines.join('\n');
}

struct PinAnswerRow {
  const char* name;
  int answer;  // to the parameter window's question, after No to the input-data window's
  std::function<void(CloseQuestionTest&)> script;
  bool closes;        // both windows
  bool savedInClose;  // saved.pin written by the parameter window's Yes
};

class InputWindowCloseAsksParameters : public CloseQuestionTest,
                                       public ::testing::WithParamInterface<PinAnswerRow> {};

TEST_P(InputWindowCloseAsksParameters, AndKeepsOrSavesTheirValuesWhole) {
  const PinAnswerRow& row = GetParam();
  shell::FrmMain& main = app.get<shell::FrmMain>();
  main.show();
  app.showWindow(pn());
  app.showWindow(in());
  const QStringList values = parameterValues(pn());
  // The parameter file as the whole case writes it, before any close.
  services.chooseFile(path(QStringLiteral("whole.pin")));
  main.mnuFileSavePinAs->setEnabled(true);
  main.mnuFileSavePinAs->trigger();
  const QByteArray whole = withoutOwnPath(readBytes(path(QStringLiteral("whole.pin"))));
  ASSERT_FALSE(whole.isEmpty());
  const qsizetype boxesBefore = services.boxes().size();

  services.answerNext(InputQuestion, No);
  services.answerNext(PinQuestion, row.answer);
  row.script(*this);
  EXPECT_EQ(closeByUser(in()), row.closes);
  QCoreApplication::processEvents();  // the window behind becomes the active one
  expectQuestion(boxesBefore, InputQuestion);
  expectQuestion(boxesBefore + 1, PinQuestion);
  EXPECT_EQ(app.isLoaded<FrmInput>(), !row.closes);
  EXPECT_EQ(app.isLoaded<FrmPin>(), !row.closes);
  EXPECT_EQ(savedFiles(), row.savedInClose ? QStringList{QStringLiteral("pin")} : QStringList{});
  if (row.savedInClose) {
    EXPECT_EQ(withoutOwnPath(readBytes(saved("pin"))), whole);
  }
  if (row.closes) {
    // Each window's close did what it does: the case dropped, the
    // parameter file released.
    EXPECT_FALSE(app.state.DataFileLoaded);
    EXPECT_FALSE(app.state.ParamFileLoaded);
    EXPECT_TRUE(app.state.DataFileName.isEmpty());
    EXPECT_TRUE(app.state.ParamFileName.isEmpty());
    EXPECT_EQ(app.state.NumSurveys, 0);
    return;
  }
  // Nothing dropped: every survey's q and exponent, every age and the
  // deviations are still there, and a save writes them whole.
  EXPECT_EQ(parameterValues(pn()), values);
  EXPECT_EQ(app.state.CaseNumSurveys, Surveys);
  services.answerNext(QStringLiteral("Input Files Have Been Saved"), OK);
  main.mnuFileSaveAll->setEnabled(true);
  main.mnuFileSaveAll->trigger();
  EXPECT_TRUE(app.state.InputFilesWritten);
  EXPECT_EQ(withoutOwnPath(readBytes(app.state.ParamFileName)), whole);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, InputWindowCloseAsksParameters,
    ::testing::Values(PinAnswerRow{"cancel_keeps_both", Cancel, nothingMore, false, false},
                      PinAnswerRow{"yes_saves_the_parameters_and_closes_both", Yes,
                                   [](CloseQuestionTest& t) { t.chooseSaved({"pin"}); }, true, true},
                      PinAnswerRow{"yes_with_the_dialog_cancelled_keeps_both", Yes,
                                   [](CloseQuestionTest& t) { t.services.cancelDialog(); }, false, false},
                      PinAnswerRow{"no_closes_both", No, nothingMore, true, false}),
    [](const ::testing::TestParamInfo<PinAnswerRow>& info) { return std::string(info.param.name); });

// --- The parameter window closed by the user

class ParameterWindowClose : public CloseQuestionTest, public ::testing::WithParamInterface<CloseRow> {};

TEST_P(ParameterWindowClose, AnswersAndSaves) {
  const CloseRow& row = GetParam();
  const QString pinFile = app.state.ParamFileName;
  services.answerNext(PinQuestion, row.answer);
  row.script(*this);
  const bool closed = closeByUser(pn());
  expectQuestion(0, PinQuestion);
  EXPECT_EQ(closed, row.closes);
  EXPECT_EQ(app.isLoaded<FrmPin>(), !row.closes);
  EXPECT_TRUE(app.isLoaded<FrmInput>());
  EXPECT_EQ(dialogTitles(), row.dialogs);
  EXPECT_EQ(savedFiles(), row.saved);
  // A close releases the parameter file; a refused one keeps it.
  EXPECT_EQ(in().lblFile(0).Caption(), row.closes ? QStringLiteral("None Selected") : pinFile);
  EXPECT_EQ(app.state.ParamFileName, row.closes ? QString() : pinFile);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ParameterWindowClose,
    ::testing::Values(
        CloseRow{"cancel", nothingMore, Cancel, false, {}, {}},
        CloseRow{"no", nothingMore, No, true, {}, {}},
        CloseRow{"yes_with_a_fault",
                 [](CloseQuestionTest& t) {
                   t.pn().txtParmFile(0).setText(QString());
                   t.services.answerNext(OK);
                 },
                 Yes, false, {}, {}},
        CloseRow{"yes_dialog_cancelled", [](CloseQuestionTest& t) { t.services.cancelDialog(); }, Yes, false,
                 {PinDialog}, {}},
        CloseRow{"yes_saved", [](CloseQuestionTest& t) { t.chooseSaved({"pin"}); }, Yes, true, {PinDialog},
                 {QStringLiteral("pin")}}),
    [](const ::testing::TestParamInfo<CloseRow>& info) { return std::string(info.param.name); });

// --- File > Exit: the windows ask in turn; one refusal stops the exit.

struct ExitRow {
  const char* name;
  std::function<void(CloseQuestionTest&)> script;
  bool ends;
  int questions;  // boxes holding a question
};

class ExitQuestions : public CloseQuestionTest, public ::testing::WithParamInterface<ExitRow> {};

TEST_P(ExitQuestions, StopTheExitOnARefusal) {
  const ExitRow& row = GetParam();
  const shell::CaseState before = app.state;
  row.script(*this);
  app.get<shell::FrmMain>().mnuFileExit->trigger();
  EXPECT_EQ(app.isLoaded<shell::FrmMain>(), !row.ends);
  if (!row.ends) {
    // Every window and the case stay as they were.
    EXPECT_TRUE(app.isLoaded<FrmInput>());
    EXPECT_TRUE(app.isLoaded<FrmPin>());
    EXPECT_EQ(app.state.ParamFileName, before.ParamFileName);
    EXPECT_TRUE(app.get<shell::FrmMain>().mnuFileExit->isEnabled());
  }
  int questions = 0;
  for (const auto& box : services.boxes()) questions += box.buttons() == platform::mb::YesNoCancel;
  EXPECT_EQ(questions, row.questions);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ExitQuestions,
    ::testing::Values(
        ExitRow{"input_cancel", [](CloseQuestionTest& t) { t.services.answerNext(InputQuestion, Cancel); }, false, 1},
        ExitRow{"input_yes_save_as_cancelled",
                [](CloseQuestionTest& t) {
                  t.services.answerNext(InputQuestion, Yes);
                  t.services.cancelDialog();
                },
                false, 1},
        ExitRow{"input_yes_with_a_fault",
                [](CloseQuestionTest& t) {
                  t.in().txtNBoot->setText(QStringLiteral("abc"));
                  t.services.answerNext(InputQuestion, Yes);
                  t.services.answerNext(OK);
                },
                false, 1},
        ExitRow{"input_no_parameters_cancel",
                [](CloseQuestionTest& t) {
                  t.services.answerNext(InputQuestion, No);
                  t.services.answerNext(PinQuestion, Cancel);
                },
                false, 2},
        ExitRow{"input_no_parameters_yes_save_as_cancelled",
                [](CloseQuestionTest& t) {
                  t.services.answerNext(InputQuestion, No);
                  t.services.answerNext(PinQuestion, Yes);
                  t.services.cancelDialog();
                },
                false, 2},
        ExitRow{"input_yes_every_save_completed",
                // The parameter window was saved and closed with it: it asks nothing.
                [](CloseQuestionTest& t) {
                  t.services.answerNext(InputQuestion, Yes);
                  t.chooseSaved({"dat", "pin", "ctl"});
                },
                true, 1},
        ExitRow{"both_no",
                [](CloseQuestionTest& t) {
                  t.services.answerNext(InputQuestion, No);
                  t.services.answerNext(PinQuestion, No);
                },
                true, 2},
        ExitRow{"prompt_off", [](CloseQuestionTest& t) { t.app.state.PromptSaveOnExit = false; }, true, 0}),
    [](const ::testing::TestParamInfo<ExitRow>& info) { return std::string(info.param.name); });

TEST_F(CloseQuestionTest, TheMainWindowsCloseBoxAsksLikeExit) {
  shell::FrmMain& main = app.get<shell::FrmMain>();
  services.answerNext(InputQuestion, Yes);
  services.cancelDialog();
  EXPECT_FALSE(main.close());
  EXPECT_TRUE(app.isLoaded<shell::FrmMain>());
  EXPECT_TRUE(app.isLoaded<FrmInput>());

  services.answerNext(InputQuestion, No);
  services.answerNext(PinQuestion, No);
  EXPECT_TRUE(main.close());
  EXPECT_FALSE(app.isLoaded<shell::FrmMain>());
}

TEST_F(CloseQuestionTest, WithThePromptOffTheUsersClosesAskNothing) {
  app.get<shell::FrmMain>().mnuOptionsExitPromptDisable->trigger();
  ASSERT_TRUE(closeByUser(pn()));
  ASSERT_TRUE(closeByUser(in()));
  EXPECT_TRUE(services.boxes().isEmpty());
  EXPECT_TRUE(services.dialogs().isEmpty());
  EXPECT_TRUE(app.state.ParamFileName.isEmpty());
  EXPECT_TRUE(app.state.DataFileName.isEmpty());
}

TEST_F(CloseQuestionTest, TheProgramsOwnClosesNeverAsk) {
  ASSERT_TRUE(app.state.PromptSaveOnExit);
  ASSERT_TRUE(app.unload<FrmPin>());
  ASSERT_TRUE(app.unload<FrmInput>());
  EXPECT_TRUE(services.boxes().isEmpty());
  EXPECT_TRUE(services.dialogs().isEmpty());
}

// --- The parameter window left open after the input-data window's close
// dropped the case (the user's close with the exit prompt off, the program
// on screen): its values are refused a save (a fresh input-data window would
// reshape its grids to the default case first) and stay as they were.

const QString NoCaseRefusal =
    QStringLiteral("Input Parameters File Not Saved\r\nPlease Open or Create a New Input Data File");

struct NoCaseRow {
  const char* name;
  std::function<void(CloseQuestionTest&)> save;  // the user's save of the parameters, its answers
};

class ParametersWithoutCase : public CloseQuestionTest, public ::testing::WithParamInterface<NoCaseRow> {};

TEST_P(ParametersWithoutCase, AreRefusedAndKept) {
  shell::FrmMain& main = app.get<shell::FrmMain>();
  main.show();
  app.showWindow(pn());
  app.showWindow(in());
  const QStringList shown = parameterValues(pn());
  const QString pinFile = app.state.ParamFileName;
  main.mnuOptionsExitPromptDisable->trigger();
  ASSERT_TRUE(closeByUser(in()));
  QCoreApplication::processEvents();  // the parameter window becomes the active one
  main.mnuOptionsExitPromptEnable->trigger();
  ASSERT_TRUE(app.isLoaded<FrmPin>());
  EXPECT_FALSE(app.isLoaded<FrmInput>());
  EXPECT_EQ(parameterValues(pn()), shown);
  // The commands that write all files went with the case.
  EXPECT_FALSE(main.mnuFileSaveAll->isEnabled());
  EXPECT_FALSE(main.mnuFileSaveAllAs->isEnabled());

  GetParam().save(*this);
  EXPECT_EQ(services.boxes().last().text, NoCaseRefusal);
  EXPECT_EQ(services.boxes().last().icon(), platform::mb::Exclamation);
  EXPECT_TRUE(services.dialogs().isEmpty());
  EXPECT_FALSE(app.isLoaded<FrmInput>());
  ASSERT_TRUE(app.isLoaded<FrmPin>());
  EXPECT_EQ(parameterValues(pn()), shown);
  EXPECT_EQ(app.state.ParamFileName, pinFile);
  EXPECT_TRUE(app.isLoaded<shell::FrmMain>());

  // No then closes the window, releasing the file.
  services.answerNext(PinQuestion, No);
  EXPECT_TRUE(closeByUser(pn()));
  EXPECT_TRUE(app.state.ParamFileName.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ParametersWithoutCase,
    ::testing::Values(NoCaseRow{"close_yes",
                                [](CloseQuestionTest& t) {
                                  t.services.answerNext(PinQuestion, Yes);
                                  t.services.answerNext(NoCaseRefusal, OK);
                                  EXPECT_FALSE(t.closeByUser(t.pn()));
                                }},
                      NoCaseRow{"exit_yes",
                                [](CloseQuestionTest& t) {
                                  t.services.answerNext(PinQuestion, Yes);
                                  t.services.answerNext(NoCaseRefusal, OK);
                                  t.app.get<shell::FrmMain>().mnuFileExit->trigger();
                                }},
                      NoCaseRow{"save_pin_as",
                                [](CloseQuestionTest& t) {
                                  t.services.answerNext(NoCaseRefusal, OK);
                                  t.app.get<shell::FrmMain>().mnuFileSavePinAs->trigger();
                                }}),
    [](const ::testing::TestParamInfo<NoCaseRow>& info) { return std::string(info.param.name); });

// A case typed into new windows (no data file read: DataFileLoaded clear)
// and the same case opened again from its files both save their parameters.
TEST_F(CloseQuestionTest, NewAndOpenedCasesSaveTheirParameters) {
  ASSERT_FALSE(app.state.DataFileLoaded);
  services.answerNext(InputQuestion, Yes);
  chooseSaved({"dat", "pin", "ctl"});
  ASSERT_TRUE(closeByUser(in()));
  ASSERT_TRUE(platform::fileExists(saved("pin")));

  shell::FrmMain& main = app.get<shell::FrmMain>();
  services.chooseFile(saved("ctl"));
  main.mnuFileOpen->trigger();
  ASSERT_TRUE(app.state.DataFileLoaded);
  ASSERT_TRUE(app.state.ParamFileLoaded);
  const QString again = path(QStringLiteral("again.pin"));
  services.chooseFile(again);
  main.mnuFileSavePinAs->trigger();
  // The same values, only the file's own path in line 3 differs.
  QList<QByteArray> written = readBytes(again).split('\n');
  QList<QByteArray> first = readBytes(saved("pin")).split('\n');
  ASSERT_GT(written.size(), 3);
  ASSERT_EQ(written.size(), first.size());
  written.removeAt(2);
  first.removeAt(2);
  EXPECT_EQ(written, first);

  // New cases and new parameter files are cases too: nothing refused.
  services.answerNext(QStringLiteral("Save All Input Files Now?"), No);
  main.mnuFileCreateAll->trigger();
  EXPECT_TRUE(parametersHaveCase(app));
  main.mnuFileCreatePin->trigger();
  EXPECT_TRUE(parametersHaveCase(app));
  for (const auto& box : services.boxes()) EXPECT_NE(box.text, NoCaseRefusal);
}

}  // namespace
}  // namespace casefiles::testing
