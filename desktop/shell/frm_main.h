#pragma once

#include <QMainWindow>
#include <QVector>

#include "desktop/app/main_commands.h"
#include "platform/menu_item.h"
#include "platform/status_bar.h"
#include "platform/window_registry.h"

class QMdiArea;

namespace shell {

class App;

// The main window "frmMain": the parent of every document window, the menu
// bar through which every command is reached, and the status bar. Its load
// is the program's start-up.
//
// Menu items are members named as the window's menu items; the shell's own
// code switches them directly (`mnuEdit->setVisible(false)`) or finds one by
// its name (`main.menuItem("mnuModelScan")`). The whole tree (names,
// captions, shortcuts, separators, help topics) is built in one table in
// frm_main_menu.cpp, beside the menu items of each command group. The code
// below the shell switches the groups, the exit prompt's check marks, the
// run's status text and the Edit pop-up menu through `app.commands()`,
// which this window implements.
class FrmMain : public QMainWindow, public platform::Form, public MainCommands {
  Q_OBJECT
 public:
  explicit FrmMain(platform::WindowRegistry& registry);
  ~FrmMain() override;

  void Form_Load() override;

  // The menu item called `name`; "Object required" when there is none.
  platform::MenuItem& menuItem(const QString& name) const;
  // Every menu item, separators included, in menu order.
  QList<platform::MenuItem*> menuItems() const;

  // Opens one of the window's menus (the hidden Edit menu) as a pop-up menu
  // at the mouse pointer.
  void PopupMenu(platform::MenuItem& menu);

  // --- The commands that the code below the shell switches (MainCommands)
  void enable(CommandGroup group, bool enabled) override;
  void setExitPromptChecked(bool on) override;
  bool exitPromptChecked() const override;
  void setRunStatus(const QString& text) override;
  void popUpEditMenu() override;

  // --- Controls
  QMdiArea* mdiArea = nullptr;
  platform::StatusBar* StatusBar1 = nullptr;  // panel 2: the model run's text

  // --- Menu items
  platform::MenuItem* mnuFile = nullptr;
  platform::MenuItem* mnuFileCreate = nullptr;
  platform::MenuItem* mnuFileCreateAll = nullptr;
  platform::MenuItem* mnuFileCreateData = nullptr;
  platform::MenuItem* mnuFileCreatePin = nullptr;
  platform::MenuItem* mnuFileOpen = nullptr;
  platform::MenuItem* mnuFileSpc1 = nullptr;
  platform::MenuItem* mnuFileSaveAll = nullptr;
  platform::MenuItem* mnuFileSaveAllAs = nullptr;
  platform::MenuItem* mnuSaveAs = nullptr;
  platform::MenuItem* mnuFileSaveControlAs = nullptr;
  platform::MenuItem* mnuFileSaveDataAs = nullptr;
  platform::MenuItem* mnuFileSavePinAs = nullptr;
  platform::MenuItem* mnuFileSpc5 = nullptr;
  platform::MenuItem* mnuFileImportVPA = nullptr;
  platform::MenuItem* mnuFileSpc4 = nullptr;
  platform::MenuItem* mnuFileExit = nullptr;
  platform::MenuItem* mnuEdit = nullptr;
  platform::MenuItem* mnuEditCopy = nullptr;
  platform::MenuItem* mnuEditSelect = nullptr;
  platform::MenuItem* mnuData = nullptr;
  platform::MenuItem* mnuDataPlotInput = nullptr;
  platform::MenuItem* mnuModel = nullptr;
  platform::MenuItem* mnuModelRun = nullptr;
  platform::MenuItem* mnuModelScan = nullptr;
  platform::MenuItem* mnuOptions = nullptr;
  platform::MenuItem* mnuOptionsGPEdit = nullptr;
  platform::MenuItem* mnuOptionsSpc1 = nullptr;
  platform::MenuItem* mnuOptionsFileView = nullptr;
  platform::MenuItem* mnuOptionsSpc2 = nullptr;
  platform::MenuItem* mnuOptionsExitPrompt = nullptr;
  platform::MenuItem* mnuOptionsExitPromptEnable = nullptr;
  platform::MenuItem* mnuOptionsExitPromptDisable = nullptr;
  platform::MenuItem* mnuView = nullptr;
  platform::MenuItem* mnuViewReport = nullptr;
  platform::MenuItem* mnuViewStdDev = nullptr;
  platform::MenuItem* mnuViewOutPar = nullptr;
  platform::MenuItem* mnuViewLog = nullptr;
  platform::MenuItem* mnuViewSpc = nullptr;
  platform::MenuItem* mnuViewPlotCollect = nullptr;
  platform::MenuItem* mnuWindow = nullptr;
  platform::MenuItem* mnuHelp = nullptr;
  platform::MenuItem* mnuHelpAbout = nullptr;
  platform::MenuItem* mnuHelpSpc1 = nullptr;
  platform::MenuItem* mnuHelpUsing = nullptr;
  platform::MenuItem* mnuHelpSpc2 = nullptr;
  platform::MenuItem* mnuHelpRefMan = nullptr;

 private:
  void buildLayout();
  void buildMenus();  // frm_main_menu.cpp
  // The menu items of a command group, in the order they switch
  // (frm_main_menu.cpp).
  QVector<platform::MenuItem*> itemsOf(CommandGroup group) const;
  void connectHandlers();
  QSize startSize() const;
  // The Window menu lists the open document windows, the active one ticked.
  void refreshWindowList();

  // --- Handlers: menu commands (frm_main_commands.cpp)
  void mnuFileExit_Click();
  // File > Create New ... > Create Entirely New Case, Create New Data File
  // Only, Create New Parameter File Only
  void mnuFileCreateAll_Click();
  void mnuFileCreateData_Click();
  void mnuFileCreatePin_Click();
  // File > Open Existing Input Files
  void mnuFileOpen_Click();
  // File > Save All Input Files, Save All With Root Name ...
  void mnuFileSaveAll_Click();
  void mnuFileSaveAllAs_Click();
  // File > Save As ... > Save Input Data File As...
  void mnuFileSaveDataAs_Click();
  // File > Save As ... > Save Input Parameter File As...
  void mnuFileSavePinAs_Click();
  // File > Save As ... > Save Control Files As...
  void mnuFileSaveControlAs_Click();
  // File > Import Data from a VPA Input File
  void mnuFileImportVPA_Click();
  void mnuEditCopy_Click();
  void mnuEditSelect_Click();
  void mnuModelRun_Click();
  void mnuModelScan_Click();
  // Rerun and rescan start without the results of before.
  void unloadResultWindows();
  void mnuOptionsGPEdit_Click();
  void mnuOptionsFileView_Click();
  void mnuOptionsExitPromptEnable_Click();
  void mnuOptionsExitPromptDisable_Click();
  void mnuViewReport_Click();
  void mnuViewStdDev_Click();
  void mnuViewOutPar_Click();
  void mnuViewLog_Click();
  void mnuViewPlotCollect_Click();
  void mnuHelpAbout_Click();
  void mnuHelpUsing_Click();
  void mnuHelpRefMan_Click();
  // Data > Plot Input Data and Parameter Values
  void mnuDataPlotInput_Click();

  App& app;
};

}  // namespace shell
