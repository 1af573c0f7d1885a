// The import road with a fake process runner standing in for the two tools:
// every stop with its message and what survives it, the children's
// requests, the overwrite question and the opened case.
#include "desktop/vpaimport/tests/import_road_test.h"

#include <functional>
#include <optional>

#include <QFile>
#include <QTemporaryDir>

#include "desktop/shell/frm_main.h"
#include "desktop/shell/program_floors.h"

namespace casefiles::testing {
namespace {

using platform::answer::Cancel;
using platform::answer::OK;

// Drives the VPA import road with a fake process handler standing in for the index lister and the
// case converter, and checks what each run leaves behind. FakeTools says what each fake tool does,
// and FakeImportTest::run, installed as the handler in SetUp, answers every process request by
// writing the index list or the converted case files into the VPA folder. Each test scripts its
// answers with services.answerNext before ImportVpaCase, then checks the boxes shown, the programs
// started, the files on disk and whether the loaded case survived. Parameterised tables cover
// every stop of the road, read-only files of an earlier road and a folder the user may not write
// to. toolFixture reads one expected output from the tools' fixture folder; when the file cannot
// be opened it returns the text "missing fixture", so a missing fixture shows up as wrong case
// contents rather than a crash.
QByteArray toolFixture(const char* name) {
  QFile file(QStringLiteral(TERVANE_SOURCE_DIR "/tools/tests/fixtures/expected/") + QLatin1String(name));
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("missing fixture");
}

// What the fake tools do: the lister writes `list` (nothing when empty),
// the converter writes the endings in `writes` under the root it forms: the
// small stock's case as the real converter writes it.
struct FakeTools {
  // When false, run returns a default-built outcome for the lister; the stop table expects that to
  // end the road with "Process Creation Failed".
  bool listerStarts = true;
  // Three indices by default; clearing the text makes the fake lister write no file at all, which
  // is the "Unable to Find vpa_survey_list.txt" stop.
  QByteArray list = indexListText(someIndices(3));
  bool converterStarts = true;
  // The endings the fake converter writes, in this order; dropping endings produces the "Unable to
  // Find ..." stops for the control, parameter and data files.
  QStringList writes = {QStringLiteral("ctl"), QStringLiteral("pin"), QStringLiteral("dat")};
  // Each fixture holds "@DIR@small" placeholders, which run swaps for the import root before
  // writing.
  QByteArray control = toolFixture("small_tervane.ctl");
  QByteArray parameters = toolFixture("small_tervane.pin");
  QByteArray data = toolFixture("small_tervane.dat");
};

// The converter's older layouts: each reader says so once.
const QString DataNotice = QStringLiteral("Input File is from a Previous Version");
// The two notices the readers show for the converter's older layouts; happy-path tests answer the
// data notice first, then this one.
const QString ParameterNotice = QStringLiteral("Parameter Input File is from a Previous Version");

class FakeImportTest : public ImportRoadTest {
 public:
  // The fixture's SetUp has already loaded a case and written "vpa runs/Stock.dat"; this adds the
  // two tools to the program folder so the road finds them there.
  void SetUp() override {
    ImportRoadTest::SetUp();
    // removeProgram deletes these again for the "missing beside the program" rows.
    executable(QStringLiteral("indexlister"));
    executable(QStringLiteral("caseconvert"));
    // Every process the road starts is answered by run, so no real tool is ever started.
    services.setProcessHandler([this](const platform::ProcessRequest& request) { return run(request); });
  }

