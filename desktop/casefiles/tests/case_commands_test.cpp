#include <functional>
#include <vector>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "desktop/casefiles/case_commands.h"
#include "desktop/casefiles/control_file.h"
#include "desktop/casefiles/parameter_file_reader.h"
#include "desktop/casefiles/tests/parameter_file_test.h"
#include "desktop/inputeditor/parameter_shape.h"
#include "desktop/shell/frm_main.h"
#include "platform/olecolor.h"

namespace casefiles::testing {

namespace {

const QString NoneSelected = QStringLiteral("None Selected");
// The time-stamped name at the fixture's clock (5 March 2008, 14:07).
const QString Stamp = QStringLiteral("TERVANE0305081407");
constexpr platform::OleColor Blue = platform::rgb(0, 0, 255);

}  // namespace

// The dome case built in both windows, its three labels set to files of the
// test's folder.
class CaseCommandsTest : public ParameterFileTest {
 protected:
  shell::FrmMain& main() { return app.get<shell::FrmMain>(); }

  // A road by which a data file is read, and whether a read that fails
  // keeps the case the window showed before (else the window is loaded
  // afresh).
  struct OpenRoad {
    const char* what;
    std::function<void()> open;
    bool keepsTheCaseBefore;
  };
  // File > Open of the control file naming `data`, and the data file's
  // browse button.
  std::vector<OpenRoad> dataFileRoads(const QString& control, const QString& data) {
    return {{"File > Open",
             [this, control] {
               services.chooseFile(control);
               main().mnuFileOpen->trigger();
             },
             false},
            {"browse button",
             [this, data] {
               services.chooseFile(data);
               input().cmdBrowse2->click();
             },
             true}};
  }

  void buildDome() {
    buildCase(parameterCases()[0]);
    fillParameters();
    makeEstimable();
  }
  void setLabels(const QString& control, const QString& parameters, const QString& data) {
    input().lblCTL->setCaption(control);
    input().lblFile(0).setCaption(parameters);
    input().lblFile(1).setCaption(data);
  }
  bool noticeShown() const {
    return services.boxTexts().contains(QStringLiteral("Input Files Have Been Saved"));
  }
  // A folder of the test's folder, made, with "/" at its end.
  QString subfolder(const QString& name) {
    QDir(folder.path()).mkpath(name);
    return path(name) + u'/';
  }
  QString touch(const QString& file) {
    platform::writeFileBytes(file, "x\r\n");
    return file;
  }
  // The dome case written as dome.dat and dome.pin and read back, so that
  // both windows hold a loaded case.
  void loadDome() {
    const QString pinFile = writeCase(parameterCases()[0]);
    readCase(path(QStringLiteral("dome.dat")), pinFile);
    ASSERT_TRUE(app.state.DataFileLoaded);
    ASSERT_TRUE(app.state.ParamFileLoaded);
  }
  // Every text of the parameter window: its boxes, then each grid's cells
  // row by row.
  QStringList parameterTexts() {
    QStringList texts;
    for (int i = 0; i <= 4; ++i) texts << pin().txtParmFile(i).Text();
    for (int g : pin().CellSheet1.indexes()) {
      const cellworks::CellSheet& grid = pin().CellSheet1(g);
      for (int r = 0; r < grid.Rows(); ++r) {
        for (int c = 0; c < grid.Cols(); ++c) texts << grid.TextMatrix(r, c);
      }
    }
    return texts;
  }
  // The last file dialog's title, filter, default extension and flags.
  void expectDialog(const QString& title, const QString& filter, const QString& extension, int flags) {
    ASSERT_FALSE(services.dialogs().isEmpty());
    const platform::FileDialogRequest& request = services.dialogs().last().request;
    EXPECT_EQ(request.title, title);
    EXPECT_EQ(request.filter, filter);
    EXPECT_EQ(request.defaultExtension, extension);
    EXPECT_EQ(request.flags, flags);
  }
  // Files the reader refuses in their dimensions, each after setting some
  // of the window's lists off the dome case's (1990 to 1997, 6 ages).
  struct RefusedFile {
    const char* what;
    QByteArray file;
  };
  static QVector<RefusedFile> refusedInItsDimensions() {
    const QByteArray header("# Tervane Model: Tervane Version 1.4\r\n# Model Description: refused\r\n"
                            "# styr endyr recyr depyr\r\n");
    return {
        {"one year", header + "2000 2000 2000 2000\r\n"},
        {"recruitment year outside the case", header + "1990 2000 1980 1995\r\n"},
        {"no ages", header + "1990 2000 1990 1990\r\n# ages\r\n0\r\n"},
    };
  }
  // The dome case's two files, and a control file naming its parameter file
  // and `data`, for a file of the list above; the control file's path.
  QString dataFileRefusedInItsDimensions(const QString& data) {
    const QString pinFile = writeCase(parameterCases()[0]);
    return writeFile(QStringLiteral("refused.ctl"), "# Model Description\r\nrefused\r\n# Parameter Input File\r\n" +
                                                        pinFile.toUtf8() + "\r\n# Input Data File\r\n" +
                                                        data.toUtf8() + "\r\n");
  }
  // The dome case with other dimensions, named `name`; every period
  // estimates the ages buildCase gives it.
  static CaseShape domeVariant(const char* name, const std::function<void(CaseShape&)>& change) {
    CaseShape shape = parameterCases()[0];
    shape.name = name;
    shape.choices = nullptr;
    change(shape);
    return shape;
  }
  // Each case estimable, written as its data file `<name>.dat`; then the
  // estimable dome case as dome.dat and dome.pin, left in the windows.
  void writeDataFilesThenDome(const QVector<CaseShape>& shapes) {
    for (const CaseShape& shape : shapes) {
      buildCase(shape);
      fillParameters();
      makeEstimable();
      writeAs(QLatin1String(shape.name) + QStringLiteral(".dat"));
    }
    buildDome();
    writeAs(QStringLiteral("dome.dat"));
    writePinAs(QStringLiteral("dome.pin"));
  }
  // The year labels of an input grid, rows 1 on.
  QStringList yearLabels(int grid) {
    QStringList years;
    for (int r = 1; r < input().CellSheet(grid).Rows(); ++r) years << input().CellSheet(grid).TextMatrix(r, 0);
    return years;
  }
};

// All three files under their labels' names, then the notice; the run's
// two flags set.
TEST_F(CaseCommandsTest, SaveAllWritesTheThreeFilesThenTellsSo) {
  buildDome();
  const QString ctl = path(QStringLiteral("all.ctl"));
  const QString pinFile = path(QStringLiteral("all.pin"));
  const QString dat = path(QStringLiteral("all.dat"));
  setLabels(ctl, pinFile, dat);
  main().mnuFileSaveAll->setEnabled(true);
  main().mnuModelScan->setEnabled(true);
  expectBox(QStringLiteral("Input Files Have Been Saved"));
  main().mnuFileSaveAll->trigger();
  ASSERT_EQ(services.boxes().size(), 1);
  EXPECT_EQ(services.boxes().last().icon(), platform::mb::Information);
  for (const QString& file : {ctl, pinFile, dat}) EXPECT_TRUE(platform::fileExists(file)) << file.toStdString();
  EXPECT_TRUE(app.state.InputValid);
  EXPECT_TRUE(app.state.InputFilesWritten);
  EXPECT_FALSE(main().mnuModelScan->isEnabled());
}

// The chain stops at the first fault or write that fails: what follows is
// not written, no notice, and the run's flag stays clear.
TEST_F(CaseCommandsTest, SaveAllStopsAtTheFirstFaultOrFailedWrite) {
  const struct {
    const char* name;
    std::function<void()> spoil;
    QStringList boxes;  // the boxes the save shows, in order
    bool dataWritten, parametersWritten;
    bool inputValid;
  } rows[] = {
      {"input data fault",
       [this] { input().txtZCpue->setText(QStringLiteral("half")); },
       {QStringLiteral("Fraction of Z Prior to CPUE Index"), QStringLiteral("Input Data File Not Saved")},
       false, false, false},
      {"data write fails",
       [this] { input().lblFile(1).setCaption(path(QStringLiteral("gone/case.dat"))); },
       {QStringLiteral("Error Saving Input Data File ")},
       false, false, true},
      {"parameter fault",
       [this] { pin().txtParmFile(0).setText(QStringLiteral("abc")); },
       {QString(), QStringLiteral("Input Parameters File Not Saved\r\nPlease Correct Value Before Saving")},
       true, false, false},
      {"parameter write fails",
       [this] { input().lblFile(0).setCaption(path(QStringLiteral("gone/case.pin"))); },
       {QStringLiteral("Error Saving Input Parameter File ")},
       true, false, true},
      {"no control file",
       [this] { input().lblCTL->setCaption(NoneSelected); },
       {QStringLiteral("Please Open or Create a New Control File")},
       true, true, true},
  };
  buildDome();
  int n = 0;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    fillParameters();
    makeEstimable();
    input().txtZCpue->setText(QStringLiteral("0.5"));
    const QString stem = path(QStringLiteral("chain%1").arg(++n));
    setLabels(stem + QStringLiteral(".ctl"), stem + QStringLiteral(".pin"), stem + QStringLiteral(".dat"));
    row.spoil();
    app.state.InputFilesWritten = true;
    const qsizetype before = services.boxes().size();
    for (const QString& box : row.boxes) services.answerNext(box, platform::answer::OK);
    SaveAllInputFiles(app);
    EXPECT_EQ(services.boxes().size(), before + row.boxes.size());
    EXPECT_FALSE(noticeShown());
    EXPECT_EQ(platform::fileExists(stem + QStringLiteral(".dat")), row.dataWritten);
    EXPECT_EQ(platform::fileExists(stem + QStringLiteral(".pin")), row.parametersWritten);
    EXPECT_FALSE(platform::fileExists(stem + QStringLiteral(".ctl")));
    EXPECT_EQ(app.state.InputValid, row.inputValid);
    // An input-data fault leaves the flag as it was; every other stop clears it.
    if (row.dataWritten || row.inputValid) {
      EXPECT_FALSE(app.state.InputFilesWritten);
    }
  }
}

