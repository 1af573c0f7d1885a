/*
 * Checks the two Help items. Each looks for its document in the program folder and opens it
 * through the services document opener. When the file is missing or the opener fails, it shows an
 * exclamation box titled with the program name. The tests that expect a box queue an OK answer
 * before each trigger.
 */
#include "desktop/testing/desktop_test.h"

namespace shell {
namespace {

using desktop::testing::DesktopTest;

using HelpTest = DesktopTest;

TEST_F(HelpTest, WithoutItsFilesHelpSaysSoAndOpensNothing) {
  FrmMain& main = start();
  // One queued answer for each box expected.
  services.answerNext(platform::answer::OK);
  main.mnuHelpRefMan->trigger();
  services.answerNext(platform::answer::OK);
  main.mnuHelpUsing->trigger();
  ASSERT_EQ(services.boxes().size(), 2);
  EXPECT_EQ(services.boxes()[0].text, "Tervane Reference Manual tervane.pdf is Not Available");
  EXPECT_EQ(services.boxes()[1].text, "Tervane Help File TERVANEHELP.CHM is Not Available");
  for (const auto& box : services.boxes()) {
    EXPECT_EQ(box.icon(), platform::mb::Exclamation);
    EXPECT_EQ(box.title, "Tervane");
  }
  // Neither the document opener nor a detached process is used when the file is missing.
  EXPECT_TRUE(services.openedDocuments().isEmpty());
  EXPECT_TRUE(services.detached().isEmpty());
}

TEST_F(HelpTest, AFileBesideTheProgramIsOpenedOnceThroughTheDocumentOpener) {
  // The files only have to exist; the opener records the path it is given.
  platform::writeFileBytes(path("tervane.pdf"), "%PDF-1.4\n");
  platform::writeFileBytes(path("TERVANEHELP.CHM"), "ITSF");
  FrmMain& main = start();
  main.mnuHelpRefMan->trigger();
  EXPECT_EQ(services.openedDocuments(), QStringList({path("tervane.pdf")}));
  main.mnuHelpUsing->trigger();
  EXPECT_EQ(services.openedDocuments(), QStringList({path("tervane.pdf"), path("TERVANEHELP.CHM")}));
  EXPECT_TRUE(services.boxes().isEmpty());
}

TEST_F(HelpTest, TheFilesAreFoundWhateverTheCaseOfTheirNames) {
  platform::writeFileBytes(path("Tervane.PDF"), "%PDF-1.4\n");
  start().mnuHelpRefMan->trigger();
  // The path opened is the file's name on disk, with its own case, not the lower-case name the
  // message boxes mention.
  EXPECT_EQ(services.openedDocuments(), QStringList({path("Tervane.PDF")}));
}

TEST_F(HelpTest, AnOpenerThatFailsIsReported) {
  platform::writeFileBytes(path("tervane.pdf"), "%PDF-1.4\n");
  platform::writeFileBytes(path("TERVANEHELP.CHM"), "ITSF");
  FrmMain& main = start();
  // The opener now reports failure, so each item shows a longer box naming the file and what must
  // be installed.
  services.setOpenDocumentResult(false);
  services.answerNext(platform::answer::OK);
  main.mnuHelpRefMan->trigger();
  services.answerNext(platform::answer::OK);
  main.mnuHelpUsing->trigger();
  ASSERT_EQ(services.boxes().size(), 2);
  EXPECT_EQ(services.boxes()[0].text,
            "Unable to Open Tervane Reference Manual\r\nPlease Check that the File tervane.pdf is Available\r\n"
            "and that Acrobat Reader is Installed on your PC");
  EXPECT_EQ(services.boxes()[1].text,
            "Unable to Open Tervane Help File\r\nPlease Check that the File TERVANEHELP.CHM is Available\r\n"
            "and that a Help Viewer is Installed on your PC");
}

}  // namespace
}  // namespace shell
