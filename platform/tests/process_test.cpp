/*
 * Runs the platform_test_child program from the build's bin folder through DesktopServices,
 * ScriptedServices and ConsoleWindow, and checks what reaches the child and what comes back.
 * Arguments and the working folder are checked through the lines the child prints in its args
 * mode. Standard error must go to a named file that is recreated on each run, even when a symbolic
 * link sits under that name. ConsoleWindow is driven with simulated key presses and waited on
 * through its ended signal, with ten-second limits so that a stuck child fails the test instead of
 * hanging it.
 */
#include <gtest/gtest.h>

#include <csignal>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "platform/console_window.h"
#include "platform/desktop_services.h"
#include "platform/files.h"
#include "platform/testing/scripted_services.h"

using namespace platform;

namespace {

// The bin-folder macro expands to a string literal, which joins the program name by literal
// concatenation.
const QString Child = QStringLiteral(TERVANE_BIN_DIR "/platform_test_child");

// What the child writes to its standard output, through the console of the
// scripted services (whose user types nothing).
QStringList outputLines(ProcessRequest request) {
  ScriptedServices s;
  s.setConsoleInput({});
  // Console is forced on so that the child's standard output lands in the transcript, whatever the
  // caller's request said.
  request.console = true;
  const ProcessOutcome outcome = s.runProcess(request);
  EXPECT_TRUE(outcome.created);
  // The transcript is split at each line feed, and empty pieces, such as the one after the final
  // line feed, are dropped.
  return s.consoleTranscript().split('\n', Qt::SkipEmptyParts);
}

}  // namespace

TEST(ProcessRunner, APathWithShellCharactersReachesTheChildAsOneArgument) {
  QTemporaryDir dir;
  // The folder name holds a semicolon, an ampersand, double and single quotes, $HOME and
  // backquotes, so any shell interpretation would split or alter it. The child must report it
  // unchanged as its working folder.
  const QString odd = dir.path() + "/cases; rm -rf x & \"quoted\" 'single' $HOME`id`";
  ASSERT_TRUE(QDir().mkpath(odd));
  const QString file = odd + "/cod case.pin";
  // The request lists program, arguments and working folder first. The empty last argument must
  // still arrive, as a bare "arg:" line.
  const QStringList lines = outputLines({Child, {"args", "-ainp", file, ""}, odd, {}, false, {}});
  EXPECT_EQ(lines, QStringList({"cwd:" + odd, "arg:-ainp", "arg:" + file, "arg:"}));
}

TEST(ProcessRunner, StandardErrorGoesToItsFileAndTheWindowsKeepWorkingMeanwhile) {
  QTemporaryDir dir;
  DesktopServices desktop;
  const QString log = dir.path() + "/cod.log";
  // An earlier run's line is written first, so the test can tell the file was replaced rather than
  // appended to.
  writeTextFile(log, {"old run"});
  bool painted = false;
  QObject context;
  // A zero-delay timer fires only if the event loop runs. painted being true after runProcess
  // returns therefore shows that the wait for the child keeps processing events.
  QTimer::singleShot(0, &context, [&] { painted = true; });  // stands for a pending repaint
  const ProcessOutcome outcome = desktop.runProcess({Child, {"echo"}, dir.path(), log, false, {}});
  EXPECT_TRUE(painted);
  EXPECT_EQ(outcome.exitCode, 0);
  // The echo mode writes only to standard output, so the log ends up empty and the old line is
  // gone.
  EXPECT_EQ(readTextLines(log), QStringList());  // created anew

  desktop.runProcess({Child, {"args"}, dir.path(), log, false, {}});
  // The args mode writes one line to standard error and exits 3. With no error file named, that
  // exit code still comes back.
  EXPECT_EQ(readTextLines(log), QStringList({"stderr line"}));
  EXPECT_EQ(desktop.runProcess({Child, {"args"}, dir.path(), {}, false, {}}).exitCode, 3);
}

TEST(ProcessRunner, AProgramThatCannotStartCountsAsNoProcessCreated) {
  QTemporaryDir dir;
  DesktopServices desktop;
  // A program path that does not exist and a working folder that does not exist both give created
  // as false.
  EXPECT_FALSE(desktop.runProcess({dir.path() + "/tervane", {}, dir.path(), {}, false, {}}).created);
  EXPECT_FALSE(desktop.runProcess({Child, {"args"}, dir.path() + "/missing folder", {}, false, {}}).created);
}