// The name of a new input data file follows the control file on lblCTL:
// its root when that file is free, else the time-stamped name beside it
// (or in the program folder when its folder holds no file or no control
// file is set).
TEST_F(CaseCommandsTest, NewDataFileNameFollowsTheControlFile) {
  const QString cases = subfolder(QStringLiteral("cases"));
  const QString versioned = subfolder(QStringLiteral("v1.2"));
  touch(versioned + QStringLiteral("other.txt"));
  const QString program = path(QString());
  const struct {
    const char* name;
    QString control;
    bool dataExists;
    QString expected;
  } rows[] = {
      {"root free", cases + QStringLiteral("run1.ctl"), false, cases + QStringLiteral("run1.dat")},
      {"root taken", cases + QStringLiteral("run1.ctl"), true, cases + Stamp + QStringLiteral(".dat")},
      {"no control file", NoneSelected, false, program + Stamp + QStringLiteral(".dat")},
      {"no extension, folder gone", path(QStringLiteral("gone/run1")), false, program + Stamp + QStringLiteral(".dat")},
      {"dot only in the folder", versioned + QStringLiteral("run1"), false, versioned + Stamp + QStringLiteral(".dat")},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    QFile::remove(cases + QStringLiteral("run1.dat"));
    if (row.dataExists) touch(cases + QStringLiteral("run1.dat"));
    input().lblCTL->setCaption(row.control);
    main().mnuFileCreateData->trigger();
    EXPECT_EQ(app.state.DataFileName, row.expected);
    EXPECT_EQ(input().lblFile(1).Caption(), row.expected);
    EXPECT_EQ(input().lblFile(1).foreColor(), Blue);
    EXPECT_FALSE(platform::fileExists(row.expected));  // named, not written
  }
  // A new parameter file takes the same rule.
  input().lblCTL->setCaption(cases + QStringLiteral("run1.ctl"));
  main().mnuFileCreatePin->trigger();
  EXPECT_EQ(app.state.ParamFileName, cases + QStringLiteral("run1.pin"));
  EXPECT_EQ(input().lblFile(0).Caption(), cases + QStringLiteral("run1.pin"));
  EXPECT_TRUE(main().mnuFileSaveAll->isEnabled());
  EXPECT_TRUE(services.boxes().isEmpty());
}

// Create Entirely New Case right after start-up asks nothing; the three
// names share the new data file's root, whether or not the parameter and
// control files of that root exist.
TEST_F(CaseCommandsTest, NewCaseNamesShareTheDataFileRoot) {
  const QString cases = subfolder(QStringLiteral("cases"));
  touch(cases + QStringLiteral("run1.ctl"));
  touch(cases + QStringLiteral("run1.pin"));
  input().lblCTL->setCaption(cases + QStringLiteral("run1.ctl"));
  main().mnuFileCreateAll->trigger();
  EXPECT_TRUE(services.boxes().isEmpty());
  EXPECT_EQ(app.state.DataFileName, cases + QStringLiteral("run1.dat"));
  EXPECT_EQ(app.state.ParamFileName, cases + QStringLiteral("run1.pin"));
  EXPECT_EQ(app.state.ControlFileName, cases + QStringLiteral("run1.ctl"));
  EXPECT_EQ(input().lblFile(0).Caption(), cases + QStringLiteral("run1.pin"));
  EXPECT_EQ(input().lblCTL->Caption(), cases + QStringLiteral("run1.ctl"));
  EXPECT_EQ(readBytes(cases + QStringLiteral("run1.pin")), QByteArray("x\r\n"));  // nothing written

  // Taken root: all three take the time-stamped name.
  touch(cases + QStringLiteral("run1.dat"));
  main().mnuFileCreateAll->trigger();
  EXPECT_EQ(app.state.ParamFileName, cases + Stamp + QStringLiteral(".pin"));
  EXPECT_EQ(app.state.ControlFileName, cases + Stamp + QStringLiteral(".ctl"));
}

