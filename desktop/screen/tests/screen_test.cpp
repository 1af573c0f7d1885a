// The main roads of the desktop program on a real X screen: after each
// step, what the window system shows is checked (which windows show,
// whole, at least at their design size, which one is in front, in view or
// reachable by scrolling; every tab caption and result cell whole), and a
// picture of the whole screen is kept. Two roads draw a chart again and
// again and check its pixels on the screen against a chart built afresh.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QTest>

#include "desktop/app/app.h"
#include "desktop/inputcharts/frm_plot_input.h"
#include "desktop/inputeditor/frm_input.h"
#include "desktop/inputeditor/frm_pin.h"
#include "desktop/resultcharts/frm_output.h"
#include "desktop/results/frm_output_data.h"
#include "desktop/results/frm_std.h"
#include "desktop/screen/tests/screen_checks.h"
#include "desktop/screen/tests/screen_services.h"
#include "desktop/shell/frm_main.h"
#include "desktop/shell/program_floors.h"
#include "desktop/testing/scratch_folder.h"
#include "desktop/vpaimport/frm_vpa_indices.h"
#include "platform/chart/chart_view.h"
#include "platform/controls.h"
#include "platform/files.h"
#include "platform/list_controls.h"

namespace desktop::screen {
namespace {

using casefiles::FrmVPAIndices;
using inputcharts::FrmPlotInput;
using inputeditor::FrmInput;
using inputeditor::FrmPin;
using resultcharts::FrmOutput;
using results::FrmOutputData;
using results::FrmSTD;

class ScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The program's folder holds the estimator and the two tools, as built.
    for (const char* program : {"tervane", "indexlister", "caseconvert"}) {
      ASSERT_TRUE(QFile::link(QStringLiteral(TERVANE_BIN_DIR "/") + QLatin1String(program),
                              programFolder + u'/' + QLatin1String(program)));
    }
    services.setProgramFolder(programFolder);
    for (const char* kind : {"ctl", "dat", "pin"}) {
      platform::copyFileKeepTime(QStringLiteral(TERVANE_SOURCE_DIR "/examples/ns_cod/ns_cod.") + QLatin1String(kind),
                                 caseFolder + QStringLiteral("/ns_cod.") + QLatin1String(kind));
    }
  }

