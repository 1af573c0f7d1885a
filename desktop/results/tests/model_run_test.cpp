// Model > Run Model with a stand-in for the estimator (fake_tervane.cpp)
// beside the program: the ways a run stops before the estimator, how the
// estimator is started, and what the collection makes of what it leaves.
#include <sys/stat.h>
#include <unistd.h>

#include <functional>

#include <QFileInfo>

#include "desktop/app/utils.h"
#include "desktop/results/model_run.h"
#include "desktop/results/tests/model_run_test.h"
#include "desktop/shell/frm_view.h"
#include "estimator/case_rules.h"
#include "platform/status_bar.h"
#include "textio/testing/superuser.h"

namespace results::testing {
namespace {

using platform::answer::OK;
namespace mb = platform::mb;

const QString Confirmation = platform::joinLines(
    {QStringLiteral("Before Running Tervane - "), QString(),
     QStringLiteral("Input Data File and Parameters File Will be Rewritten from Input Forms"), QString(),
     QStringLiteral("Click OK to Run Tervane or Cancel to "),
     QStringLiteral("Terminate Run Before Overwriting Existing Files")});
const QString Saved = QStringLiteral("Input Files Have Been Saved");
const QString Completed = QStringLiteral("Tervane - Model Run Completed");
const QString NoReport = QStringLiteral("Error Running Basic Estimation Model\r\nReport File is Unavailable");
const QString NoPar = QStringLiteral("Error Running Basic Estimation Model\r\nOutput Parameter File is Unavailable");
const QString NoStdWarning = QStringLiteral(
    "WARNING -- Standard Deviation File Contains No Data -- \r\nHessian matrix may not be positive definite");

class FakeRunTest : public RunModelTest {
 protected:
  void SetUp() override {
    RunModelTest::SetUp();
    const QString program = path(QStringLiteral("tervane"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(TERVANE_BIN_DIR "/results_fake_tervane"), program));
    QFile::setPermissions(program, QFile::permissions(program) | QFileDevice::ExeOwner);
  }

  // What the stand-in does in its working folder (fake_tervane.cpp).
  void plan(const QStringList& lines) { writeLines(path(QStringLiteral("tervane.plan")), lines); }
  // A plan that leaves the plain fixture's stored outputs as the estimator's
  // files of each kind given ("rep", "std", "par").
  static QStringList leaving(const QStringList& kinds) {
    QStringList lines;
    for (const QString& kind : kinds) {
      lines << QStringLiteral("copy %1/plain.%2 tervane.%2").arg(fixture(QStringLiteral("plain")), kind);
    }
    return lines;
  }
  static QStringList leavingAll() { return leaving({QStringLiteral("rep"), QStringLiteral("std"), QStringLiteral("par")}); }

  // How the stand-in was started: "cwd:...", "arg:..." lines and "stdin:...".
  QStringList record() const { return linesOf(path(QStringLiteral("tervane.record"))); }
  bool estimatorStarted() const { return QFile::exists(path(QStringLiteral("tervane.record"))); }

