// The main window's menu tree, as designed: every item visible, enabled and
// clear; start-up then switches some of them. Beside it, the menu items of
// each command group that the code below the shell switches.
#include "desktop/shell/frm_main.h"

#include <QMenu>
#include <QMenuBar>

#include "desktop/app/app.h"
#include "platform/handler_guard.h"

namespace shell {

namespace {

using Item = platform::MenuItem* FrmMain::*;

// One row of the menu table: which FrmMain member receives the built item, under which parent
// member it hangs, and the name, caption, shortcut and help context it gets.
struct MenuRow {
  // Pointer to the FrmMain field that buildMenus fills with the created item, so `mnuFileExit` and
  // the other members point into the built tree.
  Item item;
  Item parent;          // nullptr: a title on the menu bar
  // The object name by which menuItem finds the item later; each row's name matches the member it
  // fills.
  const char* name;
  const char* caption;  // "-": a separator
  // Given to QKeySequence as text: "Ctrl+C" becomes a shortcut, while "" gives an empty sequence,
  // so the item has none.
  const char* shortcut;
  // Passed to setHelpContextID; several related rows share one value, for example every Create and
  // Save row uses 1002 or 1003.
  int helpContextId;
};

// In menu order; a parent comes before its items.
const MenuRow MenuTree[] = {
    {&FrmMain::mnuFile, nullptr, "mnuFile", "File", "", 0},
    {&FrmMain::mnuFileCreate, &FrmMain::mnuFile, "mnuFileCreate", "Create New ...", "", 1002},
    {&FrmMain::mnuFileCreateAll, &FrmMain::mnuFileCreate, "mnuFileCreateAll", "Create Entirely New Case", "", 1002},
    {&FrmMain::mnuFileCreateData, &FrmMain::mnuFileCreate, "mnuFileCreateData", "Create New Data File Only", "", 1002},
    {&FrmMain::mnuFileCreatePin, &FrmMain::mnuFileCreate, "mnuFileCreatePin", "Create New Parameter File Only", "",
     1002},
    {&FrmMain::mnuFileOpen, &FrmMain::mnuFile, "mnuFileOpen", "Open Existing Input Files", "", 1001},
    {&FrmMain::mnuFileSpc1, &FrmMain::mnuFile, "mnuFileSpc1", "-", "", 0},
    {&FrmMain::mnuFileSaveAll, &FrmMain::mnuFile, "mnuFileSaveAll", "Save All Input Files", "", 1003},
    {&FrmMain::mnuFileSaveAllAs, &FrmMain::mnuFile, "mnuFileSaveAllAs", "Save All With Root Name ...", "", 1003},
    {&FrmMain::mnuSaveAs, &FrmMain::mnuFile, "mnuSaveAs", "Save As ...", "", 1003},
    {&FrmMain::mnuFileSaveControlAs, &FrmMain::mnuSaveAs, "mnuFileSaveControlAs", "Save Control Files As...", "", 1003},
    {&FrmMain::mnuFileSaveDataAs, &FrmMain::mnuSaveAs, "mnuFileSaveDataAs", "Save Input Data File As...", "", 1003},
    {&FrmMain::mnuFileSavePinAs, &FrmMain::mnuSaveAs, "mnuFileSavePinAs", "Save Input Parameter File As...", "", 1003},
    {&FrmMain::mnuFileSpc5, &FrmMain::mnuFile, "mnuFileSpc5", "-", "", 0},
    {&FrmMain::mnuFileImportVPA, &FrmMain::mnuFile, "mnuFileImportVPA", "Import Data from a VPA Input File", "", 1020},
    {&FrmMain::mnuFileSpc4, &FrmMain::mnuFile, "mnuFileSpc4", "-", "", 0},
    {&FrmMain::mnuFileExit, &FrmMain::mnuFile, "mnuFileExit", "Exit", "", 0},
    {&FrmMain::mnuEdit, nullptr, "mnuEdit", "Edit", "", 0},
    {&FrmMain::mnuEditCopy, &FrmMain::mnuEdit, "mnuEditCopy", "Copy", "Ctrl+C", 0},
    {&FrmMain::mnuEditSelect, &FrmMain::mnuEdit, "mnuEditSelect", "Select All", "Ctrl+A", 0},
    {&FrmMain::mnuData, nullptr, "mnuData", "Data", "", 0},
    {&FrmMain::mnuDataPlotInput, &FrmMain::mnuData, "mnuDataPlotInput", "Plot Input Data and Parameter Values", "",
     1004},
    {&FrmMain::mnuModel, nullptr, "mnuModel", "Model", "", 0},
    {&FrmMain::mnuModelRun, &FrmMain::mnuModel, "mnuModelRun", "Run Model", "", 1008},
    {&FrmMain::mnuModelScan, &FrmMain::mnuModel, "mnuModelScan", "Scan Model Results", "", 1009},
    {&FrmMain::mnuOptions, nullptr, "mnuOptions", "Options", "", 0},
    {&FrmMain::mnuOptionsGPEdit, &FrmMain::mnuOptions, "mnuOptionsGPEdit", "General Parameter Ranges", "", 1005},
    {&FrmMain::mnuOptionsSpc1, &FrmMain::mnuOptions, "mnuOptionsSpc1", "-", "", 0},
    {&FrmMain::mnuOptionsFileView, &FrmMain::mnuOptions, "mnuOptionsFileView", "Select File Viewer", "", 1011},
    {&FrmMain::mnuOptionsSpc2, &FrmMain::mnuOptions, "mnuOptionsSpc2", "-", "", 0},
    {&FrmMain::mnuOptionsExitPrompt, &FrmMain::mnuOptions, "mnuOptionsExitPrompt", "Prompt for Save on Exit", "",
     1012},
    {&FrmMain::mnuOptionsExitPromptEnable, &FrmMain::mnuOptionsExitPrompt, "mnuOptionsExitPromptEnable", "Enable", "",
     1012},
    {&FrmMain::mnuOptionsExitPromptDisable, &FrmMain::mnuOptionsExitPrompt, "mnuOptionsExitPromptDisable", "Disable",
     "", 1012},
    {&FrmMain::mnuView, nullptr, "mnuView", "View", "", 1011},
    {&FrmMain::mnuViewReport, &FrmMain::mnuView, "mnuViewReport", "View Report File", "", 1011},
    {&FrmMain::mnuViewStdDev, &FrmMain::mnuView, "mnuViewStdDev", "View Standard Deviations File", "", 1011},
    {&FrmMain::mnuViewOutPar, &FrmMain::mnuView, "mnuViewOutPar", "View Output Parameters File", "", 1011},
    {&FrmMain::mnuViewLog, &FrmMain::mnuView, "mnuViewLog", "View Log File", "", 0},
    {&FrmMain::mnuViewSpc, &FrmMain::mnuView, "mnuViewSpc", "-", "", 0},
    {&FrmMain::mnuViewPlotCollect, &FrmMain::mnuView, "mnuViewPlotCollect", "Create Plot Collection", "", 1013},
    {&FrmMain::mnuWindow, nullptr, "mnuWindow", "Window", "", 0},
    {&FrmMain::mnuHelp, nullptr, "mnuHelp", "Help", "", 0},
    {&FrmMain::mnuHelpAbout, &FrmMain::mnuHelp, "mnuHelpAbout", "About Tervane", "", 0},
    {&FrmMain::mnuHelpSpc1, &FrmMain::mnuHelp, "mnuHelpSpc1", "-", "", 0},
    {&FrmMain::mnuHelpUsing, &FrmMain::mnuHelp, "mnuHelpUsing", "Using Tervane", "", 0},
    {&FrmMain::mnuHelpSpc2, &FrmMain::mnuHelp, "mnuHelpSpc2", "-", "", 0},
    {&FrmMain::mnuHelpRefMan, &FrmMain::mnuHelp, "mnuHelpRefMan", "Reference Manual", "", 0},
};

}  // namespace

// Builds the tree by walking MenuTree once, top to bottom. A child row reads its parent's member
// through `this->*row.parent`, so a parent must sit above its items in the table. Until this runs,
// every menu member is nullptr, so it has to finish before menuItem, itemsOf or any direct
// `mnu...` access.
void FrmMain::buildMenus() {
  for (const MenuRow& row : MenuTree) {
    const QString name = QString::fromLatin1(row.name);
    const QString caption = QString::fromLatin1(row.caption);
    platform::MenuItem* item = nullptr;
    // A row without a parent is a title: it is created with this window as owner and added
    // straight to the menu bar.
    if (!row.parent) {
      item = new platform::MenuItem(name, caption, this);
      menuBar()->addAction(item);
    } else if (caption == u"-") {
      item = &(this->*row.parent)->addSeparator(name);
    } else {
      // addItem returns a reference; its address is kept in the member, and the parent item holds
      // the entry itself.
      item = &(this->*row.parent)->addItem(name, caption, QKeySequence(QString::fromLatin1(row.shortcut)));
    }
    // Every row gets a help context, including titles and separators whose value is 0.
    item->setHelpContextID(row.helpContextId);
    // Publishing the item in its member here, before the next row, lets later rows use it as their
    // parent.
    this->*row.item = item;
  }
  // The Window menu has no items of its own: it lists the document windows.
  platform::connectGuarded(&mnuWindow->submenu(), &QMenu::aboutToShow, this,
                           &FrmMain::refreshWindowList);
}

// Reads each row's member in table order, so the list follows menu order and includes separators
// and titles: 47 entries once built. Called before buildMenus, every entry would be nullptr.
QList<platform::MenuItem*> FrmMain::menuItems() const {
  QList<platform::MenuItem*> items;
  for (const MenuRow& row : MenuTree) items << this->*row.item;
  return items;
}

// Returns the items that one enable call switches together. A single item can belong to several
// groups, so later calls override earlier ones.
QVector<platform::MenuItem*> FrmMain::itemsOf(CommandGroup group) const {
  switch (group) {
    case CommandGroup::CaseSaves:
      return {mnuFileSaveAll, mnuFileSaveAllAs, mnuFileSaveControlAs};
    case CommandGroup::DataSave:
      return {mnuFileSaveDataAs};
    case CommandGroup::ParameterSave:
      return {mnuFileSavePinAs};
    case CommandGroup::NewFiles:
      return {mnuFileCreatePin, mnuFileCreateData};
    case CommandGroup::PlotInput:
      return {mnuDataPlotInput};
    case CommandGroup::Run:
      return {mnuModelRun};
    case CommandGroup::Scan:
      return {mnuModelScan};
    // mnuModelScan is also the whole Scan group, so enable(Results, false) greys out scanning as
    // well.
    case CommandGroup::Results:
      return {mnuModelScan, mnuViewReport, mnuViewStdDev, mnuViewOutPar, mnuViewPlotCollect};
    case CommandGroup::Log:
      return {mnuViewLog};
    case CommandGroup::FileViewer:
      return {mnuOptionsFileView};
    case CommandGroup::WindowList:
      return {mnuWindow};
    // Composite groups join the simple lists in the order shown: InputData gives 3 case saves,
    // then the data save, Run, and the 5 result items, 10 in all. The parameter group instead
    // takes mnuFileSavePinAs in second place.
    case CommandGroup::InputData:
      return itemsOf(CommandGroup::CaseSaves) + itemsOf(CommandGroup::DataSave) + itemsOf(CommandGroup::Run) +
             itemsOf(CommandGroup::Results);
    case CommandGroup::Parameters:
      return itemsOf(CommandGroup::CaseSaves) + itemsOf(CommandGroup::ParameterSave) + itemsOf(CommandGroup::Run) +
             itemsOf(CommandGroup::Results);
  }
  // Reached only for a value that none of the cases names; the empty list means nothing is
  // switched.
  return {};
}

}  // namespace shell
