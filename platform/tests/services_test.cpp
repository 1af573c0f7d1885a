/*
 * Checks message-box flag arithmetic, the mouse-pointer state, the file-dialog helpers and
 * ScriptedServices. ScriptedServices answers message boxes and file dialogs from queues filled
 * beforehand with answerNext, chooseFile and cancelDialog, and records each box and dialog it
 * shows. It reports a nonfatal failure for any unscripted box, dialog or modal window, for an
 * answer that does not fit, and for an answer never used. EXPECT_NONFATAL_FAILURE from gtest-spi.h
 * catches those failures and matches a piece of their message. The last test builds the real
 * FileDialog and reads its filtered file list through its proxy model.
 */
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QAbstractProxyModel>
#include <QDir>
#include <QFile>
#include <QFileSystemModel>
#include <QGuiApplication>
#include <QTest>
#include <QTemporaryDir>

#include "platform/file_dialog.h"
#include "platform/files.h"
#include "platform/testing/scripted_services.h"

using namespace platform;

namespace {

// ASSERT_TRUE in this void helper ends only the helper, not the calling test. The executable flag
// adds just the owner's execute bit.
void touch(const QString& path, bool executable = false) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("x");
  f.close();
  if (executable) f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
}

}  // namespace

TEST(MessageBoxFlags, ButtonsAndDefaultAnswer) {
  // boxAnswers lists the answers of the box's buttons in order. Adding icon or default-button
  // flags to the button group does not change that list.
  EXPECT_EQ(boxAnswers(mb::OKOnly), QList<int>({answer::OK}));
  EXPECT_EQ(boxAnswers(mb::YesNoCancel + mb::Question), QList<int>({answer::Yes, answer::No, answer::Cancel}));
  EXPECT_EQ(boxAnswers(mb::OKCancel + mb::Information + mb::DefaultButton2),
            QList<int>({answer::OK, answer::Cancel}));
  // DefaultButton2 picks the second button, here Cancel.
  EXPECT_EQ(defaultAnswer(mb::OKCancel + mb::Information + mb::DefaultButton2), answer::Cancel);
  // With no default-button flag the first button is the default.
  EXPECT_EQ(defaultAnswer(mb::YesNo), answer::Yes);
  EXPECT_EQ(defaultAnswer(mb::YesNo + mb::DefaultButton3), answer::Yes);  // no third button: the first
  // joinLines puts a carriage return and line feed between parts and none at the end; a trailing
  // blank inside a part is kept.
  EXPECT_EQ(joinLines({"Run is Terminated", "Use Save Individual Files on Menu "}),
            "Run is Terminated\r\nUse Save Individual Files on Menu ");
}

TEST(ScriptedServices, RecordsEveryBoxAndAnswersFromTheScript) {
  ScriptedServices s;
  // An answer given with a text applies only to a box showing that text; an answer without one
  // fits whatever box comes next.
  s.answerNext("Save Input Files Now?", answer::Cancel);
  s.answerNext(answer::OK);
  EXPECT_EQ(s.msgBox("Save Input Files Now?", mb::YesNoCancel + mb::Question), answer::Cancel);
  // The third argument sets the title. Without it the box gets the default title, as the first
  // record shows.
  EXPECT_EQ(s.msgBox(joinLines({"Unable to View File: ", "/cases/cod.rep"}), mb::Exclamation, "Morvandel"),
            answer::OK);
  ASSERT_EQ(s.boxes().size(), 2);
  EXPECT_EQ(s.boxes()[0].title, "Tervane");
  // icon() and buttons() split the recorded flags back into their icon part and their button part.
  EXPECT_EQ(s.boxes()[0].icon(), mb::Question);
  EXPECT_EQ(s.boxes()[0].buttons(), mb::YesNoCancel);
  EXPECT_EQ(s.boxes()[1].title, "Morvandel");
  EXPECT_EQ(s.boxes()[1].icon(), mb::Exclamation);
  EXPECT_EQ(s.boxes()[1].text, "Unable to View File: \r\n/cases/cod.rep");
}

TEST(Services, TheBusyPointerIsOneStateSetAndReset) {
  ScriptedServices s;
  s.setMousePointer(MousePointer::Hourglass);
  s.setMousePointer(MousePointer::Hourglass);
  EXPECT_EQ(s.mousePointer(), MousePointer::Hourglass);
  // The pointer is applied as the application's override cursor; Hourglass shows as
  // Qt::WaitCursor.
  EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
  s.setMousePointer(MousePointer::SizeAll);
  EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::SizeAllCursor);
  s.setMousePointer(MousePointer::Default);  // one reset undoes any number of sets
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
  EXPECT_EQ(s.mousePointer(), MousePointer::Default);
}