// Two new cases made in the same minute: the second must not take the names
// of the files the first was saved under, which the next Save All would
// overwrite without asking. A number follows the stamp instead.
TEST_F(CaseCommandsTest, NewNamesInTheSameMinuteMissTheFilesSavedInIt) {
  const QString cases = subfolder(QStringLiteral("cases"));
  const QString program = path(QString());
  for (const QString& folder : {cases, program}) {
    for (const char* extension : {".dat", ".pin", ".ctl"}) touch(folder + Stamp + QLatin1String(extension));
  }
  const QString first = cases + Stamp + QStringLiteral(".ctl");

  input().lblCTL->setCaption(first);
  main().mnuFileCreateAll->trigger();
  const QString second = cases + Stamp + QStringLiteral("_2");
  EXPECT_EQ(app.state.DataFileName, second + QStringLiteral(".dat"));
  EXPECT_EQ(app.state.ParamFileName, second + QStringLiteral(".pin"));
  EXPECT_EQ(app.state.ControlFileName, second + QStringLiteral(".ctl"));

  input().lblCTL->setCaption(NoneSelected);
  main().mnuFileCreateData->trigger();
  EXPECT_EQ(app.state.DataFileName, program + Stamp + QStringLiteral("_2.dat"));

  // A root with any one of the three files is taken.
  touch(second + QStringLiteral(".ctl"));
  input().lblCTL->setCaption(first);
  main().mnuFileCreatePin->trigger();
  EXPECT_EQ(app.state.ParamFileName, cases + Stamp + QStringLiteral("_3.pin"));
}

