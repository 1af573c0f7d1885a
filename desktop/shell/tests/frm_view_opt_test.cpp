/*
 * Opens the file viewer options dialog through the main window's Options menu and drives it. The
 * tests check the option button and label it starts with, what Browse and Cancel change, and what
 * OK stores in app.state and in the viewer line of TERVANE.CFG. The file dialog is answered
 * through services, and each test queues that answer before opening the options dialog.
 */
#include <functional>

#include <QFile>

#include "desktop/shell/frm_view_opt.h"
#include "desktop/testing/desktop_test.h"

namespace shell {
namespace {

using desktop::testing::DesktopTest;

// Each test starts the main window first, because the dialog is opened through its menu item.
class FrmViewOptTest : public DesktopTest {
 protected:
  void SetUp() override {
    DesktopTest::SetUp();
    main = &start();
  }
  // The action is registered before the trigger because the menu handler shows the dialog modally
  // and returns only after the action closes it.
  void inDialog(std::function<void(FrmViewOpt&)> action) {
    inModal<FrmViewOpt>(std::move(action));
    main->mnuOptionsFileView->trigger();
  }
  // The file is split on LF only, so each line keeps its trailing CR. In the written layout the
  // sixth line holds the File Viewer value, and a shorter file gives an empty array.
  QByteArray viewerLine() const {
    const QList<QByteArray> lines = readBytes(path("TERVANE.CFG")).split('\n');
    return lines.size() > 5 ? lines[5] : QByteArray();
  }
  FrmMain* main = nullptr;
};

TEST_F(FrmViewOptTest, WithoutAViewerItOpensOnTheBuiltInViewerWithBrowseDisabled) {
  inDialog([](FrmViewOpt& opt) {
    EXPECT_EQ(opt.windowTitle(), "File Viewing Options");
    EXPECT_TRUE(opt.optView(0).Value());
    EXPECT_FALSE(opt.optView(1).Value());
    EXPECT_EQ(opt.lblFile->Caption(), "None Selected");
    EXPECT_FALSE(opt.cmdBrowse->isEnabled());
    opt.cmdCancel->click();
  });
}

TEST_F(FrmViewOptTest, WithAViewerItOpensOnThatProgramWithBrowseEnabled) {
  // executable() creates a real program file, because a viewer path that does not exist is
  // dropped.
  app.state.ViewerProgram = executable("less viewer");
  inDialog([&](FrmViewOpt& opt) {
    EXPECT_TRUE(opt.optView(1).Value());
    EXPECT_EQ(opt.lblFile->Caption(), app.state.ViewerProgram);
    EXPECT_TRUE(opt.cmdBrowse->isEnabled());
    opt.optView(0).setValue(true);
    EXPECT_EQ(opt.lblFile->Caption(), "None Selected");
    EXPECT_FALSE(opt.cmdBrowse->isEnabled());
    opt.cmdCancel->click();
  });
  EXPECT_EQ(app.state.ViewerProgram, path("less viewer"));  // Cancel changes nothing
}

TEST_F(FrmViewOptTest, BrowseShowsTheChosenProgramAndSaveStoresIt) {
  const QString viewer = executable("my viewer");
  services.chooseFile(viewer);
  inDialog([&](FrmViewOpt& opt) {
    opt.optView(1).setValue(true);
    opt.cmdBrowse->click();
    EXPECT_EQ(opt.lblFile->Caption(), viewer);
    opt.cmdOK->click();
  });
  ASSERT_EQ(services.dialogs().size(), 1);
  const platform::FileDialogRequest& box = services.dialogs()[0].request;
  EXPECT_EQ(box.mode, platform::FileDialogRequest::Mode::Open);
  EXPECT_EQ(box.title, "Select Program for Viewing Result Files");
  EXPECT_EQ(box.filter, "EXE Files (*.exe)|*.exe");
  EXPECT_EQ(box.flags, 0x1004);
  EXPECT_FALSE(app.isLoaded<FrmViewOpt>());
  EXPECT_EQ(app.state.ViewerProgram, viewer);
  // The chosen path is written as-is, with no quotes, followed by CR before the LF the split
  // removed.
  EXPECT_EQ(viewerLine(), viewer.toUtf8() + "\r");
}

TEST_F(FrmViewOptTest, ACancelledBrowseKeepsWhatWasShown) {
  services.cancelDialog();
  inDialog([&](FrmViewOpt& opt) {
    opt.optView(1).setValue(true);
    opt.cmdBrowse->click();
    EXPECT_EQ(opt.lblFile->Caption(), "None Selected");
    opt.cmdCancel->click();
  });
  EXPECT_TRUE(services.boxes().isEmpty());
}

TEST_F(FrmViewOptTest, SavingAProgramChoiceWithoutAProgramStoresTheBuiltInViewer) {
  app.state.ViewerProgram = executable("old viewer");
  inDialog([&](FrmViewOpt& opt) {
    opt.optView(0).setValue(true);
    opt.optView(1).setValue(true);  // chosen, but nothing browsed
    opt.cmdOK->click();
  });
  // Choosing a program without browsing for one saves the built-in viewer, which the file records
  // as None Selected.
  EXPECT_EQ(app.state.ViewerProgram, "");
  EXPECT_EQ(viewerLine(), "None Selected\r");
}

TEST_F(FrmViewOptTest, APathThatNoLongerExistsIsNotStored) {
  const QString viewer = executable("gone viewer");
  services.chooseFile(viewer);
  inDialog([&](FrmViewOpt& opt) {
    opt.optView(1).setValue(true);
    opt.cmdBrowse->click();
    // Removing the program between Browse and OK shows that its existence is checked when the
    // choice is saved.
    QFile::remove(viewer);
    opt.cmdOK->click();
  });
  EXPECT_EQ(app.state.ViewerProgram, "");
}

}  // namespace
}  // namespace shell