  QString statusText() { return main().StatusBar1->Panels(2).Text(); }
  // What View > View Log File shows, in the built-in viewer.
  QString viewLogFile() {
    QString shown;
    inModal<shell::FrmView>([&](shell::FrmView& view) {
      shown = view.rtfView->toPlainText();
      view.cmdCancel->click();
    });
    main().mnuViewLog->trigger();
    return shown;
  }
  QList<bool> resultCommands() {
    QList<bool> states;
    for (platform::MenuItem* item : {main().mnuModelScan, main().mnuViewReport, main().mnuViewStdDev,
                                     main().mnuViewOutPar, main().mnuViewPlotCollect, main().mnuViewLog}) {
      states << item->isEnabled();
    }
    return states;
  }
};

// Each way a run ends before the estimator starts: what it shows, which
// case files the save rewrote, and the last run's outputs left in place.
TEST_F(FakeRunTest, ARunThatStopsBeforeTheEstimatorSaysWhyAndLeavesTheLastOutputs) {
  const struct {
    const char* name;
    const char* folder;
    std::function<void(const QString& root)> script;  // the user's answers, and what else happens
    QStringList boxes;  // after the confirmation, "icon|text"
    bool dataWritten, otherFilesWritten;
  } rows[] = {
      {"cancel", "cancel",
       [this](const QString&) {
         services.answerNext(QStringLiteral("Before Running"), platform::answer::Cancel);
         services.answerNext(QStringLiteral("Run is Terminated"), OK);
       },
       {QStringLiteral("64|Run is Terminated\r\nUse Save Individual Files on Menu \r\nto Save Files Under New Names")},
       false, false},
      {"a case file gone", "gone",
       [this](const QString& root) {
         services.answerNext(QStringLiteral("Before Running"), OK);
         services.answerNext(Saved, OK, [root] { QFile::remove(root + QStringLiteral("pin")); });
         services.answerNext(QStringLiteral("Tervane Can Not be Executed"), OK);
       },
       {QStringLiteral("64|") + Saved, QStringLiteral("48|Tervane Can Not be Executed\r\nInput Files Unavailable")},
       true, true},
      {"a blank in the folder", "my cases",
       [this](const QString&) {
         services.answerNext(QStringLiteral("Before Running"), OK);
         services.answerNext(Saved, OK);
         services.answerNext(QStringLiteral("Embedded Spaces"), OK);
       },
       {QStringLiteral("64|") + Saved,
        QStringLiteral("64|Input Files May Not be in a Directory That Contains Embedded Spaces\r\n"
                       "User Must Save Input Files in a Different Directory Before Running Model")},
       true, true},
      // Last: the value typed is work the next row's File > Open would ask to save.
      {"parameter fault", "fault",
       [this](const QString&) {
         app.get<inputeditor::FrmPin>().txtParmFile(0).setText(QStringLiteral("abc"));
         services.answerNext(QStringLiteral("Before Running"), OK);
         services.answerNext(OK);  // the check names the field
         services.answerNext(QStringLiteral("Input Parameters File Not Saved"), OK);
       },
       {QString(), QStringLiteral("48|Input Parameters File Not Saved\r\nPlease Correct Value Before Saving")},
       true, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const QString root =
        openCaseAs(QStringLiteral("plain"), QStringLiteral("plain"), path(QLatin1String(row.folder)), true);
    const QString folder = platform::folderOf(root);
    const auto before = [&](const char* kind) { return modified(root + QLatin1String(kind)); };
    const auto dataTime = before("dat"), pinTime = before("pin"), ctlTime = before("ctl");
    const QStringList lastRun = {folder + QStringLiteral("tervane.rep"), root + QStringLiteral("rep"),
                                 root + QStringLiteral("log")};
    for (const QString& file : lastRun) platform::writeFileBytes(file, "last run\n");
    const qsizetype first = services.boxes().size();

    row.script(root);
    main().mnuModelRun->trigger();

    const auto& boxes = services.boxes();
    ASSERT_EQ(boxes.size() - first, row.boxes.size() + 1);
    EXPECT_EQ(boxes[first].text, Confirmation);
    EXPECT_EQ(boxes[first].flags, mb::OKCancel + mb::Information + mb::DefaultButton2);
    EXPECT_EQ(boxes[first].title, QStringLiteral("Tervane"));
    for (qsizetype i = 0; i < row.boxes.size(); ++i) {
      if (row.boxes[i].isEmpty()) continue;
      const auto& box = boxes[first + 1 + i];
      EXPECT_EQ(QStringLiteral("%1|%2").arg(box.icon()).arg(box.text), row.boxes[i]);
    }
    EXPECT_FALSE(estimatorStarted());
    EXPECT_TRUE(services.processes().isEmpty());
    EXPECT_EQ(before("dat") != dataTime, row.dataWritten);
    if (QFile::exists(root + QStringLiteral("pin"))) {
      EXPECT_EQ(before("pin") != pinTime, row.otherFilesWritten);
    }
    EXPECT_EQ(before("ctl") != ctlTime, row.otherFilesWritten);
    for (const QString& file : lastRun) EXPECT_EQ(readBytes(file), "last run\n") << file.toStdString();
    EXPECT_EQ(statusText(), QString());
    EXPECT_EQ(services.mousePointer(), platform::MousePointer::Default);
    EXPECT_FALSE(app.state.RunSucceeded);
  }
}

// The estimator runs in the control file's folder with the two case files
// as its arguments, one argument each whatever the folder's name holds, the
// user's Enter passed on and its standard error in the case's log file
// (<root>log, the control file's own extension replaced); its outputs are
// kept under the case's name with their modification times, the result
// commands are enabled and the results scanned in.
TEST_F(FakeRunTest, TheEstimatorRunsBesideTheControlFileAndItsOutputsAreKeptUnderTheCasesName) {
  const struct {
    const char* name;
    const char* folder;
    const char* control;  // the control file's name; "" for <case>.ctl
    const char* around;   // blanks around the control file's label text
  } rows[] = {
      {"a plain folder", "cases", "", ""},
      {"shell characters in the folder's name", "a;b&c$HOME\"q'x`id`", "", ""},
      {"blanks around the label's text (put there after the save)", "around", "", "  "},
      {"a control file without an extension", "bare", "runlog", ""},
  };
  const qint64 estimatorTime = 1700000000;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const QString root = openCaseAs(QStringLiteral("plain"), QStringLiteral("plain"), path(QLatin1String(row.folder)));
    const QString folder = platform::folderOf(root);
    QString control = root + QStringLiteral("ctl");
    if (*row.control) {
      control = folder + QLatin1String(row.control);
      input().lblCTL->setCaption(control);
    }
    const QString caseRoot = shell::caseRoot(control);
    QStringList steps = leavingAll();
    for (const char* kind : {"rep", "std", "par"}) {
      steps << QStringLiteral("time tervane.%1 %2").arg(QLatin1String(kind)).arg(estimatorTime);
    }
    plan(steps);
    main().mnuViewLog->setEnabled(false);
    main().mnuViewPlotCollect->setEnabled(false);
    QFile::remove(path(QStringLiteral("tervane.record")));
    const qsizetype first = services.boxes().size();

    services.answerNext(QStringLiteral("Before Running"), OK);
    services.answerNext(Saved, OK, [&] {
      input().lblCTL->setCaption(QLatin1String(row.around) + control + QLatin1String(row.around));
    });
    services.answerNext(Completed, OK);
    main().mnuModelRun->trigger();

    EXPECT_EQ(services.boxTexts().mid(first), QStringList({Confirmation, Saved, Completed}));
    EXPECT_EQ(services.boxes().last().icon(), mb::Information);
    const QString workingFolder = folder.chopped(1);
    EXPECT_EQ(record(), QStringList({QStringLiteral("cwd:") + workingFolder, QStringLiteral("arg:-ainp"),
                                     QStringLiteral("arg:") + root + QStringLiteral("pin"), QStringLiteral("arg:-ind"),
                                     QStringLiteral("arg:") + root + QStringLiteral("dat"),
                                     QStringLiteral("stdin:\\n")}));
    ASSERT_FALSE(services.processes().isEmpty());
    const platform::ProcessRequest& request = services.processes().last();
    EXPECT_EQ(request.program, path(QStringLiteral("tervane")));
    EXPECT_TRUE(request.console);
    EXPECT_EQ(readBytes(caseRoot + QStringLiteral("log")), "fake estimator error\n");
    EXPECT_EQ(services.currentFolder(), workingFolder);
    // The control file is the save's, untouched by the log.
    EXPECT_TRUE(readBytes(control).startsWith("# Model Description"));

    const shell::CaseState& s = app.state;
    EXPECT_TRUE(s.RunSucceeded);
    for (const char* kind : {"rep", "std", "par"}) {
      const QString copy = caseRoot + QLatin1String(kind);
      EXPECT_EQ(readBytes(copy), readBytes(fixture(QStringLiteral("plain")) + QStringLiteral("/plain.") + QLatin1String(kind)))
          << copy.toStdString();
      EXPECT_EQ(modified(copy), modified(folder + QStringLiteral("tervane.") + QLatin1String(kind)));
    }
    EXPECT_EQ(s.ReportFileName, caseRoot + QStringLiteral("rep"));
    EXPECT_EQ(s.StdFileName, caseRoot + QStringLiteral("std"));
    EXPECT_EQ(s.ParFileName, caseRoot + QStringLiteral("par"));
    EXPECT_TRUE(s.ResultsLoaded);
    EXPECT_TRUE(s.StdDevAvailable);
    EXPECT_EQ(resultCommands(), QList<bool>({true, true, true, true, true, true}));  // the log holds a line
    EXPECT_EQ(statusText(), QString());
    EXPECT_EQ(services.mousePointer(), platform::MousePointer::Default);
  }
}

// While the estimator runs, the input-data window is in front on its first
// tab, the status bar says so and the pointer is the hourglass; both are
// put back on every way out: the estimator that could not be started, one
// that left nothing, and an error.
TEST_F(FakeRunTest, ThePointerAndStatusTextAreRestoredOnEveryWayOut) {
  const QString root = openCaseAs(QStringLiteral("plain"), QStringLiteral("plain"), path(QStringLiteral("case")));
  struct During {
    QString status;
    platform::MousePointer pointer;
    QString currentFolder;
    int tab;
  };
  QList<During> during;
  services.setProcessHandler([&](const platform::ProcessRequest&) {
    during << During{statusText(), services.mousePointer(), services.currentFolder(), input().SSTab1->Tab()};
    return platform::ProcessOutcome{};
  });
  input().SSTab1->setTab(3);
  runModel({QStringLiteral("Process Creation Failed")});
  EXPECT_EQ(services.boxes().last().icon(), mb::Exclamation);
  ASSERT_EQ(during.size(), 1);
  EXPECT_EQ(during[0].status, QStringLiteral("Running Tervane Model"));
  EXPECT_EQ(during[0].pointer, platform::MousePointer::Hourglass);
  EXPECT_EQ(during[0].currentFolder, platform::folderOf(root).chopped(1));
  EXPECT_EQ(during[0].tab, 0);
  EXPECT_EQ(statusText(), QString());
  EXPECT_EQ(services.mousePointer(), platform::MousePointer::Default);

  // Started, but nothing left behind.
  services.setProcessHandler([&](const platform::ProcessRequest&) {
    during << During{statusText(), services.mousePointer(), {}, 0};
    return platform::ProcessOutcome{true, 0, false};
  });
  runModel({NoReport});
  EXPECT_EQ(during.last().status, QStringLiteral("Running Tervane Model"));
  EXPECT_EQ(statusText(), QString());
  EXPECT_EQ(services.mousePointer(), platform::MousePointer::Default);

  // A report that cannot be stored: the copy's place is a folder.
  services.setProcessHandler([&](const platform::ProcessRequest& request) {
    platform::writeFileBytes(request.workingFolder + QStringLiteral("/tervane.rep"), "report\n");
    QDir().mkpath(root + QStringLiteral("rep/inside"));
    return platform::ProcessOutcome{true, 0, false};
  });
  runModel({QStringLiteral("Error Running Model")});
  EXPECT_EQ(services.boxes().last().icon(), mb::Exclamation);
  EXPECT_FALSE(app.state.RunSucceeded);
  EXPECT_EQ(statusText(), QString());
  EXPECT_EQ(services.mousePointer(), platform::MousePointer::Default);

  // No estimator beside the program at all.
  services.setProcessHandler(nullptr);
  QDir(root + QStringLiteral("rep")).removeRecursively();
  QFile::remove(path(QStringLiteral("tervane")));
  runModel({QStringLiteral("Process Creation Failed")});
  EXPECT_EQ(statusText(), QString());
  EXPECT_EQ(services.mousePointer(), platform::MousePointer::Default);
}

// What the collection makes of what the estimator left: a missing report or
// output parameter file fails the run (the copies of the last run are gone
// all the same, the result commands keep their state); a missing
// standard-deviation file is replaced by its one-line substitute and the
// estimates are read from the output parameter file. Stale outputs of any
// letter case go before the run; later phases, the bootstrap file, the
// minimiser's log and another case's copies stay.
TEST_F(FakeRunTest, TheCollectionTakesOnlyWhatThisRunLeft) {
  const struct {
    const char* name;
    QStringList kinds;    // what the estimator leaves
    QStringList boxes;    // after the save's notice
    QStringList copies;   // the case's copies afterwards
    bool succeeded;
  } rows[] = {
      {"no report", {"std", "par"}, {NoReport}, {}, false},
      {"no output parameter file", {"rep", "std"}, {NoPar}, {"rep", "std"}, false},
      {"no standard-deviation file", {"rep", "par"}, {Completed, NoStdWarning}, {"rep", "std", "par"}, true},
  };
  const QStringList stale = {"TERVANE.REP", "Tervane.Par", "tervane.STD", "TERVANE.P01", "tervane.r06",
                             "ADMODEL.HES", "eigv.rpt", "Variance", "TERVANE.COR"};
  const QStringList survivors = {"tervane.p07", "TERVANE.B12", "tervane.boot", "fmin.log", "PLAIN.REP", "Plain.std"};
  int n = 0;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const QString root = openCaseAs(QStringLiteral("plain"), QStringLiteral("plain"), path(QStringLiteral("c%1").arg(++n)));
    const QString folder = platform::folderOf(root);
    for (const QString& name : stale + survivors) platform::writeFileBytes(folder + name, "last run\n");
    for (const char* kind : {"rep", "std", "par", "log"}) platform::writeFileBytes(root + QLatin1String(kind), "last run\n");
    plan(leaving(row.kinds));
    main().mnuViewReport->setEnabled(false);
    main().mnuViewOutPar->setEnabled(true);
    const QList<bool> commands = resultCommands();
    const qsizetype first = services.boxes().size();

    runModel(row.boxes);

    EXPECT_EQ(services.boxTexts().mid(first + 2), row.boxes);
    for (const QString& name : stale) {
      const auto found = platform::findFileNoCase(folder, name);
      EXPECT_TRUE(!found || readBytes(*found) != "last run\n") << name.toStdString();
    }
    for (const QString& name : survivors) EXPECT_EQ(readBytes(folder + name), "last run\n") << name.toStdString();
    for (const char* kind : {"rep", "std", "par"}) {
      EXPECT_EQ(QFile::exists(root + QLatin1String(kind)), row.copies.contains(QLatin1String(kind))) << kind;
    }
    const shell::CaseState& s = app.state;
    EXPECT_EQ(s.RunSucceeded, row.succeeded);
    EXPECT_EQ(s.ResultsLoaded, row.succeeded);
    if (!row.succeeded) {
      // View Log File is offered: the log holds the estimator's line.
      EXPECT_EQ(resultCommands(), commands.mid(0, 5) << true);
      EXPECT_FALSE(anyResultWindow());
    }
  }
  // The substitute: one line ended by CR LF; the estimates come from the
  // output parameter file.
  const shell::CaseState& s = app.state;
  EXPECT_EQ(readBytes(s.StdFileName), "Hessian matrix does not appear to be positive definite\r\n");
  EXPECT_FALSE(s.StdDevAvailable);
  EXPECT_TRUE(s.ParEstimatesAvailable);
  EXPECT_EQ(parameters().lblEst(1).Caption(), parValues(QStringLiteral("mean_log_rec")).value(0).value(0));
}

// A case has at most case_rules::kLastPhase phases. Before tervane.rep the
// estimator writes a report file for every earlier phase (tervane.r01,
// ...): the deletion before a run names each of them.
TEST(ModelOutputNamesTest, NameTheReportFileOfEveryPhaseBeforeTheLastACaseMayHave) {
  for (int phase = 1; phase < case_rules::kLastPhase; ++phase) {
    const QString report = QStringLiteral("TERVANE.R%1").arg(phase, 2, 10, QChar(u'0'));
    EXPECT_TRUE(ModelOutputNames().contains(report)) << report.toStdString();
  }
}

// The estimator says on standard error why it stopped, and the run keeps
// that in the case's log: after a failed run whose log holds anything, View
// Log File is enabled and shows it; a log left empty changes nothing.
TEST_F(FakeRunTest, AFailedRunOffersTheLogThatSaysWhy) {
  const struct {
    const char* name;
    QStringList plan;
    bool offered;
  } rows[] = {
      {"a line on standard error", {}, true},
      {"nothing on standard error", {QStringLiteral("quiet")}, false},
  };
  int n = 0;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const QString root =
        openCaseAs(QStringLiteral("plain"), QStringLiteral("plain"), path(QStringLiteral("log%1").arg(++n)));
    plan(row.plan);
    main().mnuViewLog->setEnabled(false);
    const qsizetype first = services.boxes().size();

    runModel({NoReport});

    EXPECT_EQ(services.boxTexts().mid(first), QStringList({Confirmation, Saved, NoReport}));
    EXPECT_TRUE(platform::fileExists(root + QStringLiteral("log")));
    EXPECT_EQ(main().mnuViewLog->isEnabled(), row.offered);
    if (!row.offered) continue;

    EXPECT_EQ(viewLogFile(), QStringLiteral("fake estimator error\n"));
  }
}