// With a case loaded the command asks first; the new case comes only after
// No, or after Yes when all three files were saved.
TEST_F(CaseCommandsTest, NewCaseAsksToSaveTheLoadedCase) {
  const struct {
    const char* name;
    int answer;
    std::function<void()> spoil;
    QStringList moreBoxes;  // what the save shows after the question
    bool newCase;
  } rows[] = {
      {"cancel", platform::answer::Cancel, [] {}, {}, false},
      {"no", platform::answer::No, [] {}, {}, true},
      {"yes, all saved", platform::answer::Yes, [] {}, {QStringLiteral("Input Files Have Been Saved")}, true},
      {"yes, field fault", platform::answer::Yes,
       [this] { input().txtZCpue->setText(QStringLiteral("half")); },
       {QStringLiteral("Fraction of Z"), QStringLiteral("Input Data File Not Saved")}, false},
      {"yes, control file refused", platform::answer::Yes,
       [this] { input().lblCTL->setCaption(NoneSelected); },
       {QStringLiteral("Please Open or Create a New Control File")}, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    loadDome();
    makeEstimable();
    input().lblCTL->setCaption(path(QStringLiteral("dome.ctl")));
    row.spoil();
    const QString loadedData = app.state.DataFileName;
    const qsizetype before = services.boxes().size();
    services.answerNext(QStringLiteral("Save All Input Files Now?"), row.answer);
    for (const QString& box : row.moreBoxes) services.answerNext(box, platform::answer::OK);
    main().mnuFileCreateAll->trigger();
    EXPECT_EQ(services.boxes().size(), before + 1 + row.moreBoxes.size());
    EXPECT_EQ(app.state.DataFileName != loadedData, row.newCase);
    EXPECT_EQ(app.state.DataFileLoaded, !row.newCase);
  }
  // With the input charts open or results loaded the question warns of the
  // plots.
  loadDome();
  app.state.InputPlotsOpen = false;
  services.answerNext(platform::answer::Cancel);
  main().mnuFileCreateAll->trigger();
  EXPECT_EQ(services.boxes().last().text, QStringLiteral("Save All Input Files Now?"));
  app.state.ResultsLoaded = true;
  services.answerNext(QStringLiteral("Save All Input Files Now?\r\n\r\nAny Windows With Plots Will Be Closed.\r\n"
                                     "To Cancel Action, Click Cancel."),
                      platform::answer::Cancel);
  main().mnuFileCreateAll->trigger();
  EXPECT_EQ(services.boxes().last().icon(), platform::mb::Question);
  EXPECT_EQ(services.boxes().last().buttons(), platform::mb::YesNoCancel);
}

// After condensed year grids a new data file gives both grids a row per
// case year again, each labelled with its year.
TEST_F(CaseCommandsTest, NewDataFileGivesTheYearGridsEveryYear) {
  loadDome();  // read files show the year grids condensed
  const shell::CaseState& s = app.state;
  // The first year without data in either grid, then both condensed.
  for (int code = 0; code <= 1; ++code) {
    cellworks::CellSheet& grid = input().CellSheet(code == 0 ? 5 : 1);
    for (int c = 1; c < grid.Cols(); ++c) grid.setTextMatrix(1, c, QString());
    input().cmdCondenseGrd(code).setEnabled(true);
    input().cmdCondenseGrd(code).click();
    ASSERT_LT(grid.Rows() - 1, s.CaseNumYears);
  }
  services.answerNext(QStringLiteral("Save Input Files Now?"), platform::answer::No);  // cells were emptied
  main().mnuFileCreateData->trigger();
  QStringList years;
  for (int y = s.CaseFirstYear; y <= s.CaseLastYear; ++y) years << QString::number(y);
  EXPECT_EQ(s.NumFisheryAgeYears, s.CaseNumYears);
  EXPECT_EQ(s.NumCpueYears, s.CaseNumYears);
  EXPECT_EQ(yearLabels(1), years);
  EXPECT_EQ(yearLabels(5), years);
  for (int i = 0; i <= 1; ++i) {
    EXPECT_FALSE(input().cmdExpandGrd(i).isEnabled());
    EXPECT_TRUE(input().cmdCondenseGrd(i).isEnabled());
  }
}

// Save All With Root Name: a typed ".CTL", ".dat" or ".Pin" ending is the
// root's end, any other ending part of the root; the three files are
// written and become the case's files, without a notice.
TEST_F(CaseCommandsTest, SaveAllAsWritesTheThreeFilesOfTheRoot) {
  buildDome();
  const struct {
    const char* typed;
    const char* root;
  } rows[] = {{"run2.CTL", "run2"}, {"run3.txt", "run3.txt"}, {"run4.Pin", "run4"}, {"run5", "run5"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.typed);
    const QString root = path(QLatin1String(row.root));
    services.chooseFile(path(QLatin1String(row.typed)));
    main().mnuFileSaveAllAs->setEnabled(true);
    main().mnuFileSaveAllAs->trigger();
    expectDialog(QStringLiteral("Save All Input Files (.ctl, .dat, .pin) with a Common Root Name"),
                 QStringLiteral("All Files (*.*)|*.*"), QString(), 0x806);
    EXPECT_TRUE(app.state.InputFilesWritten);
    EXPECT_EQ(input().lblFile(1).Caption(), root + QStringLiteral(".dat"));
    EXPECT_EQ(input().lblFile(0).Caption(), root + QStringLiteral(".pin"));
    EXPECT_EQ(input().lblCTL->Caption(), root + QStringLiteral(".ctl"));
    EXPECT_EQ(app.state.ControlFileName, root + QStringLiteral(".ctl"));
    EXPECT_TRUE(readBytes(root + QStringLiteral(".dat")).startsWith("# Tervane Model: Tervane Version 1.4"));
    EXPECT_TRUE(readBytes(root + QStringLiteral(".pin")).startsWith("# Tervane Model: Tervane Version 1.4"));
    EXPECT_TRUE(readBytes(root + QStringLiteral(".ctl")).startsWith("# Model Description\r\n"));
  }
  EXPECT_TRUE(services.boxes().isEmpty());
}

// A case whose stored outputs were found current, saved with Save All With
// Root Name: under another root the view and plot collection commands go
// off, since no outputs lie beside the new control file and those commands
// would show the old root's; saved again under its own root they stay on.
TEST_F(CaseCommandsTest, SaveAllAsUnderAnotherRootTurnsTheResultCommandsOff) {
  buildDome();
  const QString base = subfolder(QStringLiteral("base")) + QStringLiteral("dome");
  const struct {
    const char* name;
    QString typed;
    bool resultsKept;
  } rows[] = {{"another root", subfolder(QStringLiteral("variant")) + QStringLiteral("dome2"), false},
              {"its own root", base + QStringLiteral(".ctl"), true}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    setLabels(base + QStringLiteral(".ctl"), base + QStringLiteral(".pin"), base + QStringLiteral(".dat"));
    services.answerNext(QStringLiteral("Input Files Have Been Saved"), platform::answer::OK);
    SaveAllInputFiles(app);
    ASSERT_TRUE(app.state.InputFilesWritten);
    // As the outputs-current check leaves them.
    main().enable(shell::CommandGroup::Results, true);
    main().enable(shell::CommandGroup::Log, true);

    services.chooseFile(row.typed);
    if (row.resultsKept) services.answerNext(QStringLiteral("Overwrite the following files?"), platform::answer::OK);
    main().mnuFileSaveAllAs->trigger();
    ASSERT_TRUE(app.state.InputFilesWritten);
    for (platform::MenuItem* item :
         {main().mnuViewReport, main().mnuViewStdDev, main().mnuViewOutPar, main().mnuViewPlotCollect}) {
      EXPECT_EQ(item->isEnabled(), row.resultsKept) << item->objectName().toStdString();
    }
    EXPECT_FALSE(main().mnuModelScan->isEnabled());
    EXPECT_TRUE(main().mnuViewLog->isEnabled());
  }
}

// The overwrite question names only the files of the root that exist;
// Cancel writes nothing.
TEST_F(CaseCommandsTest, SaveAllAsAsksAboutTheExistingFilesOnly) {
  buildDome();
  fillParameters();
  makeEstimable();
  const QString root = path(QStringLiteral("run2"));
  const QString oldPin = touch(root + QStringLiteral(".pin"));
  services.chooseFile(root + QStringLiteral(".ctl"));
  services.answerNext(platform::answer::Cancel);
  SaveAllInputFilesAs(app);
  ASSERT_EQ(services.boxes().size(), 1);
  EXPECT_EQ(services.boxes()[0].text, QStringLiteral("Overwrite the following files?\r\n") + oldPin);
  EXPECT_EQ(services.boxes()[0].buttons(), platform::mb::OKCancel);
  EXPECT_EQ(services.boxes()[0].icon(), platform::mb::Exclamation);
  EXPECT_FALSE(platform::fileExists(root + QStringLiteral(".dat")));
  EXPECT_EQ(readBytes(oldPin), QByteArray("x\r\n"));

  touch(root + QStringLiteral(".ctl"));
  services.chooseFile(root);
  services.answerNext(platform::answer::OK);
  SaveAllInputFilesAs(app);
  EXPECT_EQ(services.boxes().last().text,
            QStringLiteral("Overwrite the following files?\r\n") + root + QStringLiteral(".ctl\r\n") + oldPin);
  EXPECT_TRUE(app.state.InputFilesWritten);
  EXPECT_NE(readBytes(oldPin), QByteArray("x\r\n"));
}

// A data file that cannot be written stops the chain: the other two files
// are not written and their labels keep their paths. A path with a blank
// and a field fault are refused before anything changes.
TEST_F(CaseCommandsTest, SaveAllAsStopsWhereItMustAndRefusesBlanks) {
  buildDome();
  fillParameters();
  makeEstimable();
  const QString oldPin = input().lblFile(0).Caption();
  const QString oldControl = input().lblCTL->Caption();
  const QString root = path(QStringLiteral("locked"));
  QDir(folder.path()).mkpath(QStringLiteral("locked.dat"));  // a folder where the file would go
  services.chooseFile(root);
  services.answerNext(QStringLiteral("Overwrite the following files?"), platform::answer::OK);
  services.answerNext(QStringLiteral("Error Saving Input Data File "), platform::answer::OK);
  SaveAllInputFilesAs(app);
  EXPECT_FALSE(app.state.InputFilesWritten);
  EXPECT_FALSE(platform::fileExists(root + QStringLiteral(".pin")));
  EXPECT_FALSE(platform::fileExists(root + QStringLiteral(".ctl")));
  EXPECT_EQ(input().lblFile(0).Caption(), oldPin);
  EXPECT_EQ(input().lblCTL->Caption(), oldControl);

  const QString dataLabel = input().lblFile(1).Caption();
  services.chooseFile(path(QStringLiteral("with blank")));
  services.answerNext(QStringLiteral("This Pathname Contains Imbedded Spaces\r\nand is Not Supported in the Model\r\n"
                                     "File Not Saved"),
                      platform::answer::OK);
  SaveAllInputFilesAs(app);
  EXPECT_EQ(input().lblFile(1).Caption(), dataLabel);

  pin().txtParmFile(0).setText(QStringLiteral("abc"));
  const qsizetype dialogs = services.dialogs().size();
  services.answerNext(platform::answer::OK);  // the check names the field
  services.answerNext(QStringLiteral("Input Parameters File Not Saved"), platform::answer::OK);
  SaveAllInputFilesAs(app);
  EXPECT_EQ(services.dialogs().size(), dialogs);
}

// Every Save As refuses a path holding a line break (LF or CR): the
// control file names its files one a line and would read back naming
// another file. Nothing is written and the labels stay.
TEST_F(CaseCommandsTest, EverySaveAsRefusesAPathWithALineBreak) {
  buildDome();
  const auto labels = [this] {
    return QStringList{input().lblCTL->Caption(), input().lblFile(0).Caption(), input().lblFile(1).Caption()};
  };
  const QStringList labelsBefore = labels();
  const auto entries = [this] { return QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot); };
  const QStringList entriesBefore = entries();
  const struct {
    const char* name;
    platform::MenuItem* shell::FrmMain::*item;
  } commands[] = {
      {"Save Input Data File As", &shell::FrmMain::mnuFileSaveDataAs},
      {"Save Input Parameter File As", &shell::FrmMain::mnuFileSavePinAs},
      {"Save Control Files As", &shell::FrmMain::mnuFileSaveControlAs},
      {"Save All With Root Name", &shell::FrmMain::mnuFileSaveAllAs},
  };
  const QString refusal = QStringLiteral("This Pathname Contains a Line Break\r\nand is Not Supported in the Model\r\n"
                                         "File Not Saved");
  qsizetype tried = 0;
  for (const auto& command : commands) {
    for (const char* name : {"run\n2", "run\r2"}) {
      SCOPED_TRACE(std::string(command.name) + (QByteArray(name).contains('\n') ? " LF" : " CR"));
      services.chooseFile(path(QLatin1String(name)));
      services.answerNext(refusal, platform::answer::OK);
      platform::MenuItem& item = *(main().*command.item);
      item.setEnabled(true);
      item.trigger();
      ++tried;
      ASSERT_EQ(services.boxes().size(), tried);
      EXPECT_EQ(services.boxes().last().icon(), platform::mb::Information);
      EXPECT_EQ(entries(), entriesBefore);
      EXPECT_EQ(labels(), labelsBefore);
    }
  }
}

