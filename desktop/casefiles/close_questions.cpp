#include "desktop/casefiles/close_questions.h"

#include "desktop/casefiles/case_file_common.h"
#include "desktop/casefiles/control_file.h"
#include "desktop/casefiles/input_data_writer.h"
#include "desktop/casefiles/parameter_file_writer.h"
#include "desktop/inputeditor/frm_input.h"
#include "desktop/inputeditor/frm_pin.h"
#include "desktop/inputeditor/validation.h"
#include "desktop/shell/app.h"
#include "platform/services.h"

namespace casefiles {

namespace {

enum class Choice { Save, Discard, Stay };

// The question of a window's close (Yes preselected): Yes saves, No
// discards, Cancel stays. Nothing is asked while the exit prompt is off:
// the close goes ahead as after No.
Choice askBeforeClose(shell::App& app, const QString& question) {
  if (!app.state.PromptSaveOnExit) return Choice::Discard;
  const int answer = app.services().msgBox(
      platform::joinLines({question, QString(), QStringLiteral("Any Windows With Plots Will Be Closed."),
                           QStringLiteral("To Cancel Action, Click Cancel.")}),
      platform::mb::YesNoCancel + platform::mb::Question + platform::mb::DefaultButton1);
  if (answer == platform::answer::Yes) return Choice::Save;
  return answer == platform::answer::No ? Choice::Discard : Choice::Stay;
}

}  // namespace

bool AskSaveInputFiles(shell::App& app) {
  const Choice choice = askBeforeClose(app, QStringLiteral("Save Input Files Now?"));
  if (choice != Choice::Save) return choice == Choice::Discard;
  inputeditor::ValidateInputData(app);
  if (!app.state.InputValid) return false;
  // A save that does not complete keeps the window, and the edits, open.
  if (!SaveDataFileAs(app)) return false;
  if (!namesNoFile(app.get<inputeditor::FrmInput>().lblFile(0).Caption()) && !SaveParameterFileAs(app)) return false;
  if (!SaveControlFileAs(app)) return false;
  app.unload<inputeditor::FrmPin>();
  app.unload<inputeditor::FrmInput>();
  return true;
}

bool AskSaveParameterFile(shell::App& app) {
  const Choice choice = askBeforeClose(app, QStringLiteral("Save Parameter Input File Now?"));
  if (choice != Choice::Save) return choice == Choice::Discard;
  inputeditor::ValidateParameterInput(app);
  if (!app.state.InputValid) return false;
  if (!SaveParameterFileAs(app)) return false;
  app.unload<inputeditor::FrmPin>();
  return true;
}

}  // namespace casefiles