// The estimator's log is made anew, as every output is, and handed to it
// open: a link put where it goes as the estimator is about to start (by
// another user, in a shared folder) is removed, not followed, so the file
// it leads to keeps what it held; the failed run's note goes into the log.
TEST_F(FakeRunTest, TheLogIsMadeAnewAndNeverThroughALinkPutInItsPlace) {
  const QString root = openCaseAs(QStringLiteral("plain"), QStringLiteral("plain"), path(QStringLiteral("shared")));
  const QString secret = path(QStringLiteral("secret.txt"));
  platform::writeFileBytes(secret, "this user's own");
  services.onProcessStart([&](const platform::ProcessRequest& request) {
    ASSERT_EQ(request.stderrFile, root + QStringLiteral("log"));
    ASSERT_EQ(::symlink(QFile::encodeName(secret).constData(), QFile::encodeName(request.stderrFile).constData()), 0);
  });
  plan({QStringLiteral("exit 1")});
  const QString failed = QStringLiteral("Error Running Basic Estimation Model\r\nTervane Ended With Exit Status 1");
  runModel({NoReport, failed});
  EXPECT_EQ(readBytes(secret), QByteArray("this user's own"));
  EXPECT_FALSE(QFileInfo(root + QStringLiteral("log")).isSymLink());
  EXPECT_EQ(viewLogFile(), QStringLiteral("fake estimator error\nTervane Ended With Exit Status 1\n"));
}

