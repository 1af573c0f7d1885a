// Writes pictures of the VPA import for looking at:
//   vpaimport_pictures <folder>
// frmVPAIndices.png: the index selection dialog with three surveys and
// indices assigned to two of them; frmInput_after_import.png: the
// input-data window with the case the tools made of the small stock's
// VPA/ADAPT file.
#include <cstdio>

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include "desktop/app/app.h"
#include "desktop/inputeditor/frm_input.h"
#include "desktop/shell/frm_main.h"
#include "desktop/testing/picture_services.h"
#include "desktop/vpaimport/frm_vpa_indices.h"
#include "desktop/vpaimport/import_vpa_case.h"
#include "desktop/vpaimport/index_list_file.h"
#include "gridcontrol/cellsheet.h"
#include "platform/files.h"
#include "platform/handler_guard.h"
#include "platform/window_picture.h"

namespace {

// The dialog as a user leaves it before pressing Import.
bool pictureIndexDialog(shell::App& app, const QString& folder, const QString& pictures) {
  const QString list = folder + QStringLiteral("/vpa_survey_list.txt");
  platform::writeTextFile(list, {QStringLiteral("5"),
                                 QStringLiteral("   1   SPRING_TRAWL       1   6   0   0"),
                                 QStringLiteral("   2   AUTUMN_TRAWL       1   8   0   0"),
                                 QStringLiteral("   3   ACOUSTIC           2   5   1   1"),
                                 QStringLiteral("   4   LARVAL             1   1   1   0"),
                                 QStringLiteral("   5   JUVENILE_SEINE     0   1   0   0")});
  casefiles::ReadIndexListFile(app, list);
  casefiles::FrmVPAIndices& dialog = app.get<casefiles::FrmVPAIndices>();
  dialog.show();
  dialog.cmbNSurv->setListIndex(2);
  dialog.CellSheet1->setTextMatrix(1, 1, QStringLiteral("Spring"));
  dialog.CellSheet1->setTextMatrix(2, 1, QStringLiteral("Autumn"));
  dialog.CellSheet1->setTextMatrix(3, 1, QStringLiteral("Acoustic"));
  auto assign = [&](int entry, int line) {
    dialog.lstVPA->setListIndex(entry);
    dialog.lstTERVANE->setListIndex(line);
  };
  assign(2, 0);  // ACOUSTIC, first of survey 1 for now
  assign(0, 1);  // SPRING_TRAWL below it
  assign(0, 5);  // AUTUMN_TRAWL to survey 2
  // The titles reach the headers with a click in the grid.
  QMetaObject::invokeMethod(dialog.CellSheet1, "Click");
  const bool ok = desktop::testing::savePicture(dialog, pictures, QStringLiteral("frmVPAIndices"));
  app.unload(dialog);
  return ok;
}

// The tools' case of the small stock, opened as the import opens it.
bool pictureImportedCase(shell::App& app, const QString& folder, const QString& pictures) {
  const QString vpa = folder + QStringLiteral("/small.dat");
  QFile::copy(QStringLiteral(TERVANE_SOURCE_DIR "/tools/tests/fixtures/small.dat"), vpa);
  platform::writeTextFile(folder + QStringLiteral("/tervane_survey_list.txt"),
                          {QStringLiteral("2"), QStringLiteral("Spring Survey"), QStringLiteral("1"),
                           QStringLiteral("1  "), QStringLiteral("Fall"), QStringLiteral("1"), QStringLiteral("2  ")});
  platform::ProcessRequest convert;
  convert.program = QCoreApplication::applicationDirPath() + QStringLiteral("/caseconvert");
  convert.arguments = {vpa};
  convert.workingFolder = folder;
  if (!app.services().runProcess(convert).created) {
    std::fprintf(stderr, "could not run %s\n", qPrintable(convert.program));
    return false;
  }
  casefiles::OpenImportedCase(app, casefiles::ImportRoot(vpa));
  if (!app.state.DataFileLoaded || !app.state.ParamFileLoaded) {
    std::fprintf(stderr, "the converted case did not open\n");
    return false;
  }
  inputeditor::FrmInput& input = app.get<inputeditor::FrmInput>();
  return desktop::testing::savePicture(input, pictures, QStringLiteral("frmInput_after_import"));
}

}  // namespace

int main(int argc, char** argv) {
  platform::Application application(argc, argv);
  const QString pictures = desktop::testing::pictureFolder(argc, argv, "vpaimport_pictures");
  if (pictures.isEmpty()) return 2;
  desktop::testing::PictureDesk desk(pictures, QStringLiteral("vpaimport_pictures"));
  shell::App& app = desk.app;
  desk.showMain(960, 720);
  const QString folder = desk.programFolder;
  const bool dialog = pictureIndexDialog(app, folder, pictures);
  const bool imported = pictureImportedCase(app, folder, pictures);
  return dialog && imported ? 0 : 1;
}
