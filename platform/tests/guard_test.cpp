/*
 * Tests how handler_guard reports errors. guarded runs a callable and turns each of the three
 * kinds thrown here (a RuntimeError, a std::exception, an int) into one Critical "Run-time error"
 * box titled "Tervane", and the code after it runs on. reportTrappedError, called inside a catch
 * block, shows the action lines and then the error's description, and returns the error it showed.
 * Guarded connections and errors escaping into the event loop are reported the same way, and
 * doEvents refuses to be entered again. Each test scripts the answers to its boxes on
 * ScriptedServices before the code that shows them runs.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include <QCoreApplication>
#include <QTimer>

#include "platform/handler_guard.h"
#include "platform/list_controls.h"
#include "platform/testing/scripted_services.h"

using namespace platform;

TEST(HandlerGuard, ReportsAnErrorInABoxAndTheProgramGoesOn) {
  ScriptedServices s;
  s.answerNext(answer::OK);
  s.answerNext(answer::OK);
  s.answerNext(answer::OK);
  bool after = false;
  guarded([] { raiseError(err::SubscriptOutOfRange); });
  // An exception that is not a RuntimeError shows as number 51, with "Internal error: " followed
  // by its what() text.
  guarded([] { throw std::runtime_error("bad state"); });
  // A thrown int carries no text, so the box shows only "Internal error".
  guarded([] { throw 42; });
  after = true;
  EXPECT_TRUE(after);
  ASSERT_EQ(s.boxes().size(), 3);
  EXPECT_EQ(s.boxes()[0].text, "Run-time error '9':\r\n\r\nSubscript out of range");
  EXPECT_EQ(s.boxes()[0].title, "Tervane");
  EXPECT_EQ(s.boxes()[0].icon(), mb::Critical);
  EXPECT_EQ(s.boxes()[1].text, "Run-time error '51':\r\n\r\nInternal error: bad state");
  EXPECT_EQ(s.boxes()[2].text, "Run-time error '51':\r\n\r\nInternal error");
}

TEST(TrappedError, TheBoxNamesTheActionThenTheErrorAndReturnsTheError) {
  const struct {
    const char* name;
    std::function<void()> failure;
    QStringList action;
    int style;
    QString text;
    int number;
  } cases[] = {
      {"a run-time error under one line", [] { raiseError(err::BadFileNameOrNumber); }, {"Error Reading Control File"},
       mb::Exclamation, "Error Reading Control File\r\nBad file name or number", err::BadFileNameOrNumber},
      {"the file named on a line of its own", [] { raiseError(err::FileNotFound); },
       {"Error Scanning in Report File", "/case/a.rep"}, mb::Exclamation,
       "Error Scanning in Report File\r\n/case/a.rep\r\nFile not found", err::FileNotFound},
      {"another exception is an internal error", [] { throw std::runtime_error("bad state"); },
       {"Error Running Model"}, mb::Exclamation, "Error Running Model\r\nInternal error: bad state",
       err::InternalError},
      {"an information box where asked", [] { raiseError(err::PermissionDenied); },
       {"An Error Has Occured Creating Plot Collection"}, mb::Information,
       "An Error Has Occured Creating Plot Collection\r\nPermission denied", err::PermissionDenied},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedServices s;
    s.answerNext(answer::OK);
    RuntimeError shown(0);
    try {
      c.failure();
    } catch (...) {
      // reportTrappedError takes no exception argument: it reports the error the enclosing catch
      // is handling, so it has to be called inside the catch.
      shown = reportTrappedError(s, c.action, c.style);
    }
    ASSERT_EQ(s.boxes().size(), 1);
    // Each action line is followed by "\r\n", then the description; the file-path case puts its
    // path on a line of its own.
    EXPECT_EQ(s.boxes()[0].text, c.text);
    EXPECT_EQ(s.boxes()[0].title, "Tervane");
    EXPECT_EQ(s.boxes()[0].icon(), c.style);
    EXPECT_EQ(shown.number(), c.number);
  }
}

TEST(TrappedError, AnErrorCaughtAndHandledInsideTheTrapLeavesTheTrapsOwn) {
  ScriptedServices s;
  s.answerNext(answer::OK);
  try {
    raiseError(err::DiskFull);
  } catch (...) {
    try {
      // This inner error is caught and handled before the report, yet the report must still name
      // DiskFull, the error this outer catch holds.
      raiseError(err::PermissionDenied);  // a clean-up that fails in turn
    } catch (const RuntimeError&) {
    }
    EXPECT_EQ(reportTrappedError(s, {"Error Saving Control File "}).number(), err::DiskFull);
  }
  ASSERT_EQ(s.boxes().size(), 1);
  // The action's trailing space is kept exactly as given, just before the CRLF.
  EXPECT_EQ(s.boxes()[0].text, "Error Saving Control File \r\nDisk full");
}

TEST(HandlerGuard, GuardedConnectionsCatchErrorsOfHandlersRunFromCode) {
  ScriptedServices s;
  s.answerNext("Overflow", answer::OK);
  ComboBox combo;
  combo.AddItem("1990");
  combo.AddItem("1991");
  int runs = 0;
  QObject context;
  connectGuarded(&combo, &ComboBox::Click, &context, [&] {
    ++runs;
    raiseError(err::Overflow);
  });
  // setListIndex from code raises Click as a user's pick would. The guard stops Overflow inside
  // the handler, so the new index still stands at 1 and one box is shown.
  combo.setListIndex(1);  // the handler's error stops at the handler
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(combo.ListIndex(), 1);
  EXPECT_EQ(s.boxes().size(), 1);
}

TEST(HandlerGuard, AnErrorEscapingIntoTheEventLoopIsReportedThere) {
  ScriptedServices s;
  s.answerNext("Division by zero", answer::OK);
  QObject target;
  // A zero-delay single shot only queues the lambda. Two processEvents passes give it room to run,
  // and the error leaving it is reported in a box instead of ending the test.
  QTimer::singleShot(0, &target, [] { raiseError(err::DivisionByZero); });
  QCoreApplication::processEvents();
  QCoreApplication::processEvents();
  EXPECT_EQ(s.boxes().size(), 1);
}

TEST(DoEvents, RunsPendingWorkButRefusesToBeEnteredAgain) {
  ScriptedServices s;
  int runs = 0;
  bool nested = true;
  QObject target;
  QTimer::singleShot(0, &target, [&] {
    ++runs;
    // doEvents entered from work that doEvents itself is running returns false and runs nothing.
    nested = s.doEvents();  // inside a yield: refused
  });
  EXPECT_TRUE(s.doEvents());
  // If the first pass did not reach the queued call, a second pass gives it its turn, so runs ends
  // at exactly 1.
  if (runs == 0) s.doEvents();
  EXPECT_EQ(runs, 1);
  EXPECT_FALSE(nested);
}
