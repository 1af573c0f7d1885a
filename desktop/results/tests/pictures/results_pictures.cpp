// Writes pictures of "Output Data" after a scan of the example case, for
// looking at:
//   results_pictures <folder>
// The North Sea cod case is copied into a folder of its own and run through
// the estimator; Model > Scan Model Results reads its outputs, and every tab
// is pictured (frmOutputData_tabNN.png), the inner tabs of tabs 7 and 8 too
// (frmOutputData_tabNN_M.png).
// Tabs 0, 1 and 4 of "Output Parameters" are pictured as well
// (frmSTD_tabNN.png), and the estimator's console window during Model >
// Run Model on the example case, at its prompt (console_prompt.png).
#include <cstdio>

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QTimer>

#include "desktop/app/app.h"
#include "desktop/casefiles/control_file.h"
#include "desktop/inputeditor/frm_input.h"
#include "desktop/inputeditor/frm_pin.h"
#include "desktop/results/frm_output_data.h"
#include "desktop/results/frm_std.h"
#include "desktop/testing/result_case.h"
#include "desktop/shell/frm_main.h"
#include "desktop/testing/picture_services.h"
#include "platform/console_window.h"
#include "platform/files.h"
#include "platform/handler_guard.h"
#include "platform/window_picture.h"

namespace {

// The console window of a run, when one is open.
platform::ConsoleWindow* openConsole() {
  for (QWidget* window : QApplication::topLevelWidgets()) {
    auto* console = qobject_cast<platform::ConsoleWindow*>(window);
    if (console && console->isVisible()) return console;
  }
  return nullptr;
}

// Model > Run Model on the example case, opened as File > Open opens it,
// with the built estimator beside the program: the console window is
// pictured at the estimator's prompt, then given the user's Enter. True
// when the picture was written and the run's results were scanned in.
bool pictureConsole(const QString& pictures) {
  desktop::testing::PictureDesk desk(pictures, QStringLiteral("results_pictures"));
  shell::App& app = desk.app;
  const QString program = desk.programFolder + QStringLiteral("/tervane");
  if (!QFile::copy(QStringLiteral(TERVANE_BIN_DIR "/tervane"), program)) return false;
  const QString caseFolder = desk.scratch.folder(QStringLiteral("case"));
  for (const char* kind : {"ctl", "dat", "pin"}) {
    platform::copyFileKeepTime(QStringLiteral(TERVANE_SOURCE_DIR "/examples/ns_cod/ns_cod.") + QLatin1String(kind),
                               caseFolder + QStringLiteral("/ns_cod.") + QLatin1String(kind));
  }
  shell::FrmMain& main = desk.showMain(1000, 760);
  app.unload<inputeditor::FrmPin>();
  app.unload<inputeditor::FrmInput>();
  desk.services.setCurrentFolder(caseFolder);
  app.state.ControlFileName = caseFolder + QStringLiteral("/ns_cod.ctl");
  casefiles::ReadControlFile(app);

  bool pictured = false;
  QTimer watch;
  QElapsedTimer waited;
  waited.start();
  QObject::connect(&watch, &QTimer::timeout, [&] {
    platform::ConsoleWindow* console = openConsole();
    if (pictured || !console) return;
    // An estimator that never asks is ended, as the user would close its window.
    if (waited.elapsed() > 120000) console->close();
    if (!console->transcript().contains(QStringLiteral("Press enter"))) return;
    pictured = platform::saveWindowPicture(*console, pictures + QStringLiteral("/console_prompt.png"));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QCoreApplication::sendEvent(console, &enter);
  });
  watch.start(10);
  main.mnuModelRun->trigger();  // OK to the confirmation, the save's notice and the run's
  watch.stop();
  if (!pictured) std::fprintf(stderr, "the console window was not pictured\n");
  if (!app.state.ResultsLoaded) std::fprintf(stderr, "the run's results were not scanned in\n");
  return pictured && app.state.ResultsLoaded && desk.services.boxes() == 3;
}

}  // namespace

int main(int argc, char** argv) {
  platform::Application application(argc, argv);
  const QString pictures = desktop::testing::pictureFolder(argc, argv, "results_pictures");
  if (pictures.isEmpty()) return 2;
  if (!pictureConsole(pictures)) return 1;
  desktop::testing::PictureDesk desk(pictures, QStringLiteral("results_pictures"));
  shell::App& app = desk.app;

  desk.showMain(1000, 760);
  if (!results::testing::ScanExampleCase(app, desk.scratch.folder(QStringLiteral("case")))) return 1;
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
