#include "desktop/casefiles/case_commands.h"

#include "desktop/casefiles/control_file.h"
#include "desktop/casefiles/input_data_writer.h"
#include "desktop/casefiles/parameter_file_writer.h"
#include "desktop/inputeditor/validation.h"
#include "desktop/shell/app.h"
#include "platform/services.h"

namespace casefiles {

bool inputDataReadyToSave(shell::App& app) {
  inputeditor::ValidateInputData(app);
  if (app.state.InputValid) return true;
  app.services().msgBox(platform::joinLines({QStringLiteral("Input Data File Not Saved"),
                                             QStringLiteral("Please Correct Value Before Saving Input Data")}),
                        platform::mb::Exclamation);
  return false;
}

bool parametersReadyToSave(shell::App& app) {
  inputeditor::ValidateParameterInput(app);
  if (app.state.InputValid) return true;
  app.services().msgBox(platform::joinLines({QStringLiteral("Input Parameters File Not Saved"),
                                             QStringLiteral("Please Correct Value Before Saving")}),
                        platform::mb::Exclamation);
  return false;
}

void SaveAllInputFiles(shell::App& app) {
  shell::CaseState& s = app.state;
  if (!inputDataReadyToSave(app)) return;
  WriteInputDataFile(app);
  if (!s.InputFilesWritten) return;
  if (!parametersReadyToSave(app)) {
    // The parameter file stays as it was, so the case on disk is not the
    // case on the windows: no run may start on it.
    s.InputFilesWritten = false;
    return;
  }
  WriteParameterInputFile(app);
  if (!s.InputFilesWritten) return;
  WriteCaseControlFile(app);
  if (!s.InputFilesWritten) return;
  app.services().msgBox(QStringLiteral("Input Files Have Been Saved"), platform::mb::Information);
}

}  // namespace casefiles
