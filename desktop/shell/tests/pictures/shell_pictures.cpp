// Writes pictures of the shell's windows for looking at:
//   shell_pictures <folder>
// the main window with its File menu open, and each dialog as its menu item
// opens it: the About box, the ranges and viewer options dialogs, the text
// viewer showing a report file.
#include "desktop/app/app.h"
#include "desktop/shell/frm_main.h"
#include "desktop/testing/picture_services.h"
#include "platform/handler_guard.h"
#include "platform/window_picture.h"

int main(int argc, char** argv) {
  platform::Application application(argc, argv);
  const QString pictures = desktop::testing::pictureFolder(argc, argv, "shell_pictures");
  if (pictures.isEmpty()) return 2;
  desktop::testing::PictureDesk desk(pictures, QStringLiteral("shell_pictures"));
  shell::App& app = desk.app;
  desktop::testing::PictureServices& services = desk.services;

  shell::FrmMain& main = desk.showMain(760, 460);
  const bool menu = platform::saveMenuPicture(main, *main.mnuFile, pictures + QStringLiteral("/frmMain_file_menu.png"));

  main.mnuHelpAbout->trigger();
  main.mnuOptionsGPEdit->trigger();
  main.mnuOptionsFileView->trigger();
  app.state.ReportFileName = QStringLiteral(TERVANE_SOURCE_DIR "/estimator/tests/fixtures/report/cpue_in_numbers.rep");
  main.mnuViewReport->setEnabled(true);
  main.mnuViewReport->trigger();

  return menu && services.written() == 4 && services.boxes() == 0 ? 0 : 1;
}