// A file opened under a name holding a line break (an Open dialog lets it
// in) is not written by Save All, nor named in a control file: the save
// stops at it with the refusal of the Save As dialogs, writing nothing.
TEST_F(CaseCommandsTest, SaveAllRefusesACaseFileNameWithALineBreak) {
  const struct {
    const char* name;
    int label;  // lblFile(0) the parameter file, lblFile(1) the data file; -1 the control file
  } rows[] = {{"data file", 1}, {"parameter file", 0}, {"control file", -1}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    buildDome();
    setLabels(path(QStringLiteral("dome.ctl")), path(QStringLiteral("dome.pin")), path(QStringLiteral("dome.dat")));
    platform::Label& label = row.label < 0 ? *input().lblCTL : input().lblFile(row.label);
    label.setCaption(path(QStringLiteral("run\n2.") + label.Caption().right(3)));
    const auto entries = [this] { return QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot); };
    const QStringList entriesBefore = entries();
    services.answerNext(QStringLiteral("This Pathname Contains a Line Break\r\nand is Not Supported in the Model\r\n"
                                       "File Not Saved"),
                        platform::answer::OK);
    main().mnuFileSaveAll->setEnabled(true);
    main().mnuFileSaveAll->trigger();
    EXPECT_FALSE(app.state.InputFilesWritten);
    EXPECT_EQ(entries(), entriesBefore);
  }
}

// Opening a data file while the parameter window is empty names a new
// parameter file without asking.
TEST_F(CaseCommandsTest, OpenDataFileWithAnEmptyParameterWindowNamesANewOne) {
  const QString dataFile = path(QStringLiteral("dome.dat"));
  writeCase(parameterCases()[0]);
  app.unload<inputeditor::FrmPin>();
  const QString cases = subfolder(QStringLiteral("cases"));
  input().lblCTL->setCaption(cases + QStringLiteral("run1.ctl"));
  services.chooseFile(dataFile);
  input().cmdBrowse2->click();
  expectDialog(QStringLiteral("Open Tervane Model Input Data File"), QStringLiteral("Input Data Files (*.dat)|*.dat"),
               QStringLiteral("dat"), 0x1004);
  EXPECT_TRUE(services.boxes().isEmpty());
  EXPECT_TRUE(app.state.DataFileLoaded);
  EXPECT_EQ(input().lblFile(1).Caption(), dataFile);
  EXPECT_EQ(app.state.ParamFileName, cases + QStringLiteral("run1.pin"));
  EXPECT_EQ(input().lblFile(0).Caption(), cases + QStringLiteral("run1.pin"));
  EXPECT_TRUE(main().mnuFileSaveAll->isEnabled());
}

// A data file that does not fit the parameter window asks: Yes opens the
// dialog again, and cancelling it keeps the chosen file loaded and the
// parameter window as it was; No starts a new parameter file.
TEST_F(CaseCommandsTest, OpenDataFileThatDoesNotFitTheParametersAsks) {
  const QString other = path(QStringLiteral("pin_by_period.dat"));
  writeCase(parameterCases()[2]);
  const QString domePin = path(QStringLiteral("dome.pin"));
  const QString question = platform::joinLines(
      {QStringLiteral("The current parameter file does not have the same"),
       QStringLiteral("basic parameters as the data file you have chosen."), QString(),
       QStringLiteral("Would you like to choose another data file?"),
       QStringLiteral("Click Yes to open another data file."),
       QStringLiteral("Click No to use the selected data file and create a new parameter file.")});

  loadDome();
  const QStringList held = parameterTexts();
  ASSERT_FALSE(pin().txtParmFile(0).Text().isEmpty());
  services.chooseFile(other);
  services.answerNext(question, platform::answer::Yes);
  services.cancelDialog();
  input().cmdBrowse2->click();
  ASSERT_EQ(services.boxes().size(), 1);
  const platform::ScriptedServices::Box& box = services.boxes().last();
  EXPECT_EQ(box.icon(), platform::mb::Exclamation);
  EXPECT_EQ(box.buttons(), platform::mb::YesNo);
  EXPECT_EQ(box.defaultButton(), platform::answer::Yes);
  EXPECT_EQ(services.dialogs().size(), 2);
  EXPECT_TRUE(app.state.DataFileLoaded);
  EXPECT_EQ(input().lblFile(1).Caption(), other);
  EXPECT_EQ(input().lblFile(0).Caption(), domePin);
  EXPECT_EQ(parameterTexts(), held);

  loadDome();
  services.chooseFile(other);
  services.answerNext(question, platform::answer::No);
  input().cmdBrowse2->click();
  EXPECT_EQ(services.boxes().size(), 2);
  EXPECT_TRUE(app.state.DataFileLoaded);
  EXPECT_FALSE(app.state.ParamFileLoaded);
  EXPECT_EQ(input().lblFile(1).Caption(), other);
  EXPECT_NE(input().lblFile(0).Caption(), domePin);
  EXPECT_EQ(input().lblFile(0).foreColor(), Blue);
  EXPECT_TRUE(pin().txtParmFile(0).Text().isEmpty());
}