  platform::ProcessOutcome run(const platform::ProcessRequest& request) {
    // The VPA path is the first argument of both tools; value(0) gives an empty string if none was
    // passed.
    const QString vpa = request.arguments.value(0);
    if (request.program.endsWith(QLatin1String("/indexlister"))) {
      // A default-built outcome stands for a process that did not start.
      if (!tools.listerStarts) return {};
      // The list goes into the VPA file's own folder under IndexListFileName; an empty list writes
      // nothing there.
      if (!tools.list.isEmpty()) platform::writeFileBytes(platform::folderOf(vpa) + IndexListFileName, tools.list);
      return {true, 0, false};
    }
    if (!tools.converterStarts) return {};
    // ImportRoot drops a final ".dat" in any case and gives an empty string otherwise (see the
    // ImportRoot test), e.g. ".../stock.vpa" gives "" and the converter writes nothing.
    const QString root = ImportRoot(vpa);
    // Started, with 1 where a good run gives 0, and no files: the road then finds no control file.
    if (root.isEmpty()) return {true, 1, false};
    // The fixtures name their files as "@DIR@small_tervane.*".
    const QByteArray named = root.toUtf8();
    for (const QString& ending : tools.writes) {
      // text is a copy, so the replace below leaves the FakeTools fixtures as they were for a
      // second import in the same test.
      QByteArray text = ending == QLatin1String("dat")   ? tools.data
                        : ending == QLatin1String("pin") ? tools.parameters
                                                         : tools.control;
      platform::writeFileBytes(root + QStringLiteral("_tervane.") + ending, text.replace("@DIR@small", named));
    }
    return {true, 0, false};
  }

  // Base names of the programs started, in order; for ".../caseconvert" lastIndexOf finds the
  // final '/' and mid keeps "caseconvert".
  QStringList programsRun() const {
    QStringList names;
    for (const auto& p : services.processes()) names << p.program.mid(p.program.lastIndexOf(u'/') + 1);
    return names;
  }

