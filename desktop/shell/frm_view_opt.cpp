/*
 * Runs the File Viewing Options dialog and its program file box. Form_Load copies the stored
 * viewer program from the case state into the option buttons and lblFile. The option buttons and
 * Browse change only the dialog's own controls. Save writes the choice back to the state and the
 * settings file, then unloads the dialog, while Cancel only unloads it. SelectFileViewer reaches
 * the dialog through app.get, so the path it picks lands in the dialog the App holds.
 */
#include "desktop/shell/frm_view_opt.h"

#include "desktop/app/app.h"
#include "desktop/app/settings.h"
#include "platform/control_geometry.h"
#include "platform/files.h"
#include "platform/handler_guard.h"
#include "platform/runtime_error.h"
#include "platform/services.h"

namespace shell {

namespace {
// The caption lblFile shows while no program is chosen. Save never compares against it: it stores
// the caption only when option 1 is set and a file by that name exists.
const QString NoneSelected = QStringLiteral("None Selected");
}

// buildLayout runs first because the connections below need the buttons it creates. The option
// buttons report their array index to one handler, and each command button is wired through
// connectGuarded.
FrmViewOpt::FrmViewOpt(platform::WindowRegistry& registry) : Form(Kind::Dialog), app(App::of(registry)) {
  buildLayout();
  optView.onEach(&platform::OptionButton::Click, this, [this](int index) { optView_Click(index); });
  platform::connectGuarded(cmdBrowse, &platform::CommandButton::Click, this, &FrmViewOpt::cmdBrowse_Click);
  platform::connectGuarded(cmdOK, &platform::CommandButton::Click, this, &FrmViewOpt::cmdOK_Click);
  platform::connectGuarded(cmdCancel, &platform::CommandButton::Click, this, &FrmViewOpt::cmdCancel_Click);
}

void FrmViewOpt::buildLayout() {
  using namespace platform;
  setObjectName(QStringLiteral("frmViewOpt"));
  setWindowTitle(QStringLiteral("File Viewing Options"));
  setFixedSize(406, 250);

  Frame1 = placed(new Frame(QString(), this), QStringLiteral("Frame1"), 120, 120, 5850, 960);
  optView.add(0, placed(new OptionButton(QStringLiteral("Use Default File Viewer"), Frame1),
                        QStringLiteral("optView(0)"), 240, 200, 5400, 315));
  optView.add(1, placed(new OptionButton(QStringLiteral("Select Program for File Viewing"), Frame1),
                        QStringLiteral("optView(1)"), 240, 560, 5400, 315));

  framView = placed(new Frame(QStringLiteral("Program Selected for File Viewing"), this), QStringLiteral("framView"), 120,
                    1200, 5850, 1200);
  lblFile = placed(new Label(NoneSelected, framView), QStringLiteral("lblFile"), 240, 360, 4200, 720);
  lblFile->setWordWrap(true);
  cmdBrowse =
      placed(new CommandButton(QStringLiteral("Browse"), framView), QStringLiteral("cmdBrowse"), 4560, 360, 1080, 375);

  cmdOK = placed(new CommandButton(QStringLiteral("Save"), this), QStringLiteral("cmdOK"), 1680, 2640, 1200, 375);
  cmdCancel =
      placed(new CommandButton(QStringLiteral("Cancel"), this), QStringLiteral("cmdCancel"), 3120, 2640, 1200, 375);
}

// --- Case state to controls

void FrmViewOpt::Form_Load() {
  // An empty ViewerProgram stands for the built-in viewer, and any other value selects option 1
  // with its path shown.
  const QString& viewer = app.state.ViewerProgram;
  if (!viewer.isEmpty()) {
    optView(1).setValue(true);
    lblFile->setCaption(viewer);
  } else {
    optView(0).setValue(true);
  }
}

// Choosing option 0 puts NoneSelected back, so the dialog no longer shows a program. Browse is
// enabled only while option 1 is chosen.
void FrmViewOpt::optView_Click(int index) {
  if (index == 0) lblFile->setCaption(NoneSelected);
  cmdBrowse->setEnabled(index == 1);
}

// --- Controls to the case

void FrmViewOpt::cmdBrowse_Click() { SelectFileViewer(app); }

// The stored program is cleared first, so option 0, a NoneSelected caption or a path that no
// longer exists all leave it empty. The settings file is rewritten in every case before the dialog
// unloads.
void FrmViewOpt::cmdOK_Click() {
  CaseState& s = app.state;
  s.ViewerProgram.clear();
  if (optView(1).Value() && platform::fileExists(lblFile->Caption())) s.ViewerProgram = lblFile->Caption();
  WriteSettingsFile(app);
  app.unload(*this);
}

void FrmViewOpt::cmdCancel_Click() { app.unload(*this); }

void SelectFileViewer(App& app) {
  try {
    platform::FileDialogRequest request;
    request.mode = platform::FileDialogRequest::Mode::Open;
    request.title = QStringLiteral("Select Program for Viewing Result Files");
    // The filter gives a description and its pattern, separated by "|", and the box offers only
    // .exe files.
    request.filter = QStringLiteral("EXE Files (*.exe)|*.exe");
    request.flags = platform::ofn::FileMustExist | platform::ofn::HideReadOnly;
    const auto path = app.services().fileDialog(request);
    // No path comes back when the user cancels the box, and then the label keeps its caption.
    if (path) app.get<FrmViewOpt>().lblFile->setCaption(*path);
  } catch (const platform::RuntimeError&) {
    // A file box ends silently on any error.
  }
}

}  // namespace shell
