// Writes pictures of the plot collection, for looking at:
//   plotcollection_pictures <folder>
// The North Sea cod case is run through the estimator and scanned in; View >
// Create Plot Collection opens the dialog, whose three tabs are pictured
// (frmPlotCollect_tabN.png); then every kind is chosen and the collection
// written, and the top of its page as headless Chromium draws it goes to
// plot_collection_page.png.
#include <cstdio>

#include <QFileInfo>

#include "desktop/resultcharts/frm_plot_collect.h"
#include "desktop/resultcharts/tests/chromium.h"
#include "desktop/testing/result_case.h"
#include "desktop/shell/frm_main.h"
#include "desktop/testing/picture_services.h"
#include "platform/handler_guard.h"
#include "platform/window_picture.h"

namespace {

// The top of the page as Chromium draws it, into `png`.
bool pagePicture(const QString& page, const QString& png, const QString& profile) {
  const resultcharts::testing::ChromiumRun run = resultcharts::testing::runChromium(
      page, {QStringLiteral("--hide-scrollbars"), QStringLiteral("--window-size=900,1300"), QStringLiteral("--screenshot=") + png},
      profile);
  if (!run.problem.isEmpty()) std::fprintf(stderr, "%s\n", qPrintable(run.problem));
  return run.problem.isEmpty() && QFileInfo::exists(png);
}

}  // namespace

int main(int argc, char** argv) {
  platform::Application application(argc, argv);
  const QString pictures = desktop::testing::pictureFolder(argc, argv, "plotcollection_pictures");
  if (pictures.isEmpty()) return 2;
  desktop::testing::PictureDesk desk(pictures, QStringLiteral("plotcollection_pictures"));
  shell::App& app = desk.app;
  shell::FrmMain& main = desk.showMain(1000, 760);
  const QString caseFolder = desk.scratch.folder(QStringLiteral("case"));
  if (!results::testing::ScanExampleCase(app, caseFolder)) return 1;

  int failed = 0;
  desk.services.onNextModal([&](QWidget& window) {
    auto& dialog = dynamic_cast<resultcharts::FrmPlotCollect&>(window);
    for (int tab = 0; tab < dialog.SSTab1->count(); ++tab) {
      const QString name = QStringLiteral("frmPlotCollect_tab%1").arg(tab);
      if (!desktop::testing::savePicture(dialog, pictures, name, dialog.SSTab1, tab)) ++failed;
    }
    dialog.cmdAll->click();
    dialog.cmdGenerate->click();  // the writer closes the dialog
  });
  main.mnuViewPlotCollect->setEnabled(true);
  main.mnuViewPlotCollect->trigger();

  const QString page = caseFolder + QStringLiteral("/ns_cod_plots.html");
  if (!pagePicture(page, pictures + QStringLiteral("/plot_collection_page.png"), caseFolder + "/profile")) {
    std::fprintf(stderr, "could not picture %s\n", qPrintable(page));
    ++failed;
  }
  return failed == 0 && desk.services.boxes() == 1 ? 0 : 1;  // the box: the collection is complete
}