TEST(ProcessRunner, ServicesRunChildrenInTheCurrentFolderUnlessTheRequestNamesOne) {
  QTemporaryDir dir;
  ScriptedServices s;
  s.setCurrentFolder(dir.path());
  const QString out = dir.path() + "/err.txt";
  // No working folder is named here, so the recorded process runs in the services' current folder.
  s.runProcess({Child, {"args"}, {}, out, false, {}});
  ASSERT_EQ(s.processes().size(), 1);
  EXPECT_EQ(s.processes()[0].workingFolder, dir.path());

  // The console's user presses Enter and then q; the child's output is kept.
  s.setConsoleInput("\nq");
  // The keys child discards the first character it reads, the Enter, then prints "key:q" for the q
  // and exits 0.
  const ProcessOutcome outcome = s.runProcess({Child, {"keys"}, dir.path(), {}, true, "tervane"});
  EXPECT_EQ(outcome.exitCode, 0);
  EXPECT_EQ(s.consoleTranscript(), "press enter\nkey:q\n");
  EXPECT_TRUE(outcome.stopKeyPressed);

  // The handler replaces running the program. A default-constructed ProcessOutcome reports created
  // as false.
  s.setProcessHandler([](const ProcessRequest&) { return ProcessOutcome{}; });
  EXPECT_FALSE(s.runProcess({Child, {"args"}, {}, {}, false, {}}).created);
}

TEST(ConsoleWindow, ShowsTheOutputLivePassesEnterAndQAndClosesWhenTheChildEnds) {
  QTemporaryDir dir;
  ConsoleWindow console({Child, {"keys"}, dir.path(), {}, true, "Tervane"});
  QSignalSpy ended(&console, &ConsoleWindow::ended);
  console.show();
  ASSERT_TRUE(console.start());
  // QTRY_VERIFY_WITH_TIMEOUT keeps the event loop running while it polls, so output read from the
  // child can reach the transcript.
  QTRY_VERIFY_WITH_TIMEOUT(console.transcript().contains("press enter"), 10000);
  QTest::keyClick(&console, Qt::Key_X);  // other keys are not passed on
  // Because X was held back, the child reads Return as its discarded first character and q as the
  // next, so the transcript has no "key:x".
  QTest::keyClick(&console, Qt::Key_Return);
  QTest::keyClick(&console, Qt::Key_Q);
  // ended may already have fired before the wait starts, so its count is checked first.
  ASSERT_TRUE(ended.count() > 0 || ended.wait(10000));
  EXPECT_EQ(console.transcript(), "press enter\nkey:q\n");
  EXPECT_EQ(console.outcome().exitCode, 0);
  EXPECT_TRUE(console.outcome().stopKeyPressed);
  EXPECT_FALSE(console.isVisible());
}

// The child's standard error goes to its file, made anew: a link put under
// the file's name is removed, not written through; the window shows only
// the standard output.
TEST(ConsoleWindow, StandardErrorGoesToItsFileMadeAnewNeverThroughALink) {
  QTemporaryDir dir;
  const QString secret = dir.path() + "/secret.txt";
  const QString log = dir.path() + "/cod.log";
  writeFileBytes(secret, "this user's own");
  // The log's name starts out as a symbolic link to a file that the run must leave untouched.
  ASSERT_TRUE(QFile::link(secret, log));
  ConsoleWindow console({Child, {"args"}, dir.path(), log, true, {}});
  QSignalSpy ended(&console, &ConsoleWindow::ended);
  ASSERT_TRUE(console.start());
  ASSERT_TRUE(ended.count() > 0 || ended.wait(10000));
  // 3 is the args mode's own exit code.
  EXPECT_EQ(console.outcome().exitCode, 3);
  EXPECT_TRUE(console.transcript().startsWith("cwd:"));
  EXPECT_FALSE(console.transcript().contains("stderr line"));
  EXPECT_FALSE(QFileInfo(log).isSymLink());
  EXPECT_EQ(readTextLines(log), QStringList({"stderr line"}));
  EXPECT_EQ(readTextLines(secret), QStringList({"this user's own"}));
}

TEST(ConsoleWindow, ClosingTheWindowEndsTheChild) {
  QTemporaryDir dir;
  ConsoleWindow console({Child, {"echo"}, dir.path(), {}, true, {}});
  QSignalSpy ended(&console, &ConsoleWindow::ended);
  console.show();
  ASSERT_TRUE(console.start());
  // Closing the window before the echo child ends kills it, so the outcome reports a crash by
  // SIGKILL rather than an exit code, and the window is hidden.
  console.close();
  ASSERT_TRUE(ended.count() > 0 || ended.wait(10000));
  EXPECT_TRUE(console.outcome().crashed);
  EXPECT_EQ(console.outcome().signal, SIGKILL);
  EXPECT_FALSE(console.outcome().stopKeyPressed);
  EXPECT_FALSE(console.isVisible());
}