// Each data file of other dimensions than the parameter window's values
// asks, though the reader shapes that window for the file's case. No starts
// a new parameter file, so that Save All leaves the old one on disk as it
// was; Yes brings the window's values back, so that the case's own data
// file, chosen in the dialog again, finds them whole and asks nothing. A
// file of the same dimensions asks nothing.
TEST_F(CaseCommandsTest, OpenDataFileOfOtherDimensionsAsks) {
  const QString question = QStringLiteral("The current parameter file does not have the same");
  const auto variant = &CaseCommandsTest::domeVariant;
  const struct {
    const char* what;
    CaseShape shape;
    bool asks;
  } files[] = {
      {"same dimensions", variant("same", [](CaseShape&) {}), false},
      {"fewer ages", variant("ages4", [](CaseShape& c) { c.ages = 4; }), true},
      {"more ages", variant("ages8", [](CaseShape& c) { c.ages = 8; }), true},
      {"later first year", variant("from1991", [](CaseShape& c) {
         c.firstYear = 1991;
         c.surveys[0].first = 1991;
       }), true},
      {"earlier last year", variant("to1996", [](CaseShape& c) {
         c.lastYear = 1996;
         c.surveys[0].last = 1996;
       }), true},
      {"one survey", variant("survey1", [](CaseShape& c) { c.surveys.removeLast(); }), true},
      {"one period", variant("period1", [](CaseShape& c) { c.periods = 1; }), true},
  };
  QVector<CaseShape> shapes;
  for (const auto& file : files) shapes << file.shape;
  writeDataFilesThenDome(shapes);
  const QString domeData = path(QStringLiteral("dome.dat"));
  const QString domePin = path(QStringLiteral("dome.pin"));
  const QByteArray pinBytes = readBytes(domePin);
  const auto loadEstimableDome = [&] {
    readCase(domeData, domePin);
    ASSERT_TRUE(app.state.ParamFileLoaded);
    input().lblCTL->setCaption(path(QStringLiteral("dome.ctl")));
  };

  for (const auto& file : files) {
    SCOPED_TRACE(file.what);
    const QString data = path(QLatin1String(file.shape.name) + QStringLiteral(".dat"));
    loadEstimableDome();
    qsizetype boxes = services.boxes().size();
    if (!file.asks) {
      const QStringList held = parameterTexts();
      services.chooseFile(data);
      input().cmdBrowse2->click();
      EXPECT_EQ(services.boxes().size(), boxes);
      EXPECT_EQ(input().lblFile(0).Caption(), domePin);
      EXPECT_EQ(parameterTexts(), held);
      continue;
    }

    services.chooseFile(data);
    services.answerNext(question, platform::answer::No);
    input().cmdBrowse2->click();
    ASSERT_EQ(services.boxes().size(), boxes + 1);
    EXPECT_EQ(input().lblFile(1).Caption(), data);
    EXPECT_NE(input().lblFile(0).Caption(), domePin);
    EXPECT_TRUE(pin().txtParmFile(0).Text().isEmpty());
    // A field refused (the new parameter file is empty), and the refusal.
    services.answerNext(platform::answer::OK);
    services.answerNext(QStringLiteral("Not Saved"), platform::answer::OK);
    main().mnuFileSaveAll->trigger();
    EXPECT_EQ(readBytes(domePin), pinBytes);

    loadEstimableDome();
    const QStringList held = parameterTexts();
    boxes = services.boxes().size();
    services.chooseFile(data);
    services.answerNext(question, platform::answer::Yes);
    services.chooseFile(domeData);
    input().cmdBrowse2->click();
    EXPECT_EQ(services.boxes().size(), boxes + 1);
    EXPECT_EQ(input().lblFile(1).Caption(), domeData);
    EXPECT_EQ(input().lblFile(0).Caption(), domePin);
    EXPECT_EQ(parameterTexts(), held);
    services.answerNext(QStringLiteral("Input Files Have Been Saved"), platform::answer::OK);
    main().mnuFileSaveAll->trigger();
    EXPECT_EQ(readBytes(domePin), pinBytes);
  }
}

// A data file that fails to load leaves the input window reset and the
// parameter window as it was; nothing is asked.
TEST_F(CaseCommandsTest, OpenDataFileThatFailsToLoadAsksNothing) {
  loadDome();
  const QString m = pin().txtParmFile(0).Text();
  const QString bad = writeFile(QStringLiteral("bad.dat"), "not a case\r\n");
  services.chooseFile(bad);
  services.answerNext(platform::answer::OK);  // the reader's own message
  input().cmdBrowse2->click();
  EXPECT_EQ(services.boxes().size(), 1);
  EXPECT_FALSE(app.state.DataFileLoaded);
  EXPECT_EQ(input().txtModel->Text(), NoneSelected);
  EXPECT_EQ(input().lblFile(0).Caption(), path(QStringLiteral("dome.pin")));
  EXPECT_EQ(pin().txtParmFile(0).Text(), m);
}

// A file rejected in its dimensions (an end year before the first, taken
// after the first; a case too large for the survey store) or in a survey's
// years (before the case's) leaves the window's choices or the survey store
// off the case it shows, and the parameter window as it was; the next Open
// resets the window, shows no error and reads the chosen file.
TEST_F(CaseCommandsTest, OpenDataFileAfterARejectedOneShowsNoErrorAndOpens) {
  const QByteArray header("# Tervane Model: Tervane Version 1.4\r\n# Model Description: years\r\n"
                          "# styr endyr recyr depyr\r\n");
  // Survey 2: the store's spans are shown survey by survey when the
  // window is reset, from survey 2 on before they are reset.
  QByteArray surveyBeforeTheCase = golden(QStringLiteral("three_surveys.dat"));
  surveyBeforeTheCase.replace("# Years of Fall SURVEY index data\r\n1992", "# Years of Fall SURVEY index data\r\n1980");
  const struct {
    const char* what;
    QByteArray file;
  } rejected[] = {
      {"end year before the first", header + "2000 1990 1995 1995\r\n"},
      {"first year no number", header + "x 1990 1995 1995\r\n"},
      {"years before the list's", header + "1800 1700 1750 1750\r\n"},
      {"store too large", header + "1990 2000 1990 1990\r\n# ages\r\n3000\r\n# surveys\r\n3000\r\n# periods\r\n1\r\n"},
      {"survey before the case", surveyBeforeTheCase},
  };
  for (const auto& row : rejected) {
    SCOPED_TRACE(row.what);
    loadDome();
    const QStringList held = parameterTexts();
    const qsizetype boxes = services.boxes().size();
    const QString bad = writeFile(QStringLiteral("rejected.dat"), row.file);
    services.chooseFile(bad);
    services.answerNext(platform::answer::OK);  // the reader's own message
    input().cmdBrowse2->click();
    ASSERT_FALSE(app.state.DataFileLoaded);
    ASSERT_EQ(services.boxes().size(), boxes + 1);
    EXPECT_EQ(parameterTexts(), held);

    services.chooseFile(path(QStringLiteral("dome.dat")));
    input().cmdBrowse2->click();
    EXPECT_TRUE(app.state.DataFileLoaded);
    EXPECT_EQ(input().lblFile(1).Caption(), path(QStringLiteral("dome.dat")));
    EXPECT_EQ(services.boxes().size(), boxes + 1);
  }
}