// The note after a failed run reads the log as every file is read: a log
// that the estimator's folder turned into a link to a file without end
// is not read for ever, and is left as it is.
TEST_F(FakeRunTest, AFailedRunsNoteReadsTheLogWithinTheReadersBounds) {
  const QString root = openCaseAs(QStringLiteral("plain"), QStringLiteral("plain"), path(QStringLiteral("endless")));
  plan({QStringLiteral("link /dev/zero plain.log"), QStringLiteral("exit 1")});
  const QString failed = QStringLiteral("Error Running Basic Estimation Model\r\nTervane Ended With Exit Status 1");
  runModel({NoReport, failed});
  EXPECT_EQ(QFileInfo(root + QStringLiteral("log")).symLinkTarget(), QStringLiteral("/dev/zero"));
}

// An output the estimator's folder holds as another user's link in a
// shared, sticky folder (as /tmp is) is not copied under the case's name:
// that user could have put it there to have the file it leads to, one of
// this user's own, copied where that user reads it.
TEST_F(FakeRunTest, AnOutputThatIsAnotherUsersLinkInASharedFolderIsNotCopied) {
  TERVANE_SKIP_UNLESS_SUPERUSER("handing a link to another user");
  const QString shared = path(QStringLiteral("shared"));
  const QString root = openCaseAs(QStringLiteral("plain"), QStringLiteral("plain"), shared);
  ASSERT_EQ(::chmod(QFile::encodeName(shared).constData(), 01777), 0);
  const QString own = path(QStringLiteral("own"));
  ASSERT_TRUE(QDir().mkpath(own));
  ASSERT_EQ(::chmod(QFile::encodeName(own).constData(), 0700), 0);
  const QString secret = own + QStringLiteral("/secret.rep");
  platform::writeFileBytes(secret, "this user's own");
  plan(leavingAll() + QStringList{QStringLiteral("link %1 tervane.rep").arg(secret),
                                  QStringLiteral("owner tervane.rep 65534")});
  runModel({QStringLiteral("Error Running Model\r\nPermission denied")});
  EXPECT_FALSE(QFileInfo::exists(root + QStringLiteral("rep")));
  EXPECT_FALSE(app.state.RunSucceeded);
  for (const QString& name : QDir(shared).entryList(QDir::Files | QDir::NoSymLinks)) {
    EXPECT_FALSE(readBytes(shared + u'/' + name).contains("this user's own")) << name.toStdString();
  }
}