  // The program started as its main starts it, on screen.
  shell::FrmMain& start() {
    shell::FrmMain& main = app.show<shell::FrmMain>();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&main));
    activateMain();
    return main;
  }
  // The main window takes the keyboard, as a window manager gives it to
  // the window clicked or to the one a pop-up menu closes over; without
  // one, the X server leaves the focus where it falls.
  void activateMain() {
    shell::FrmMain& main = app.get<shell::FrmMain>();
    main.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&main));
    settle();
  }
  shell::FrmMain& main() { return app.get<shell::FrmMain>(); }
  QMdiArea& area() { return *main().mdiArea; }

  // File > Open Existing Input Files on the example case.
  void openExample() {
    services.chooseFile(caseFolder + QStringLiteral("/ns_cod.ctl"));
    main().mnuFileOpen->trigger();
    ASSERT_TRUE(app.state.DataFileLoaded && app.state.ParamFileLoaded) << services.boxTexts().join(u'\n').toStdString();
  }

  // Model > Run Model on the open case: OK to the confirmation, the save's
  // notice and the run's end; the console window is pictured at the
  // estimator's prompt as `consolePicture` (unless none is named), then
  // gets the user's Enter.
  void runModel(const QString& consolePicture = {}) {
    services.answerNext(QStringLiteral("Before Running Tervane - "), platform::answer::OK);
    services.answerNext(QStringLiteral("Input Files Have Been Saved"), platform::answer::OK);
    services.answerNext(QStringLiteral("Tervane - Model Run Completed"), platform::answer::OK);
    services.atPrompt([&](platform::ConsoleWindow& console) {
      SCOPED_TRACE(consolePicture.toStdString());
      EXPECT_TRUE(QTest::qWaitForWindowExposed(&console));
      EXPECT_TRUE(onScreen(console));
      if (!consolePicture.isEmpty()) {
        EXPECT_TRUE(pictureScreen(consolePicture));
      }
    });
    main().mnuModelRun->trigger();
    ASSERT_TRUE(app.state.ResultsLoaded) << services.boxTexts().join(u'\n').toStdString();
  }

  // The Window menu opened on the main window's menu bar, as the user opens
  // it, pictured as `picture` when named, and its entry for `window` chosen.
  void chooseFromWindowMenu(QWidget& window, const QString& picture = {}) {
    QMenu& menu = main().mnuWindow->submenu();
    const QRect title = main().menuBar()->actionGeometry(main().mnuWindow);
    menu.popup(main().menuBar()->mapToGlobal(title.bottomLeft()));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
    if (!picture.isEmpty()) {
      EXPECT_TRUE(pictureScreen(picture));
    }
    QAction* entry = nullptr;
    for (QAction* action : menu.actions()) {
      if (action->text().endsWith(u' ' + window.windowTitle())) entry = action;
    }
    menu.hide();
    activateMain();
    ASSERT_NE(entry, nullptr) << "no entry for " << window.windowTitle().toStdString();
    entry->trigger();
  }

  // What the screen shows after a step: the main window whole on the
  // screen, each of `shown` whole in its document area, `front` in front,
  // every tab caption of the shown windows whole; the picture `name` of
  // the screen.
  void expectScreen(const QString& name, const std::vector<QWidget*>& shown, QWidget* front) {
    SCOPED_TRACE(name.toStdString());
    settle();
    EXPECT_TRUE(onScreen(main()));
    for (QWidget* window : shown) {
      EXPECT_TRUE(shownWhole(area(), *window));
      EXPECT_TRUE(captionsWhole(*window));
    }
    if (front) {
      EXPECT_TRUE(inFront(area(), *front));
    }
    EXPECT_TRUE(pictureScreen(name));
  }

  // Every tab of `window`'s tab control `tabs` (and of the tab controls on
  // its pages) chosen in turn as the user clicks it, with `window` in
  // front: each tab's captions and, on the result tables, cells whole. The
  // tables' tabs are pictured as <name>_tabNN[_tabMM]; the charts' are in
  // the pictures of their windows' own folders.
  void visitTabs(QWidget& window, platform::TabControl& tabs, const QString& name) {
    for (int i = 0; i < tabs.count(); ++i) {
      if (!tabs.TabEnabled(i)) continue;
      QTest::mouseClick(tabs.tabBar(), Qt::LeftButton, {}, tabs.tabArea(i).center());
      // A tab the user cannot reach is reported by the caption check; the
      // visit goes on.
      if (tabs.Tab() != i) tabs.setTab(i);
      const QString tab = name + QStringLiteral("_tab%1").arg(i, 2, 10, QChar(u'0'));
      const QList<platform::TabControl*> inner = tabs.widget(i)->findChildren<platform::TabControl*>();
      if (!inner.isEmpty()) {
        for (platform::TabControl* nested : inner) visitTabs(window, *nested, tab);
        continue;
      }
      SCOPED_TRACE(tab.toStdString());
      settle();
      EXPECT_TRUE(inFront(area(), window));
      EXPECT_TRUE(captionsWhole(window));
      if (isResultTable(window)) {
        EXPECT_TRUE(cellsWhole(window));
        EXPECT_TRUE(pictureScreen(tab));
      }
    }
  }

  // The tab `tab` of `window`'s tab control chosen as the user clicks it.
  void clickTab(platform::TabControl& tabs, int tab) {
    QTest::mouseClick(tabs.tabBar(), Qt::LeftButton, {}, tabs.tabArea(tab).center());
    ASSERT_EQ(tabs.Tab(), tab);
    settle();
  }

  bool isResultTable(const QWidget& window) const {
    return &window == app.find<FrmOutputData>() || &window == app.find<FrmSTD>();
  }

  // The folders of the program and the example case, under one of a fixed
  // name, so that the paths the pictures show are the same on every run.
  desktop::testing::ScratchFolder scratch{QStringLiteral("screen_test")};
  const QString programFolder = scratch.folder(QStringLiteral("program"));
  const QString caseFolder = scratch.folder(QStringLiteral("case"));
  ScreenServices services;
  shell::App app{services, shell::programFloors()};
};

TEST_F(ScreenTest, StartUpShowsTheInputDataWindowInFront) {
  start();
  expectScreen(QStringLiteral("01_start_up"), {&app.get<FrmPin>(), &app.get<FrmInput>()}, &app.get<FrmInput>());
  EXPECT_TRUE(titleInSight(area(), app.get<FrmPin>()));
}

