// Writes pictures of "Input Data and Parameter Values Plots" for the
// example case, for looking at:
//   inputcharts_pictures <folder>
// The North Sea cod case's data file is read and its initial parameter
// values put on the parameter window; every tab is pictured as the redraw
// leaves it (frmPlotInput_tabNN.png), and the M tab for each prior type
// (frmPlotInput_tab09_<type>.png).
#include <cstdio>

#include <QCoreApplication>

#include "desktop/inputcharts/frm_plot_input.h"
#include "desktop/inputcharts/plot_all_input_data.h"
#include "desktop/inputcharts/tests/example_input_case.h"
#include "desktop/inputeditor/frm_input.h"
#include "desktop/shell/frm_main.h"
#include "desktop/testing/picture_services.h"
#include "platform/handler_guard.h"
#include "platform/window_picture.h"

int main(int argc, char** argv) {
  platform::Application application(argc, argv);
  const QString pictures = desktop::testing::pictureFolder(argc, argv, "inputcharts_pictures");
  if (pictures.isEmpty()) return 2;
  desktop::testing::PictureDesk desk(pictures, QStringLiteral("inputcharts_pictures"));
  shell::App& app = desk.app;
  desk.showMain(1000, 760);
  if (!inputcharts::testing::OpenExampleInputCase(app)) {
    std::fprintf(stderr, "the example case's data file was not read\n");
    return 1;
  }
  inputcharts::PlotAllInputData(app);
  inputcharts::FrmPlotInput& charts = app.get<inputcharts::FrmPlotInput>();
  app.showWindow(charts);

  int failed = 0;
  auto picture = [&](int tab, const QString& choice = QString()) {
    QString name = QStringLiteral("frmPlotInput_tab%1").arg(tab, 2, 10, QChar(u'0'));
    if (!choice.isEmpty()) name += u'_' + choice;
    if (!desktop::testing::savePicture(charts, pictures, name, charts.SSTab1, tab)) ++failed;
  };
  for (int tab = 0; tab < charts.SSTab1->count(); ++tab) picture(tab);

  // The M prior of each type; the gamma's shape a CV of 8 (mean 0.2).
  inputeditor::FrmInput& input = app.get<inputeditor::FrmInput>();
  const struct {
    int type;
    const char* cv;
    const char* name;
  } priors[] = {{0, "0.1", "lognormal"}, {1, "0.25", "normal"}, {2, "8", "gamma"}};
  for (const auto& prior : priors) {
    input.cmbMType->setListIndex(prior.type);
    input.txtEstimate(0).setText(QString::fromLatin1(prior.cv));
    app.showWindow(input);
    app.showWindow(charts);  // the charts follow the input windows
    picture(inputcharts::FrmPlotInput::MTab, QString::fromLatin1(prior.name));
  }
  return failed == 0 && desk.services.boxes() == 0 ? 0 : 1;
}