// An estimator that ends with a status other than 0 or on a signal has
// failed, and the run says so in place of the completion notice, after
// what the collection found missing; the log says it too, under the
// estimator's own words, and View Log File shows it. What the run left is
// collected and read all the same; the Hessian's substitute and warning
// only follow a status that its Hessian step gives.
TEST_F(FakeRunTest, AFailedRunIsReportedAsFailedAndWhatItLeftIsReadAllTheSame) {
  const auto failed = [](const char* how) {
    return QStringLiteral("Error Running Basic Estimation Model\r\n%1\r\nSee View Log File on the View Menu")
        .arg(QLatin1String(how));
  };
  const struct {
    const char* name;
    QStringList plan;
    const char* how;       // the box's and the log's line
    QStringList boxes;     // after the save's notice
    QByteArray stdCopy;    // "" for the estimator's file
    bool read, stdDevs;    // results read; standard deviations among them
  } rows[] = {
      {"killed in its Hessian step", leaving({"rep", "par"}) << "signal 9", "Tervane Was Stopped by Signal 9 (SIGKILL)",
       {}, "Standard deviations are not available: the model run did not finish\r\n", true, false},
      {"status 1 after its standard deviations (the bootstrap's Cholesky step)", leavingAll() << "exit 1",
       "Tervane Ended With Exit Status 1", {}, "", true, true},
      {"status 1 without standard deviations (its Hessian step)", leaving({"rep", "par"}) << "exit 1",
       "Tervane Ended With Exit Status 1", {NoStdWarning},
       "Hessian matrix does not appear to be positive definite\r\n", true, false},
      {"status 8, standard deviations not written", leaving({"rep", "par"}) << "exit 8",
       "Tervane Ended With Exit Status 8", {}, "Standard deviations are not available: the model run did not finish\r\n",
       true, false},
      {"terminated before its report", {QStringLiteral("signal 15")}, "Tervane Was Stopped by Signal 15 (SIGTERM)",
       {NoReport}, {}, false, false},
      {"status 3, nothing on standard error", {QStringLiteral("quiet"), QStringLiteral("exit 3")},
       "Tervane Ended With Exit Status 3", {NoReport}, {}, false, false},
  };
  int n = 0;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const QString root =
        openCaseAs(QStringLiteral("plain"), QStringLiteral("plain"), path(QStringLiteral("failed%1").arg(++n)));
    plan(row.plan);
    main().mnuViewLog->setEnabled(false);
    const qsizetype first = services.boxes().size();
    QStringList boxes = row.boxes;
    boxes.insert(row.read ? 0 : boxes.size(), failed(row.how));

    runModel(boxes);

    EXPECT_EQ(services.boxTexts().mid(first + 2), boxes);
    const auto& box = services.boxes()[first + 2 + boxes.indexOf(failed(row.how))];
    EXPECT_EQ(box.icon(), mb::Exclamation);
    EXPECT_EQ(box.title, QStringLiteral("Tervane"));
    const QByteArray estimatorSaid = row.plan.contains(QStringLiteral("quiet")) ? "" : "fake estimator error\n";
    EXPECT_EQ(readBytes(root + QStringLiteral("log")), estimatorSaid + row.how + '\n');
    ASSERT_TRUE(main().mnuViewLog->isEnabled());
    const QString shown = viewLogFile();
    EXPECT_TRUE(shown.endsWith(QLatin1String(row.how) + u'\n')) << shown.toStdString();

    const shell::CaseState& s = app.state;
    EXPECT_EQ(s.RunSucceeded, row.read);
    EXPECT_EQ(s.ResultsLoaded, row.read);
    if (!row.read) continue;
    EXPECT_EQ(readBytes(root + QStringLiteral("std")),
              row.stdCopy.isEmpty() ? readBytes(fixture(QStringLiteral("plain")) + QStringLiteral("/plain.std")) : row.stdCopy);
    EXPECT_EQ(s.StdDevAvailable, row.stdDevs);
    // Without standard deviations the estimates come from the output parameter file.
    if (!row.stdDevs) {
      EXPECT_TRUE(s.ParEstimatesAvailable);
      EXPECT_EQ(parameters().lblEst(1).Caption(), parValues(QStringLiteral("mean_log_rec")).value(0).value(0));
    }
  }
}

