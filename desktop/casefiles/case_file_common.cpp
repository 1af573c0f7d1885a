#include "desktop/casefiles/case_file_common.h"

#include "desktop/app/app.h"
#include "desktop/app/utils.h"
#include "platform/files.h"
#include "platform/handler_guard.h"
#include "platform/numbers.h"
#include "platform/services.h"

namespace casefiles {

bool namesNoFile(const QString& caption) {
  return caption.trimmed().isEmpty() || caption == QStringLiteral("None Selected");
}

std::optional<double> tervaneVersion(const QString& firstLine) {
  const QString phrase = QStringLiteral("TERVANE VERSION");
  const qsizetype at = firstLine.toUpper().indexOf(phrase);
  if (at < 0) return std::nullopt;
  return platform::leadingNumber(firstLine.mid(at + phrase.size() + 1).trimmed());
}

namespace {

bool holdsWord(const QString& dataLine) {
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

bool holdsNoValue(const QString& line) { return !line.startsWith(u'#') && !holdsWord(shell::dataLineText(line)); }

bool writeCaseFile(shell::App& app, const QString& caption, const char* unnamed, QString& name, const char* failure,
                   const std::function<QStringList()>& lines) {
  platform::Services& services = app.services();
  app.state.InputFilesWritten = false;
  try {
    if (namesNoFile(caption)) {
      services.msgBox(QLatin1String(unnamed), platform::mb::Exclamation);
      return false;
    }
    name = caption;
    platform::writeTextFile(caption, lines());
  } catch (...) {
    platform::reportTrappedError(services, {QLatin1String(failure)});
    return false;
  }
  app.state.InputFilesWritten = true;
  return true;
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
  if (chosen->contains(u' ')) {
    services.msgBox(
        platform::joinLines({QStringLiteral("This Pathname Contains Imbedded Spaces"),
                             QStringLiteral("and is Not Supported in the Model"), QStringLiteral("File Not Saved")}),
        platform::mb::Information);
    return std::nullopt;
  }
  return chosen;
}

}  // namespace casefiles