// Cases of extreme shapes in turn, each file rejected after its dimensions:
// 32767 ages are more columns than a grid counts and are refused before
// the case changes; grids for 32764 ages in 11 years then reshape for 1000
// years of 3 ages, each shape fitting a grid and no step between them
// larger. Each open ends in the reader's one box.
TEST_F(CaseCommandsTest, OpenDataFileOfExtremeShapesInTurn) {
  const QByteArray header("# Tervane Model: Tervane Version 1.4\r\n# Model Description: shapes\r\n"
                          "# styr endyr recyr depyr\r\n");
  const struct {
    const char* dimensions;
    const char* box;
  } steps[] = {
      {"1990 2000 1990 1990\r\n# ages\r\n32767", "Overflow"},
      {"1990 2000 1990 1990\r\n# ages\r\n32764", "Start of First Selectivity Period"},
      {"1000 1999 1000 1000\r\n# ages\r\n3", "Start of First Selectivity Period"},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.dimensions);
    const qsizetype boxes = services.boxes().size();
    const QString file = writeFile(QStringLiteral("shape.dat"),
                                   header + step.dimensions + "\r\n# surveys\r\n1\r\n# periods\r\n1\r\n");
    services.chooseFile(file);
    services.answerNext(platform::answer::OK);
    input().cmdBrowse2->click();
    ASSERT_EQ(services.boxes().size(), boxes + 1);
    EXPECT_TRUE(services.boxes().last().text.contains(QLatin1String(step.box))) << services.boxes().last().text.toStdString();
  }
  EXPECT_EQ(input().CellSheet(1).Rows(), 1001);
}

// After a data file refused in its dimensions each New command starts from
// the dimensions the window shows, with no error of its own after the
// reader's message.
TEST_F(CaseCommandsTest, NewFilesAfterAnOpenRefusedInItsDimensions) {
  const QString data = path(QStringLiteral("refused.dat"));
  const QString control = dataFileRefusedInItsDimensions(data);
  const struct {
    const char* what;
    platform::MenuItem* shell::FrmMain::*item;
  } commands[] = {
      {"entirely new case", &shell::FrmMain::mnuFileCreateAll},
      {"new data file only", &shell::FrmMain::mnuFileCreateData},
      {"new parameter file only", &shell::FrmMain::mnuFileCreatePin},
  };
  const shell::CaseState& s = app.state;
  for (const RefusedFile& file : refusedInItsDimensions()) {
    for (const auto& command : commands) {
      SCOPED_TRACE(std::string(file.what) + ", " + command.what);
      platform::writeFileBytes(data, file.file);
      services.chooseFile(control);
      services.answerNext(QStringLiteral("Error Reading Input File"), platform::answer::OK);
      main().mnuFileOpen->trigger();
      ASSERT_FALSE(s.DataFileLoaded);
      const qsizetype boxes = services.boxes().size();

      (main().*command.item)->trigger();
      EXPECT_EQ(services.boxes().size(), boxes);
      EXPECT_GT(s.CaseNumYears, 0);
      EXPECT_EQ(s.CaseFirstYear, s.FirstYear);
      EXPECT_EQ(s.CaseLastYear, s.LastYear);
      EXPECT_EQ(s.CaseNumAges, s.NumAges);
      EXPECT_EQ(input().CellSheet(1).Rows() - 1, s.CaseNumYears);
    }
  }
  // The parameter file's command went to its end: the case can be saved.
  EXPECT_TRUE(main().mnuFileSaveAll->isEnabled());
}

// A data file refused in its dimensions, opened through the control file
// or the browse button, leaves the window the case it showed before the
// read (the one its reset or its load sized): the lists show that case's
// dimensions, and values typed into a survey's grids reach the survey store
// when the grid is left, with no error; the parameter window is untouched.
TEST_F(CaseCommandsTest, EditsAfterAnOpenRefusedInItsDimensionsReachTheCase) {
  const QString data = path(QStringLiteral("refused.dat"));
  const QString control = dataFileRefusedInItsDimensions(data);
  const std::vector<OpenRoad> roads = dataFileRoads(control, data);
  const shell::CaseState& s = app.state;
  for (const auto& road : roads) {
    for (const RefusedFile& file : refusedInItsDimensions()) {
      SCOPED_TRACE(std::string(road.what) + ", " + file.what);
      loadDome();
      const QStringList held = parameterTexts();
      platform::writeFileBytes(data, file.file);
      services.answerNext(QStringLiteral("Error Reading Input File"), platform::answer::OK);
      road.open();
      ASSERT_FALSE(s.DataFileLoaded);
      const qsizetype boxes = services.boxes().size();

      EXPECT_GT(s.CaseNumYears, 0);
      EXPECT_EQ(input().cmbNFYear->Text().toInt(), s.CaseFirstYear);
      EXPECT_EQ(input().cmbNXYear->Text().toInt(), s.CaseLastYear);
      EXPECT_EQ(input().cmbNAges->ListIndex() + 1, s.CaseNumAges);
      EXPECT_EQ(input().cmbNIndex->ListIndex() + 1, s.CaseNumSurveys);
      EXPECT_EQ(input().cmbSelPer->ListIndex() + 1, s.CaseNumSelPeriods);
      EXPECT_EQ(input().CellSheet(1).Rows() - 1, s.CaseNumYears);
      EXPECT_FALSE(main().mnuFileSaveAll->isEnabled());

      input().CellSheet(16).setTextMatrix(1, 1, QStringLiteral("77"));
      emit input().CellSheet(16).LostFocus();
      input().CellSheet(15).setTextMatrix(1, 1, QStringLiteral("5"));
      emit input().CellSheet(15).LostFocus();
      EXPECT_EQ(services.boxes().size(), boxes);
      EXPECT_EQ(s.SurveyIndexData(1, 1, 1), QStringLiteral("77"));
      EXPECT_EQ(s.SurveyAgeCompData(1, 1, 1), QStringLiteral("5"));
      if (road.keepsTheCaseBefore) {
        EXPECT_EQ(s.CaseLastYear, 1997);
        EXPECT_EQ(s.CaseNumAges, 6);
        EXPECT_EQ(parameterTexts(), held);
      }
    }
  }
}

