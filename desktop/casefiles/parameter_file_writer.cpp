/*
 * Writes the parameter window to its parameter input file through the shared case-file helpers.
 * Both writes end in writeCaseFile, which gets the label, ParamFileName, the refusal and error
 * texts, and a callback that builds the file's lines. Save As passes the dialog's title, filter
 * and extension to saveCaseFileAs, together with the two-argument write.
 */
#include "desktop/casefiles/parameter_file_writer.h"

#include "desktop/app/app.h"
#include "desktop/casefiles/case_file_common.h"
#include "desktop/casefiles/case_work.h"
#include "desktop/casefiles/parameter_file_lines.h"
#include "desktop/inputeditor/case_windows.h"
#include "desktop/inputeditor/frm_input.h"
#include "platform/services.h"

namespace casefiles {

void WriteParameterInputFile(shell::App& app) {
  WriteParameterInputFile(app, app.get<inputeditor::FrmInput>().lblFile(0).Caption());
}

void WriteParameterInputFile(shell::App& app, const QString& path) {
  if (writeCaseFile(app, path, app.get<inputeditor::FrmInput>().lblFile(0), app.state.ParamFileName,
                    "Please Open or Create a New Parameter Input File", "Error Saving Input Parameter File ",
                    [&app] { return ParameterFileLines(app); })) {
    // This runs only when writeCaseFile returns true, so a refused or failed write never marks the
    // window as matching the file.
    parametersMatchFile(app);
  }
}

bool SaveParameterFileAs(shell::App& app) {
  return saveCaseFileAs(app, CaseFileRole::Parameters, QStringLiteral("Save Input Parameter File"),
                        QStringLiteral("Parameter Input Files (*.pin)|*.pin"), QStringLiteral("pin"),
                        &WriteParameterInputFile);
}

}  // namespace casefiles
