// tervanedesk: the desktop program. The main window's load is the start-up;
// closing it ends the program.
#include "desktop/app/app.h"
#include "desktop/shell/frm_main.h"
#include "desktop/shell/program_floors.h"
#include "platform/desktop_services.h"
#include "platform/handler_guard.h"

int main(int argc, char** argv) {
  platform::Application application(argc, argv);
  platform::DesktopServices services;
  shell::App app(services, shell::programFloors());
  app.show<shell::FrmMain>();
  return application.exec();
}