  // Rows and tests edit this before ImportVpaCase runs, because run reads it only when each tool
  // is started.
  FakeTools tools;
};

// An index list from an earlier road lies in the folder; cancelling the open box must leave it,
// start no tool and show no box.
TEST_F(FakeImportTest, CancellingTheOpenBoxDeletesAndShowsNothing) {
  platform::writeFileBytes(vpaFolder + IndexListFileName, "1\r\n");
  services.cancelDialog();
  app.get<shell::FrmMain>().mnuFileImportVPA->trigger();
  ASSERT_EQ(services.dialogs().size(), 1);
  const auto& open = services.dialogs()[0].request;
  EXPECT_EQ(open.title, QStringLiteral("Open VPA/ADAPT Model Input Data File"));
  EXPECT_EQ(open.filter, QStringLiteral("DAT Files (*.dat)|*.dat"));
  EXPECT_EQ(open.flags, 0x1004);
  EXPECT_TRUE(services.boxes().isEmpty());
  EXPECT_TRUE(services.processes().isEmpty());
  EXPECT_TRUE(platform::fileExists(vpaFolder + IndexListFileName));
  EXPECT_TRUE(loadedCaseStays());
}

TEST_F(FakeImportTest, ToolsRunBesideTheProgramInTheVpaFolderAndTheNewCaseOpens) {
  // Set so that the import can be seen to clear it.
  app.state.ResultsLoaded = true;
  // A stale survey selection file that the road must replace whole.
  platform::writeFileBytes(vpaFolder + SurveySelectionFileName, "stale\r\n");
  chooseAndAssign();
  services.answerNext(DataNotice, OK);
  services.answerNext(ParameterNotice, OK);
  ImportVpaCase(app);

  // Exactly two runs, lister before converter, each started from the program folder with the VPA
  // path as its only argument and the VPA folder as working folder.
  ASSERT_EQ(services.processes().size(), 2);
  const platform::ProcessRequest& lister = services.processes()[0];
  EXPECT_EQ(lister.program, services.programFolder() + QStringLiteral("/indexlister"));
  EXPECT_EQ(lister.arguments, QStringList{vpaPath});
  EXPECT_EQ(QDir(lister.workingFolder), QDir(vpaFolder));
  // Only the converter has its error output sent to a file.
  EXPECT_TRUE(lister.stderrFile.isEmpty());
  EXPECT_FALSE(lister.console);
  const platform::ProcessRequest& converter = services.processes()[1];
  EXPECT_EQ(converter.program, services.programFolder() + QStringLiteral("/caseconvert"));
  EXPECT_EQ(converter.arguments, QStringList{vpaPath});
  EXPECT_EQ(QDir(converter.workingFolder), QDir(vpaFolder));
  EXPECT_EQ(converter.stderrFile, vpaFolder + QStringLiteral("caseconvert_error.log"));
  EXPECT_FALSE(converter.console);

  // The stale text is gone; this is what the dialog writes for the first index put in survey 1
  // under the default title.
  EXPECT_EQ(readBytes(vpaFolder + SurveySelectionFileName), QByteArray("1\r\nSurvey 1\r\n1\r\n1  \r\n"));
  EXPECT_EQ(app.state.ControlFileName, caseFile("ctl"));
  // The control file names the two files the labels show; no run outputs
  // lie beside it yet.
  EXPECT_TRUE(app.state.ControlFileCurrent);
  EXPECT_EQ(app.get<inputeditor::FrmInput>().lblCTL->Caption(), caseFile("ctl"));
  EXPECT_EQ(app.state.ParamFileName, caseFile("pin"));
  EXPECT_EQ(app.state.DataFileName, caseFile("dat"));
  EXPECT_TRUE(app.state.DataFileLoaded);
  EXPECT_TRUE(app.state.ParamFileLoaded);
  EXPECT_EQ(app.get<inputeditor::FrmInput>().lblFile(0).Caption(), caseFile("pin"));
  EXPECT_EQ(app.get<inputeditor::FrmInput>().lblFile(1).Caption(), caseFile("dat"));
  // Results of the previously loaded case no longer belong to the imported one.
  EXPECT_FALSE(app.state.ResultsLoaded);
  EXPECT_FALSE(app.get<shell::FrmMain>().mnuModelScan->isEnabled());
  EXPECT_EQ(app.get<inputeditor::FrmInput>().txtModel->Text(), QStringLiteral("Test Bank cod, VPA run 7"));
  EXPECT_EQ(app.get<inputeditor::FrmInput>().SSTab1->Tab(), 0);
  // The older layouts' notices are the only boxes.
  EXPECT_EQ(services.boxTexts().size(), 2);
  // Nothing of the road is cleaned away after a good import.
  EXPECT_TRUE(platform::fileExists(vpaFolder + IndexListFileName));
}

// --- Every stop of the road, with its message; the loaded case stays.

struct StopRow {
  const char* name;
  // Sets up the choice, the dialog script and the fake tools' behaviour for this stop.
  std::function<void(FakeImportTest&)> arrange;
  QString message;  // "" for a silent stop
  // Base names in the order run records them; empty when the road stops before the lister.
  QStringList ran;  // the tools that ran
};

class ImportStops : public FakeImportTest, public ::testing::WithParamInterface<StopRow> {};

// One table row per stop: run the road and check the single box, the tools started and that the
// loaded case is untouched.
TEST_P(ImportStops, ShowTheirMessageAndKeepTheLoadedCase) {
  const StopRow& row = GetParam();
  row.arrange(*this);
  // Only a stop with a message gets a scripted answer; a silent stop must show no box at all.
  if (!row.message.isEmpty()) services.answerNext(row.message, OK);
  ImportVpaCase(app);
  // The joined box texts are printed on failure so an unexpected message can be read.
  EXPECT_EQ(services.boxes().size(), row.message.isEmpty() ? 0 : 1) << services.boxTexts().join(u'|').toStdString();
  for (const auto& box : services.boxes()) {
    EXPECT_EQ(box.title, QStringLiteral("Tervane"));
    EXPECT_EQ(box.icon(), platform::mb::Exclamation);
    EXPECT_EQ(box.buttons(), platform::mb::OKOnly);
  }
  // Shows how far the road got before it stopped.
  EXPECT_EQ(programsRun(), row.ran);
  EXPECT_TRUE(loadedCaseStays());
  // The dialog is closed, or was never shown (no index to show).
  EXPECT_TRUE(!app.isLoaded<FrmVPAIndices>() || !app.find<FrmVPAIndices>()->isVisible());
  // The wait pointer set during the road must be restored at every stop.
  EXPECT_EQ(services.mousePointer(), platform::MousePointer::Default);
}

const QStringList listerOnly{QStringLiteral("indexlister")};
const QStringList both{QStringLiteral("indexlister"), QStringLiteral("caseconvert")};

// Chooses the file without scripting the dialog; used for stops at or before the lister, and by
// rows that script the dialog themselves.
void chooseOnly(FakeImportTest& t) { t.services.chooseFile(t.vpaPath); }
// Chooses the file and assigns the first index to survey 1, so the road reaches the converter.
void chooseAndAssign(FakeImportTest& t) { t.chooseAndAssign(); }
// A VPA file of that name in the VPA folder, chosen.
void chooseNamed(FakeImportTest& t, const char* name) {
  // The new name replaces vpaPath, so the road uses this file rather than Stock.dat.
  t.vpaPath = t.vpaFolder + QLatin1String(name);
  platform::writeFileBytes(t.vpaPath, "VPA/ADAPT V 2.1\r\n");
  t.services.chooseFile(t.vpaPath);
}
// Makes the program file absent, unlike listerStarts or converterStarts, which leave it present
// and fail the start.
void removeProgram(FakeImportTest& t, const char* name) { QFile::remove(t.services.programFolder() + u'/' + QLatin1String(name)); }

// Rows follow the road's order: lister, index list, dialog, survey selection file, converter,
// converted files, then the readers.
INSTANTIATE_TEST_SUITE_P(
    Rows, ImportStops,
    ::testing::Values(
        StopRow{"lister_missing_beside_the_program",
                [](FakeImportTest& t) { chooseOnly(t); removeProgram(t, "indexlister"); },
                QStringLiteral("Process Creation Failed"), {}},
        StopRow{"lister_not_started",
                [](FakeImportTest& t) { chooseOnly(t); t.tools.listerStarts = false; },
                QStringLiteral("Process Creation Failed"), listerOnly},
        StopRow{"no_index_list_written",
                [](FakeImportTest& t) { chooseOnly(t); t.tools.list.clear(); },
                QStringLiteral("Import VPA Failed - Unable to Find vpa_survey_list.txt"), listerOnly},
        StopRow{"index_list_cut_short",
                [](FakeImportTest& t) { chooseOnly(t); t.tools.list = "2\r\n   1   SPRING     1   4   0   0\r\n"; },
                QStringLiteral("Error Reading VPA Index List\r\nInput past end of file"), listerOnly},
        StopRow{"no_index_available",
                [](FakeImportTest& t) { chooseOnly(t); t.tools.list = "*** Index Data is Unavailable ***\r\n"; },
                QStringLiteral("Import VPA Failed - No VPA Indices Available"), listerOnly},
        StopRow{"dialog_cancelled",
                [](FakeImportTest& t) {
                  chooseOnly(t);
                  // Cancel closes the dialog with no message; only the lister has run.
                  t.inModal<FrmVPAIndices>([](FrmVPAIndices& d) { d.cmdCancel->click(); });
                },
                QString(), listerOnly},
        StopRow{"dialog_closed_while_carrying",
                [](FakeImportTest& t) {
                  chooseOnly(t);
                  t.inModal<FrmVPAIndices>([](FrmVPAIndices& d) {
                    // A selection is made first, so the close happens with an index picked but not
                    // assigned.
                    d.lstVPA->setListIndex(1);
                    d.close();
                  });
                },
                QString(), listerOnly},
        StopRow{"survey_selection_file_not_written",
                [](FakeImportTest& t) {
                  chooseOnly(t);
                  t.inModal<FrmVPAIndices>([&t](FrmVPAIndices& d) {
                    // A folder in the file's place: the write fails.
                    QDir().mkpath(t.vpaFolder + SurveySelectionFileName);
                    // The first index to survey 1, so the road tries to write the survey selection
                    // file into the folder created above.
                    d.lstVPA->setListIndex(0);
                    d.lstTERVANE->setListIndex(0);
                    d.cmdImport->click();
                  });
                },
                QStringLiteral("Error Writing Surveys to File \r\n"), listerOnly},
        StopRow{"converter_missing_beside_the_program",
                [](FakeImportTest& t) { chooseAndAssign(t); removeProgram(t, "caseconvert"); },
                QStringLiteral("Process Creation Failed"), listerOnly},
        StopRow{"converter_not_started",
                [](FakeImportTest& t) { chooseAndAssign(t); t.tools.converterStarts = false; },
                QStringLiteral("Process Creation Failed"), both},
        StopRow{"no_control_file",
                [](FakeImportTest& t) { chooseAndAssign(t); t.tools.writes.clear(); },
                QStringLiteral("Import VPA Failed - Unable to Find Tervane Input Control File"), both},
        StopRow{"control_file_only",
                [](FakeImportTest& t) { chooseAndAssign(t); t.tools.writes = {QStringLiteral("ctl")}; },
                QStringLiteral("Import VPA Failed - Unable to Find Tervane Parameter Input File"), both},
        StopRow{"no_data_file",
                [](FakeImportTest& t) { chooseAndAssign(t); t.tools.writes = {QStringLiteral("ctl"), QStringLiteral("pin")}; },
                QStringLiteral("Import VPA Failed - Unable to Find Tervane Data Input File"), both},
        StopRow{"vpa_file_not_ending_in_dat",
                [](FakeImportTest& t) {
                  // No ".dat" ending, so ImportRoot is empty and the fake converter writes
                  // nothing.
                  t.vpaPath = t.vpaFolder + QStringLiteral("stock.vpa");
                  platform::writeFileBytes(t.vpaPath, "VPA/ADAPT V 2.1\r\n");
                  t.chooseAndAssign();
                },
                QStringLiteral("Import VPA Failed - Unable to Find Tervane Input Control File"), both},
        // The converter writes the VPA file's name into the case files.
        StopRow{"line_feed_in_the_vpa_file_name",
                [](FakeImportTest& t) { chooseNamed(t, "Stock\n2.dat"); },
                QStringLiteral("Import VPA Failed\r\nThis Pathname Contains a Line Break"), {}},
        StopRow{"carriage_return_in_the_vpa_file_name",
                [](FakeImportTest& t) { chooseNamed(t, "Stock\r.dat"); },
                QStringLiteral("Import VPA Failed\r\nThis Pathname Contains a Line Break"), {}},
        StopRow{"one_year_case",
                [](FakeImportTest& t) {
                  chooseAndAssign(t);
                  // The first and last years in the converted data become equal, and the data
                  // reader refuses the end year.
                  t.tools.data.replace("1990  1993  1990  1990", "1990  1990  1990  1990");
                },
                QStringLiteral("Error Reading Input File\r\nInvalid Value for End Year"), both}),
    [](const ::testing::TestParamInfo<StopRow>& info) { return std::string(info.param.name); });

// --- Files of an earlier road that may not be replaced

// A file of an earlier road marked read-only stops the road before
// anything is deleted: the box names it, every file stays as it was, and
// the loaded case too.
struct LockedRow {
  const char* name;
  // The file name is relative to the VPA folder.
  const char* locked;  // in the VPA folder
  // When true the file is locked after the lister has run, so the road stops before the converter.
  bool whileChoosing;  // marked read-only while the dialog is up
  QStringList ran;
};

class ImportOverLockedFiles : public FakeImportTest, public ::testing::WithParamInterface<LockedRow> {};

// Every file an earlier road could have left is written with recognisable text; one is made
// read-only; the road must stop naming it and change none of them.
TEST_P(ImportOverLockedFiles, NameTheFileAndDeleteNothing) {
  const LockedRow& row = GetParam();
  QStringList earlier = {IndexListFileName, SurveySelectionFileName, QStringLiteral("caseconvert_error.log"),
                         QStringLiteral("Stock_tervane.ctl"), QStringLiteral("Stock_tervane.pin"),
                         QStringLiteral("Stock_tervane.dat")};
  // A name not in the list, such as "STOCK_TERVANE.CTL", is written as an extra file so that it
  // exists to be locked.
  if (!earlier.contains(QLatin1String(row.locked))) earlier << QLatin1String(row.locked);
  // Contents such as "edited Stock_tervane.dat" let the loop below see that no file was rewritten
  // or deleted.
  for (const QString& name : earlier) platform::writeFileBytes(vpaFolder + name, "edited " + name.toUtf8());
  const QString locked = vpaFolder + QLatin1String(row.locked);
  // Owner read only: the file can no longer be written, and the road must notice that.
  const auto lock = [locked] { ASSERT_TRUE(QFile::setPermissions(locked, QFileDevice::ReadOwner)); };
  if (row.whileChoosing) {
    services.chooseFile(vpaPath);
    inModal<FrmVPAIndices>([&](FrmVPAIndices& d) {
      // Locked after the lister has run and before Import is clicked.
      lock();
      d.lstVPA->setListIndex(0);
      d.lstTERVANE->setListIndex(0);
      d.cmdImport->click();
    });
  } else {
    lock();
    services.chooseFile(vpaPath);
  }
  // The box names the locked file as it lies in the VPA folder.
  const QString box = QStringLiteral("Import VPA Failed\r\nPath/File access error: ") + locked;
  services.answerNext(box, OK);

  ImportVpaCase(app);

  ASSERT_EQ(services.boxTexts(), QStringList{box});
  EXPECT_EQ(services.boxes()[0].icon(), platform::mb::Exclamation);
  EXPECT_EQ(programsRun(), row.ran);
  for (const QString& name : earlier) {
    // The lister and the dialog rewrite these two in this run, so only the other files must keep
    // their text.
    if (row.whileChoosing && (name == IndexListFileName || name == SurveySelectionFileName)) continue;  // this road's
    EXPECT_EQ(readBytes(vpaFolder + name), "edited " + name.toUtf8()) << name.toStdString();
  }
  EXPECT_TRUE(loadedCaseStays());
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ImportOverLockedFiles,
    ::testing::Values(LockedRow{"converted_data_file", "Stock_tervane.dat", false, {}},
                      LockedRow{"converted_control_file_in_capitals", "STOCK_TERVANE.CTL", false, {}},
                      LockedRow{"survey_selection_file", "tervane_survey_list.txt", false, {}},
                      LockedRow{"index_list_file", "vpa_survey_list.txt", false, {}},
                      LockedRow{"converter_error_log", "caseconvert_error.log", false, {}},
                      LockedRow{"converted_parameter_file_locked_while_choosing", "Stock_tervane.pin", true,
                                listerOnly}),
    [](const ::testing::TestParamInfo<LockedRow>& info) { return std::string(info.param.name); });

// A VPA folder in which this user may not make files (the superuser may,
// so the test refuses it) stops the road before anything is deleted, with
// the box naming the folder: before the lister, or before the converter
// when it was refused while the dialog was up. Every file stays.
class ImportIntoARefusedFolder : public FakeImportTest, public ::testing::WithParamInterface<bool> {};

// Same checks as the locked-file table, but the whole VPA folder refuses new files, either from
// the start or only once Import has been clicked.
TEST_P(ImportIntoARefusedFolder, NamesTheFolderAndDeletesNothing) {
  const bool whileChoosing = GetParam();
  const QStringList earlier = {IndexListFileName, SurveySelectionFileName, QStringLiteral("caseconvert_error.log"),
                               QStringLiteral("Stock_tervane.ctl"), QStringLiteral("Stock_tervane.pin"),
                               QStringLiteral("Stock_tervane.dat")};
  for (const QString& name : earlier) platform::writeFileBytes(vpaFolder + name, "edited " + name.toUtf8());
  // cleanPath drops the trailing '/', so the folder compares equal however a path to it is
  // written.
  const QString folder = QDir::cleanPath(vpaFolder);
  // Held in an optional so the refusal can start at a chosen moment and stay in force until the
  // test ends.
  std::optional<platform::WriteRefusal> refusal;
  const auto refuse = [&] { refusal.emplace([folder](const QString& path) { return QDir::cleanPath(path) == folder; }); };
  if (whileChoosing) {
    services.chooseFile(vpaPath);
    inModal<FrmVPAIndices>([&](FrmVPAIndices& d) {
      d.lstVPA->setListIndex(0);
      d.lstTERVANE->setListIndex(0);
      d.cmdImport->click();
      // Refused only after Import is clicked, so the lister has already written its list.
      refuse();
    });
  } else {
    refuse();
    services.chooseFile(vpaPath);
  }
  const QString box = QStringLiteral("Import VPA Failed\r\nPath/File access error: ") + folder;
  services.answerNext(box, OK);

  ImportVpaCase(app);

  ASSERT_EQ(services.boxTexts(), QStringList{box});
  EXPECT_EQ(services.boxes()[0].icon(), platform::mb::Exclamation);
  // A refusal from the start stops the road before any tool runs.
  EXPECT_EQ(programsRun(), whileChoosing ? listerOnly : QStringList());
  for (const QString& name : earlier) {
    if (whileChoosing && (name == IndexListFileName || name == SurveySelectionFileName)) continue;  // this road's
    EXPECT_EQ(readBytes(vpaFolder + name), "edited " + name.toUtf8()) << name.toStdString();
  }
  EXPECT_TRUE(loadedCaseStays());
}

INSTANTIATE_TEST_SUITE_P(Rows, ImportIntoARefusedFolder, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "refused_while_choosing" : "refused_from_the_start");
                         });

