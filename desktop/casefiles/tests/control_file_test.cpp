#include <filesystem>

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QTest>

#include "desktop/casefiles/control_file.h"
#include "desktop/casefiles/tests/parameter_file_test.h"
#include "desktop/shell/frm_main.h"
#include "desktop/testing/text_fit.h"
#include "platform/olecolor.h"

namespace casefiles::testing {

namespace {

constexpr platform::OleColor Blue = platform::rgb(0, 0, 255);
constexpr platform::OleColor Red = platform::rgb(255, 0, 0);

}  // namespace

class ControlFileTest : public ParameterFileTest {
 protected:
  // The dome-shaped case's two files in the test's folder.
  void writeDomeCase() { writeCase(parameterCases()[0]); }

  QString writeControl(const QString& name, const QString& parameterFile, const QString& dataFile) {
    input().lblCTL->setCaption(name);
    input().lblFile(0).setCaption(parameterFile);
    input().lblFile(1).setCaption(dataFile);
    WriteCaseControlFile(app);
    return name;
  }
  static QList<QByteArray> controlLines(const QString& file) {
    QList<QByteArray> lines = readBytes(file).split('\n');
    for (QByteArray& line : lines) line.chop(1);
    return lines;
  }
  // Reads the control file into fresh windows, as the open command does,
  // with the current folder where its dialog leaves it.
  void openControl(const QString& file, const QString& currentFolder) {
    app.unload<inputeditor::FrmPin>();
    app.unload<inputeditor::FrmInput>();
    services.setCurrentFolder(currentFolder);
    app.state.ControlFileName = file;
    ReadControlFile(app);
  }
  QString controlText(const QByteArray& parameterLine, const QByteArray& dataLine,
                      const QByteArray& description = "Dome") {
    return writeFile(QStringLiteral("case.ctl"), "# Model Description\r\n" + description +
                                                     "\r\n# Parameter Input File\r\n" + parameterLine +
                                                     "\r\n# Input Data File\r\n" + dataLine + "\r\n");
  }
  void expectUnresolved() {
    EXPECT_FALSE(app.state.DataFileLoaded);
    EXPECT_FALSE(app.state.ParamFileLoaded);
    for (int i = 0; i <= 1; ++i) {
      EXPECT_EQ(input().lblFile(i).Caption(), QStringLiteral("None Selected"));
      EXPECT_EQ(input().lblFile(i).foreColor(), Red);
    }
  }
};

// Six lines, files beside the control file by their bare names; the write
// disables Scan Model Results.
TEST_F(ControlFileTest, WritesSixGoldenLines) {
  writeDomeCase();
  shell::FrmMain& main = app.get<shell::FrmMain>();
  main.mnuModelScan->setEnabled(true);
  const QString ctl = writeControl(path(QStringLiteral("dome.ctl")), path(QStringLiteral("dome.pin")),
                                   path(QStringLiteral("dome.dat")));
  EXPECT_TRUE(app.state.InputFilesWritten);
  EXPECT_FALSE(main.mnuModelScan->isEnabled());
  expectGolden(ctl, QStringLiteral("dome.ctl"));
}

// What the writer refuses: each label without a file, nothing written.
TEST_F(ControlFileTest, WriterRefusesUnsetLabels) {
  const QString ctl = path(QStringLiteral("refused.ctl"));
  const QString set = path(QStringLiteral("x"));
  const struct {
    QString control, parameters, data;
    const char* message;
  } rows[] = {
      {QStringLiteral("None Selected"), set, set, "Please Open or Create a New Control File"},
      {ctl, QString(), set, "Please Open or Create a New Parameter Input File"},
      {ctl, set, QStringLiteral("None Selected"), "Please Open or Create a New Input Data File"},
  };
  for (const auto& row : rows) {
    expectBox(QLatin1String(row.message));
    writeControl(row.control, row.parameters, row.data);
    EXPECT_FALSE(app.state.InputFilesWritten);
    EXPECT_FALSE(platform::fileExists(ctl));
  }
}

// Lines 4 and 6: a file in the control file's own folder by its bare name,
// any other as its label shows it; folders are compared exactly.
TEST_F(ControlFileTest, PathRule) {
  const QString f = folder.path();
  ASSERT_TRUE(QDir().mkpath(f + QStringLiteral("/cases")));
  const struct {
    const char* name;
    QString file;
    QString line;
  } rows[] = {
      {"same folder", f + QStringLiteral("/cases/cod.pin"), QStringLiteral("cod.pin")},
      {"another folder", f + QStringLiteral("/other/cod.pin"), f + QStringLiteral("/other/cod.pin")},
      {"folder differing in case", f + QStringLiteral("/Cases/cod.pin"), f + QStringLiteral("/Cases/cod.pin")},
      {"bare label", QStringLiteral("cod.pin"), QStringLiteral("cod.pin")},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const QString ctl = writeControl(f + QStringLiteral("/cases/cod.ctl"), row.file, row.file);
    const QList<QByteArray> lines = controlLines(ctl);
    EXPECT_EQ(lines.value(3), row.line.toUtf8());
    EXPECT_EQ(lines.value(5), row.line.toUtf8());
  }
}

// A blank description is written as "None Selected" and comes back so; the
// case written opens again through its control file.
TEST_F(ControlFileTest, BlankDescriptionRoundTrips) {
  writeDomeCase();
  input().txtModel->setText(QStringLiteral("  "));
  writeAs(QStringLiteral("dome.dat"));
  const QString ctl = writeControl(path(QStringLiteral("dome.ctl")), path(QStringLiteral("dome.pin")),
                                   path(QStringLiteral("dome.dat")));
  EXPECT_EQ(controlLines(ctl).value(1), "None Selected");
  openControl(ctl, folder.path());
  EXPECT_EQ(input().txtModel->Text(), QStringLiteral("None Selected"));
  ASSERT_TRUE(app.state.DataFileLoaded);
  ASSERT_TRUE(app.state.ParamFileLoaded);
  EXPECT_EQ(input().lblCTL->Caption(), ctl);
  EXPECT_EQ(input().lblCTL->foreColor(), Blue);
  EXPECT_EQ(input().lblFile(0).Caption(), path(QStringLiteral("dome.pin")));
  EXPECT_EQ(input().lblFile(1).Caption(), path(QStringLiteral("dome.dat")));
  EXPECT_TRUE(app.state.ControlFileCurrent);
}

// A description beginning with "#" comes back whole.
TEST_F(ControlFileTest, DescriptionStartingWithHashRoundTrips) {
  writeDomeCase();
  input().txtModel->setText(QStringLiteral("# cod, \"run\" #2"));
  const QString ctl = writeControl(path(QStringLiteral("dome.ctl")), path(QStringLiteral("dome.pin")),
                                   path(QStringLiteral("dome.dat")));
  openControl(ctl, folder.path());
  EXPECT_EQ(input().txtModel->Text(), QStringLiteral("# cod, \"run\" #2"));
  EXPECT_TRUE(app.state.ParamFileLoaded);
}

// The description is one line of each of the three files: one pasted over
// several lines keeps its words on one, and the case written opens again.
TEST_F(ControlFileTest, DescriptionPastedOverSeveralLinesRoundTripsOnOne) {
  writeDomeCase();
  QGuiApplication::clipboard()->setText(QStringLiteral("North Sea cod\r\nWGNSSK\n2016"));
  input().txtModel->selectAll();
  QTest::keyClick(input().txtModel, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(input().txtModel->Text(), QStringLiteral("North Sea cod WGNSSK 2016"));

  writeAs(QStringLiteral("dome.dat"));
  writePinAs(QStringLiteral("dome.pin"));
  const QString ctl = writeControl(path(QStringLiteral("dome.ctl")), path(QStringLiteral("dome.pin")),
                                   path(QStringLiteral("dome.dat")));
  EXPECT_EQ(controlLines(ctl).value(1), "North Sea cod WGNSSK 2016");
  openControl(ctl, folder.path());
  EXPECT_TRUE(services.boxes().isEmpty());
  EXPECT_TRUE(app.state.DataFileLoaded);
  EXPECT_TRUE(app.state.ParamFileLoaded);
  EXPECT_EQ(input().txtModel->Text(), QStringLiteral("North Sea cod WGNSSK 2016"));
}

// Finding the files a control file names.
TEST_F(ControlFileTest, ExistingFilesAreTakenAsNamed) {
  writeDomeCase();
  const QString ctl = controlText(path(QStringLiteral("dome.pin")).toUtf8(), "dome.dat");
  openControl(ctl, folder.path());
  EXPECT_TRUE(services.boxes().isEmpty());
  EXPECT_TRUE(app.state.ParamFileLoaded);
  EXPECT_EQ(app.state.ParamFileName, path(QStringLiteral("dome.pin")));
  EXPECT_EQ(app.state.DataFileName, path(QStringLiteral("dome.dat")));
}

TEST_F(ControlFileTest, WindowsPathOffersTheFileBesideTheControlFile) {
  writeDomeCase();
  const QString ctl = controlText("C:\\old\\dome.pin", "dome.dat");
  const QString offer = QStringLiteral(
                            "Parameter Input File is Not Available in Path Specified\r\n"
                            "Would you like to use this file instead?\r\n\r\n") +
                        path(QStringLiteral("dome.pin"));
  services.answerNext(offer, platform::answer::Yes);
  openControl(ctl, folder.path());
  EXPECT_EQ(services.boxes().front().buttons(), platform::mb::YesNo);
  EXPECT_EQ(services.boxes().front().icon(), platform::mb::Question);
  EXPECT_EQ(services.boxes().front().defaultButton(), platform::answer::Yes);
  ASSERT_TRUE(app.state.ParamFileLoaded);
  EXPECT_EQ(input().lblFile(0).Caption(), path(QStringLiteral("dome.pin")));
  // The control file names another path than the label: not current.
  EXPECT_FALSE(app.state.ControlFileCurrent);

  services.answerNext(offer, platform::answer::No);
  openControl(ctl, folder.path());
  expectUnresolved();
}

TEST_F(ControlFileTest, FilesNotFoundLeaveBothLabelsRed) {
  writeDomeCase();
  // A bare name read while the current folder is elsewhere: its message.
  const QString elsewhere = path(QStringLiteral("elsewhere"));
  ASSERT_TRUE(QDir().mkpath(elsewhere));
  expectBox(QStringLiteral("Input Data File is Not Available in Path Specified"));
  openControl(controlText(path(QStringLiteral("dome.pin")).toUtf8(), "dome.dat"), elsewhere);
  EXPECT_EQ(services.boxes().last().buttons(), platform::mb::OKOnly);
  EXPECT_EQ(services.boxes().last().icon(), platform::mb::Exclamation);
  expectUnresolved();
  // A path that is gone, with no file of its name beside the control file:
  // no message.
  const qsizetype boxes = services.boxes().size();
  openControl(controlText("/gone/cod.pin", "dome.dat"), folder.path());
  EXPECT_EQ(services.boxes().size(), boxes);
  expectUnresolved();
  // A missing data line reads as a missing bare name.
  expectBox(QStringLiteral("Input Data File is Not Available in Path Specified"));
  openControl(
      writeFile(QStringLiteral("short.ctl"), "# Model Description\r\nx\r\n# Parameter Input File\r\ndome.pin\r\n"),
      folder.path());
  expectUnresolved();
}

// Lines that carry no value, as a hand edit leaves them (an empty line, a
// comment indented by blanks), before and between the lines of a control
// file: the case opens as from the file without them.
TEST_F(ControlFileTest, LinesWithoutValuesArePassedOver) {
  writeDomeCase();
  struct Edit {
    const char* name;
    QByteArray text;
  };
  for (const Edit& edit :
       {Edit{"empty lines", "\r\n# Model Description\r\n\r\nDome\r\n\r\n# Parameter Input File\r\n"
                            "dome.pin\r\n\r\n# Input Data File\r\n\r\ndome.dat\r\n\r\n"},
        Edit{"indented comments", "# Model Description\r\n  # by hand\r\nDome\r\n# Parameter Input File\r\n"
                                  "\t# the pin\r\ndome.pin\r\n# Input Data File\r\n   \r\ndome.dat\r\n"}}) {
    openControl(writeFile(QStringLiteral("edited.ctl"), edit.text), folder.path());
    EXPECT_EQ(services.boxTexts(), QStringList()) << edit.name;
    EXPECT_EQ(input().txtModel->Text(), QStringLiteral("Dome")) << edit.name;
    EXPECT_TRUE(app.state.DataFileLoaded) << edit.name;
    EXPECT_TRUE(app.state.ParamFileLoaded) << edit.name;
    EXPECT_EQ(app.state.ParamFileName, path(QStringLiteral("dome.pin"))) << edit.name;
    EXPECT_EQ(app.state.DataFileName, path(QStringLiteral("dome.dat"))) << edit.name;
  }
}

// A control file that cannot be read: one box that names the read and the
// error, and the case's files stay unset.
TEST_F(ControlFileTest, AFailedReadNamesTheReadAndTheError) {
  const QString box = QStringLiteral("Error Reading Control File\r\nFile not found");
  expectBox(box);
  openControl(path(QStringLiteral("gone.ctl")), folder.path());
  ASSERT_EQ(services.boxes().size(), 1);
  EXPECT_EQ(services.boxes().last().text, box);
  EXPECT_EQ(services.boxes().last().icon(), platform::mb::Exclamation);
  EXPECT_FALSE(app.state.DataFileLoaded);
  EXPECT_FALSE(app.state.ParamFileLoaded);
}

// Save Control Files As: the chosen path becomes the case's control file,
// and the result commands go off until the outputs are checked again.
TEST_F(ControlFileTest, SaveAsMenuCommandWritesAndDisablesResults) {
  writeDomeCase();
  input().lblFile(0).setCaption(path(QStringLiteral("dome.pin")));
  input().lblFile(1).setCaption(path(QStringLiteral("dome.dat")));
  shell::FrmMain& main = app.get<shell::FrmMain>();
  for (platform::MenuItem* item : {main.mnuFileSaveControlAs, main.mnuModelScan, main.mnuViewReport, main.mnuViewStdDev,
                                   main.mnuViewOutPar, main.mnuViewLog, main.mnuViewPlotCollect}) {
    item->setEnabled(true);
  }
  services.chooseFile(path(QStringLiteral("saved")));
  main.mnuFileSaveControlAs->trigger();
  EXPECT_EQ(services.dialogs().last().request.title, QStringLiteral("Save Control File"));
  EXPECT_EQ(input().lblCTL->Caption(), path(QStringLiteral("saved.ctl")));
  EXPECT_EQ(controlLines(path(QStringLiteral("saved.ctl"))).value(3), "dome.pin");
  for (platform::MenuItem* item :
       {main.mnuModelScan, main.mnuViewReport, main.mnuViewStdDev, main.mnuViewOutPar, main.mnuViewPlotCollect}) {
    EXPECT_FALSE(item->isEnabled()) << item->objectName().toStdString();
  }
  EXPECT_TRUE(main.mnuViewLog->isEnabled());

  services.chooseFile(path(QStringLiteral("with blank.ctl")));
  expectBox(QStringLiteral("This Pathname Contains Imbedded Spaces"));
  main.mnuFileSaveControlAs->trigger();
  EXPECT_EQ(input().lblCTL->Caption(), path(QStringLiteral("saved.ctl")));
}

// --- The outputs-current check, with the files' times set on disk.

class OutputsCurrentTest : public ControlFileTest {
 protected:
  void SetUp() override {
    ControlFileTest::SetUp();
    for (const char* kind : {"dat", "pin", "rep", "std", "par"}) {
      writeFile(QStringLiteral("case.") + QLatin1String(kind), "x\r\n");
    }
    controlText("case.pin", "case.dat");
    input().lblCTL->setCaption(path(QStringLiteral("case.ctl")));
    input().lblFile(0).setCaption(path(QStringLiteral("case.pin")));
    input().lblFile(1).setCaption(path(QStringLiteral("case.dat")));
    setTimes({{"dat", 0}, {"pin", 0}, {"ctl", 10}, {"rep", 20}, {"std", 20}, {"par", 20}});
  }
  void setTimes(std::initializer_list<std::pair<const char*, int>> seconds) {
    for (const auto& [kind, at] : seconds) {
      std::filesystem::last_write_time((folder.path() + QStringLiteral("/case.") + QLatin1String(kind)).toStdString(),
                                       base_ + std::chrono::seconds(at));
    }
  }
  // The files' times are set in seconds after this.
  const std::filesystem::file_time_type base_ = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
  std::vector<platform::MenuItem*> resultCommands() {
    shell::FrmMain& main = app.get<shell::FrmMain>();
    return {main.mnuModelScan,  main.mnuViewReport, main.mnuViewStdDev,
            main.mnuViewOutPar, main.mnuViewLog,    main.mnuViewPlotCollect};
  }
  // Runs the check with the six commands off; how many it enabled.
  int check() {
    for (platform::MenuItem* item : resultCommands()) item->setEnabled(false);
    CheckOutputsCurrent(app);
    int enabled = 0;
    for (platform::MenuItem* item : resultCommands()) enabled += item->isEnabled() ? 1 : 0;
    return enabled;
  }
};

TEST_F(OutputsCurrentTest, CurrentOutputsEnableTheSixCommands) {
  const struct {
    const char* name;
    std::initializer_list<std::pair<const char*, int>> times;
    int enabled;
  } rows[] = {
      {"all current", {}, 6},
      {"equal times count as current", {{"dat", 10}, {"pin", 10}, {"rep", 10}, {"std", 10}, {"par", 10}}, 6},
      {"report one second older than the output parameters", {{"par", 21}}, 0},
      {"data file saved after the control file", {{"dat", 11}}, 0},
      {"parameter file saved after the control file", {{"pin", 11}}, 0},
      {"standard deviations older than the control file", {{"std", 9}}, 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    setTimes({{"dat", 0}, {"pin", 0}, {"ctl", 10}, {"rep", 20}, {"std", 20}, {"par", 20}});
    setTimes(row.times);
    app.state.ControlFileCurrent = false;
    EXPECT_EQ(check(), row.enabled);
    EXPECT_TRUE(app.state.ControlFileCurrent);
  }
  EXPECT_EQ(app.state.ReportFileName, path(QStringLiteral("case.rep")));
  EXPECT_EQ(app.state.ParFileName, path(QStringLiteral("case.par")));
}

TEST_F(OutputsCurrentTest, ControlFileNamingOtherFilesIsNotCurrent) {
  controlText("other.pin", "case.dat");
  setTimes({{"ctl", 10}});
  EXPECT_EQ(check(), 0);
  EXPECT_FALSE(app.state.ControlFileCurrent);
  std::filesystem::remove(path(QStringLiteral("case.ctl")).toStdString());
  EXPECT_EQ(check(), 0);
}

// Once the control file was found to name the case, it is not read again.
TEST_F(OutputsCurrentTest, CurrentControlFileIsNotReadAgain) {
  EXPECT_EQ(check(), 6);
  controlText("other.pin", "other.dat");
  setTimes({{"ctl", 10}});
  EXPECT_EQ(check(), 6);
  app.state.ControlFileCurrent = false;
  EXPECT_EQ(check(), 0);
}

// The parameter-file browse button: another file read, then the outputs
// count only while the control file names it.
TEST_F(ControlFileTest, ParameterBrowseButtonChecksTheOutputsAgain) {
  writeDomeCase();
  const QString ctl = writeControl(path(QStringLiteral("dome.ctl")), path(QStringLiteral("dome.pin")),
                                   path(QStringLiteral("dome.dat")));
  for (const char* kind : {"rep", "std", "par"}) writeFile(QStringLiteral("dome.") + QLatin1String(kind), "x\r\n");
  const auto later = std::filesystem::file_time_type::clock::now() + std::chrono::seconds(5);
  for (const char* kind : {"rep", "std", "par"}) {
    std::filesystem::last_write_time(path(QStringLiteral("dome.") + QLatin1String(kind)).toStdString(), later);
  }
  platform::writeFileBytes(path(QStringLiteral("other.pin")), readBytes(path(QStringLiteral("dome.pin"))));
  shell::FrmMain& main = app.get<shell::FrmMain>();

  services.chooseFile(path(QStringLiteral("dome.pin")));
  input().cmdBrowse1->click();
  EXPECT_TRUE(app.state.ParamFileLoaded);
  EXPECT_TRUE(app.state.ControlFileCurrent);
  EXPECT_TRUE(main.mnuModelScan->isEnabled());
  EXPECT_EQ(services.dialogs().last().request.title, QStringLiteral("Open Tervane Model Initial Parameters File"));

  services.chooseFile(path(QStringLiteral("other.pin")));
  input().cmdBrowse1->click();
  EXPECT_EQ(input().lblFile(0).Caption(), path(QStringLiteral("other.pin")));
  EXPECT_FALSE(app.state.ControlFileCurrent);
  EXPECT_FALSE(main.mnuModelScan->isEnabled());
  EXPECT_EQ(ctl, input().lblCTL->Caption());
}

TEST_F(CaseFilesTest, EveryCellListAndTabOfTheOpenedExampleShowsWhole) {
  const QString from = copyExample(QStringLiteral("example"));
  services.setCurrentFolder(from);
  app.state.ControlFileName = from + QStringLiteral("/ns_cod.ctl");
  ReadControlFile(app);
  ASSERT_TRUE(app.state.DataFileLoaded && app.state.ParamFileLoaded);
  EXPECT_EQ(desktop::testing::cutTexts(app.get<inputeditor::FrmInput>()), QStringList());
  EXPECT_EQ(desktop::testing::cutTexts(app.get<inputeditor::FrmPin>()), QStringList());
  EXPECT_TRUE(services.boxes().isEmpty()) << services.boxTexts().join(u'\n').toStdString();
}

}  // namespace casefiles::testing
