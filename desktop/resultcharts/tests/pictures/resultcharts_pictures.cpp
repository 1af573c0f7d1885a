// Writes pictures of "Output Data Plots" after a scan of the example case,
// for looking at:
//   resultcharts_pictures <folder>
// The North Sea cod case is copied into a folder of its own, run through
// the estimator and scanned in; every tab is pictured as the scan leaves it
// (frmOutput_tabNN.png), and a few further choices the user makes
// (frmOutput_tabNN_<choice>.png); the two deviation charts of "Output
// Parameters" (frmSTD_tabNN.png). Then the result fixture "full", which has a
// CPUE index and status criteria, is scanned in and the tabs that show them
// are pictured (frmOutput_tabNN_full.png, frmSTD_tabNN_full.png).
#include <cstdio>
#include <functional>

#include <QCoreApplication>

#include "desktop/resultcharts/frm_output.h"
#include "desktop/results/frm_std.h"
#include "desktop/testing/result_case.h"
#include "desktop/shell/frm_main.h"
#include "desktop/testing/picture_services.h"
#include "platform/handler_guard.h"
#include "platform/window_picture.h"

int main(int argc, char** argv) {
  platform::Application application(argc, argv);
  const QString pictures = desktop::testing::pictureFolder(argc, argv, "resultcharts_pictures");
  if (pictures.isEmpty()) return 2;
  desktop::testing::PictureDesk desk(pictures, QStringLiteral("resultcharts_pictures"));
  shell::App& app = desk.app;
  desk.showMain(1000, 760);
  if (!results::testing::ScanExampleCase(app, desk.scratch.folder(QStringLiteral("case")))) return 1;
  resultcharts::FrmOutput& charts = app.get<resultcharts::FrmOutput>();
  app.showWindow(charts);

  int failed = 0;
  auto picture = [&](int tab, const QString& choice = QString()) {
    QString name = QStringLiteral("frmOutput_tab%1").arg(tab, 2, 10, QChar(u'0'));
    if (!choice.isEmpty()) name += u'_' + choice;
    if (!desktop::testing::savePicture(charts, pictures, name, charts.SSTab1, tab)) ++failed;
  };
  for (int tab = 0; tab < charts.SSTab1->count(); ++tab) picture(tab);

  // Numbers at age of three years; the survey index residuals; the fishery
  // and survey proportions as residuals, their year lists limited.
  for (const char* year : {"1963", "1990", "2015"}) charts.cboPlot1->setText(QString::fromLatin1(year));
  charts.cmdPlot1->click();
  picture(0, QStringLiteral("years"));
  charts.Option3a(2).setValue(true);
  picture(resultcharts::FrmOutput::SurveyIndexTab, QStringLiteral("residuals"));
  charts.cboPlot4->setText(QStringLiteral("2000"));
  charts.Option4(1).setValue(true);
  picture(4, QStringLiteral("residuals"));
  charts.cboPlot5b->setText(QStringLiteral("2000"));  // the survey began in 1983: no notice
  charts.Option5(2).setValue(true);
  picture(5, QStringLiteral("residuals"));
  charts.cboPlot2->setListIndex(3);
  picture(15, QStringLiteral("age4"));

  // The deviation charts of "Output Parameters", at the levels they open with.
  auto deviationPictures = [&](const QString& suffix) {
    results::FrmSTD& parameters = app.get<results::FrmSTD>();
    parameters.cmdPlot19->click();
    parameters.cmdPlot20->click();
    for (int tab : {2, 3}) {
      const QString name = QStringLiteral("frmSTD_tab%1").arg(tab, 2, 10, QChar(u'0')) + suffix;
      if (!desktop::testing::savePicture(parameters, pictures, name, parameters.SSTab1, tab)) ++failed;
    }
  };
  deviationPictures(QString());

  // A case with a CPUE index and status criteria (the result fixture "full"):
  // the tabs that show them, and the deviation charts.
  results::testing::OpenStoredCase(app, results::testing::FixtureFolder(QStringLiteral("full")), QStringLiteral("full"),
                                   desk.scratch.folder(QStringLiteral("full")));
  if (!results::testing::ScanOpenCase(app)) return 1;
  resultcharts::FrmOutput& fullCharts = app.get<resultcharts::FrmOutput>();
  app.showWindow(fullCharts);
  for (int tab : {1, 2, 6, 7, 13, 17, 18, 21}) {
    const QString name = QStringLiteral("frmOutput_tab%1_full").arg(tab, 2, 10, QChar(u'0'));
    if (!desktop::testing::savePicture(fullCharts, pictures, name, fullCharts.SSTab1, tab)) ++failed;
  }
  deviationPictures(QStringLiteral("_full"));
  return failed == 0 && desk.services.boxes() == 0 ? 0 : 1;
}
