/*
 * Fills the index selection dialog's VPA list from the lister's text file. ReadIndexListFile takes
 * a count from the file's first line, then reads that many lines and formats each through
 * VpaIndexDisplayText, padding the numbers to the width of the count. It loads the dialog through
 * app.get but does not show it. It reports success only through RunSucceeded, which the caller
 * clears beforehand and then checks, together with whether the file still exists, before showing
 * the dialog.
 */
#include "desktop/vpaimport/index_list_file.h"


#include "desktop/app/app.h"
#include "desktop/app/utils.h"
#include "desktop/vpaimport/frm_vpa_indices.h"
#include "platform/files.h"
#include "platform/handler_guard.h"
#include "platform/numbers.h"
#include "platform/services.h"

namespace casefiles {

QString VpaIndexDisplayText(const QString& line, int width) {
  int next = 0;
  const QString number = shell::GetFirstWord(line, next);
  const QString name = shell::GetNextWord(line, next);
  const QString firstAge = shell::GetNextWord(line, next);
  const QString lastAge = shell::GetNextWord(line, next);
  const QString timing = shell::GetNextWord(line, next);
  const QString units = shell::GetNextWord(line, next);
  // A timing code whose leading number is 0 shows as Jan-1, and any other code shows as Mean; a
  // units code of 0 shows as Numbers, and any other code as Weight.
  return QStringLiteral("Index ") + number.rightJustified(width, u'0') + QStringLiteral(":  ") + name +
         QStringLiteral(",  Ages ") + firstAge + u'-' + lastAge +
         (platform::leadingNumber(timing) == 0 ? QStringLiteral(",  Jan-1") : QStringLiteral(",  Mean")) +
         (platform::leadingNumber(units) == 0 ? QStringLiteral(" Numbers") : QStringLiteral(" Weight"));
}

void ReadIndexListFile(shell::App& app, const QString& path) {
  platform::Services& services = app.services();
  try {
    if (!platform::fileExists(path)) {
      services.msgBox(QStringLiteral("Import VPA Failed - Unable to Find vpa_survey_list.txt"),
                      platform::mb::Exclamation);
      return;
    }
    platform::TextFileReader file(path, platform::LineBreaks::AnyStrayLf);
    FrmVPAIndices& dialog = app.get<FrmVPAIndices>();
    dialog.lstVPA->Clear();
    const QString first = file.readLine();
    // The count is the first line's leading number, narrowed to 16 bits by toInt16.
    const int count = platform::toInt16(platform::leadingNumber(first));
    if (first == QLatin1String("*** Index Data is Unavailable ***") || count == 0) {
      services.msgBox(QStringLiteral("Import VPA Failed - No VPA Indices Available"), platform::mb::Exclamation);
      // Deleting the list makes the caller's later fileExists check fail too, so the import stops
      // after this box.
      platform::deleteFileNoCase(platform::folderOf(path), path.mid(platform::folderOf(path).size()));
      return;
    }
    // The pad width is the number of digits in the count: a count of 12 gives width 2, so index 3
    // shows as "Index 03:".
    const int width = static_cast<int>(QString::number(count).size());
    for (int i = 1; i <= count; ++i) dialog.lstVPA->AddItem(VpaIndexDisplayText(file.readLine(), width));
    dialog.lstVPA->setListIndex(-1);
    // This is set only after every line is in, so a read that throws partway through leaves it
    // untouched.
    app.state.RunSucceeded = true;
  } catch (...) {
    platform::reportTrappedError(services, {QStringLiteral("Error Reading VPA Index List")});
    // Unloading the dialog means the next import gets a fresh, empty one instead of a half-filled
    // list.
    app.unload<FrmVPAIndices>();
  }
}

}  // namespace casefiles
