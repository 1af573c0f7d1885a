/*
 * Drives the View commands through the scripted services and checks what the user would see: the
 * box each command shows when its file is absent or unset, the built-in viewer's text, font,
 * layout and Copy button, the log file named after the control file, and the external viewer's
 * start and failures. Each test points the case state at files in the fixture's own folder and
 * queues answers for the boxes it expects. For the built-in viewer, it registers through inViewer
 * the checks to run once the window is shown modally, and only then calls the command.
 */
#include <functional>

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QGuiApplication>
#include <QTextCursor>

#include "desktop/shell/frm_view.h"
#include "desktop/shell/viewers.h"
#include "desktop/testing/desktop_test.h"

namespace shell {
namespace {

using desktop::testing::DesktopTest;

class ViewersTest : public DesktopTest {
 protected:
  void SetUp() override {
    DesktopTest::SetUp();
    // Loading the main window runs the start-up; it is kept so a test can enable and trigger its
    // menu items.
    main = &start();
  }
  // The built-in viewer, when it opens, runs `action` and is closed.
  void inViewer(std::function<void(FrmView&)> action) {
    inModal<FrmView>([action = std::move(action)](FrmView& view) {
      action(view);
      // The modal action must close the window, and Cancel does so after the checks have run.
      view.cmdCancel->click();
    });
  }
  // An executable file named "viewer" in the program folder, so the existence check of the
  // external viewer passes.
  QString viewer() const { return executable(QStringLiteral("viewer")); }
  FrmMain* main = nullptr;
};

// One View command with the box text and icon it must show when its file is absent; `name` becomes
// the test's suffix.
struct MissingRow {
  const char* name;
  void (*command)(App&);
  const char* message;
  int icon;
};

// Makes gtest print a row by its name instead of its bytes.
void PrintTo(const MissingRow& row, std::ostream* os) { *os << row.name; }

class MissingFiles : public ViewersTest, public ::testing::WithParamInterface<MissingRow> {};

TEST_P(MissingFiles, EachCommandNamesItsMissingFile) {
  const MissingRow& row = GetParam();
  // Paths that were never written, so every command finds its file missing; ViewLogFile looks for
  // cod.log, derived from cod.ctl.
  CaseState& s = app.state;
  s.ReportFileName = path("cod.rep");
  s.StdFileName = path("cod.std");
  s.ParFileName = path("cod.par");
  s.ControlFileName = path("cod.ctl");
  // The one box expected is answered OK.
  services.answerNext(platform::answer::OK);
  row.command(app);
  ASSERT_EQ(services.boxes().size(), 1);
  EXPECT_EQ(services.boxes()[0].text, QString::fromLatin1(row.message));
  EXPECT_EQ(services.boxes()[0].icon(), row.icon);
  // viewCaseFile gives no title, so the box carries "Tervane".
  EXPECT_EQ(services.boxes()[0].title, "Tervane");
  // A missing file opens no viewer window.
  EXPECT_TRUE(services.modalWindows().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Commands, MissingFiles,
    ::testing::Values(MissingRow{"report", &ViewReportFile, "Report File Missing", platform::mb::Exclamation},
                      MissingRow{"standard_deviations", &ViewStdDevFile, "Standard Deviations File Missing",
                                 platform::mb::Exclamation},
                      MissingRow{"output_parameters", &ViewParFile, "Output Parameter File Missing",
                                 platform::mb::Exclamation},
                      MissingRow{"log", &ViewLogFile, "Log File Unavailable", platform::mb::Information}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ViewersTest, AnUnsetFileIsMissingToo) {
  // The report file name is still unset after the start-up, so an empty path counts as missing.
  services.answerNext(QStringLiteral("Report File Missing"), platform::answer::OK);
  ViewReportFile(app);
  // Without a control file, logFilePath gives "", which is missing too.
  app.state.ControlFileName.clear();
  services.answerNext(QStringLiteral("Log File Unavailable"), platform::answer::OK);
  ViewLogFile(app);
}

TEST_F(ViewersTest, TheBuiltInViewerShowsTheFileReadOnlyInAFixedPitchFont) {
  const QString report = path("cod.rep");
  // CRLF endings and one lone LF; each becomes a single "\n" in the text shown.
  platform::writeFileBytes(report, "TERVANE VERSION 1.4\r\nYear\tSSB\r\n1990 12345.6\nwith a lone LF\r\n");
  app.state.ReportFileName = report;
  // The menu item must be enabled for trigger() to reach the command.
  main->mnuViewReport->setEnabled(true);
  inViewer([&](FrmView& view) {
    EXPECT_EQ(view.windowTitle(), "View - " + report);
    EXPECT_EQ(view.rtfView->toPlainText(), "TERVANE VERSION 1.4\nYear\tSSB\n1990 12345.6\nwith a lone LF\n");
    EXPECT_TRUE(view.rtfView->isReadOnly());
    EXPECT_TRUE(QFontInfo(view.rtfView->font()).fixedPitch());
    EXPECT_EQ(view.rtfView->lineWrapMode(), QTextEdit::FixedPixelWidth);
    // The wrap width is twice the widget's width, so long lines scroll instead of wrapping at the
    // edge.
    EXPECT_EQ(view.rtfView->lineWrapColumnOrWidth(), 2 * view.rtfView->width());
    EXPECT_EQ(view.cmdCopy->text(), "Copy Selected Text to Clipboard");
    // The hourglass is reset before the window is shown.
    EXPECT_EQ(services.mousePointer(), platform::MousePointer::Default);
  });
  main->mnuViewReport->trigger();
  EXPECT_EQ(services.modalWindows(), QStringList({"frmView"}));
  // Closing with Cancel leaves the form unloaded.
  EXPECT_FALSE(app.isLoaded<FrmView>());
  EXPECT_TRUE(services.boxes().isEmpty());
}

// However small the user makes the viewer, its two buttons stay side by
// side, whole, under a text that keeps some room.
TEST_F(ViewersTest, TheViewerMadeSmallKeepsBothButtonsWholeAndApart) {
  const QString report = path("cod.rep");
  platform::writeFileBytes(report, "TERVANE VERSION 1.4\r\n");
  app.state.ReportFileName = report;
  inViewer([](FrmView& view) {
    // 120 x 60 is well below any useful size; the layout must still keep both buttons inside the
    // window and apart.
    view.resize(120, 60);
    const QRect copy = view.cmdCopy->geometry();
    const QRect cancel = view.cmdCancel->geometry();
    EXPECT_TRUE(view.rect().contains(copy)) << view.width() << "x" << view.height();
    EXPECT_TRUE(view.rect().contains(cancel)) << view.width() << "x" << view.height();
    EXPECT_FALSE(copy.intersects(cancel));
    // The text area ends above the buttons and stays at least as tall as one of them.
    EXPECT_LT(view.rtfView->geometry().bottom(), copy.top());
    EXPECT_GE(view.rtfView->height(), copy.height());
  });
  ViewReportFile(app);
}

TEST_F(ViewersTest, CopyPutsTheSelectionOnTheClipboardAndAnEmptySelectionNothing) {
  const QString std = path("cod.std");
  platform::writeFileBytes(std, "index name value std dev\r\n1 log_R 12.3 0.1\r\n");
  app.state.StdFileName = std;
  inViewer([](FrmView& view) {
    QTextCursor cursor(view.rtfView->document());
    // "index " is six characters, so positions 6 to 10 select exactly "name".
    cursor.setPosition(6);
    cursor.setPosition(10, QTextCursor::KeepAnchor);
    view.rtfView->setTextCursor(cursor);
    view.cmdCopy->click();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "name");

    // With no selection, Copy replaces the clipboard's text with "".
    cursor.clearSelection();
    view.rtfView->setTextCursor(cursor);
    view.cmdCopy->click();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "");
  });
  ViewStdDevFile(app);
}

TEST_F(ViewersTest, TheLogFileTakesTheControlFilesExtensionsPlaceWhateverItsCase) {
  for (const char* control : {"cod.ctl", "COD.CTL"}) {
    // left(4) keeps "cod." or "COD.", so the log is "cod.log" or "COD.log": the extension is
    // replaced by lowercase "log" and the stem keeps its case.
    const QString log = path(QString::fromLatin1(control).left(4) + "log");
    platform::writeFileBytes(log, "estimator standard error\n");
    app.state.ControlFileName = path(QString::fromLatin1(control));
    inViewer([&](FrmView& view) { EXPECT_EQ(view.windowTitle(), "View - " + log); });
    ViewLogFile(app);
  }
  // One modal viewer for each spelling.
  EXPECT_EQ(services.modalWindows().size(), 2);
}

TEST_F(ViewersTest, TheExternalViewerGetsAPathWithBlanksSemicolonAndAmpersandAsOneArgument) {
  // Blanks, ";" and "&" would split or chain commands under a shell; they must arrive as one
  // argument.
  const QString par = path("my case; rm -rf & x.par");
  platform::writeFileBytes(par, "# Objective function value = 12.5\n");
  app.state.ParFileName = par;
  app.state.ViewerProgram = viewer();
  ViewParFile(app);
  ASSERT_EQ(services.detached().size(), 1);
  EXPECT_EQ(services.detached()[0].program, path("viewer"));
  EXPECT_EQ(services.detached()[0].arguments, QStringList({par}));
  EXPECT_TRUE(services.modalWindows().isEmpty());
  EXPECT_TRUE(services.boxes().isEmpty());
}

TEST_F(ViewersTest, AMissingOrFailingExternalViewerIsReported) {
  const QString report = path("cod.rep");
  platform::writeFileBytes(report, "x\n");
  app.state.ReportFileName = report;
  // A viewer path that does not exist is refused before anything is started.
  app.state.ViewerProgram = path("no viewer");
  services.answerNext(platform::answer::OK);
  ViewReportFile(app);
  ASSERT_EQ(services.boxes().size(), 1);
  // joinLines puts "\r\n" between the message and the path.
  EXPECT_EQ(services.boxes()[0].text, "Unable to Find File Viewer Application: \r\n" + path("no viewer"));
  EXPECT_EQ(services.boxes()[0].icon(), platform::mb::Exclamation);
  EXPECT_TRUE(services.detached().isEmpty());

  app.state.ViewerProgram = viewer();
  // The viewer exists but fails to start; the start is still recorded, and the box is the start
  // failure's.
  services.setDetachedResult(false);
  services.answerNext(QStringLiteral("Unable to Start File Viewer Application: "), platform::answer::OK);
  ViewReportFile(app);
  EXPECT_EQ(services.detached().size(), 1);
}

TEST_F(ViewersTest, AFileTheViewerCannotReadIsReportedUnderItsOwnTitle) {
  const QString folderPath = path("a folder");
  // A folder passes for an existing path but cannot be read as text, which makes the reader throw.
  ASSERT_TRUE(QDir(folder.path()).mkdir("a folder"));
  services.answerNext(platform::answer::OK);
  // Called directly, bypassing viewCaseFile's existence check.
  ViewTextFile(app, folderPath);
  ASSERT_EQ(services.boxes().size(), 1);
  EXPECT_EQ(services.boxes()[0].text, "Unable to View File: \r\n" + folderPath);
  // A read failure has its own title, unlike the missing-file boxes.
  EXPECT_EQ(services.boxes()[0].title, "Morvandel");
  EXPECT_EQ(services.boxes()[0].icon(), platform::mb::Exclamation);
  EXPECT_EQ(services.mousePointer(), platform::MousePointer::Default);
  // The pointer is reset and the form unloaded even though the viewer never showed.
  EXPECT_FALSE(app.isLoaded<FrmView>());
}

}  // namespace
}  // namespace shell