// --- The earlier import of the same file

TEST_F(FakeImportTest, TheOverwriteQuestionListsTheExistingCaseFilesAndCancelKeepsThem) {
  // Only the control and data files exist; the parameter file is absent.
  platform::writeFileBytes(caseFile("ctl"), "edited control\r\n");
  platform::writeFileBytes(caseFile("dat"), "edited data\r\n");
  chooseAndAssign();
  services.answerNext(Cancel);
  ImportVpaCase(app);
  ASSERT_EQ(services.boxes().size(), 1);
  const auto& box = services.boxes()[0];
  // The question lists only the existing files, one per line, in control-then-data order; the
  // absent parameter file is not named.
  EXPECT_EQ(box.text, QStringLiteral("Overwrite the following files?\r\n") + caseFile("ctl") + QStringLiteral("\r\n") +
                          caseFile("dat"));
  EXPECT_EQ(box.buttons(), platform::mb::OKCancel);
  EXPECT_EQ(box.icon(), platform::mb::Exclamation);
  // Asked before anything was deleted: Cancel keeps the edited files.
  EXPECT_EQ(readBytes(caseFile("ctl")), QByteArray("edited control\r\n"));
  EXPECT_EQ(readBytes(caseFile("dat")), QByteArray("edited data\r\n"));
  // Cancel stops the road before the converter runs.
  EXPECT_EQ(programsRun(), listerOnly);
  EXPECT_TRUE(loadedCaseStays());
}