TEST_F(ScreenTest, OpeningTheExampleLeavesTheParameterWindowInSightAndDataPlotBringsTheChartsToTheFront) {
  start();
  openExample();
  // The read makes the parameter window the active one; the command ends
  // with the input-data window in front.
  expectScreen(QStringLiteral("02_open_example"), {&app.get<FrmInput>(), &app.get<FrmPin>(), &app.get<FrmPlotInput>()},
               &app.get<FrmInput>());
  EXPECT_TRUE(titleInSight(area(), app.get<FrmPin>()));

  main().mnuDataPlotInput->trigger();
  FrmPlotInput& charts = app.get<FrmPlotInput>();
  expectScreen(QStringLiteral("03_data_plot"), {&app.get<FrmInput>(), &app.get<FrmPin>(), &charts}, &charts);
  visitTabs(charts, *charts.SSTab1, QStringLiteral("frmPlotInput"));
}

TEST_F(ScreenTest, TheWindowMenuBringsAMinimisedWindowBackAndAMaximisedOneRestoresToItsDesignSize) {
  start();
  openExample();
  FrmPin& pin = app.get<FrmPin>();
  auto* frame = qobject_cast<QMdiSubWindow*>(pin.parentWidget());
  ASSERT_NE(frame, nullptr);
  frame->showMinimized();
  settle();
  chooseFromWindowMenu(pin, QStringLiteral("04_window_menu"));
  expectScreen(QStringLiteral("05_window_menu_restores"), {&pin, &app.get<FrmInput>()}, &pin);

  FrmPlotInput& charts = app.get<FrmPlotInput>();
  chooseFromWindowMenu(charts);
  auto* chartFrame = qobject_cast<QMdiSubWindow*>(charts.parentWidget());
  chartFrame->showMaximized();
  settle();
  chartFrame->showNormal();
  expectScreen(QStringLiteral("06_maximised_then_restored"), {&charts, &pin}, &charts);
}

TEST_F(ScreenTest, WindowsLargerThanAShrunkenMainWindowAreReachedByScrolling) {
  start();
  main().resize(760, 520);  // the user makes the main window smaller
  FrmInput& input = app.get<FrmInput>();
  expectScreen(QStringLiteral("07_small_main_window"), {&input, &app.get<FrmPin>()}, nullptr);
  // Scrolled to the far corner, the input-data window's far corner shows.
  area().horizontalScrollBar()->setValue(area().horizontalScrollBar()->maximum());
  area().verticalScrollBar()->setValue(area().verticalScrollBar()->maximum());
  settle();
  const QRect frame = input.parentWidget()->geometry();
  EXPECT_TRUE(area().viewport()->rect().contains(frame.bottomRight())) << frame.x() << "," << frame.y();
  EXPECT_TRUE(pictureScreen(QStringLiteral("08_small_main_window_scrolled")));
}

TEST_F(ScreenTest, ARunOfTheExampleShowsOutputDataInFrontWithEveryTabAndValueWhole) {
  start();
  openExample();
  runModel(QStringLiteral("09_run_console"));
  FrmOutputData& data = app.get<FrmOutputData>();
  FrmOutput& charts = app.get<FrmOutput>();
  FrmSTD& parameters = app.get<FrmSTD>();
  expectScreen(QStringLiteral("10_run_results"),
               {&app.get<FrmInput>(), &app.get<FrmPin>(), &data, &charts, &parameters}, &data);

  visitTabs(data, *data.SSTab1, QStringLiteral("11_frmOutputData"));
  chooseFromWindowMenu(charts);
  expectScreen(QStringLiteral("12_output_data_plots"), {&data, &charts, &parameters}, &charts);
  visitTabs(charts, *charts.SSTab1, QStringLiteral("frmOutput"));
  chooseFromWindowMenu(parameters);
  visitTabs(parameters, *parameters.SSTab1, QStringLiteral("13_frmSTD"));

  // Scanning the results again closes the result windows and opens them
  // afresh, Output Data in front.
  main().mnuModelScan->trigger();
  ASSERT_TRUE(app.state.ResultsLoaded);
  expectScreen(QStringLiteral("14_scan_results"),
               {&app.get<FrmOutputData>(), &app.get<FrmOutput>(), &app.get<FrmSTD>()}, &app.get<FrmOutputData>());
}

