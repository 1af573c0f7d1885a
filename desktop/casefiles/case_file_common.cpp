/*
 * Shared steps of the case-file readers, writers and Save As commands: label tests, version
 * parsing, skipping lines with no value, refusing paths a case file cannot hold, and one guarded
 * write. saveCaseFileAs runs askSavePath, then the clash and replace checks, then its `write`
 * callback, and reads the result back from app.state.InputFilesWritten. writeCaseFile is what sets
 * and clears that flag. Through replaceCaseFile and rememberCaseFile it also updates
 * app.state.ReplaceableFiles.
 */
#include "desktop/casefiles/case_file_common.h"

#include "desktop/app/app.h"
#include "desktop/app/utils.h"
#include "desktop/casefiles/case_work.h"
#include "desktop/inputeditor/case_windows.h"
#include "platform/controls.h"
#include "platform/files.h"
#include "platform/handler_guard.h"
#include "platform/numbers.h"
#include "platform/runtime_error.h"
#include "platform/services.h"
#include "textio/text.h"

namespace casefiles {

bool namesNoFile(const QString& caption) {
  return caption.trimmed().isEmpty() || caption == QStringLiteral("None Selected");
}

std::optional<double> tervaneVersion(const QString& firstLine) {
  const QString phrase = QStringLiteral("TERVANE VERSION");
  const qsizetype at = firstLine.toUpper().indexOf(phrase);
  if (at < 0) return std::nullopt;
  // The +1 skips the single character after the phrase, so "Tervane Version 1.3.1" passes "1.3.1"
  // to leadingNumber.
  return platform::leadingNumber(firstLine.mid(at + phrase.size() + 1).trimmed());
}

namespace {

bool holdsWord(const QString& dataLine) {
  // GetFirstWord's position starts at 0 and is thrown away; only whether a word exists matters.
  int pos = 0;
  return !shell::GetFirstWord(dataLine, pos).isEmpty();
}

}  // namespace

QString valueLine(platform::TextFileReader& file) {
  while (!file.atEnd()) {
    const QString line = shell::ReadDataLine(file);
    if (holdsWord(line)) return line;
  }
  return QString();
}

// dataLineText is applied first, so trailing comment text on a line does not count as a value.
bool holdsNoValue(const QString& line) { return !line.startsWith(u'#') && !holdsWord(shell::dataLineText(line)); }

bool writeCaseFile(shell::App& app, const QString& target, platform::Label& label, QString& name,
                   const char* unnamed, const char* failure, const std::function<QStringList()>& lines) {
  platform::Services& services = app.services();
  // It is cleared before any early return, so every refusal or failure below leaves it false for
  // saveCaseFileAs to read.
  app.state.InputFilesWritten = false;
  if (namesNoFile(target)) {
    services.msgBox(QLatin1String(unnamed), platform::mb::Exclamation);
    return false;
  }
  if (refuseUnholdablePath(services, target)) return false;
  // `name` is first brought in line with the label, so a rollback restores the label's path, not a
  // stale one.
  if (!namesNoFile(label.Caption())) name = label.Caption();
  const QString kept = name;
  std::optional<platform::FileIdentity> written;
  try {
    // It is set before lines() runs, so the generated text names `target`. Building the lines
    // inside the try also rolls `name` back if they throw.
    name = target;
    written = replaceCaseFile(app, target, lines());
  } catch (...) {
    name = kept;
    platform::reportTrappedError(services, {QLatin1String(failure)});
    return false;
  }
  // An empty result means the user cancelled the question asked again inside replaceCaseFile.
  if (!written) {
    name = kept;  // the user would not have what stands there now replaced
    return false;
  }
  inputeditor::showFileName(label, target);
  rememberCaseFile(app, target, *written);
  app.state.InputFilesWritten = true;
  return true;
}

std::optional<QString> caseFileCannotHold(const QString& path) {
  if (textio::holdsLineBreak(path.toStdString())) return QStringLiteral("This Pathname Contains a Line Break");
  return std::nullopt;
}

void showPathRefusal(platform::Services& services, const QString& why) {
  services.msgBox(
      platform::joinLines({why, QStringLiteral("and is Not Supported in the Model"), QStringLiteral("File Not Saved")}),
      platform::mb::Information);
}

bool refuseUnholdablePath(platform::Services& services, const QString& path) {
  const std::optional<QString> refused = caseFileCannotHold(path);
  if (refused) showPathRefusal(services, *refused);
  return refused.has_value();
}

std::optional<QString> askSavePath(shell::App& app, const QString& title, const QString& filter,
                                   const QString& extension) {
  platform::Services& services = app.services();
  platform::FileDialogRequest request;
  request.mode = platform::FileDialogRequest::Mode::Save;
  request.title = title;
  request.filter = filter;
  request.defaultExtension = extension;
  request.flags = platform::ofn::PathMustExist | platform::ofn::HideReadOnly | platform::ofn::OverwritePrompt;
  const std::optional<QString> chosen = services.fileDialog(request);
  if (!chosen || chosen->isEmpty()) return std::nullopt;
  // Blanks are tested first, so a path with both a blank and a line break shows only the blanks
  // message.
  const std::optional<QString> refused =
      chosen->contains(u' ') ? QStringLiteral("This Pathname Contains Imbedded Spaces") : caseFileCannotHold(*chosen);
  if (refused) {
    showPathRefusal(services, *refused);
    return std::nullopt;
  }
  return chosen;
}

bool saveCaseFileAs(shell::App& app, CaseFileRole role, const QString& title, const QString& filter,
                    const QString& extension, void (*write)(shell::App&, const QString&)) {
  std::optional<QString> chosen;
  try {
    chosen = askSavePath(app, title, filter, extension);
  } catch (const platform::RuntimeError&) {
    return false;  // the command ends silently, as a cancelled dialog does
  }
  if (!chosen) return false;
  if (refuseAnotherCaseFile(app, {{*chosen, role}}, labelledCaseFiles(app)) ||
      !confirmReplacing(app, {*chosen}, OverwriteQuestion::None)) {
    return false;
  }
  write(app, *chosen);
  // `write` returns nothing, so success is read from the flag it leaves.
  return app.state.InputFilesWritten;
}

}  // namespace casefiles
