/*
 * Drives the main window through the shared desktop fixture. start() runs the start-up and returns
 * the loaded FrmMain, app.state holds the case settings the window reads and writes, and services
 * records message boxes, modal windows and file requests instead of showing them. The tests cover
 * the start-up defaults, the designed menu tree checked against a table, the status bar panels,
 * exit through each document window's unload question, the Window menu list, the exit-prompt
 * options and their settings file, the hidden Edit menu, and the plot collection and About
 * dialogs. The local FrmCase window records the close reasons it gets and can refuse.
 */
#include <QClipboard>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>

#include "desktop/inputeditor/frm_input.h"
#include "desktop/resultcharts/frm_plot_collect.h"
#include "desktop/shell/frm_about.h"
#include "desktop/testing/desktop_test.h"
#include "platform/controls.h"
#include "platform/flexgrid/flexgrid.h"
#include "platform/testing/error_testing.h"

namespace shell {
namespace {

using desktop::testing::DesktopTest;

// A document window beside the input windows: it records the reason it was
// asked to close and may refuse.
class FrmCase : public QWidget, public platform::Form {
 public:
  // The registry argument is unused. Kind::MdiChild places the form inside the main window's MDI
  // area, and the title set here is the text the Window menu lists for it.
  explicit FrmCase(platform::WindowRegistry&) : Form(Kind::MdiChild) {
    setObjectName(QStringLiteral("frmCase"));
    setWindowTitle(QStringLiteral("Case Notes"));
  }
  // Runs once per close attempt. Each reason is appended so a test can count the calls, and
  // returning false while refuse is set keeps the window and the main window loaded.
  bool Form_QueryUnload(platform::CloseReason reason) override {
    reasons.push_back(reason);
    return !refuse;
  }
  // One entry per unload question, in the order they were asked.
  std::vector<platform::CloseReason> reasons;
  bool refuse = false;
};

using FrmMainTest = DesktopTest;

// With no settings file in the test folder, start() falls back to the built-in ranges, no viewer
// and the save prompt on. Items that need a model result start disabled, and the Edit menu is
// hidden from the bar.
TEST_F(FrmMainTest, StartUpWithoutSettingsFile) {
  FrmMain& main = start();
  const CaseState& s = app.state;
  EXPECT_EQ(main.windowTitle(), "Tervane Version 1.4.1 BETA  ");
  EXPECT_EQ(s.YearListMin, 1900);
  // The maximum follows the fixture's current year, which YearListMaxIsCurrent records; the
  // settings tests show a stored 0 reading as this same year.
  EXPECT_EQ(s.YearListMax, 2008);
  EXPECT_TRUE(s.YearListMaxIsCurrent);
  EXPECT_EQ(s.MaxAges, 60);
  EXPECT_EQ(s.MaxSurveys, 50);
  EXPECT_EQ(s.ViewerProgram, "");
  EXPECT_TRUE(s.PromptSaveOnExit);
  EXPECT_TRUE(main.mnuOptionsExitPromptEnable->Checked());
  EXPECT_FALSE(main.mnuOptionsExitPromptDisable->Checked());
  // The object name is streamed into the failure message, so a regression names the item that
  // stayed enabled.
  for (platform::MenuItem* item : {main.mnuModelScan, main.mnuViewReport, main.mnuViewStdDev, main.mnuViewOutPar,
                                   main.mnuViewLog, main.mnuViewPlotCollect}) {
    EXPECT_FALSE(item->isEnabled()) << item->objectName().toStdString();
  }
  EXPECT_TRUE(main.mnuFileCreateData->isEnabled());
  EXPECT_FALSE(main.mnuEdit->isVisible());
  EXPECT_TRUE(main.mnuFile->isVisible());

  // Three default names in the program's folder, stamped with the clock.
  EXPECT_EQ(s.ControlFileName, path("TERVANE0305081407.ctl"));
  EXPECT_EQ(s.ParamFileName, path("TERVANE0305081407.pin"));
  EXPECT_EQ(s.DataFileName, path("TERVANE0305081407.dat"));
  for (const QString* name : {&s.ReportFileName, &s.StdFileName, &s.ParFileName}) EXPECT_EQ(*name, "");
  EXPECT_EQ(s.HelpFile, path("TERVANEHELP.CHM"));
  // No file has been loaded and no run or scan has happened, so every loaded, current and
  // available flag is still clear.
  for (bool flag : {s.DataFileLoaded, s.ParamFileLoaded, s.ControlFileCurrent, s.InputPlotsOpen, s.ResultsLoaded,
                    s.StdDevAvailable, s.ParEstimatesAvailable, s.PeriodStartHintShown}) {
    EXPECT_FALSE(flag);
  }
  // A missing settings file is not reported: the start-up shows no message box.
  EXPECT_TRUE(services.boxes().isEmpty());
}

// The menu tree as designed, before start-up switches anything.
struct MenuRow {
  const char* name;
  // Object name of the enclosing item; empty for a top-level title on the menu bar.
  const char* parent;
  // A caption of "-" marks a separator row, and walk() requires isSeparator() to agree with it
  // both ways.
  const char* caption;
  // Parsed with QKeySequence by walk() before comparing; rows without a shortcut leave it empty.
  const char* shortcut;
  // 0 for items that carry no help topic.
  int helpContextId;
};

// The rows are listed in the exact depth-first order walk() visits, so the names found can be
// compared with this table element by element. A new menu item needs its row inserted at the
// matching place.
const MenuRow DesignedMenus[] = {
    {"mnuFile", "", "File", "", 0},
    {"mnuFileCreate", "mnuFile", "Create New ...", "", 1002},
    {"mnuFileCreateAll", "mnuFileCreate", "Create Entirely New Case", "", 1002},
    {"mnuFileCreateData", "mnuFileCreate", "Create New Data File Only", "", 1002},
    {"mnuFileCreatePin", "mnuFileCreate", "Create New Parameter File Only", "", 1002},
    {"mnuFileOpen", "mnuFile", "Open Existing Input Files", "", 1001},
    {"mnuFileSpc1", "mnuFile", "-", "", 0},
    {"mnuFileSaveAll", "mnuFile", "Save All Input Files", "", 1003},
    {"mnuFileSaveAllAs", "mnuFile", "Save All With Root Name ...", "", 1003},
    {"mnuSaveAs", "mnuFile", "Save As ...", "", 1003},
    {"mnuFileSaveControlAs", "mnuSaveAs", "Save Control Files As...", "", 1003},
    {"mnuFileSaveDataAs", "mnuSaveAs", "Save Input Data File As...", "", 1003},
    {"mnuFileSavePinAs", "mnuSaveAs", "Save Input Parameter File As...", "", 1003},
    {"mnuFileSpc5", "mnuFile", "-", "", 0},
    {"mnuFileImportVPA", "mnuFile", "Import Data from a VPA Input File", "", 1020},
    {"mnuFileSpc4", "mnuFile", "-", "", 0},
    {"mnuFileExit", "mnuFile", "Exit", "", 0},
    {"mnuEdit", "", "Edit", "", 0},
    {"mnuEditCopy", "mnuEdit", "Copy", "Ctrl+C", 0},
    {"mnuEditSelect", "mnuEdit", "Select All", "Ctrl+A", 0},
    {"mnuData", "", "Data", "", 0},
    {"mnuDataPlotInput", "mnuData", "Plot Input Data and Parameter Values", "", 1004},
    {"mnuModel", "", "Model", "", 0},
    {"mnuModelRun", "mnuModel", "Run Model", "", 1008},
    {"mnuModelScan", "mnuModel", "Scan Model Results", "", 1009},
    {"mnuOptions", "", "Options", "", 0},
    {"mnuOptionsGPEdit", "mnuOptions", "General Parameter Ranges", "", 1005},
    {"mnuOptionsSpc1", "mnuOptions", "-", "", 0},
    {"mnuOptionsFileView", "mnuOptions", "Select File Viewer", "", 1011},
    {"mnuOptionsSpc2", "mnuOptions", "-", "", 0},
    {"mnuOptionsExitPrompt", "mnuOptions", "Prompt for Save on Exit", "", 1012},
    {"mnuOptionsExitPromptEnable", "mnuOptionsExitPrompt", "Enable", "", 1012},
    {"mnuOptionsExitPromptDisable", "mnuOptionsExitPrompt", "Disable", "", 1012},
    {"mnuView", "", "View", "", 1011},
    {"mnuViewReport", "mnuView", "View Report File", "", 1011},
    {"mnuViewStdDev", "mnuView", "View Standard Deviations File", "", 1011},
    {"mnuViewOutPar", "mnuView", "View Output Parameters File", "", 1011},
    {"mnuViewLog", "mnuView", "View Log File", "", 0},
    {"mnuViewSpc", "mnuView", "-", "", 0},
    {"mnuViewPlotCollect", "mnuView", "Create Plot Collection", "", 1013},
    {"mnuWindow", "", "Window", "", 0},
    {"mnuHelp", "", "Help", "", 0},
    {"mnuHelpAbout", "mnuHelp", "About Tervane", "", 0},
    {"mnuHelpSpc1", "mnuHelp", "-", "", 0},
    {"mnuHelpUsing", "mnuHelp", "Using Tervane", "", 0},
    {"mnuHelpSpc2", "mnuHelp", "-", "", 0},
    {"mnuHelpRefMan", "mnuHelp", "Reference Manual", "", 0},
};

// Walks the menus as the user meets them: the menu bar, then each submenu.
void walk(platform::MenuItem* item, const QString& parent, QStringList& found, QStringList& problems) {
  // The name is recorded before any check, so an unexpected item still shows up in found and
  // breaks the order comparison as well.
  found << item->objectName();
  const QString name = item->objectName();
  const MenuRow* row = nullptr;
  // Linear search over the table. The names are unique, so at most one row matches.
  for (const MenuRow& r : DesignedMenus) {
    if (name == QString::fromLatin1(r.name)) row = &r;
  }
  // An unknown item is reported and its children are not walked, since there is no row to check
  // them against.
  if (!row) {
    problems << "unexpected item " + name;
    return;
  }
  // The parent is the name passed down by the caller. It is empty for menu-bar titles, so a
  // title's row must have an empty parent.
  if (parent != QString::fromLatin1(row->parent)) problems << name + " under " + parent;
  if (item->Caption() != QString::fromLatin1(row->caption)) problems << name + " caption " + item->Caption();
  if (item->isSeparator() != (QString::fromLatin1(row->caption) == "-")) problems << name + " separator";
  if (item->shortcut() != QKeySequence(QString::fromLatin1(row->shortcut))) problems << name + " shortcut";
  if (item->HelpContextID() != row->helpContextId) problems << name + " help id";
  // Before start-up every item must be visible, enabled and unticked. start() later hides Edit,
  // disables the result items and ticks Enable, which is why this test builds FrmMain without
  // starting it.
  if (!item->isVisible() || !item->isEnabled() || item->Checked()) problems << name + " design state";
  // Passing this item's name as the parent gives the depth-first order that DesignedMenus follows.
  for (platform::MenuItem* child : item->items()) walk(child, name, found, problems);
}

TEST_F(FrmMainTest, TheMenuTreeAsDesigned) {
  FrmMain main(app);  // built, not loaded: nothing of the start-up has run
  QStringList found;
  QStringList problems;
  // Each title on the menu bar must be a platform::MenuItem; a plain QAction aborts the test
  // instead of being walked as a null pointer.
  for (QAction* title : main.menuBar()->actions()) {
    auto* item = qobject_cast<platform::MenuItem*>(title);
    ASSERT_NE(item, nullptr);
    walk(item, QString(), found, problems);
  }
  // Comparing the whole list shows every mismatch at once instead of stopping at the first.
  EXPECT_EQ(problems, QStringList());
  QStringList expected;
  for (const MenuRow& r : DesignedMenus) expected << QString::fromLatin1(r.name);
  EXPECT_EQ(found, expected);  // every item, in menu order
  // Looking up each row by name must give the same object that walking found, so every item is
  // reachable both ways.
  for (const MenuRow& r : DesignedMenus) EXPECT_EQ(main.menuItem(QString::fromLatin1(r.name)).objectName(), r.name);
}

TEST_F(FrmMainTest, TheStatusBarShowsTheRunsTextInItsSecondPanel) {
  FrmMain& main = start();
  // Panel 2 carries the run status text.
  main.StatusBar1->Panels(2).setText(QStringLiteral("Running Tervane Model"));
  EXPECT_EQ(main.StatusBar1->Panels(2).Text(), "Running Tervane Model");
  // There is no panel 3: asking for it raises the runtime error SubscriptOutOfRange rather than
  // returning an empty panel.
  EXPECT_EQ(platform::runtimeErrorOf([&] { main.StatusBar1->Panels(3); }), platform::err::SubscriptOutOfRange);
}

TEST_F(FrmMainTest, ExitAsksEveryWindowForProgramExitAndOneRefusalStopsIt) {
  FrmMain& main = start();
  FrmCase& child = app.get<FrmCase>();
  // The refusal should stop the first exit at this window.
  child.refuse = true;
  // The input windows' save questions are the input editor's; off here.
  app.state.PromptSaveOnExit = false;
  // Exit asks the document window once, with ProgramExit as the reason. After the refusal both the
  // main window and this window are still loaded.
  main.mnuFileExit->trigger();
  ASSERT_EQ(child.reasons.size(), 1u);
  EXPECT_EQ(child.reasons[0], platform::CloseReason::ProgramExit);
  EXPECT_TRUE(app.isLoaded<FrmMain>());
  EXPECT_TRUE(app.isLoaded<FrmCase>());

  // With the refusal lifted, the same command unloads both this window and the main window.
  child.refuse = false;
  main.mnuFileExit->trigger();
  EXPECT_FALSE(app.isLoaded<FrmCase>());
  EXPECT_FALSE(app.isLoaded<FrmMain>());
}

TEST_F(FrmMainTest, TheWindowMenuListsTheOpenDocumentWindows) {
  FrmMain& main = start();
  main.show();
  app.show<FrmCase>();
  QMenu& list = main.mnuWindow->submenu();
  // The list is rebuilt when the menu is about to show, so the signal is emitted by hand to fill
  // it without opening the menu.
  emit list.aboutToShow();
  // The start-up opened the two input windows.
  ASSERT_EQ(list.actions().size(), 3);
  EXPECT_EQ(list.actions()[0]->text(), "1 Input Data");
  EXPECT_EQ(list.actions()[1]->text(), "2 Input Parameter Values");
  EXPECT_EQ(list.actions()[2]->text(), "3 Case Notes");
  // Only the active window carries the check mark. Here that is Case Notes, the window shown last.
  EXPECT_FALSE(list.actions()[0]->isChecked());
  EXPECT_TRUE(list.actions()[2]->isChecked());
  app.unload<FrmCase>();
  // The rebuild after unloading drops the entry, and the input windows keep their numbers 1 and 2.
  emit list.aboutToShow();
  ASSERT_EQ(list.actions().size(), 2);
  EXPECT_EQ(list.actions()[1]->text(), "2 Input Parameter Values");
}

TEST_F(FrmMainTest, ChoosingAWindowInTheWindowMenuBringsItBackToTheFrontWhole) {
  FrmMain& main = start();
  main.show();
  FrmCase& notes = app.show<FrmCase>();
  auto* frame = qobject_cast<QMdiSubWindow*>(notes.parentWidget());
  ASSERT_NE(frame, nullptr);
  // Minimizing this frame and then activating the input window leaves Case Notes out of sight and
  // behind. Choosing it must therefore restore, activate and raise it.
  frame->showMinimized();
  app.showWindow(app.get<inputeditor::FrmInput>());
  QMenu& list = main.mnuWindow->submenu();
  emit list.aboutToShow();
  ASSERT_EQ(list.actions().size(), 3);
  list.actions()[2]->trigger();  // "3 Case Notes"
  EXPECT_FALSE(frame->isMinimized());
  EXPECT_TRUE(notes.isVisible());
  EXPECT_EQ(main.mdiArea->activeSubWindow(), frame);
  // StackingOrder puts the topmost window last, so last() being this frame means it was raised to
  // the front.
  EXPECT_EQ(main.mdiArea->subWindowList(QMdiArea::StackingOrder).last(), frame);
}

TEST_F(FrmMainTest, ThePromptItemsMoveTheCheckMarkAndRewriteTheSettings) {
  FrmMain& main = start();
  // Disable clears the flag, moves the tick and rewrites TERVANE.CFG at once. The file ends with
  // the save-on-exit section in CRLF lines, with F for off.
  main.mnuOptionsExitPromptDisable->trigger();
  EXPECT_FALSE(app.state.PromptSaveOnExit);
  EXPECT_FALSE(main.mnuOptionsExitPromptEnable->Checked());
  EXPECT_TRUE(main.mnuOptionsExitPromptDisable->Checked());
  EXPECT_TRUE(readBytes(path("TERVANE.CFG")).endsWith("[Save on Exit]\r\nF\r\n"));
  // Enable reverses each effect and writes T.
  main.mnuOptionsExitPromptEnable->trigger();
  EXPECT_TRUE(app.state.PromptSaveOnExit);
  EXPECT_TRUE(main.mnuOptionsExitPromptEnable->Checked());
  EXPECT_FALSE(main.mnuOptionsExitPromptDisable->Checked());
  EXPECT_TRUE(readBytes(path("TERVANE.CFG")).endsWith("[Save on Exit]\r\nT\r\n"));
}

TEST_F(FrmMainTest, ChoosingAMenuItemLeavesItsCheckMarkToTheProgram) {
  FrmMain& main = start();
  main.mnuOptionsExitPromptEnable->trigger();  // already ticked: stays ticked
  EXPECT_TRUE(main.mnuOptionsExitPromptEnable->Checked());
  // A separator row can be triggered too, and it still gains no tick: check marks change only when
  // the program sets them.
  main.mnuViewSpc->trigger();
  EXPECT_FALSE(main.mnuViewSpc->Checked());
}

TEST_F(FrmMainTest, TheHiddenEditMenuCopiesAndSelectsOnTheActiveGridAndOpensAsAPopUp) {
  FrmMain& main = start();
  // The Edit commands act on whichever grid app.state.ActiveGrid points at. This local grid
  // outlives every trigger in the test.
  platform::FlexGrid grid;
  grid.setRows(3);
  grid.setCols(3);
  grid.setTextMatrix(1, 1, QStringLiteral("0.25"));
  app.state.ActiveGrid = &grid;
  main.mnuEditCopy->trigger();
  // The copied text is the cell value followed by CRLF.
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "0.25\r\n");
  main.mnuEditSelect->trigger();
  // Select All stretches the selection to the last row and column, which is index 2 in a 3 by 3
  // grid.
  EXPECT_EQ(grid.RowSel(), 2);
  EXPECT_EQ(grid.ColSel(), 2);

