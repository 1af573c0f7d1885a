// Writes pictures of "Output Data" after a scan of the example case, for
// looking at:
//   results_pictures <folder>
// The North Sea cod case is copied into a folder of its own and run through
// the estimator; Model > Scan Model Results reads its outputs, and every tab
// is pictured (frmOutputData_tabNN.png), the inner tabs of tabs 7 and 8 too
// (frmOutputData_tabNN_M.png).
#include <cstdio>

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include "desktop/results/frm_output_data.h"
#include "desktop/results/testing/result_case.h"
#include "desktop/shell/app.h"
#include "desktop/shell/frm_main.h"
#include "desktop/testing/picture_services.h"
#include "platform/files.h"
#include "platform/handler_guard.h"
#include "platform/window_picture.h"

namespace {

// The example case in `folder`, with its outputs under the case's root as a
// run leaves them; false when the estimator left none.
bool runExampleCase(platform::Services& services, const QString& folder) {
  for (const char* kind : {"ctl", "dat", "pin"}) {
    platform::copyFileKeepTime(QStringLiteral(TERVANE_SOURCE_DIR "/examples/ns_cod/ns_cod.") + QLatin1String(kind),
                               folder + QStringLiteral("/ns_cod.") + QLatin1String(kind));
  }
  return results::testing::RunEstimatorAndStoreOutputs(services, folder, QStringLiteral("ns_cod"));
}

}  // namespace

int main(int argc, char** argv) {
  platform::Application application(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: results_pictures <folder>\n");
    return 2;
  }
  const QString pictures = QString::fromLocal8Bit(argv[1]);
  QDir().mkpath(pictures);
  QTemporaryDir programFolder;
  QTemporaryDir caseFolder;
  desktop::testing::PictureServices services(pictures, programFolder.path());
  shell::App app(services);
  services.setApp(app);

  shell::FrmMain& main = app.get<shell::FrmMain>();
  main.resize(1000, 760);
  main.show();
  if (!runExampleCase(services, caseFolder.path())) {
    std::fprintf(stderr, "the estimator left no outputs in %s\n", qPrintable(caseFolder.path()));
    return 1;
  }
  shell::CaseState& s = app.state;
  const QString root = caseFolder.path() + QStringLiteral("/ns_cod.");
  s.ControlFileName = root + QStringLiteral("ctl");
  s.ReportFileName = root + QStringLiteral("rep");
  s.StdFileName = root + QStringLiteral("std");
  s.ParFileName = root + QStringLiteral("par");
  results::testing::SetCaseDimensions(s, QStringLiteral(TERVANE_SOURCE_DIR "/desktop/results/pictures/ns_cod.dims"));
  main.mnuModelScan->setEnabled(true);
  main.mnuModelScan->trigger();
  results::FrmOutputData* data = app.find<results::FrmOutputData>();
  if (!data || !s.ResultsLoaded) {
    std::fprintf(stderr, "the scan did not load the results\n");
    return 1;
  }

  // Let the windows settle as the event loop would after a scan.
  QCoreApplication::processEvents();

  int written = 0;
  auto picture = [&](const QString& name, platform::TabControl* tabs, int tab) {
    if (platform::saveWindowPicture(*data, pictures + u'/' + name + QStringLiteral(".png"), tabs, tab)) {
      ++written;
    } else {
      std::fprintf(stderr, "could not write %s\n", qPrintable(name));
    }
  };
  for (int tab = 0; tab < data->SSTab1->count(); ++tab)
    picture(QStringLiteral("frmOutputData_tab%1").arg(tab, 2, 10, QChar(u'0')), data->SSTab1, tab);
  for (auto [outer, inner] : {std::pair{7, data->SSTab3}, std::pair{8, data->SSTab2}}) {
    data->SSTab1->setTab(outer);
    for (int tab = 0; tab < inner->count(); ++tab)
      picture(QStringLiteral("frmOutputData_tab%1_%2").arg(outer, 2, 10, QChar(u'0')).arg(tab), inner, tab);
  }
  return written == data->SSTab1->count() + data->SSTab3->count() + data->SSTab2->count() ? 0 : 1;
}
