// What the user would lose: the commands that replace or empty an input
// window ask first when it holds work its file does not; a save that fails
// leaves the case's files where they were; a save replaces no file the
// program neither read nor wrote without asking.
#include <functional>

#include <QDir>
#include <QLineEdit>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

#include "desktop/casefiles/case_commands.h"
#include "desktop/casefiles/tests/parameter_file_test.h"
#include "desktop/casefiles/tests/save_questions.h"
#include "desktop/shell/frm_main.h"
#include "desktop/shell/program_floors.h"
#include "platform/flexgrid/flexgrid.h"
#include "textio/testing/superuser.h"

namespace casefiles::testing {
namespace {

using inputeditor::InputGrid;
using platform::answer::Cancel;
using platform::answer::No;
using platform::answer::OK;
using platform::answer::Yes;

const QString NewCaseQuestion = QStringLiteral("Save All Input Files Now?");
const QString Saved = QStringLiteral("Input Files Have Been Saved");
const QString Overwrite = QStringLiteral("Overwrite the following files?");

// The question before a save replaces a file changed since it was read.
// The question before a file changed since it was read is replaced; with
// the file the name now leads to through a link, when it names one.
QString changedQuestion(const QString& file, const QString& leadsTo = {}) {
  return file + QStringLiteral(" Has Been Changed Since It Was Read\r\n") +
         (leadsTo.isEmpty() ? QString() : QStringLiteral("It Now Leads to ") + leadsTo + QStringLiteral("\r\n")) +
         QStringLiteral("Do You Wish to Overwrite It?");
}

// A symbolic link at `link` to `target`, in place of whatever was there.
void plantLink(const QString& target, const QString& link) {
  QFile::remove(link);
  ASSERT_EQ(::symlink(QFile::encodeName(target).constData(), QFile::encodeName(link).constData()), 0);
}

// What the user typed: the first year's catch, left in the cell's editor,
// and a natural mortality of 0.25.
const QString TypedCatch = QStringLiteral("11111");
const QString TypedM = QStringLiteral("0.25");

class CaseWorkTest : public ParameterFileTest {
 public:
  // Table rows drive the windows through these.
  using ParameterFileTest::input;
  using ParameterFileTest::path;
  using ParameterFileTest::services;
  shell::FrmMain& main() { return app.get<shell::FrmMain>(); }
  QString file(const QString& root, const char* ending) const { return path(root + u'.' + QLatin1String(ending)); }
  QString dome(const char* ending) const { return file(QStringLiteral("dome"), ending); }

  // The dome case, made one the estimator takes, typed into both windows.
  void typeDome() {
    buildCase(parameterCases()[0]);
    fillParameters();
    makeEstimable();
  }
  // ... and saved with File > Save All Input Files as dome.ctl, .pin and
  // .dat: both windows hold what their files hold.
  void saveDome() {
    typeDome();
    input().lblCTL->setCaption(dome("ctl"));
    input().lblFile(0).setCaption(dome("pin"));
    input().lblFile(1).setCaption(dome("dat"));
    saveAll();
    ASSERT_TRUE(app.state.InputFilesWritten);
  }
  void saveAll() {
    expectBox(Saved);
    main().mnuFileSaveAll->setEnabled(true);
    main().mnuFileSaveAll->trigger();
  }

  cellworks::CellSheet& catches() { return input().CellSheet(InputGrid::CatchBiomass); }
  // The user types the catch into the first year's cell and leaves the
  // editor open, or types a 5 after natural mortality's 0.2.
  void typeCatch() {
    app.showWindow(input());
    cellworks::CellSheet& grid = catches();
    grid.setRow(1);
    grid.setCol(1);
    QTest::keyClicks(grid.findChild<platform::FlexGrid*>(QStringLiteral("MSFlexGrid1")), TypedCatch.left(1));
    QTest::keyClicks(grid.findChild<QLineEdit*>(QStringLiteral("Text1")), TypedCatch.mid(1));
  }
  void typeM() {
    ASSERT_EQ(pin().txtParmFile(0).Text(), QStringLiteral("0.2"));
    QTest::keyClicks(&pin().txtParmFile(0), QStringLiteral("5"));
  }
  // The reader gives the catch a decimal place: 11111.0.
  bool windowShowsCatch() { return catches().Rows() > 1 && catches().TextMatrix(1, 1).startsWith(TypedCatch); }
  bool windowShowsM() { return app.isLoaded<inputeditor::FrmPin>() && pin().txtParmFile(0).Text() == TypedM; }

