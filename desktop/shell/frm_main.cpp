#include "desktop/shell/frm_main.h"

#include <QCursor>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>

#include "desktop/app/app.h"
#include "desktop/app/settings.h"
#include "desktop/app/utils.h"
#include "desktop/inputeditor/case_windows.h"
#include "desktop/inputeditor/frm_input.h"
#include "desktop/inputeditor/frm_pin.h"
#include "desktop/resultcharts/frm_output.h"
#include "platform/handler_guard.h"
#include "platform/runtime_error.h"
#include "platform/services.h"
#include "platform/twips.h"

namespace shell {

FrmMain::FrmMain(platform::WindowRegistry& registry) : Form(Kind::Main), app(App::of(registry)) {
  buildLayout();
  buildMenus();
  connectHandlers();
  registry.setMdiArea(mdiArea);
  resize(startSize());
  // Closing the program asks the input-data window before the parameter
  // window; each may stop the exit.
  registry.setExitOrder<inputeditor::FrmInput, inputeditor::FrmPin>();
}

FrmMain::~FrmMain() = default;

void FrmMain::buildLayout() {
  setObjectName(QStringLiteral("frmMain"));
  setWindowTitle(QStringLiteral("Tervane Version 1.4.1 BETA  "));
  mdiArea = new QMdiArea(this);
  mdiArea->setObjectName(QStringLiteral("mdiArea"));
  // A document window that does not fit the area is reached by scrolling.
  mdiArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  mdiArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setCentralWidget(mdiArea);
  StatusBar1 = new platform::StatusBar(2, this);
  StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
  setStatusBar(StatusBar1);
}

// Room for the widest document window (the result charts), the tallest (the
// input data) and the cascade of the windows of a case and its results,
// where the screen has it.
QSize FrmMain::startSize() const {
  using platform::twipsToPixels;
  constexpr int CaseWindows = 6;  // input data, parameters, input charts, and the three result windows
  const QSize widest(twipsToPixels(resultcharts::FrmOutput::WindowWidth),
                     twipsToPixels(resultcharts::FrmOutput::WindowHeight));
  const QSize tallest(twipsToPixels(inputeditor::FrmInput::WindowWidth),
                      twipsToPixels(inputeditor::FrmInput::WindowHeight));
  const int cascade = (CaseWindows - 1) * app.cascadeStep() + 2 * mdiArea->frameWidth();
  const QSize area = app.frameSize(widest.expandedTo(tallest)) + QSize(cascade, cascade);
  const int bars = menuBar()->sizeHint().height() + StatusBar1->sizeHint().height();
  return QSize(area.width(), area.height() + bars).boundedTo(screen()->availableSize());
}

void FrmMain::connectHandlers() {
  auto on = [&](platform::MenuItem* item, void (FrmMain::*handler)()) {
    platform::connectGuarded(item, &platform::MenuItem::Click, this, handler);
  };
  on(mnuFileExit, &FrmMain::mnuFileExit_Click);
  on(mnuFileCreateAll, &FrmMain::mnuFileCreateAll_Click);
  on(mnuFileCreateData, &FrmMain::mnuFileCreateData_Click);
  on(mnuFileCreatePin, &FrmMain::mnuFileCreatePin_Click);
  on(mnuFileOpen, &FrmMain::mnuFileOpen_Click);
  on(mnuFileSaveAll, &FrmMain::mnuFileSaveAll_Click);
  on(mnuFileSaveAllAs, &FrmMain::mnuFileSaveAllAs_Click);
  on(mnuFileSaveDataAs, &FrmMain::mnuFileSaveDataAs_Click);
  on(mnuFileSavePinAs, &FrmMain::mnuFileSavePinAs_Click);
  on(mnuFileSaveControlAs, &FrmMain::mnuFileSaveControlAs_Click);
  on(mnuFileImportVPA, &FrmMain::mnuFileImportVPA_Click);
  on(mnuEditCopy, &FrmMain::mnuEditCopy_Click);
  on(mnuEditSelect, &FrmMain::mnuEditSelect_Click);
  on(mnuModelRun, &FrmMain::mnuModelRun_Click);
  on(mnuModelScan, &FrmMain::mnuModelScan_Click);
  on(mnuOptionsGPEdit, &FrmMain::mnuOptionsGPEdit_Click);
  on(mnuOptionsFileView, &FrmMain::mnuOptionsFileView_Click);
  on(mnuOptionsExitPromptEnable, &FrmMain::mnuOptionsExitPromptEnable_Click);
  on(mnuOptionsExitPromptDisable, &FrmMain::mnuOptionsExitPromptDisable_Click);
  on(mnuViewReport, &FrmMain::mnuViewReport_Click);
  on(mnuViewStdDev, &FrmMain::mnuViewStdDev_Click);
  on(mnuViewOutPar, &FrmMain::mnuViewOutPar_Click);
  on(mnuViewLog, &FrmMain::mnuViewLog_Click);
  on(mnuViewPlotCollect, &FrmMain::mnuViewPlotCollect_Click);
  on(mnuHelpAbout, &FrmMain::mnuHelpAbout_Click);
  on(mnuHelpUsing, &FrmMain::mnuHelpUsing_Click);
  on(mnuHelpRefMan, &FrmMain::mnuHelpRefMan_Click);
  on(mnuDataPlotInput, &FrmMain::mnuDataPlotInput_Click);
}

// --- Case state to controls

// The program's start-up.
void FrmMain::Form_Load() {
  CaseState& s = app.state;
  const QString programFolder = app.services().programFolder();

  // The Edit menu opens only as the pop-up menu of a result grid.
  mnuEdit->setVisible(false);
  s.HelpFile = programFolder + QStringLiteral("/TERVANEHELP.CHM");

  // No results yet.
  for (platform::MenuItem* item :
       {mnuModelScan, mnuViewReport, mnuViewStdDev, mnuViewOutPar, mnuViewLog, mnuViewPlotCollect}) {
    item->setEnabled(false);
  }
  SetPromptSaveOnExit(app, true);

  // No case.
  s.ControlFileCurrent = false;
  s.ParamFileLoaded = false;
  s.DataFileLoaded = false;
  for (QString* name :
       {&s.ControlFileName, &s.DataFileName, &s.ParamFileName, &s.ReportFileName, &s.StdFileName, &s.ParFileName}) {
    name->clear();
  }
  s.InputPlotsOpen = false;
  s.ResultsLoaded = false;
  s.StdDevAvailable = false;
  s.ParEstimatesAvailable = false;
  s.PeriodStartHintShown = false;

  // The general parameter ranges, then what the settings file says.
  s.YearListMin = 1900;
  s.YearListMax = CurrentYear(app);
  s.YearListMaxIsCurrent = true;
  s.MaxAges = 60;
  s.MaxSurveys = 50;
  ReadSettingsFile(app);

  // Default names for the three files of a new case, each stamped with the
  // time on its own, shown in blue on the input-data window. Its first
  // reference loads it, still without names, and with it the parameter
  // window.
  const QString folder = defaultCaseFolder(app) + u'/';
  inputeditor::FrmInput& input = app.get<inputeditor::FrmInput>();
  s.ControlFileName = folder + MakeTimeStampName(app) + QStringLiteral(".ctl");
  inputeditor::showFileName(*input.lblCTL, s.ControlFileName);
  s.ParamFileName = folder + MakeTimeStampName(app) + QStringLiteral(".pin");
  inputeditor::showFileName(input.lblFile(0), s.ParamFileName);
  s.DataFileName = folder + MakeTimeStampName(app) + QStringLiteral(".dat");
  inputeditor::showFileName(input.lblFile(1), s.DataFileName);

  mnuFileCreateData->setEnabled(true);
  input.cmdBrowse1->setEnabled(true);
  input.cmdBrowse2->setEnabled(true);
  app.showWindow(input);
  input.SSTab1->setTab(0);
}

platform::MenuItem& FrmMain::menuItem(const QString& name) const {
  for (platform::MenuItem* item : menuItems()) {
    if (item->objectName() == name) return *item;
  }
  platform::raiseError(platform::err::ObjectRequired);
}

void FrmMain::PopupMenu(platform::MenuItem& menu) { menu.submenu().popup(QCursor::pos()); }

// The commands that the code below the shell switches, through
// app.commands(); the items of each group are listed beside the menu tree.
void FrmMain::enable(CommandGroup group, bool enabled) {
  for (platform::MenuItem* item : itemsOf(group)) item->setEnabled(enabled);
}

void FrmMain::setExitPromptChecked(bool on) {
  mnuOptionsExitPromptEnable->setChecked(on);
  mnuOptionsExitPromptDisable->setChecked(!on);
}

bool FrmMain::exitPromptChecked() const { return mnuOptionsExitPromptEnable->Checked(); }

void FrmMain::setRunStatus(const QString& text) { StatusBar1->Panels(2).setText(text); }

void FrmMain::popUpEditMenu() { PopupMenu(*mnuEdit); }

void FrmMain::refreshWindowList() {
  QMenu& list = mnuWindow->submenu();
  list.clear();
  const QList<QMdiSubWindow*> windows = mdiArea->subWindowList();
  int number = 0;
  for (QMdiSubWindow* frame : windows) {
    if (!frame->isVisible()) continue;
    QAction* entry = list.addAction(QStringLiteral("%1 %2").arg(++number).arg(frame->widget()->windowTitle()));
    entry->setCheckable(true);
    entry->setChecked(frame == mdiArea->activeSubWindow());
    connect(entry, &QAction::triggered, mdiArea, [this, window = QPointer<QWidget>(frame->widget())] {
      if (window) app.showWindow(*window);
    });
  }
}

// --- Controls to the case
// The menu items' handlers: frm_main_commands.cpp.

}  // namespace shell
