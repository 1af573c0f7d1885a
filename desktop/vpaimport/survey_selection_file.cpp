/*
 * Turns the index selection dialog's assignment list into the converter's survey selection file.
 * It walks lstTERVANE once, counting header lines to know which survey each index line below them
 * belongs to. For each survey it collects the count and the unpadded index numbers. It then writes
 * only the surveys that received at least one index, each titled from CellSheet1's row with the
 * same survey number.
 */
#include "desktop/vpaimport/survey_selection_file.h"


#include <QVector>

#include "desktop/app/app.h"
#include "desktop/app/utils.h"
#include "desktop/vpaimport/frm_vpa_indices.h"
#include "gridcontrol/cellsheet.h"
#include "platform/files.h"
#include "platform/handler_guard.h"
#include "platform/numbers.h"
#include "platform/services.h"

namespace casefiles {

void WriteSurveySelectionFile(shell::App& app) {
  platform::Services& services = app.services();
  try {
    FrmVPAIndices& dialog = app.get<FrmVPAIndices>();
    // The combo's list index is zero-based: index 2 means 3 surveys. The vectors get one extra
    // slot so that survey k uses slot k and slot 0 stays unused.
    const int surveys = dialog.cmbNSurv->ListIndex() + 1;
    QVector<int> counts(surveys + 1, 0);
    QVector<QString> members(surveys + 1);
    int survey = 0;
    for (int i = 0; i < dialog.lstTERVANE->ListCount(); ++i) {
      const QString line = dialog.lstTERVANE->List(i);
      if (FrmVPAIndices::isHeaderLine(line)) {
        ++survey;
        continue;
      }
      // Lines above the first header (survey 0), lines past the last survey and empty separator
      // lines are skipped.
      if (line.isEmpty() || survey < 1 || survey > surveys) continue;
      // "Index 03:  NAME, ...": the second word is the padded number and its colon.
      int next = 0;
      shell::GetFirstWord(line, next);
      QString number = shell::GetNextWord(line, next);
      // Dropping the colon turns "03:" into "03", which wholeNumber reads as 3, so the file holds
      // "3  " without the display padding.
      number.chop(1);
      ++counts[survey];
      members[survey] += QString::number(platform::wholeNumber(number)) + QStringLiteral("  ");
    }
    int written = 0;
    // The first line counts only the non-empty surveys. With 3 surveys and survey 2 empty it
    // writes 2, and survey 3 comes second but still takes its title from grid row 3.
    for (int k = 1; k <= surveys; ++k) written += counts[k] > 0 ? 1 : 0;
    if (written == 0) {
      services.msgBox(QStringLiteral("Error Writing Surveys to File - No VPA Indices Selected"),
                      platform::mb::Exclamation);
      return;
    }
    // The folder comes from lblVPAFile's caption, so that caption must be set before Import is
    // pressed.
    platform::TextFileWriter file(shell::GetFilePath(dialog.lblVPAFile->Caption()) + SurveySelectionFileName);
    file.writeLine(QString::number(written));
    for (int k = 1; k <= surveys; ++k) {
      if (counts[k] == 0) continue;
      file.writeLine(dialog.CellSheet1->TextMatrix(k, 1));
      file.writeLine(QString::number(counts[k]));
      file.writeLine(members[k]);
    }
    file.commit();
  } catch (...) {
    platform::reportTrappedError(services, {QStringLiteral("Error Writing Surveys to File ")});
  }
}

}  // namespace casefiles
