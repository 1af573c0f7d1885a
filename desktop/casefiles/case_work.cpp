#include "desktop/casefiles/case_work.h"

#include <optional>

#include <QDir>

#include "desktop/app/app.h"
#include "desktop/casefiles/case_file_common.h"
#include "desktop/casefiles/input_data_lines.h"
#include "desktop/inputeditor/frm_input.h"
#include "desktop/inputeditor/frm_pin.h"
#include "desktop/inputeditor/validation.h"
#include "platform/file_identity.h"
#include "platform/files.h"
#include "platform/services.h"

namespace casefiles {

namespace {

using inputeditor::FrmInput;
using inputeditor::FrmPin;

// The input data file's lines as the window's contents: line 3 ("# file =
// <path>") goes, it names the file, not the case.
QStringList contentsOf(QStringList lines) {
  lines.removeAt(2);
  return lines;
}

// The input-data window as the lines of its file, every value as it stands.
// Nothing when the window cannot be laid out (a grid or store smaller than
// the case it is sized for).
std::optional<QStringList> inputDataContents(shell::App& app) {
  try {
    return contentsOf(InputDataLines(app, Values::AsTheyStand));
  } catch (...) {
    return std::nullopt;
  }
}

// Every text of the parameter window: the five boxes, then each grid's
// shape and its cells row by row.
QStringList parameterContents(const FrmPin& pin) {
  QStringList texts;
  for (int i : pin.txtParmFile.indexes()) texts << pin.txtParmFile(i).Text();
  for (int g : pin.CellSheet1.indexes()) {
    const cellworks::CellSheet& grid = pin.CellSheet1(g);
    texts << QString::number(grid.Rows()) + u'x' + QString::number(grid.Cols());
    for (int r = 0; r < grid.Rows(); ++r) {
      for (int c = 0; c < grid.Cols(); ++c) texts << grid.TextMatrix(r, c);
    }
  }
  return texts;
}

// Whether any box or value cell (below the heading row, right of the
// heading column) of the parameter window holds a text.
bool holdsAnyValue(const FrmPin& pin) {
  for (int i : pin.txtParmFile.indexes()) {
    if (!pin.txtParmFile(i).Text().isEmpty()) return true;
  }
  for (int g : pin.CellSheet1.indexes()) {
    const cellworks::CellSheet& grid = pin.CellSheet1(g);
    for (int r = 1; r < grid.Rows(); ++r) {
      for (int c = 1; c < grid.Cols(); ++c) {
        if (!grid.TextMatrix(r, c).isEmpty()) return true;
      }
    }
  }
  return false;
}

QString fileKey(const QString& path) { return QDir::cleanPath(path); }

// "<file> Has Been Changed Since It Was Read": true on OK. `destination`
// is the file a write would replace; when the name leads through a link
// to another file, the question names that file too, so that an OK given
// to a colleague's save is not given unseen to a write into a file
// elsewhere. (Whether it is the file read cannot be told by its inode: a
// link made where the file was removed may take the file's inode number.)
bool confirmChangedFile(shell::App& app, const QString& file, const QString& destination) {
  QStringList lines{file + QStringLiteral(" Has Been Changed Since It Was Read")};
  if (QDir::cleanPath(destination) != QDir::cleanPath(file)) lines << QStringLiteral("It Now Leads to ") + destination;
  lines << QStringLiteral("Do You Wish to Overwrite It?");
  return app.services().msgBox(platform::joinLines(lines), platform::mb::OKCancel + platform::mb::Exclamation) ==
         platform::answer::OK;
}

// What the program knows of `file`: nothing when it neither read nor wrote
// it nor was agreed to; otherwise its identity then, nothing inside when
// no file was there.
std::optional<std::optional<platform::FileIdentity>> keptIdentity(shell::App& app, const QString& file) {
  const auto kept = app.state.ReplaceableFiles.constFind(fileKey(file));
  if (kept == app.state.ReplaceableFiles.cend()) return std::nullopt;
  return *kept;
}

}  // namespace

bool inputDataHoldsNewWork(shell::App& app) {
  if (!app.isLoaded<FrmInput>()) return false;
  inputeditor::CommitActiveInputGridEdit(app);
  const std::optional<QStringList> now = inputDataContents(app);
  return !now || now != app.state.InputDataAsFiled;
}

bool parametersHoldNewWork(shell::App& app) {
  FrmPin* pin = app.find<FrmPin>();
  if (!pin) return false;
  for (int g : pin->CellSheet1.indexes()) pin->CellSheet1(g).CommitOpenEditor();
  const std::optional<QStringList>& filed = app.state.ParametersAsFiled;
  return filed ? parameterContents(*pin) != *filed : holdsAnyValue(*pin);
}

void inputDataMatchesFile(shell::App& app) { app.state.InputDataAsFiled = inputDataContents(app); }

// The lines written hold every value as it stands: the window passed the
// writer's refusals.
void inputDataMatchesFile(shell::App& app, const QStringList& written) {
  app.state.InputDataAsFiled = contentsOf(written);
}

void parametersMatchFile(shell::App& app) { app.state.ParametersAsFiled = parameterContents(app.get<FrmPin>()); }

void parametersAreNew(shell::App& app) { app.state.ParametersAsFiled.reset(); }

ParametersReshaped::ParametersReshaped(shell::App& app) : app_(app), heldWork_(parametersHoldNewWork(app)) {}

// A new file's values (none yet, or typed) stay a new file's.
ParametersReshaped::~ParametersReshaped() {
  if (!heldWork_ && app_.state.ParametersAsFiled && app_.isLoaded<FrmPin>()) parametersMatchFile(app_);
}

InputDataFileRead::InputDataFileRead(shell::App& app) : app_(app), reshaped_(app) {
  rememberCaseFile(app, app.state.DataFileName);
}

InputDataFileRead::~InputDataFileRead() {
  if (app_.isLoaded<FrmInput>()) inputDataMatchesFile(app_);
}

ParameterFileRead::ParameterFileRead(shell::App& app) : app_(app) { rememberCaseFile(app, app.state.ParamFileName); }

ParameterFileRead::~ParameterFileRead() {
  if (app_.isLoaded<FrmPin>()) parametersMatchFile(app_);
}

void rememberCaseFile(shell::App& app, const QString& path) {
  if (!namesNoFile(path)) app.state.ReplaceableFiles.insert(fileKey(path), platform::fileIdentity(path));
}

void rememberCaseFile(shell::App& app, const QString& path, const platform::FileIdentity& written) {
  app.state.ReplaceableFiles.insert(fileKey(path), written);
}

void forgetCaseFile(shell::App& app, const QString& path) { app.state.ReplaceableFiles.remove(fileKey(path)); }

bool ConfirmOverwrite(shell::App& app, const QStringList& candidates) {
  QStringList lines{QStringLiteral("Overwrite the following files?")};
  for (const QString& path : candidates) {
    if (platform::findFileNoCase(path)) lines << path;
  }
  if (lines.size() == 1) return true;
  return app.services().msgBox(platform::joinLines(lines), platform::mb::OKCancel + platform::mb::Exclamation) ==
         platform::answer::OK;
}

// A file the program read or wrote is asked about when the name now leads
// to another file or the file changed since; one that was not there then
// and is now is another's, never read: the Overwrite question's. A file
// gone since has nothing to lose. What the user agrees to counts only
// once every question has been answered OK, and it is what each question
// showed: the identity taken just before it was asked.
bool confirmReplacing(shell::App& app, const QStringList& files, OverwriteQuestion overwrite) {
  QStringList unknown;
  QList<std::pair<QString, std::optional<platform::FileIdentity>>> seen;
  for (const QString& file : files) {
    if (namesNoFile(file)) continue;
    const std::optional<platform::FileIdentity> now = platform::fileIdentity(file);
    seen.append({file, now});
    const std::optional<std::optional<platform::FileIdentity>> kept = keptIdentity(app, file);
    if (overwrite == OverwriteQuestion::ForEveryFile && now) unknown << file;
    if (!now || kept == now) continue;
    if (!kept || !kept->has_value()) {
      if (overwrite == OverwriteQuestion::ForUnknownFiles) unknown << file;
    } else if (!confirmChangedFile(app, file, platform::writeDestination(file))) {
      return false;
    }
  }
  if (!unknown.isEmpty() && !ConfirmOverwrite(app, unknown)) return false;
  for (const auto& [file, now] : seen) app.state.ReplaceableFiles.insert(fileKey(file), now);
  return true;
}

namespace {

// The question again, on what the name leads to now: the file the program
// read or wrote (or was agreed to) has changed, or one that was not there
// is. Its OK agrees to what it showed. Nothing to ask of a file gone.
// Not confirmReplacing: that stays silent while the name still leads to the
// file agreed to, so where the writer's view differs from the name's (a
// /proc link) the save would write nothing and loop without a box.
bool confirmAgain(shell::App& app, const QString& file) {
  const std::optional<platform::FileIdentity> now = platform::fileIdentity(file);
  const std::optional<std::optional<platform::FileIdentity>> kept = keptIdentity(app, file);
  const bool agreed = !now || (kept && kept->has_value()
                                   ? confirmChangedFile(app, file, platform::writeDestination(file))
                                   : ConfirmOverwrite(app, {file}));
  if (agreed) app.state.ReplaceableFiles.insert(fileKey(file), now);
  return agreed;
}

}  // namespace

// The file under the name is looked at in the folder the writer holds, just
// before its commit: when it is not what the save's questions showed (or
// what the program read or wrote), the writer goes, the question comes
// again, and a new writer follows the name afresh and looks once more.
std::optional<platform::FileIdentity> replaceCaseFile(shell::App& app, const QString& path, const QStringList& lines) {
  for (;;) {
    {
      platform::TextFileWriter writer(path);
      for (const QString& line : lines) writer.writeLine(line);
      const std::optional<platform::FileIdentity> now = writer.replacing();
      const std::optional<std::optional<platform::FileIdentity>> kept = keptIdentity(app, path);
      if (!kept || !now || *kept == now) return writer.commit();
    }
    if (!confirmAgain(app, path)) return std::nullopt;
  }
}

namespace {

const char* roleName(CaseFileRole role) {
  switch (role) {
    case CaseFileRole::Control: return "Control File";
    case CaseFileRole::Parameters: return "Parameter Input File";
    default: return "Input Data File";
  }
}

}  // namespace

QList<std::pair<QString, CaseFileRole>> labelledCaseFiles(shell::App& app) {
  const FrmInput& input = app.get<FrmInput>();
  return {{input.lblCTL->Caption(), CaseFileRole::Control},
          {input.lblFile(0).Caption(), CaseFileRole::Parameters},
          {input.lblFile(1).Caption(), CaseFileRole::Data}};
}

bool refuseAnotherCaseFile(shell::App& app, const QList<std::pair<QString, CaseFileRole>>& targets,
                           const QList<std::pair<QString, CaseFileRole>>& caseFiles) {
  const auto clash = [&](const QString& target, CaseFileRole role, const std::pair<QString, CaseFileRole>& other) {
    if (other.second == role || namesNoFile(other.first) || !platform::sameFile(target, other.first)) return false;
    app.services().msgBox(
        platform::joinLines({target, QStringLiteral("Is Also the ") + QLatin1String(roleName(other.second)) +
                                         QStringLiteral(" of This Case"),
                             QStringLiteral("Nothing Has Been Saved")}),
        platform::mb::Exclamation);
    return true;
  };
  for (const auto& [target, role] : targets) {
    if (namesNoFile(target)) continue;
    for (const auto& other : targets + caseFiles) {
      if (clash(target, role, other)) return true;
    }
  }
  return false;
}

}  // namespace casefiles
