// The README's example window, driven as a user would drive it.
#include <gtest/gtest.h>

#include "platform/testing/scripted_services.h"
#include "platform/tests/example_window.h"

using namespace platform;
using example::FrmSurvey;

// Index 2 of 1990..1995 is "1992", so the label reads "Last year: 1992". The Run press is answered
// Yes, and exactly one process request is recorded and checked.
TEST(ExampleWindow, AYearChosenShowsAndRunStartsTheEstimatorAfterAskingOnce) {
  ScriptedServices services;
  WindowRegistry registry(services);
  FrmSurvey& form = registry.get<FrmSurvey>();  // loaded on first use
  // Six items, because Form_Load adds each year from 1990 to 1995 inclusive.
  ASSERT_EQ(form.cmbYear->ListCount(), 6);

  form.cmbYear->setListIndex(2);  // from code, as a user's pick: Click runs
  EXPECT_EQ(form.lblYear->Caption(), "Last year: 1992");

  services.answerNext("Run the estimator now?", answer::Yes);
  services.setProcessHandler([](const ProcessRequest&) { return ProcessOutcome{true, 0, false}; });
  form.cmdRun->click();
  ASSERT_EQ(services.processes().size(), 1);
  EXPECT_EQ(services.processes()[0].arguments, QStringList({"-ind", "case.dat", "-ainp", "case.pin"}));
  EXPECT_EQ(services.processes()[0].workingFolder, services.currentFolder());
}

TEST(ExampleWindow, AnErrorInAHandlerShowsInTheRunTimeErrorBox) {
  ScriptedServices services;
  WindowRegistry registry(services);
  FrmSurvey& form = registry.get<FrmSurvey>();
  form.cmbYear->setListIndex(0);
  // Without a text, this answer goes to the next box, whatever it says: here the Yes/No question.
  services.answerNext(answer::Yes);
  services.answerNext("File not found", answer::OK);
  // A default ProcessOutcome reports no process created, so cmdRun_Click raises FileNotFound and
  // the guard shows a second box.
  services.setProcessHandler([](const ProcessRequest&) { return ProcessOutcome{}; });  // no process created
  form.cmdRun->click();
  // Box 0 is the question and box 1 the run-time error, whose text is the number, a blank line,
  // then the description.
  ASSERT_EQ(services.boxes().size(), 2);
  EXPECT_EQ(services.boxes()[1].text, "Run-time error '53':\r\n\r\nFile not found");
}