// A chart drawn again keeps its chart, axes and series and gives them the
// new drawing in place; the scene repaints the areas of the items that
// changed, which leave out their antialiased edges. What the screen shows
// after each drawing is checked against a chart built afresh.

TEST_F(ScreenTest, AnInputChartDrawnAgainForEachYearPickedShowsWhatAChartDrawnAfreshShows) {
  start();
  openExample();
  main().mnuDataPlotInput->trigger();
  FrmPlotInput& charts = app.get<FrmPlotInput>();
  clickTab(*charts.SSTab1, 5);  // Catch Weight at Age
  platform::ComboBox& years = *charts.cboPlot6;
  ASSERT_GT(years.ListCount(), 1);
  EXPECT_TRUE(shownAsDrawnAfresh(*charts.Chart6));
  for (int year = 1; year < years.ListCount(); ++year) {
    SCOPED_TRACE(years.List(year).toStdString());
    years.setListIndex(year);
    EXPECT_TRUE(shownAsDrawnAfresh(*charts.Chart6));
  }
}

TEST_F(ScreenTest, AResultChartDrawnAgainForANewViewOrLevelShowsWhatAChartDrawnAfreshShows) {
  start();
  openExample();
  runModel();
  FrmOutput& charts = app.get<FrmOutput>();
  chooseFromWindowMenu(charts);
  clickTab(*charts.SSTab1, 11);  // Biomass Totals
  platform::ChartView& chart = *charts.Chart6;
  EXPECT_TRUE(shownAsDrawnAfresh(chart));
  QTest::mouseClick(&charts.Option6(1), Qt::LeftButton);  // Spawning Biomass
  ASSERT_TRUE(charts.Option6(1).Value());
  EXPECT_TRUE(shownAsDrawnAfresh(chart)) << "Spawning Biomass";
  platform::TextBox& plus = charts.txtSTDplus(0);
  plus.selectAll();
  QTest::keyClicks(&plus, QStringLiteral("0"));
  ASSERT_EQ(plus.Text(), QStringLiteral("0"));
  QTest::mouseClick(charts.cmdPlot6, Qt::LeftButton);  // Update Plot
  EXPECT_TRUE(shownAsDrawnAfresh(chart)) << "+ Std Dev 0";
  QTest::mouseClick(&charts.Option6(2), Qt::LeftButton);  // Exploitable Biomass
  ASSERT_TRUE(charts.Option6(2).Value());
  EXPECT_TRUE(shownAsDrawnAfresh(chart)) << "Exploitable Biomass";
}

TEST_F(ScreenTest, AVpaImportShowsItsDialogWholeAndTheNewCaseInFront) {
  const QString vpaFile = scratch.folder(QStringLiteral("vpa")) + QStringLiteral("/small.dat");
  ASSERT_TRUE(QFile::copy(QStringLiteral(TERVANE_SOURCE_DIR "/tools/tests/fixtures/small.dat"), vpaFile));
  start();
  services.chooseFile(vpaFile);
  services.onModal([&](QWidget& window) {
    auto& dialog = dynamic_cast<FrmVPAIndices&>(window);
    SCOPED_TRACE("15_import_dialog");
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    settle();
    EXPECT_TRUE(onScreen(dialog));
    EXPECT_TRUE(pictureScreen(QStringLiteral("15_import_dialog")));
    // Both indices to survey 1, as the user drops them on its line.
    for (int i = 0; i < 2; ++i) {
      dialog.lstVPA->setListIndex(0);
      dialog.lstTERVANE->setListIndex(0);
    }
    dialog.cmdImport->click();
  });
  services.answerNext(QStringLiteral("Input File is from a Previous Version"), platform::answer::OK);
  services.answerNext(QStringLiteral("Parameter Input File is from a Previous Version"), platform::answer::OK);
  main().mnuFileImportVPA->trigger();
  ASSERT_TRUE(app.state.DataFileLoaded && app.state.ParamFileLoaded) << services.boxTexts().join(u'\n').toStdString();
  expectScreen(QStringLiteral("16_import_case"), {&app.get<FrmInput>(), &app.get<FrmPin>()}, &app.get<FrmInput>());
}

}  // namespace
}  // namespace desktop::screen
