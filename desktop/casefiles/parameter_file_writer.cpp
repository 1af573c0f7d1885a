#include "desktop/casefiles/parameter_file_writer.h"

#include "desktop/app/app.h"
#include "desktop/casefiles/case_file_common.h"
#include "desktop/casefiles/parameter_file_lines.h"
#include "desktop/inputeditor/case_windows.h"
#include "desktop/inputeditor/frm_input.h"
#include "platform/runtime_error.h"
#include "platform/services.h"

namespace casefiles {

void WriteParameterInputFile(shell::App& app) {
  writeCaseFile(app, app.get<inputeditor::FrmInput>().lblFile(0).Caption(),
                "Please Open or Create a New Parameter Input File", app.state.ParamFileName,
                "Error Saving Input Parameter File ", [&app] { return ParameterFileLines(app); });
}

bool SaveParameterFileAs(shell::App& app) {
  try {
    const std::optional<QString> chosen =
        askSavePath(app, QStringLiteral("Save Input Parameter File"),
                    QStringLiteral("Parameter Input Files (*.pin)|*.pin"), QStringLiteral("pin"));
    if (!chosen) return false;
    app.state.ParamFileName = *chosen;
    inputeditor::showFileName(app.get<inputeditor::FrmInput>().lblFile(0), *chosen);
  } catch (const platform::RuntimeError&) {
    return false;  // the command ends silently, as a cancelled dialog does
  }
  WriteParameterInputFile(app);
  return app.state.InputFilesWritten;
}

}  // namespace casefiles
