#include "desktop/casefiles/close_questions.h"

#include <functional>

#include "desktop/app/app.h"
#include "desktop/casefiles/case_commands.h"
#include "desktop/casefiles/case_file_common.h"
#include "desktop/casefiles/case_work.h"
#include "desktop/casefiles/control_file.h"
#include "desktop/casefiles/input_data_writer.h"
#include "desktop/casefiles/parameter_file_writer.h"
#include "desktop/inputeditor/frm_input.h"
#include "desktop/inputeditor/frm_pin.h"
#include "desktop/inputeditor/validation.h"
#include "platform/services.h"

namespace casefiles {

namespace {

const QString InputQuestion = QStringLiteral("Save Input Files Now?");
const QString ParameterQuestion = QStringLiteral("Save Parameter Input File Now?");

// A window's save question (Yes, No, Cancel; Yes preselected); the answer.
int askSaveNow(shell::App& app, const QString& question) {
  return app.services().msgBox(
      platform::joinLines({question, QString(), QStringLiteral("Any Windows With Plots Will Be Closed."),
                           QStringLiteral("To Cancel Action, Click Cancel.")}),
      platform::mb::YesNoCancel + platform::mb::Question + platform::mb::DefaultButton1);
}

// The question of a window's close and what follows it: No lets the close
// go ahead, Cancel keeps the window. Yes runs the window's field check and
// then `save`; the close goes ahead only when the check passed and every
// save completed. Nothing is asked while the exit prompt is off: the close
// goes ahead as after No.
bool askBeforeClose(shell::App& app, const QString& question, void (*check)(shell::App&),
                    const std::function<bool()>& save) {
  if (!app.state.PromptSaveOnExit) return true;
  const int answer = askSaveNow(app, question);
  if (answer != platform::answer::Yes) return answer == platform::answer::No;
  check(app);
  return app.state.InputValid && save();
}

// The parameter window's field check, refused before it runs while no input
// data case is loaded: the window then stays open with its values.
void checkParameters(shell::App& app) {
  if (parametersHaveCase(app)) {
    inputeditor::ValidateParameterInput(app);
  } else {
    app.state.InputValid = false;
  }
}

// True when the input-data window's close saves a parameter input file:
// the window names one.
bool closeSavesParameters(shell::App& app) {
  return !namesNoFile(app.get<inputeditor::FrmInput>().lblFile(0).Caption());
}

// The input data's field check, then, when the close saves a parameter
// input file, the parameters' own: every file is written only after both
// passed, so a refused value never reaches a file.
void checkInputFiles(shell::App& app) {
  inputeditor::ValidateInputData(app);
  if (app.state.InputValid && closeSavesParameters(app)) inputeditor::ValidateParameterInput(app);
}

}  // namespace

bool AskSaveInputFiles(shell::App& app) {
  return askBeforeClose(app, InputQuestion, checkInputFiles, [&app] {
    // A save that does not complete keeps the window, and the edits, open.
    if (!SaveDataFileAs(app)) return false;
    if (closeSavesParameters(app) && !SaveParameterFileAs(app)) return false;
    if (!SaveControlFileAs(app)) return false;
    app.unload<inputeditor::FrmPin>();
    app.unload<inputeditor::FrmInput>();
    return true;
  });
}

bool AskSaveParameterFile(shell::App& app) {
  return askBeforeClose(app, ParameterQuestion, checkParameters, [&app] {
    if (!SaveParameterFileAs(app)) return false;
    app.unload<inputeditor::FrmPin>();
    return true;
  });
}

bool AskSaveBeforeReplacing(shell::App& app, shell::Replacing windows) {
  shell::CaseState& s = app.state;
  if (!s.PromptSaveOnExit) return true;
  if (windows != shell::Replacing::Parameters && inputDataHoldsNewWork(app)) {
    const int answer = askSaveNow(app, InputQuestion);
    if (answer == platform::answer::Cancel) return false;
    if (answer == platform::answer::Yes) {
      SaveAllInputFiles(app);
      if (!s.InputValid || !s.InputFilesWritten) return false;
    }
  }
  if (windows != shell::Replacing::InputData && parametersHoldNewWork(app)) {
    const int answer = askSaveNow(app, ParameterQuestion);
    if (answer == platform::answer::Cancel) return false;
    if (answer == platform::answer::Yes && !SaveParameterFile(app)) return false;
  }
  return true;
}

bool AskSaveBeforeNewCase(shell::App& app) {
  shell::CaseState& s = app.state;
  if (!s.DataFileLoaded && !s.ParamFileLoaded && !inputDataHoldsNewWork(app) && !parametersHoldNewWork(app)) {
    return true;
  }
  QStringList question{QStringLiteral("Save All Input Files Now?")};
  if (s.InputPlotsOpen || s.ResultsLoaded) {
    question << QString() << QStringLiteral("Any Windows With Plots Will Be Closed.")
             << QStringLiteral("To Cancel Action, Click Cancel.");
  }
  const int answer =
      app.services().msgBox(platform::joinLines(question), platform::mb::YesNoCancel | platform::mb::Question);
  if (answer == platform::answer::Cancel) return false;
  if (answer == platform::answer::Yes) {
    SaveAllInputFiles(app);
    if (!s.InputValid || !s.InputFilesWritten) return false;
  }
  return true;
}

}  // namespace casefiles