TEST_F(FakeImportTest, AfterOkTheConverterReplacesTheEarlierCase) {
  platform::writeFileBytes(caseFile("pin"), "edited parameters\r\n");
  // An old log must not survive, since the fake converter writes none of its own.
  platform::writeFileBytes(vpaFolder + QStringLiteral("caseconvert_error.log"), "old messages\r\n");
  chooseAndAssign();
  services.answerNext(QStringLiteral("Overwrite the following files?\r\n") + caseFile("pin"), OK);
  services.answerNext(DataNotice, OK);
  services.answerNext(ParameterNotice, OK);
  ImportVpaCase(app);
  // The fixture's header shows that the converter's file replaced the edited one.
  EXPECT_TRUE(readBytes(caseFile("pin")).startsWith("# Tervane Model: Tervane Version 1.3.1\r\n"));
  EXPECT_FALSE(platform::fileExists(vpaFolder + QStringLiteral("caseconvert_error.log")));
  EXPECT_TRUE(app.state.DataFileLoaded);
}

// Another program saves the earlier import's parameter file while the
// Overwrite question is up: what the OK agreed to is not what is there, so
// the question comes again for that file; Cancel keeps the new save.
TEST_F(FakeImportTest, AFileSavedWhileTheOverwriteQuestionWasUpIsAskedAboutAgain) {
  platform::writeFileBytes(caseFile("pin"), "edited parameters\r\n");
  const QString question = QStringLiteral("Overwrite the following files?\r\n") + caseFile("pin");
  chooseAndAssign();
  // The third argument runs while the question is up, so the file changes after it was listed.
  services.answerNext(question, OK, [&] { platform::writeFileBytes(caseFile("pin"), "saved meanwhile\r\n"); });
  // The road asks again about the changed file; Cancel keeps the meanwhile save.
  services.answerNext(question, Cancel);
  ImportVpaCase(app);
  EXPECT_EQ(readBytes(caseFile("pin")), QByteArray("saved meanwhile\r\n"));
  EXPECT_EQ(programsRun(), listerOnly);
  EXPECT_TRUE(loadedCaseStays());

  chooseAndAssign();
  // Second round: changed again under the first OK, then accepted on the repeated question, so the
  // converter runs.
  services.answerNext(question, OK, [&] { platform::writeFileBytes(caseFile("pin"), "saved again\r\n"); });
  services.answerNext(question, OK);
  services.answerNext(DataNotice, OK);
  services.answerNext(ParameterNotice, OK);
  ImportVpaCase(app);
  EXPECT_TRUE(readBytes(caseFile("pin")).startsWith("# Tervane Model: Tervane Version 1.3.1\r\n"));
  EXPECT_TRUE(app.state.DataFileLoaded);
}