  QStringList labels() {
    return {input().lblCTL->Caption(), input().lblFile(0).Caption(), input().lblFile(1).Caption()};
  }
  QStringList caseFileNames() const {
    const shell::CaseState& s = app.state;
    return {s.ControlFileName, s.ParamFileName, s.DataFileName};
  }
};

// --- Commands that replace or empty a window

// A command that replaces or empties an input window, with the work it
// would lose.
struct ReplacingCommand {
  const char* name;
  bool parameters;     // the parameter window's work, else the input-data window's
  const char* chosen;  // the file the command's dialog chooses; none without a dialog
  std::function<void(CaseWorkTest&)> run;
  bool empties;  // the window is emptied, else read again from the file chosen
};

// The user's part: the answer to the question (none when none is due),
// whether anything was typed, whether the exit prompt is on.
struct Answer {
  const char* name;
  int answer;
  bool typed;
  bool prompt;
};

// A window holding work its file does not (the case saved, then a value
// typed) asks its close question before each command replaces or empties
// it: Cancel changes nothing and shows no dialog, No goes on without
// saving, Yes saves the case and goes on. Nothing typed, or the exit
// prompt off, asks nothing and goes on.
TEST_F(CaseWorkTest, ReplacingAWindowHoldingWorkAsksItsCloseQuestionFirst) {
  const ReplacingCommand commands[] = {
      {"open, input data typed", false, "ctl", [](CaseWorkTest& t) { t.main().mnuFileOpen->trigger(); }, false},
      {"open, parameters typed", true, "ctl", [](CaseWorkTest& t) { t.main().mnuFileOpen->trigger(); }, false},
      {"control file browse", false, "ctl", [](CaseWorkTest& t) { t.input().cmdBrowseCTL->click(); }, false},
      {"data file browse", false, "dat", [](CaseWorkTest& t) { t.input().cmdBrowse2->click(); }, false},
      {"parameter file browse", true, "pin", [](CaseWorkTest& t) { t.input().cmdBrowse1->click(); }, false},
      {"new data file", false, nullptr, [](CaseWorkTest& t) { t.main().mnuFileCreateData->trigger(); }, true},
      {"new parameter file", true, nullptr, [](CaseWorkTest& t) { t.main().mnuFileCreatePin->trigger(); }, true},
  };
  const Answer answers[] = {
      {"cancel", Cancel, true, true},    {"no", No, true, true},          {"yes", Yes, true, true},
      {"nothing typed", 0, false, true}, {"prompt off", 0, true, false},
  };
  for (const ReplacingCommand& command : commands) {
    for (const Answer& user : answers) {
      SCOPED_TRACE(std::string(command.name) + ", " + user.name);
      saveDome();
      const QByteArray onDisk = readBytes(dome(command.parameters ? "pin" : "dat"));
      (user.prompt ? main().mnuOptionsExitPromptEnable : main().mnuOptionsExitPromptDisable)->trigger();
      if (user.typed) command.parameters ? typeM() : typeCatch();
      const QStringList labelsBefore = labels();
      const qsizetype boxes = services.boxes().size();
      const qsizetype dialogs = services.dialogs().size();

      const bool asks = user.typed && user.prompt;
      const bool goesOn = user.answer != Cancel;
      if (asks) services.answerNext(command.parameters ? PinQuestion : InputQuestion, user.answer);
      if (user.answer == Yes && !command.parameters) expectBox(Saved);
      if (goesOn && command.chosen) services.chooseFile(dome(command.chosen));
      command.run(*this);

      EXPECT_EQ(services.boxes().size(), boxes + (asks ? 1 : 0) + (user.answer == Yes && !command.parameters));
      if (asks) {
        EXPECT_EQ(services.boxes()[boxes].defaultButton(), Yes);
      }
      EXPECT_EQ(services.dialogs().size(), dialogs + (goesOn && command.chosen ? 1 : 0));
      const QByteArray typed = command.parameters ? "\r\n" + TypedM.toUtf8() + "\r\n" : TypedCatch.toUtf8();
      const QByteArray nowOnDisk = readBytes(dome(command.parameters ? "pin" : "dat"));
      EXPECT_EQ(nowOnDisk.contains(typed), user.answer == Yes);
      if (user.answer != Yes) {
        EXPECT_EQ(nowOnDisk, onDisk);
      }
      const bool keepsTyped = user.answer == Cancel || (user.answer == Yes && !command.empties);
      EXPECT_EQ(command.parameters ? windowShowsM() : windowShowsCatch(), user.typed && keepsTyped);
      if (!goesOn) {
        EXPECT_EQ(labels(), labelsBefore);
      }
    }
  }
}

// An imported case replaces both input windows: the import asks first, as
// File > Open does. Cancel shows no dialog; No goes on to the choice of the
// VPA file, and a cancelled choice replaces nothing.
TEST_F(CaseWorkTest, AnImportAsksBeforeItReplacesAWindowHoldingWork) {
  saveDome();
  typeCatch();
  const qsizetype dialogs = services.dialogs().size();
  services.answerNext(InputQuestion, Cancel);
  main().mnuFileImportVPA->trigger();
  EXPECT_EQ(services.dialogs().size(), dialogs);
  EXPECT_TRUE(windowShowsCatch());

  services.answerNext(InputQuestion, No);
  services.cancelDialog();
  main().mnuFileImportVPA->trigger();
  ASSERT_EQ(services.dialogs().size(), dialogs + 1);
  EXPECT_EQ(services.dialogs().last().request.title, QStringLiteral("Open VPA/ADAPT Model Input Data File"));
  EXPECT_TRUE(windowShowsCatch());
  EXPECT_EQ(services.boxTexts().filter(InputQuestion).size(), 2);
}

// A case typed into a new case's windows and never saved is work too: each
// command that would replace or empty a window asks (Create Entirely New
// Case its own question); Cancel keeps every value, and Yes on the
// parameter window's question saves its new file.
TEST_F(CaseWorkTest, ACaseTypedIntoNewWindowsIsWork) {
  main().mnuFileCreateAll->trigger();
  ASSERT_TRUE(services.boxes().isEmpty());  // nothing typed yet
  typeDome();
  const struct {
    const char* name;
    QString question;
    std::function<void()> run;
  } commands[] = {
      {"new parameter file", PinQuestion, [this] { main().mnuFileCreatePin->trigger(); }},
      {"new data file", InputQuestion, [this] { main().mnuFileCreateData->trigger(); }},
      {"open", InputQuestion, [this] { main().mnuFileOpen->trigger(); }},
      {"entirely new case", NewCaseQuestion, [this] { main().mnuFileCreateAll->trigger(); }},
  };
  const QString m = pin().txtParmFile(0).Text();
  const QString catch1 = catches().TextMatrix(1, 1);
  for (const auto& command : commands) {
    SCOPED_TRACE(command.name);
    services.answerNext(command.question, Cancel);
    command.run();
    EXPECT_EQ(pin().txtParmFile(0).Text(), m);
    EXPECT_EQ(catches().TextMatrix(1, 1), catch1);
  }
  EXPECT_TRUE(services.dialogs().isEmpty());

  const QString newPin = app.state.ParamFileName;
  ASSERT_FALSE(platform::fileExists(newPin));
  services.answerNext(PinQuestion, Yes);
  main().mnuFileCreatePin->trigger();
  EXPECT_TRUE(readBytes(newPin).contains("\r\n" + m.toUtf8() + "\r\n"));
  EXPECT_TRUE(pin().txtParmFile(0).Text().isEmpty());
}

// Yes to the question saves as Save All does; a save that is refused (a
// field fault) stops the command with the window as it was.
TEST_F(CaseWorkTest, AYesWhoseSaveIsRefusedStopsTheCommand) {
  saveDome();
  typeCatch();
  input().txtZCpue->setText(QStringLiteral("half"));
  services.answerNext(InputQuestion, Yes);
  services.answerNext(QStringLiteral("Fraction of Z Prior to CPUE Index"), OK);
  expectBox(QStringLiteral("Input Data File Not Saved"));
  main().mnuFileCreateData->trigger();
  EXPECT_TRUE(windowShowsCatch());
  EXPECT_EQ(input().lblFile(1).Caption(), dome("dat"));
}

// The data file browse button puts the parameter window's values back
// after a file refused once its dimensions were taken, and after a Yes to
// the question about a file that does not fit them (its dialog cancelled):
// values as their file holds them, so no work to save before a new
// parameter file.
TEST_F(CaseWorkTest, ParameterValuesPutBackByTheDataFileBrowseAreNoWork) {
  CaseShape fewerAges = parameterCases()[0];
  fewerAges.ages = 4;
  fewerAges.choices = nullptr;  // every period estimates the ages buildCase gives it
  buildCase(fewerAges);
  fillParameters();
  makeEstimable();
  const QString otherAges = writeAs(QStringLiteral("ages4.dat"));
  const QString refused = writeFile(QStringLiteral("refused.dat"),
                                    "# Tervane Model: Tervane Version 1.4\r\n# Model Description: refused\r\n"
                                    "# styr endyr recyr depyr\r\n1990 2000 1990 1990\r\n# ages\r\n3\r\n"
                                    "# surveys\r\n1\r\n# periods\r\n1\r\n");
  const struct {
    const char* name;
    std::function<void()> script;
  } roads[] = {
      {"refused after its dimensions",
       [&] {
         services.chooseFile(refused);
         expectBox(QStringLiteral("Error Reading Input File"));
       }},
      {"another shape, yes, dialog cancelled",
       [&] {
         services.chooseFile(otherAges);
         services.answerNext(QStringLiteral("The current parameter file does not have the same"), Yes);
         services.cancelDialog();
       }},
  };
  for (const auto& road : roads) {
    SCOPED_TRACE(road.name);
    saveDome();
    const QString m = pin().txtParmFile(0).Text();
    road.script();
    input().cmdBrowse2->click();
    const qsizetype boxes = services.boxes().size();
    main().mnuFileCreatePin->trigger();
    EXPECT_EQ(services.boxes().size(), boxes);
    EXPECT_TRUE(pin().txtParmFile(0).Text().isEmpty());
  }
}

// --- Saves that fail

// A save under another name that cannot write one of its files (a folder
// stands in its place) leaves the case's three files where they were, on
// the labels and in the case; the next Save All writes the case's own
// files, its control file naming them as before.
TEST_F(CaseWorkTest, ASaveAsThatFailsKeepsTheCasesFiles) {
  const struct {
    const char* name;
    const char* blocked;  // the file of "other" that cannot be written
    platform::MenuItem* shell::FrmMain::*item;
    const char* chosen;
    QStringList boxes;  // what the command shows
  } saves[] = {
      {"all with root name, data file", "dat", &shell::FrmMain::mnuFileSaveAllAs, "ctl",
       {Overwrite, QStringLiteral("Error Saving Input Data File ")}},
      {"all with root name, parameter file", "pin", &shell::FrmMain::mnuFileSaveAllAs, "ctl",
       {Overwrite, QStringLiteral("Error Saving Input Parameter File ")}},
      {"all with root name, control file", "ctl", &shell::FrmMain::mnuFileSaveAllAs, "dat",
       {Overwrite, QStringLiteral("Error Saving Control File ")}},
      {"data file as", "dat", &shell::FrmMain::mnuFileSaveDataAs, "dat",
       {QStringLiteral("Error Saving Input Data File ")}},
      {"parameter file as", "pin", &shell::FrmMain::mnuFileSavePinAs, "pin",
       {QStringLiteral("Error Saving Input Parameter File ")}},
      {"control file as", "ctl", &shell::FrmMain::mnuFileSaveControlAs, "ctl",
       {QStringLiteral("Error Saving Control File ")}},
  };
  int n = 0;
  for (const auto& save : saves) {
    SCOPED_TRACE(save.name);
    const QString folder = path(QStringLiteral("failed%1").arg(++n));
    QDir().mkpath(folder);
    const QString other = folder + QStringLiteral("/other.");
    saveDome();
    const QByteArray control = readBytes(dome("ctl"));
    const QStringList labelsBefore = labels();
    const QStringList namesBefore = caseFileNames();
    QDir().mkpath(other + QLatin1String(save.blocked));
    services.chooseFile(other + QLatin1String(save.chosen));
    for (const QString& box : save.boxes) expectBox(box);
    (main().*save.item)->setEnabled(true);
    (main().*save.item)->trigger();
    EXPECT_FALSE(app.state.InputFilesWritten);
    EXPECT_EQ(labels(), labelsBefore);
    EXPECT_EQ(caseFileNames(), namesBefore);

    saveAll();
    EXPECT_TRUE(app.state.InputFilesWritten);
    EXPECT_EQ(readBytes(dome("ctl")), control);
    EXPECT_FALSE(platform::fileExists(other + QStringLiteral("ctl")));
  }
}

// --- Files the program did not open

// Roads by which the case's labels name files the program neither read nor
// wrote (the start-up's names first, while they are the labels'): Save All
// asks before replacing them, naming them; Cancel writes nothing, OK writes
// the case, after which it asks no more.
TEST_F(CaseWorkTest, SaveAllAsksBeforeReplacingAFileTheProgramDidNotOpen) {
  const struct {
    const char* name;
    std::function<QStringList(CaseWorkTest&)> road;  // the files asked about
  } roads[] = {
      {"files of the start-up's names made meanwhile",
       [](CaseWorkTest& t) {
         QStringList made = t.labels();
         for (const QString& name : made) platform::writeFileBytes(name, "kept\r\n");
         t.typeDome();
         return made;
       }},
      {"control file saved as, then a new case",
       [](CaseWorkTest& t) {
         t.saveDome();
         const QString other = t.file(QStringLiteral("other"), "ctl");
         t.services.chooseFile(other);
         t.main().mnuFileSaveControlAs->setEnabled(true);
         t.main().mnuFileSaveControlAs->trigger();
         t.main().mnuFileCreateAll->trigger();  // nothing new since the save: no question
         t.typeDome();
         return QStringList{other};
       }},
  };
  for (const auto& row : roads) {
    SCOPED_TRACE(row.name);
    const QStringList unopened = row.road(*this);
    QList<QByteArray> before;
    for (const QString& name : labels()) before << readBytes(name);
    const QString question = Overwrite + QStringLiteral("\r\n") + unopened.join(QStringLiteral("\r\n"));

    services.answerNext(question, Cancel);
    main().mnuFileSaveAll->setEnabled(true);
    main().mnuFileSaveAll->trigger();
    EXPECT_FALSE(app.state.InputFilesWritten);
    QList<QByteArray> after;
    for (const QString& name : labels()) after << readBytes(name);
    EXPECT_EQ(after, before);

    services.answerNext(question, OK);
    saveAll();
    EXPECT_TRUE(app.state.InputFilesWritten);
    EXPECT_NE(readBytes(unopened.first()), before[labels().indexOf(unopened.first())]);
    saveAll();
    EXPECT_TRUE(app.state.InputFilesWritten);
  }
}

// --- Files changed since the program read or wrote them

// Roads by which another program or user changes the parameter file after
// the case was saved: Save All asks before it replaces it; Cancel writes
// nothing (neither the name's file nor where it now leads) and keeps the
// windows' values; OK writes the case, after which it asks no more. A file
// removed meanwhile holds nothing to lose: no question.
TEST_F(CaseWorkTest, SaveAllAsksBeforeReplacingAFileChangedSinceItWasRead) {
  const struct {
    const char* name;
    std::function<void(CaseWorkTest&)> road;
    bool asks;
    const char* leadsTo;  // the file the question names as the one the name now leads to
  } roads[] = {
      {"saved again by another program",
       [](CaseWorkTest& t) { platform::writeFileBytes(t.dome("pin"), "another save\r\n"); }, true, nullptr},
      {"changed in place",
       [](CaseWorkTest& t) {
         QFile file(t.dome("pin"));
         ASSERT_TRUE(file.open(QIODevice::Append));
         file.write("# a line more\r\n");
       },
       true, nullptr},
      {"a link to another file put in its place",
       [](CaseWorkTest& t) {
         platform::writeFileBytes(t.path(QStringLiteral("elsewhere.pin")), "another file\r\n");
         plantLink(t.path(QStringLiteral("elsewhere.pin")), t.dome("pin"));
       },
       true, "elsewhere.pin"},
      {"a link leading nowhere put in its place",
       [](CaseWorkTest& t) { plantLink(t.path(QStringLiteral("nowhere.pin")), t.dome("pin")); }, true,
       "nowhere.pin"},
      {"removed", [](CaseWorkTest& t) { QFile::remove(t.dome("pin")); }, false, nullptr},
  };
  for (const auto& row : roads) {
    SCOPED_TRACE(row.name);
    saveDome();
    row.road(*this);
    const QString question =
        changedQuestion(dome("pin"), row.leadsTo ? path(QLatin1String(row.leadsTo)) : QString());
    const QString m = pin().txtParmFile(0).Text();
    QList<QByteArray> before;
    for (const QString& name : labels()) before << readBytes(name);
    const QByteArray elsewhere = readBytes(path(QStringLiteral("elsewhere.pin")));

    if (row.asks) {
      services.answerNext(question, Cancel);
      main().mnuFileSaveAll->trigger();
      EXPECT_FALSE(app.state.InputFilesWritten);
      QList<QByteArray> after;
      for (const QString& name : labels()) after << readBytes(name);
      EXPECT_EQ(after, before);
      EXPECT_EQ(readBytes(path(QStringLiteral("elsewhere.pin"))), elsewhere);
      EXPECT_EQ(pin().txtParmFile(0).Text(), m);
      services.answerNext(question, OK);
    }
    saveAll();
    EXPECT_TRUE(app.state.InputFilesWritten);
    EXPECT_NE(readBytes(dome("pin")), before[1]);
    saveAll();
    EXPECT_TRUE(app.state.InputFilesWritten);
    QFile::remove(dome("pin"));
    QFile::remove(path(QStringLiteral("elsewhere.pin")));
    QFile::remove(path(QStringLiteral("nowhere.pin")));
  }
}

// What the user agreed to is what is written: a file saved again, or
// swapped for a link to another file, while the question about it was up
// is looked at again just before it is replaced, and the question comes
// again (naming where the link leads); Cancel leaves it as the other
// program left it, OK writes.
TEST_F(CaseWorkTest, AFileChangedBetweenTheQuestionAndTheWriteIsAskedAboutAgain) {
  const struct {
    const char* name;
    std::function<void(CaseWorkTest&)> meanwhile;  // while the first question is up
    const char* leadsTo;                          // the file the second question names
    QByteArray left;                              // what the parameter file's name then leads to
  } rows[] = {
      {"saved again", [](CaseWorkTest& t) { platform::writeFileBytes(t.dome("pin"), "a second save\r\n"); }, nullptr,
       "a second save\r\n"},
      {"swapped for a link to another file",
       [](CaseWorkTest& t) {
         platform::writeFileBytes(t.path(QStringLiteral("elsewhere.pin")), "another file\r\n");
         plantLink(t.path(QStringLiteral("elsewhere.pin")), t.dome("pin"));
       },
       "elsewhere.pin", "another file\r\n"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    saveDome();
    platform::writeFileBytes(dome("pin"), "another save\r\n");
    const QString again = changedQuestion(dome("pin"), row.leadsTo ? path(QLatin1String(row.leadsTo)) : QString());
    services.answerNext(changedQuestion(dome("pin")), OK, [&] { row.meanwhile(*this); });
    services.answerNext(again, Cancel);
    main().mnuFileSaveAll->trigger();
    EXPECT_FALSE(app.state.InputFilesWritten);
    EXPECT_EQ(readBytes(dome("pin")), row.left);

    services.answerNext(again, OK);
    saveAll();
    EXPECT_TRUE(app.state.InputFilesWritten);
    EXPECT_TRUE(readBytes(dome("pin")).startsWith("# Tervane Model"));
    QFile::remove(dome("pin"));
    QFile::remove(path(QStringLiteral("elsewhere.pin")));
  }
}

// A Save As onto the window's own file, changed by another program since
// it was read, asks as Save All does, after the dialog's own question:
// Cancel keeps the other program's save, OK writes.
TEST_F(CaseWorkTest, SaveAsOntoTheWindowsOwnFileAsksWhenItChangedSinceItWasRead) {
  saveDome();
  platform::writeFileBytes(dome("pin"), "another save\r\n");
  main().mnuFileSavePinAs->setEnabled(true);
  services.chooseFile(dome("pin"));
  services.answerNext(changedQuestion(dome("pin")), Cancel);
  main().mnuFileSavePinAs->trigger();
  EXPECT_EQ(readBytes(dome("pin")), QByteArray("another save\r\n"));

  services.chooseFile(dome("pin"));
  services.answerNext(changedQuestion(dome("pin")), OK);
  main().mnuFileSavePinAs->trigger();
  EXPECT_TRUE(app.state.InputFilesWritten);
  EXPECT_TRUE(readBytes(dome("pin")).startsWith("# Tervane Model"));

  // Unchanged since this save: the dialog's question is the only one.
  services.chooseFile(dome("pin"));
  main().mnuFileSavePinAs->trigger();
  EXPECT_TRUE(app.state.InputFilesWritten);
}

// Two programs on one case: the second saves another natural mortality;
// the first, its parameter window never touched, asks before its Save All
// would write its own back over the second's files.
TEST_F(CaseWorkTest, TwoProgramsOnOneCaseAskBeforeReplacingTheOthersSave) {
  saveDome();
  const QString m = pin().txtParmFile(0).Text();
  {
    shell::App second{services, shell::programFloors()};
    services.chooseFile(dome("ctl"));
    second.get<shell::FrmMain>().mnuFileOpen->trigger();
    ASSERT_TRUE(second.state.DataFileLoaded && second.state.ParamFileLoaded)
        << services.boxTexts().join(u'\n').toStdString();
    second.get<inputeditor::FrmPin>().txtParmFile(0).setText(QStringLiteral("0.5"));
    expectBox(Saved);
    casefiles::SaveAllInputFiles(second);
    ASSERT_TRUE(second.state.InputFilesWritten);
    second.state.PromptSaveOnExit = false;
  }
  const QByteArray secondsSave = readBytes(dome("pin"));

  services.answerNext(changedQuestion(dome("ctl")), Cancel);
  main().mnuFileSaveAll->trigger();
  EXPECT_FALSE(app.state.InputFilesWritten);
  EXPECT_EQ(readBytes(dome("pin")), secondsSave);
  EXPECT_EQ(pin().txtParmFile(0).Text(), m);

  for (const char* ending : {"ctl", "pin", "dat"}) services.answerNext(changedQuestion(dome(ending)), OK);
  saveAll();
  EXPECT_TRUE(app.state.InputFilesWritten);
  EXPECT_NE(readBytes(dome("pin")), secondsSave);
}

// The case's folder lies in a shared sticky folder (as /tmp is), and its
// owner, another user, swaps it for a link to a folder only this user may
// write after the case was saved: Save All writes nothing through that link
// and says why.
TEST_F(CaseWorkTest, ACaseFolderSwappedForAnotherUsersLinkIsNotWrittenThrough) {
  TERVANE_SKIP_UNLESS_SUPERUSER("handing a link to another user");
  const QString shared = path(QStringLiteral("shared"));
  const QString own = path(QStringLiteral("own"));
  ASSERT_TRUE(QDir().mkpath(shared + QStringLiteral("/case")) && QDir().mkpath(own));
  ASSERT_EQ(::chmod(QFile::encodeName(shared).constData(), 01777), 0);
  typeDome();
  const QString root = shared + QStringLiteral("/case/dome.");
  input().lblCTL->setCaption(root + QStringLiteral("ctl"));
  input().lblFile(0).setCaption(root + QStringLiteral("pin"));
  input().lblFile(1).setCaption(root + QStringLiteral("dat"));
  saveAll();
  ASSERT_TRUE(app.state.InputFilesWritten);

  ASSERT_TRUE(QDir().rename(shared + QStringLiteral("/case"), shared + QStringLiteral("/old")));
  plantLink(own, shared + QStringLiteral("/case"));
  const QByteArray link = QFile::encodeName(shared + QStringLiteral("/case"));
  ASSERT_EQ(::lchown(link.constData(), 65534, 65534), 0);
  expectBox(QStringLiteral("Error Saving Input Data File \r\nPath/File access error"));
  main().mnuFileSaveAll->trigger();
  EXPECT_FALSE(app.state.InputFilesWritten);
  EXPECT_TRUE(QDir(own).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
}

// --- One file, one role

// A save whose file is another of the case's files (under another
// spelling or through a link too) is refused, naming it, and writes
// nothing: the case's files and labels stay as they were.
TEST_F(CaseWorkTest, ASaveOntoAnotherOfTheCasesFilesIsRefused) {
  const struct {
    const char* name;
    platform::MenuItem* shell::FrmMain::*item;
    const char* chosen;  // the path the dialog gives, in the case's folder
    const char* role;    // the case's file it is
    const char* linkTo;  // the file the chosen name (for a root, its data file) first becomes a link to
  } saves[] = {
      {"data file as the parameter file", &shell::FrmMain::mnuFileSaveDataAs, "dome.pin", "Parameter Input File",
       nullptr},
      {"data file as the parameter file, another spelling", &shell::FrmMain::mnuFileSaveDataAs, "DOME.PIN",
       "Parameter Input File", nullptr},
      {"data file onto a link to the control file", &shell::FrmMain::mnuFileSaveDataAs, "link.dat", "Control File",
       "dome.ctl"},
      {"parameter file as the data file", &shell::FrmMain::mnuFileSavePinAs, "dome.dat", "Input Data File", nullptr},
      {"control file as the parameter file", &shell::FrmMain::mnuFileSaveControlAs, "./dome.pin",
       "Parameter Input File", nullptr},
      {"all with a root whose data file links to the parameter file", &shell::FrmMain::mnuFileSaveAllAs, "other.ctl",
       "Parameter Input File", "dome.pin"},
  };
  for (const auto& save : saves) {
    SCOPED_TRACE(save.name);
    saveDome();
    const bool root = save.item == &shell::FrmMain::mnuFileSaveAllAs;
    const QString refused = root ? path(QStringLiteral("other.dat")) : path(QLatin1String(save.chosen));
    if (save.linkTo) plantLink(path(QLatin1String(save.linkTo)), refused);
    const QStringList labelsBefore = labels();
    QList<QByteArray> before;
    for (const QString& name : labelsBefore) before << readBytes(name);

    services.chooseFile(path(QLatin1String(save.chosen)));
    services.answerNext(platform::joinLines({refused, QStringLiteral("Is Also the ") + QLatin1String(save.role) +
                                                         QStringLiteral(" of This Case"),
                                             QStringLiteral("Nothing Has Been Saved")}),
                        OK);
    (main().*save.item)->setEnabled(true);
    (main().*save.item)->trigger();
    EXPECT_EQ(labels(), labelsBefore);
    QList<QByteArray> after;
    for (const QString& name : labelsBefore) after << readBytes(name);
    EXPECT_EQ(after, before);
    EXPECT_FALSE(platform::fileExists(path(QStringLiteral("other.ctl"))));
    QFile::remove(path(QStringLiteral("link.dat")));
    QFile::remove(path(QStringLiteral("other.dat")));
  }
}

// A case whose control file names one file as both of its files (made by
// hand, or by an older program) is not saved: one window would overwrite
// the other's file.
TEST_F(CaseWorkTest, SaveAllRefusesOneFileAsTwoOfTheCasesFiles) {
  saveDome();
  const QByteArray data = readBytes(dome("dat"));
  input().lblFile(0).setCaption(dome("dat"));
  expectBox(dome("dat") + QStringLiteral("\r\nIs Also the Input Data File of This Case"));
  main().mnuFileSaveAll->trigger();
  EXPECT_FALSE(app.state.InputFilesWritten);
  EXPECT_EQ(readBytes(dome("dat")), data);
}

}  // namespace
}  // namespace casefiles::testing
