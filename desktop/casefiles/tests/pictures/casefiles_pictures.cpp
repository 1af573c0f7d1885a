// Writes pictures of the input-data window after the example case's input
// data file has been read into it, for looking at:
//   casefiles_pictures <folder>
// the "General", "Fishery Age Data" and "Survey Data" tabs; then the
// parameter window's fishery tab after the example's parameter file has been
// read under each fishery selectivity model.
#include <cstdio>

#include <QCoreApplication>

#include "desktop/app/app.h"
#include "desktop/casefiles/input_data_reader.h"
#include "desktop/casefiles/parameter_file_reader.h"
#include "desktop/inputeditor/frm_input.h"
#include "desktop/inputeditor/frm_pin.h"
#include "desktop/shell/frm_main.h"
#include "desktop/testing/picture_services.h"
#include "platform/files.h"
#include "platform/handler_guard.h"
#include "platform/window_picture.h"

int main(int argc, char** argv) {
  platform::Application application(argc, argv);
  const QString pictures = desktop::testing::pictureFolder(argc, argv, "casefiles_pictures");
  if (pictures.isEmpty()) return 2;
  desktop::testing::PictureDesk desk(pictures, QStringLiteral("casefiles_pictures"));
  shell::App& app = desk.app;
  desk.showMain(960, 720);

  // The case's file as a user keeps it: beside the program.
  app.state.DataFileName = desk.programFolder + QStringLiteral("/ns_cod.dat");
  platform::copyFileKeepTime(QStringLiteral(TERVANE_SOURCE_DIR "/examples/ns_cod/ns_cod.dat"), app.state.DataFileName);
  casefiles::ReadInputDataFile(app);
  if (!app.state.DataFileLoaded) {
    std::fprintf(stderr, "could not read the example case\n");
    return 1;
  }
  inputeditor::FrmInput& input = app.get<inputeditor::FrmInput>();
  int written = 0;
  const struct {
    int tab;
    const char* name;
  } tabs[] = {{0, "frmInput_general"}, {1, "frmInput_fishery_age_data"}, {5, "frmInput_survey_data"}};
  for (const auto& tab : tabs) {
    input.SSTab1->setTab(tab.tab);
    if (desktop::testing::savePicture(input, pictures, QLatin1String(tab.name))) ++written;
  }

  // The parameter file beside the data file, read again for each model.
  const QString parameterFile = desk.programFolder + QStringLiteral("/ns_cod.pin");
  platform::copyFileKeepTime(QStringLiteral(TERVANE_SOURCE_DIR "/examples/ns_cod/ns_cod.pin"), parameterFile);
  const struct {
    int model;
    int nonparametric;  // by period 0, annual 1
    const char* name;
  } models[] = {
      {0, 0, "frmPin_fishery_parametric"}, {1, 0, "frmPin_fishery_by_period"}, {1, 1, "frmPin_fishery_annual"}};
  for (const auto& model : models) {
    input.opFishSelNonPar(model.nonparametric).setValue(true);
    input.opFSelModel(model.model).setValue(true);
    // Closing the window releases its file.
    app.unload<inputeditor::FrmPin>();
    app.state.ParamFileName = parameterFile;
    casefiles::ReadParameterFile(app);
    if (!app.state.ParamFileLoaded) {
      std::fprintf(stderr, "could not read the example's parameter file\n");
      return 1;
    }
    inputeditor::FrmPin& pin = app.get<inputeditor::FrmPin>();
    pin.SSTab1->setTab(1);
    if (desktop::testing::savePicture(pin, pictures, QLatin1String(model.name))) ++written;
  }
  return written == 6 ? 0 : 1;
}