// A data file far beyond any case (a control file naming a huge file of
// NULs) ends the read at once with the bound's message after the reader's
// own line, instead of reading it all into memory. Through the browse
// button the window keeps the case it showed, both windows untouched; the
// huge file is left as it was. (Sparse files: no room taken on the disk.)
TEST_F(CaseCommandsTest, ADataFileFarBeyondAnyCaseIsRefusedAtOnce) {
  const struct {
    const char* what;
    QByteArray head;
    qint64 size;
    QString message;
  } files[] = {
      {"a file of 1 GB", "", 1LL << 30,
       QStringLiteral("Error Reading Input Data File\r\nthe file is larger than 256 MB, far more than any case holds")},
      {"a line of 20 MB", "# Tervane Model: Tervane Version 1.4\r\n# Model Description: \r\n", 20LL << 20,
       QStringLiteral("Error Reading Input Data File\r\nthe line is longer than 16 MB, far more than any case holds")},
  };
  const QString data = path(QStringLiteral("huge.dat"));
  const QString control = dataFileRefusedInItsDimensions(data);
  const std::vector<OpenRoad> roads = dataFileRoads(control, data);
  const shell::CaseState& s = app.state;
  for (const auto& road : roads) {
    for (const auto& file : files) {
      SCOPED_TRACE(std::string(road.what) + ", " + file.what);
      loadDome();
      const QStringList held = parameterTexts();
      const QByteArray heldData = readBytes(path(QStringLiteral("dome.dat")));
      platform::writeFileBytes(data, file.head);
      ASSERT_TRUE(QFile::resize(data, file.size));
      const qsizetype boxes = services.boxes().size();
      services.answerNext(file.message, platform::answer::OK);
      road.open();
      ASSERT_EQ(services.boxes().size(), boxes + 1) << services.boxTexts().join(u'|').toStdString();
      EXPECT_EQ(services.boxes().last().text, file.message);
      EXPECT_FALSE(s.DataFileLoaded);
      EXPECT_FALSE(s.InputLoading);
      EXPECT_EQ(QFileInfo(data).size(), file.size);
      EXPECT_EQ(readBytes(path(QStringLiteral("dome.dat"))), heldData);
      if (road.keepsTheCaseBefore) {
        EXPECT_EQ(s.CaseFirstYear, 1990);
        EXPECT_EQ(s.CaseLastYear, 1997);
        EXPECT_EQ(s.CaseNumAges, 6);
        EXPECT_EQ(input().CellSheet(1).Rows() - 1, s.CaseNumYears);
        EXPECT_EQ(parameterTexts(), held);
      }
    }
  }
}

// After a Yes to the mismatch question and a cancelled second dialog the
// chosen data file is loaded beside the parameter window's values of the
// case before: Save All writes no parameter file of those values (the field
// check names them as not fitting), so that the parameter file on disk and
// the run stay as they were; Save All As is refused before its dialog.
TEST_F(CaseCommandsTest, SaveAfterAYesAndACancelledDialogKeepsTheParameterFile) {
  const auto variant = &CaseCommandsTest::domeVariant;
  const QVector<CaseShape> files = {
      variant("ages4", [](CaseShape& c) { c.ages = 4; }),
      variant("from1991", [](CaseShape& c) {
        c.firstYear = 1991;
        c.surveys[0].first = 1991;
      }),
      variant("period1", [](CaseShape& c) { c.periods = 1; }),
  };
  writeDataFilesThenDome(files);
  const QString domeData = path(QStringLiteral("dome.dat"));
  const QString domePin = path(QStringLiteral("dome.pin"));
  const QByteArray pinBytes = readBytes(domePin);
  const QString control = path(QStringLiteral("dome.ctl"));

  for (const CaseShape& file : files) {
    SCOPED_TRACE(file.name);
    const QString data = path(QLatin1String(file.name) + QStringLiteral(".dat"));
    readCase(domeData, domePin);
    input().lblCTL->setCaption(control);
    services.chooseFile(data);
    services.answerNext(inputeditor::parametersDoNotFitCase(), platform::answer::Yes);
    services.cancelDialog();
    input().cmdBrowse2->click();
    ASSERT_TRUE(app.state.DataFileLoaded);
    ASSERT_EQ(input().lblFile(1).Caption(), data);
    ASSERT_EQ(input().lblFile(0).Caption(), domePin);

    services.answerNext(inputeditor::parametersDoNotFitCase(), platform::answer::OK);
    services.answerNext(QStringLiteral("Input Parameters File Not Saved"), platform::answer::OK);
    main().mnuFileSaveAll->trigger();
    EXPECT_FALSE(noticeShown());
    EXPECT_FALSE(app.state.InputFilesWritten);
    EXPECT_EQ(readBytes(domePin), pinBytes);
    EXPECT_FALSE(platform::fileExists(control));

    const qsizetype dialogs = services.dialogs().size();
    services.answerNext(inputeditor::parametersDoNotFitCase(), platform::answer::OK);
    services.answerNext(QStringLiteral("Input Parameters File Not Saved"), platform::answer::OK);
    main().mnuFileSaveAllAs->trigger();
    EXPECT_EQ(services.dialogs().size(), dialogs);
  }
}

// Open Existing Input Files and the control-file browse button rebuild both
// windows from the chosen control file; a cancelled dialog changes nothing.
TEST_F(CaseCommandsTest, OpenControlFileLoadsTheWholeCase) {
  const QString pinFile = writeCase(parameterCases()[0]);
  const QString control = path(QStringLiteral("dome.ctl"));
  input().lblCTL->setCaption(control);
  WriteCaseControlFile(app);
  ASSERT_TRUE(app.state.InputFilesWritten);

  for (const bool fromMenu : {true, false}) {
    SCOPED_TRACE(fromMenu ? "menu" : "browse button");
    app.unload<inputeditor::FrmPin>();
    app.unload<inputeditor::FrmInput>();
    app.state.ControlFileName.clear();
    services.chooseFile(control);
    if (fromMenu) {
      main().mnuFileOpen->trigger();
    } else {
      input().cmdBrowseCTL->click();
    }
    expectDialog(QStringLiteral("Open Tervane Model Control File"), QStringLiteral("Control Files (*.ctl)|*.ctl"),
                 QString(), 0x1004);
    EXPECT_TRUE(app.state.DataFileLoaded);
    EXPECT_TRUE(app.state.ParamFileLoaded);
    EXPECT_EQ(input().lblCTL->Caption(), control);
    EXPECT_EQ(input().lblFile(0).Caption(), pinFile);
    EXPECT_EQ(input().SSTab1->Tab(), 0);
  }
  const QString m = pin().txtParmFile(0).Text();
  services.cancelDialog();
  input().cmdBrowseCTL->click();
  EXPECT_TRUE(app.state.ParamFileLoaded);
  EXPECT_EQ(pin().txtParmFile(0).Text(), m);
  EXPECT_TRUE(services.boxes().isEmpty());
}

}  // namespace casefiles::testing