// ImportRoot keeps the name's capitals: "STOCK.DAT" gives the root ".../STOCK".
TEST_F(FakeImportTest, AVpaFileNamedInCapitalsKeepsItsCaseInTheRoot) {
  vpaPath = vpaFolder + QStringLiteral("STOCK.DAT");
  platform::writeFileBytes(vpaPath, "VPA/ADAPT V 2.1\r\n");
  chooseAndAssign();
  services.answerNext(DataNotice, OK);
  services.answerNext(ParameterNotice, OK);
  ImportVpaCase(app);
  EXPECT_EQ(app.state.DataFileName, vpaFolder + QStringLiteral("STOCK_tervane.dat"));
  EXPECT_TRUE(app.state.DataFileLoaded);
}

// The chosen file is gone by the time the road looks for it (another
// program removed it after the dialog closed).
class VanishingFileServices : public platform::ScriptedServices {
 protected:
  // Returns the scripted choice but deletes that file first, so the road is handed a path that no
  // longer exists.
  std::optional<QString> showFileDialog(const platform::FileDialogRequest& request,
                                        const QString& startFolder) override {
    std::optional<QString> chosen = ScriptedServices::showFileDialog(request, startFolder);
    if (chosen) QFile::remove(*chosen);
    return chosen;
  }
};

