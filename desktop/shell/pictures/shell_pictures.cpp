// Writes pictures of the shell's windows for looking at:
//   shell_pictures <folder>
// the main window with its File menu open, and each dialog as its menu item
// opens it: the About box, the ranges and viewer options dialogs, the text
// viewer showing a report file.
#include <cstdio>

#include <QDir>
#include <QTemporaryDir>

#include "desktop/shell/app.h"
#include "desktop/shell/frm_main.h"
#include "desktop/testing/picture_services.h"
#include "platform/handler_guard.h"
#include "platform/window_picture.h"

int main(int argc, char** argv) {
  platform::Application application(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: shell_pictures <folder>\n");
    return 2;
  }
  const QString pictures = QString::fromLocal8Bit(argv[1]);
  QDir().mkpath(pictures);
  QTemporaryDir programFolder;
  desktop::testing::PictureServices services(pictures, programFolder.path());
  shell::App app(services);
  services.setApp(app);

  shell::FrmMain& main = app.get<shell::FrmMain>();
  main.resize(760, 460);
  main.show();
  const bool menu = platform::saveMenuPicture(main, *main.mnuFile, pictures + QStringLiteral("/frmMain_file_menu.png"));

  main.mnuHelpAbout->trigger();
  main.mnuOptionsGPEdit->trigger();
  main.mnuOptionsFileView->trigger();
  app.state.ReportFileName = QStringLiteral(TERVANE_SOURCE_DIR "/estimator/tests/fixtures/report/cpue_in_numbers.rep");
  main.mnuViewReport->setEnabled(true);
  main.mnuViewReport->trigger();

  return menu && services.written() == 4 ? 0 : 1;
}
