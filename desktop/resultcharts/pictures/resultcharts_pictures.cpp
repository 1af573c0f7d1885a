// Writes pictures of "Output Data Plots" after a scan of the example case,
// for looking at:
//   resultcharts_pictures <folder>
// The North Sea cod case is copied into a folder of its own, run through
// the estimator and scanned in; every tab is pictured as the scan leaves it
// (frmOutput_tabNN.png), and a few further choices the user makes
// (frmOutput_tabNN_<choice>.png).
#include <cstdio>
#include <functional>

#include <QCoreApplication>
#include <QTemporaryDir>

#include "desktop/resultcharts/frm_output.h"
#include "desktop/results/testing/result_case.h"
#include "desktop/shell/frm_main.h"
#include "desktop/testing/picture_services.h"
#include "platform/handler_guard.h"
#include "platform/window_picture.h"

int main(int argc, char** argv) {
  platform::Application application(argc, argv);
  const QString pictures = desktop::testing::pictureFolder(argc, argv, "resultcharts_pictures");
  if (pictures.isEmpty()) return 2;
  QTemporaryDir caseFolder;
  desktop::testing::PictureDesk desk(pictures);
  shell::App& app = desk.app;
  shell::FrmMain& main = app.get<shell::FrmMain>();
  main.resize(1000, 760);
  main.show();
  if (!results::testing::ScanExampleCase(app, caseFolder.path())) return 1;
  resultcharts::FrmOutput& charts = app.get<resultcharts::FrmOutput>();
  app.showWindow(charts);

  int failed = 0;
  auto picture = [&](int tab, const QString& choice = QString()) {
    QCoreApplication::processEvents();  // the charts drawn as the event loop draws them
    QString name = QStringLiteral("frmOutput_tab%1").arg(tab, 2, 10, QChar(u'0'));
    if (!choice.isEmpty()) name += u'_' + choice;
    if (!platform::saveWindowPicture(charts, pictures + u'/' + name + QStringLiteral(".png"), charts.SSTab1, tab)) {
      std::fprintf(stderr, "could not write %s\n", qPrintable(name));
      ++failed;
    }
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
  return failed == 0 && desk.services.boxes() == 0 ? 0 : 1;
}