// Built without the fixture: the temporary folder holds no tools, yet the road must stop before
// looking for them.
TEST(ImportVpaCaseFileGone, StopsBeforeTheListerWithItsMessage) {
  QTemporaryDir folder;
  VanishingFileServices services;
  services.setProgramFolder(folder.path());
  shell::App app{services, shell::programFloors()};
  app.get<shell::FrmMain>();
  const QString vpa = folder.path() + QStringLiteral("/Stock.dat");
  platform::writeFileBytes(vpa, "VPA/ADAPT V 2.1\r\n");
  // An earlier index list in the folder, which the stop must not delete.
  platform::writeFileBytes(folder.path() + u'/' + IndexListFileName, "1\r\n");
  services.chooseFile(vpa);
  services.answerNext(QStringLiteral("Import VPA Failed - VPA Input File Not Found"), OK);
  ImportVpaCase(app);
  EXPECT_EQ(services.boxes().size(), 1);
  EXPECT_TRUE(services.processes().isEmpty());
  // Nothing of an earlier road was deleted.
  EXPECT_TRUE(platform::fileExists(folder.path() + u'/' + IndexListFileName));
}

// Only a final ".dat" counts, in any case; a ".data" folder name or ".dat" inside the name does
// not.
TEST(ImportRoot, IsThePathWithoutItsFinalDatInAnyCase) {
  EXPECT_EQ(ImportRoot(QStringLiteral("/a/my.data/Stock.dat")), QStringLiteral("/a/my.data/Stock"));
  EXPECT_EQ(ImportRoot(QStringLiteral("/a/STOCK.DAT")), QStringLiteral("/a/STOCK"));
  EXPECT_EQ(ImportRoot(QStringLiteral("/a/stock.Dat")), QStringLiteral("/a/stock"));
  // A path not ending in ".dat" gives an empty root, which the fake converter answers with
  // failure.
  EXPECT_EQ(ImportRoot(QStringLiteral("/a/stock.dat.txt")), QString());
}

}  // namespace
}  // namespace casefiles::testing
