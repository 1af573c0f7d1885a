// Writes pictures of "Output Data" after a scan of the example case, for
// looking at:
//   results_pictures <folder>
// The North Sea cod case is copied into a folder of its own and run through
// the estimator; Model > Scan Model Results reads its outputs, and every tab
// is pictured (frmOutputData_tabNN.png), the inner tabs of tabs 7 and 8 too
// (frmOutputData_tabNN_M.png).
// Tabs 0, 1 and 4 of "Output Parameters" are pictured as well
// (frmSTD_tabNN.png).
#include <cstdio>

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include "desktop/results/frm_output_data.h"
#include "desktop/results/frm_std.h"
#include "desktop/results/testing/result_case.h"
#include "desktop/shell/app.h"
#include "desktop/shell/frm_main.h"
#include "desktop/testing/picture_services.h"
#include "platform/files.h"
#include "platform/handler_guard.h"
#include "platform/window_picture.h"

int main(int argc, char** argv) {
  platform::Application application(argc, argv);
  const QString pictures = desktop::testing::pictureFolder(argc, argv, "results_pictures");
  if (pictures.isEmpty()) return 2;
  QTemporaryDir caseFolder;
  desktop::testing::PictureDesk desk(pictures);
  shell::App& app = desk.app;

  desk.showMain(1000, 760);
  if (!results::testing::ScanExampleCase(app, caseFolder.path())) return 1;
  results::FrmOutputData* data = app.find<results::FrmOutputData>();
  results::FrmSTD* parameters = app.find<results::FrmSTD>();
  if (!parameters || !app.state.StdDevAvailable) {
    std::fprintf(stderr, "the scan did not read the standard deviations\n");
    return 1;
  }

  // Let the windows settle as the event loop would after a scan.
  QCoreApplication::processEvents();

  int written = 0;
  auto picture = [&](const QString& name, platform::TabControl* tabs, int tab) {
    if (desktop::testing::savePicture(*data, pictures, name, tabs, tab)) ++written;
  };
  for (int tab = 0; tab < data->SSTab1->count(); ++tab)
    picture(QStringLiteral("frmOutputData_tab%1").arg(tab, 2, 10, QChar(u'0')), data->SSTab1, tab);
  for (auto [outer, inner] : {std::pair{7, data->SSTab3}, std::pair{8, data->SSTab2}}) {
    data->SSTab1->setTab(outer);
    for (int tab = 0; tab < inner->count(); ++tab)
      picture(QStringLiteral("frmOutputData_tab%1_%2").arg(outer, 2, 10, QChar(u'0')).arg(tab), inner, tab);
  }

  // "Output Parameters": the point estimates, the deviations, and the
  // selectivity and survey parameters.
  for (int tab : {0, 1, 4}) {
    const QString name = QStringLiteral("frmSTD_tab%1").arg(tab, 2, 10, QChar(u'0'));
    if (!desktop::testing::savePicture(*parameters, pictures, name, parameters->SSTab1, tab)) return 1;
  }
  return written == data->SSTab1->count() + data->SSTab3->count() + data->SSTab2->count() && desk.services.boxes() == 0
             ? 0
             : 1;
}