TEST(ScriptedServices, FailsTheTestOnAnUnforeseenBoxDialogOrWindow) {
  // Each block builds its ScriptedServices inside its own scope, so it is destroyed inside the
  // macro. A failure raised at destruction, such as "never used", is still caught there.
  EXPECT_NONFATAL_FAILURE(
      {
        ScriptedServices s;
        EXPECT_EQ(s.msgBox("Overflow", mb::Exclamation), answer::OK);
      },
      "unscripted message box");
  // A scripted Yes fails against a box that offers no Yes button.
  EXPECT_NONFATAL_FAILURE(
      {
        ScriptedServices s;
        s.answerNext(answer::Yes);
        s.msgBox("Input Files Have Been Saved", mb::Information);
      },
      "has no button");
  // The scripted text differs from the text of the box shown, so the answer does not apply.
  EXPECT_NONFATAL_FAILURE(
      {
        ScriptedServices s;
        s.answerNext("Report File Missing", answer::OK);
        s.msgBox("Log File Unavailable", mb::Information);
      },
      "does not hold");
  EXPECT_NONFATAL_FAILURE({ ScriptedServices s; s.answerNext(answer::OK); }, "never used");
  // A dialog with nothing queued fails, even for an empty request.
  EXPECT_NONFATAL_FAILURE(
      {
        ScriptedServices s;
        s.fileDialog({});
      },
      "unscripted file dialog");
  EXPECT_NONFATAL_FAILURE(
      {
        ScriptedServices s;
        QWidget w;
        s.showModal(w);
      },
      "unscripted modal window");
}

TEST(FileDialogs, ChosenFolderBecomesTheCurrentFolderAndDefaultExtensionIsAdded) {
  QTemporaryDir dir;
  QDir(dir.path()).mkdir("cases");
  const QString cases = dir.path() + "/cases";
  ScriptedServices s;
  s.setCurrentFolder(dir.path());
  s.chooseFile(cases + "/cod");
  s.cancelDialog();
  // The two dialogs use up the queue in order: the chosen file first, then the cancel.
  const FileDialogRequest save{FileDialogRequest::Mode::Save, "Save Input Data File",
                               "Input Data Files (*.dat)|*.dat", "dat", {}, 0x806};
  // The chosen name has no extension, so the request's default extension "dat" is added, and the
  // file's folder becomes the current folder.
  EXPECT_EQ(s.fileDialog(save), cases + "/cod.dat");
  EXPECT_EQ(s.currentFolder(), cases);
  // Relative paths resolve against that new current folder; absolute paths come back unchanged.
  EXPECT_EQ(s.resolvePath("cod.pin"), cases + "/cod.pin");
  EXPECT_EQ(s.resolvePath("/abs/x.pin"), "/abs/x.pin");
  EXPECT_EQ(s.fileDialog(save), std::nullopt);  // cancelled: the current folder stays
  EXPECT_EQ(s.currentFolder(), cases);
  ASSERT_EQ(s.dialogs().size(), 2);
  EXPECT_EQ(s.dialogs()[0].startFolder, dir.path());
  EXPECT_EQ(s.dialogs()[0].request.title, "Save Input Data File");

  // Only the last path component counts, so a point in a folder name is no extension and ".dat" is
  // still added. An existing extension, or an empty default, leaves the name as it is.
  EXPECT_EQ(withDefaultExtension("/a.b/cod", "dat"), "/a.b/cod.dat");
  EXPECT_EQ(withDefaultExtension("/a/cod.txt", "dat"), "/a/cod.txt");
  EXPECT_EQ(withDefaultExtension("/a/cod", ""), "/a/cod");
}

