// The case files as the input windows reach them through the App
// (desktop/app/case_files.h).
#include "desktop/casefiles/app_case_files.h"

#include "desktop/app/app.h"
#include "desktop/casefiles/case_commands.h"
#include "desktop/casefiles/case_work.h"
#include "desktop/casefiles/close_questions.h"
#include "desktop/casefiles/control_file.h"
#include "desktop/casefiles/parameter_file_reader.h"

namespace casefiles {

namespace {

// The scope of a reshaping as the input windows hold it.
class ReshapingScope final : public shell::ParametersReshapingScope {
 public:
  // The scope owns only a ParametersReshaped built from the App, so its construction and
  // destruction fall exactly where the input windows create and release this object.
  explicit ReshapingScope(shell::App& app) : reshaped_(app) {}

 private:
  ParametersReshaped reshaped_;
};

// Each override forwards to the casefiles function of the same name, passing the App given at
// construction; that App must outlive this object.
class CaseFilesOfApp final : public shell::CaseFiles {
 public:
  explicit CaseFilesOfApp(shell::App& app) : app_(app) {}

  void openControlFile() override { OpenControlFile(app_); }
  void openParameterFile() override { OpenParameterFile(app_); }
  void openInputDataFile() override { OpenInputDataFile(app_); }
  void checkOutputsCurrent() override { CheckOutputsCurrent(app_); }

  bool askSaveBeforeReplacing(shell::Replacing windows) override { return AskSaveBeforeReplacing(app_, windows); }
  bool askSaveInputFiles() override { return AskSaveInputFiles(app_); }
  bool askSaveParameterFile() override { return AskSaveParameterFile(app_); }

  // The casefiles:: qualification is needed, because the unqualified name would find this member
  // function itself and recurse.
  void inputDataMatchesFile() override { casefiles::inputDataMatchesFile(app_); }
  void parametersAreNew() override { casefiles::parametersAreNew(app_); }
  // Each call returns a fresh scope that owns its own ParametersReshaped.
  std::unique_ptr<shell::ParametersReshapingScope> parametersReshaped() override {
    return std::make_unique<ReshapingScope>(app_);
  }

 private:
  shell::App& app_;
};

}  // namespace

std::unique_ptr<shell::CaseFiles> makeCaseFiles(shell::App& app) { return std::make_unique<CaseFilesOfApp>(app); }

}  // namespace casefiles