  // The Edit menu is hidden from the bar, yet its submenu can still pop up. It is hidden again
  // afterwards so it does not stay open.
  main.PopupMenu(*main.mnuEdit);
  EXPECT_TRUE(main.mnuEdit->submenu().isVisible());
  main.mnuEdit->submenu().hide();
}

TEST_F(FrmMainTest, PlotCollectionIsRefusedUntilResultsAreScannedIn) {
  FrmMain& main = start();
  // start() leaves this item disabled, so it is enabled by hand. The handler itself still refuses
  // until results are read.
  main.mnuViewPlotCollect->setEnabled(true);
  // answerNext queues the reply the next message box receives, so the box returns without anyone
  // pressing a button.
  services.answerNext(platform::answer::OK);
  main.mnuViewPlotCollect->trigger();
  ASSERT_EQ(services.boxes().size(), 1);
  EXPECT_EQ(services.boxes()[0].text, "Please Scan In Model Results Before Proceding with Plot Collection");
  EXPECT_EQ(services.boxes()[0].icon(), platform::mb::Exclamation);
  EXPECT_EQ(services.boxes()[0].title, "Tervane");

  app.state.ResultsLoaded = true;  // loaded, but neither deviations nor estimates read
  services.answerNext(platform::answer::OK);
  main.mnuViewPlotCollect->trigger();
  // ResultsLoaded alone is not enough: the same refusal box appears a second time.
  EXPECT_EQ(services.boxes().size(), 2);

  app.state.ParEstimatesAvailable = true;  // now the dialog opens
  // inModal registers the action to run once the dialog opens modally, so it must be set before
  // the trigger that opens the dialog.
  inModal<resultcharts::FrmPlotCollect>([](resultcharts::FrmPlotCollect& dialog) { dialog.cmdCancel->click(); });
  main.mnuViewPlotCollect->trigger();
  // No further box is shown, and the plot collection dialog is the only modal window recorded.
  EXPECT_EQ(services.boxes().size(), 2);
  EXPECT_EQ(services.modalWindows(), QStringList{"frmPlotCollect"});
}

TEST_F(FrmMainTest, TheAboutBoxShowsTheProgramAndClosesOnOK) {
  FrmMain& main = start();
  // The checks run inside the modal About box, and clicking OK closes it so that trigger() can
  // return.
  inModal<FrmAboutTERVANE>([](FrmAboutTERVANE& about) {
    EXPECT_EQ(about.windowTitle(), "About Tervane");
    QStringList texts;
    for (platform::Label* label : {about.lblTitle, about.lblProduct, about.lblVersion, about.lblDate}) {
      texts << label->Caption();
    }
    EXPECT_EQ(texts, QStringList({"Tervane Model", "(Tervane)", "Version 1.4.1", "May 2008"}));
    // The logo label must have a picture loaded.
    EXPECT_FALSE(about.imgLogo->pixmap().isNull());
    about.cmdOK->click();
  });
  main.mnuHelpAbout->trigger();
  EXPECT_EQ(services.modalWindows(), QStringList({"frmAboutTERVANE"}));
  // OK unloads the form rather than only hiding it.
  EXPECT_FALSE(app.isLoaded<FrmAboutTERVANE>());
}

}  // namespace
}  // namespace shell