// q in the console stops the minimisation: the estimator writes its report
// and output parameter file and ends with status 0 before any Hessian is
// worked out. The run is completed, and the missing standard deviations are
// not blamed on a Hessian that was never computed.
TEST_F(FakeRunTest, AMinimisationStoppedWithQIsNoHessianFault) {
  const QString root = openCaseAs(QStringLiteral("plain"), QStringLiteral("plain"), path(QStringLiteral("stopped")));
  plan(leaving({QStringLiteral("rep"), QStringLiteral("par")}));
  services.setConsoleInput("\nq");
  const qsizetype first = services.boxes().size();

  runModel({Completed});

  EXPECT_EQ(services.boxTexts().mid(first), QStringList({Confirmation, Saved, Completed}));
  EXPECT_EQ(readBytes(root + QStringLiteral("std")),
            "Standard deviations are not available: the model run did not finish\r\n");
  const shell::CaseState& s = app.state;
  EXPECT_TRUE(s.RunSucceeded);
  EXPECT_FALSE(s.StdDevAvailable);
  EXPECT_TRUE(s.ParEstimatesAvailable);
  EXPECT_EQ(parameters().lblEst(1).Caption(), parValues(QStringLiteral("mean_log_rec")).value(0).value(0));
}

// A case named after the estimator (tervane.ctl) keeps the estimator's own
// files as its copies, not copied onto themselves; a case that differs from
// that name only in letter case gets copies of its own.
TEST_F(FakeRunTest, ACaseNamedAfterTheEstimatorKeepsItsFilesAsTheCopies) {
  for (const char* name : {"tervane", "TERVANE"}) {
    SCOPED_TRACE(name);
    const QString root =
        openCaseAs(QStringLiteral("plain"), QLatin1String(name), path(QStringLiteral("case_") + QLatin1String(name)));
    plan(leavingAll());
    runModel({Completed});
    for (const char* kind : {"rep", "std", "par"}) {
      EXPECT_EQ(readBytes(root + QLatin1String(kind)),
                readBytes(fixture(QStringLiteral("plain")) + QStringLiteral("/plain.") + QLatin1String(kind)));
    }
    EXPECT_TRUE(app.state.RunSucceeded);
    EXPECT_TRUE(app.state.StdDevAvailable);
    EXPECT_EQ(QDir(platform::folderOf(root)).entryList({QStringLiteral("*.rep")}, QDir::Files).size(),
              QString::fromLatin1(name) == QStringLiteral("tervane") ? 1 : 2);
  }
}

