#include "desktop/app/app.h"
#include "desktop/app/main_commands.h"
#include "desktop/testing/desktop_test.h"

namespace {

using desktop::testing::DesktopTest;
using shell::CommandGroup;

// The code below the main window switches its commands whether or not it
// is loaded: before the start-up the switches change nothing and break
// nothing.
TEST_F(DesktopTest, CommandsReachTheLoadedMainWindowAndChangeNothingWithoutIt) {
  app.commands().enable(CommandGroup::Results, true);
  app.commands().setExitPromptChecked(true);
  app.commands().setRunStatus(QStringLiteral("Running Tervane Model"));
  app.commands().popUpEditMenu();
  EXPECT_FALSE(app.commands().exitPromptChecked());

  shell::FrmMain& main = start();
  EXPECT_FALSE(main.mnuViewReport->isEnabled());
  app.commands().enable(CommandGroup::Results, true);
  EXPECT_TRUE(main.mnuViewReport->isEnabled());
  EXPECT_TRUE(app.commands().exitPromptChecked());
  app.commands().setRunStatus(QStringLiteral("Running Tervane Model"));
  EXPECT_EQ(main.StatusBar1->Panels(2).Text(), QStringLiteral("Running Tervane Model"));
}

}  // namespace
