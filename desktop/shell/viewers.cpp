/*
 * Runs the View menu's commands along one path: each command hands viewCaseFile its case file and
 * the message and icon for its absence. viewCaseFile shows that message, opens the file in the
 * built-in viewer through ViewTextFile, or passes it to OpenInFileViewer once the chosen viewer
 * program is found. ViewTextFile reads the file, fills the FrmView form and shows it modally; on a
 * read error it unloads the form and reports the path.
 */
#include "desktop/shell/viewers.h"

#include "desktop/app/app.h"
#include "desktop/app/utils.h"
#include "desktop/shell/frm_view.h"
#include "platform/files.h"
#include "platform/runtime_error.h"
#include "platform/services.h"

namespace shell {

namespace {

// The pattern of every View command: the file, or its missing-file message;
// then the built-in viewer, or the external one when the user chose one.
void viewCaseFile(App& app, const QString& path, const QString& missingMessage, int icon) {
  platform::Services& services = app.services();
  // The empty check comes first, so an unset name, such as the log path without a control file,
  // gives the missing message instead of a lookup of "".
  if (path.isEmpty() || !platform::fileExists(services.resolvePath(path))) {
    services.msgBox(missingMessage, icon);
    return;
  }
  const QString& viewer = app.state.ViewerProgram;
  if (viewer.isEmpty()) {
    ViewTextFile(app, services.resolvePath(path));
    return;
  }
  // A viewer that is not there is reported here and nothing is started; one that exists but fails
  // is reported by OpenInFileViewer.
  if (!platform::fileExists(viewer)) {
    services.msgBox(platform::joinLines({QStringLiteral("Unable to Find File Viewer Application: "), viewer}),
                    platform::mb::Exclamation);
    return;
  }
  OpenInFileViewer(app, services.resolvePath(path));
}

}  // namespace

void ViewReportFile(App& app) {
  viewCaseFile(app, app.state.ReportFileName, QStringLiteral("Report File Missing"), platform::mb::Exclamation);
}

void ViewStdDevFile(App& app) {
  viewCaseFile(app, app.state.StdFileName, QStringLiteral("Standard Deviations File Missing"),
               platform::mb::Exclamation);
}

void ViewParFile(App& app) {
  viewCaseFile(app, app.state.ParFileName, QStringLiteral("Output Parameter File Missing"), platform::mb::Exclamation);
}

void ViewLogFile(App& app) {
  viewCaseFile(app, logFilePath(app.state.ControlFileName), QStringLiteral("Log File Unavailable"),
               platform::mb::Information);
}

void ViewTextFile(App& app, const QString& path) {
  platform::Services& services = app.services();
  try {
    services.setMousePointer(platform::MousePointer::Hourglass);
    QString text;
    // Rejoining each line with "\n" turns CRLF and stray LF endings into single "\n" characters
    // and ends the last line with one too.
    for (const QString& line : platform::readTextLines(path, platform::LineBreaks::AnyStrayLf)) text += line + u'\n';
    FrmView& view = app.get<FrmView>();
    view.rtfView->setPlainText(text);
    view.setWindowTitle(QStringLiteral("View - ") + path);
    // The pointer is reset before showModal, which returns only when the viewer closes.
    services.setMousePointer(platform::MousePointer::Default);
    services.showModal(view);
  } catch (const platform::RuntimeError&) {
    services.setMousePointer(platform::MousePointer::Default);
    // The form may already be loaded when the read throws; unloading it keeps a half-filled viewer
    // from staying behind.
    app.unload<FrmView>();
    services.msgBox(platform::joinLines({QStringLiteral("Unable to View File: "), path}), platform::mb::Exclamation,
                    QStringLiteral("Morvandel"));
  }
}

void OpenInFileViewer(App& app, const QString& path) {
  platform::Services& services = app.services();
  const QString& viewer = app.state.ViewerProgram;
  if (!services.startDetached(viewer, {path})) {
    services.msgBox(platform::joinLines({QStringLiteral("Unable to Start File Viewer Application: "), viewer}),
                    platform::mb::Exclamation);
  }
}

}  // namespace shell