// The estimator's outputs answer to the program's upper-case names in any
// letter case; among several spellings of one output the program's own
// comes first, then the estimator's lower case, then the first of the
// others in code-point order. Only that one is copied.
TEST_F(FakeRunTest, EachOutputIsTakenFromOneSpellingAmongItsCaseVariants) {
  const struct {
    const char* name;
    QStringList taken;   // the spellings copied, with the fixture's outputs
    QStringList others;  // further spellings, holding something else
  } rows[] = {
      {"the estimator's names among others",
       {"tervane.rep", "tervane.std", "tervane.par"},
       {"Tervane.Rep", "TERVANE.rep", "tERVANE.REP", "Tervane.Std", "TERVANE.std", "TERVANE.par", "tervane.PAR"}},
      {"the program's names first", {"TERVANE.REP", "TERVANE.STD", "TERVANE.PAR"}, {"tervane.rep", "Tervane.Std"}},
      {"neither of them", {"TERVANE.rep", "Tervane.STD", "TERVANE.Par"}, {"Tervane.rep", "tERVANE.STD", "tervane.PAR"}},
  };
  int n = 0;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const QString root =
        openCaseAs(QStringLiteral("plain"), QStringLiteral("plain"), path(QStringLiteral("spelled%1").arg(++n)));
    QStringList steps;
    for (const QString& name : row.taken) {
      steps << QStringLiteral("copy %1/plain.%2 %3").arg(fixture(QStringLiteral("plain")), name.right(3).toLower(), name);
    }
    for (const QString& name : row.others) steps << QStringLiteral("text %1 another run").arg(name);
    plan(steps);

    runModel({Completed});

    for (const char* kind : {"rep", "std", "par"}) {
      EXPECT_EQ(readBytes(root + QLatin1String(kind)),
                readBytes(fixture(QStringLiteral("plain")) + QStringLiteral("/plain.") + QLatin1String(kind)))
          << kind;
    }
    EXPECT_TRUE(app.state.RunSucceeded);
    EXPECT_TRUE(app.state.StdDevAvailable);
  }
}

