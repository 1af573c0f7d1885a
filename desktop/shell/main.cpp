// tervanedesk: the desktop program. The main window's load is the start-up;
// closing it ends the program.
#include "desktop_services.h"
#include "handler_guard.h"
#include "shell/app.h"
#include "shell/frm_main.h"

int main(int argc, char** argv) {
  platform::Application application(argc, argv);
  platform::DesktopServices services;
  application.setServices(&services);
  shell::App app(services);
  app.show<shell::FrmMain>();
  return application.exec();
}