TEST(FileDialogs, FlagsRefuseWhatTheOriginalsDialogRefused) {
  QTemporaryDir dir;
  touch(dir.path() + "/there.ctl");
  // fileDialogRefusal is true when a dialog with these flags would not accept the path. The Open
  // request with FileMustExist refuses a missing file. The save request refuses a file in a folder
  // that does not exist.
  const FileDialogRequest open{FileDialogRequest::Mode::Open, "", "", "", "", ofn::FileMustExist | ofn::HideReadOnly};
  const FileDialogRequest save{FileDialogRequest::Mode::Save, "", "", "", "", 0x806};
  EXPECT_FALSE(fileDialogRefusal(open, dir.path() + "/there.ctl"));
  EXPECT_TRUE(fileDialogRefusal(open, dir.path() + "/missing.ctl"));
  EXPECT_FALSE(fileDialogRefusal(save, dir.path() + "/new.ctl"));
  EXPECT_TRUE(fileDialogRefusal(save, dir.path() + "/no/such/folder/new.ctl"));

  // ScriptedServices applies the same check to a chosen file: it fails the test and returns no
  // file instead of handing back a path the dialog would refuse.
  EXPECT_NONFATAL_FAILURE(
      {
        ScriptedServices s;
        s.chooseFile(dir.path() + "/missing.ctl");
        EXPECT_EQ(s.fileDialog(open), std::nullopt);
      },
      "would refuse");
}

TEST(FileDialogs, FiltersMatchWithoutRegardToCaseAndExeShowsPrograms) {
  // The filter string alternates descriptions and pattern lists between bars, and a pattern list
  // splits at semicolons. Five bars give six parts and so three filters.
  const auto filters = parseFilter("Input Data Files (*.dat)|*.dat|All Files (*.*)|*.*|Both|*.ctl;*.pin");
  ASSERT_EQ(filters.size(), 3);
  EXPECT_EQ(filters[0].description, "Input Data Files (*.dat)");
  EXPECT_EQ(filters[2].patterns, QStringList({"*.ctl", "*.pin"}));

  QTemporaryDir dir;
  for (const char* name : {"CASE.DAT", "case.dat", "notes.txt", "noext", "viewer.EXE"}) touch(dir.path() + '/' + name);
  touch(dir.path() + "/less", true);
  const auto shown = [&](const QString& filter) {
    QStringList names;
    const FileFilter f = parseFilter(filter).first();
    for (const QFileInfo& info : QDir(dir.path()).entryInfoList(QDir::Files, QDir::Name)) {
      if (filterShows(f, info)) names << info.fileName();
    }
    return names;
  };
  // Matching ignores case, so *.dat shows both CASE.DAT and case.dat. The exe filter shows
  // viewer.EXE and also less, which has no extension but carries the owner's execute bit.
  EXPECT_EQ(shown("DAT Files (*.dat)|*.dat"), QStringList({"CASE.DAT", "case.dat"}));
  EXPECT_EQ(shown("EXE Files (*.exe)|*.exe"), QStringList({"less", "viewer.EXE"}));
  // *.* shows all six files, including noext and less, which have no point in their names.
  EXPECT_EQ(shown("All Files (*.*)|*.*").size(), 6);
  // ? matches one character, ignoring case. *.dat must match the whole name, so a further ".bak"
  // ending fails.
  EXPECT_TRUE(wildcardMatch("tervane.r0?", "TERVANE.R01"));
  EXPECT_FALSE(wildcardMatch("*.dat", "case.dat.bak"));
}

TEST(FileDialogs, TheRealDialogListsTheFilesItsFilterShows) {
  QTemporaryDir dir;
  for (const char* name : {"CASE.DAT", "other.txt"}) touch(dir.path() + '/' + name);
  const FileDialogRequest open{FileDialogRequest::Mode::Open, "Open Tervane Model Input Data File",
                               "Input Data Files (*.dat)|*.dat", "dat", "", 0x1004};
  FileDialog dialog(open, dir.path());
  EXPECT_EQ(dialog.windowTitle(), "Open Tervane Model Input Data File");
  // An Open request maps to ExistingFile, which accepts only a single file that exists.
  EXPECT_EQ(dialog.fileMode(), QFileDialog::ExistingFile);
  auto* model = dialog.findChild<QFileSystemModel*>();
  ASSERT_NE(model, nullptr);
  const QModelIndex root = model->index(dir.path());
  // The model's count of two covers both files, before any filtering is applied.
  QTRY_COMPARE_WITH_TIMEOUT(model->rowCount(root), 2, 10000);  // the folder is read in the background
  QStringList listed;
  // The dialog's proxy model applies the filter. Mapping the folder's index into it and listing
  // its rows gives only what the user sees: CASE.DAT matches *.dat despite its case, and other.txt
  // is left out.
  auto* proxy = dialog.proxyModel();
  const QModelIndex proxyRoot = proxy->mapFromSource(root);
  for (int r = 0; r < proxy->rowCount(proxyRoot); ++r) listed << proxy->index(r, 0, proxyRoot).data().toString();
  EXPECT_EQ(listed, QStringList({"CASE.DAT"}));
}
