#include "desktop/casefiles/input_data_writer.h"

#include "desktop/app/app.h"
#include "desktop/casefiles/case_file_common.h"
#include "desktop/casefiles/input_data_lines.h"
#include "desktop/inputeditor/case_windows.h"
#include "desktop/inputeditor/frm_input.h"
#include "platform/runtime_error.h"
#include "platform/services.h"

namespace casefiles {

void WriteInputDataFile(shell::App& app) {
  if (writeCaseFile(app, app.get<inputeditor::FrmInput>().lblFile(1).Caption(),
                    "Please Open or Create a New Input Data File", app.state.DataFileName,
                    "Error Saving Input Data File ", [&app] { return InputDataLines(app); })) {
    app.commands().enable(shell::CommandGroup::Scan, false);
  }
}

bool SaveDataFileAs(shell::App& app) {
  try {
    const std::optional<QString> chosen = askSavePath(app, QStringLiteral("Save Input Data File"),
                                                      QStringLiteral("Input Data Files (*.dat)|*.dat"),
                                                      QStringLiteral("dat"));
    if (!chosen) return false;
    app.state.DataFileName = *chosen;
    inputeditor::showFileName(app.get<inputeditor::FrmInput>().lblFile(1), *chosen);
  } catch (const platform::RuntimeError&) {
    return false;  // the command ends silently, as a cancelled dialog does
  }
  WriteInputDataFile(app);
  return app.state.InputFilesWritten;
}

}  // namespace casefiles