// A stale output that cannot be deleted (a folder under its name: the tests
// run as root, whom no permission stops) would be collected as this run's:
// the run stops before the estimator, naming it.
TEST_F(FakeRunTest, AStaleOutputThatCannotBeDeletedStopsTheRun) {
  int n = 0;
  for (const char* stale : {"TERVANE.REP", "plain.par"}) {
    SCOPED_TRACE(stale);
    const QString root =
        openCaseAs(QStringLiteral("plain"), QStringLiteral("plain"), path(QStringLiteral("stale%1").arg(++n)));
    const QString blocked = platform::folderOf(root) + QLatin1String(stale);
    ASSERT_TRUE(QDir().mkpath(blocked + QStringLiteral("/inside")));
    plan(leavingAll());
    runModel({QStringLiteral("Error Running Model")});
    EXPECT_EQ(services.boxTexts().last(), QStringLiteral("Error Running Model\r\nPath/File access error: ") + blocked);
    EXPECT_EQ(services.boxes().last().icon(), mb::Exclamation);
    EXPECT_FALSE(estimatorStarted());
    EXPECT_FALSE(app.state.RunSucceeded);
    EXPECT_EQ(statusText(), QString());
    EXPECT_EQ(services.mousePointer(), platform::MousePointer::Default);
  }
}

// An output marked read-only (no write bit, which stops the superuser too)
// is not deleted before the run, so that no run replaces it: the run stops
// before the estimator, naming it, and the file keeps what it held.
TEST_F(FakeRunTest, AnOutputMarkedReadOnlyStopsTheRunAndStays) {
  int n = 0;
  for (const char* locked : {"TERVANE.REP", "plain.rep", "plain.log"}) {
    SCOPED_TRACE(locked);
    const QString root =
        openCaseAs(QStringLiteral("plain"), QStringLiteral("plain"), path(QStringLiteral("locked%1").arg(++n)));
    const QString file = platform::folderOf(root) + QLatin1String(locked);
    platform::writeFileBytes(file, "last run\n");
    ASSERT_TRUE(QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    plan(leavingAll());
    QFile::remove(path(QStringLiteral("tervane.record")));
    runModel({QStringLiteral("Error Running Model")});
    EXPECT_EQ(services.boxTexts().last(), QStringLiteral("Error Running Model\r\nPath/File access error: ") + file);
    EXPECT_FALSE(estimatorStarted());
    EXPECT_EQ(readBytes(file), "last run\n");
    EXPECT_FALSE(app.state.RunSucceeded);
  }
}

TEST(PathHasNoSpaces, OnlyABlankInsideThePathCounts) {
  const struct {
    const char* path;
    bool noSpaces;
  } rows[] = {
      {"/cases/cod.ctl", true},     {"  /cases/cod.ctl  ", true}, {"/my cases/cod.ctl", false},
      {"/cases/cod .ctl", false},   {"/cases/\tcod.ctl", true},   {"", true},
  };
  for (const auto& row : rows) EXPECT_EQ(PathHasNoSpaces(QString::fromLatin1(row.path)), row.noSpaces) << row.path;
}

}  // namespace
}  // namespace results::testing
