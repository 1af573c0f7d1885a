/*
 * Saves the case's input data file. Both overloads and the save-as command go through
 * writeCaseFile, which gets the file's lines from InputDataLines through a callback. Only when
 * that call reports success is the Scan command group disabled and the lines just written passed
 * to inputDataMatchesFile.
 */
#include "desktop/casefiles/input_data_writer.h"

#include "desktop/app/app.h"
#include "desktop/casefiles/case_file_common.h"
#include "desktop/casefiles/case_work.h"
#include "desktop/casefiles/input_data_lines.h"
#include "desktop/inputeditor/case_windows.h"
#include "desktop/inputeditor/frm_input.h"
#include "platform/services.h"

namespace casefiles {

void WriteInputDataFile(shell::App& app) {
  WriteInputDataFile(app, app.get<inputeditor::FrmInput>().lblFile(1).Caption());
}

void WriteInputDataFile(shell::App& app, const QString& path) {
  QStringList written;
  if (writeCaseFile(app, path, app.get<inputeditor::FrmInput>().lblFile(1), app.state.DataFileName,
                    "Please Open or Create a New Input Data File", "Error Saving Input Data File ", [&] {
                      // The callback keeps its own copy of the lines it hands to writeCaseFile, so
                      // the match check after a successful write sees exactly what went into the
                      // file.
                      written = InputDataLines(app);
                      return written;
                    })) {
    app.commands().enable(shell::CommandGroup::Scan, false);
    inputDataMatchesFile(app, written);
  }
}

bool SaveDataFileAs(shell::App& app) {
  return saveCaseFileAs(app, CaseFileRole::Data, QStringLiteral("Save Input Data File"), QStringLiteral("Input Data Files (*.dat)|*.dat"),
                        QStringLiteral("dat"), &WriteInputDataFile);
}

}  // namespace casefiles
