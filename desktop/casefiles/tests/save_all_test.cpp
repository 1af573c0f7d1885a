// File > Save All Input Files on a case opened through File > Open: what the
// save changes in the files it rewrites, and the files it may not replace.
#include <QDir>
#include <QMap>
#include <QRegularExpression>

#include "desktop/casefiles/tests/case_files_test.h"
#include "desktop/shell/frm_main.h"

namespace casefiles::testing {

namespace {

const QString Saved = QStringLiteral("Input Files Have Been Saved");

class SaveAllTest : public CaseFilesTest {
 protected:
  shell::FrmMain& main() { return app.get<shell::FrmMain>(); }

  // The example case's three files copied into the folder `name`; the
  // case's root there ("<folder>/ns_cod.").
  QString copyExample(const QString& name) {
    const QString into = path(name);
    EXPECT_TRUE(QDir().mkpath(into));
    for (const char* kind : {"ctl", "dat", "pin"}) {
      platform::writeFileBytes(into + QStringLiteral("/ns_cod.") + QLatin1String(kind), example(kind));
    }
    return into + QStringLiteral("/ns_cod.");
  }
  static QByteArray example(const char* kind) {
    return readBytes(QStringLiteral(TERVANE_SOURCE_DIR "/examples/ns_cod/ns_cod.") + QLatin1String(kind));
  }

  // File > Open Existing Input Files, the control file chosen in its dialog.
  void openThroughFileOpen(const QString& control) {
    services.chooseFile(control);
    main().mnuFileOpen->trigger();
    ASSERT_TRUE(app.state.DataFileLoaded && app.state.ParamFileLoaded) << services.boxTexts().join(u'\n').toStdString();
  }

  // File > Save All Input Files.
  void saveAll() {
    ASSERT_TRUE(main().mnuFileSaveAll->isEnabled());
    main().mnuFileSaveAll->trigger();
  }
};

// The file's mode: its owner's, group's and others' permissions (Qt's
// "user" flags say what the test's own user may do, and root may write).
QFileDevice::Permissions modeOf(const QString& file) {
  const QFileDevice::Permissions userFlags = QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser;
  return QFile::permissions(file) & ~userFlags;
}

// Each line where two texts differ, as "line <n>: <first> | <second>".
QStringList differences(const QByteArray& first, const QByteArray& second) {
  const QList<QByteArray> a = first.split('\n'), b = second.split('\n');
  QStringList found;
  for (qsizetype i = 0; i < std::max(a.size(), b.size()); ++i) {
    const QByteArray x = a.value(i), y = b.value(i);
    if (x != y)
      found << QStringLiteral("line %1: %2 | %3")
                   .arg(i + 1)
                   .arg(QString::fromUtf8(x.trimmed()), QString::fromUtf8(y.trimmed()));
  }
  return found;
}

}  // namespace

// The example case as the desktop program writes it: opened and saved, its
// files change only in the header lines that name the file's own path and
// in the format the reader gives the catch biomass.
TEST_F(SaveAllTest, TheExampleCaseOpenedAndSavedKeepsItsLinesButItsPathsAndCatchFormat) {
  const QString root = copyExample(QStringLiteral("example"));
  openThroughFileOpen(root + QStringLiteral("ctl"));
  expectBox(Saved);
  saveAll();
  EXPECT_EQ(services.boxTexts(), QStringList{Saved});

  EXPECT_EQ(differences(example("ctl"), readBytes(root + QStringLiteral("ctl"))), QStringList());
  // The reader shows the catch biomass (whole tons in the example) in its
  // "0.0#####" format, which the save writes.
  const QByteArray catchBiomass = example("dat").split('\n').value(25).trimmed();
  EXPECT_EQ(differences(example("dat"), readBytes(root + QStringLiteral("dat"))),
            QStringList({QStringLiteral("line 3: # file = ns_cod.dat | # file = ") + root + QStringLiteral("dat"),
                         QStringLiteral("line 26: %1 | %2")
                             .arg(QString::fromUtf8(catchBiomass),
                                  QString::fromUtf8(catchBiomass).replace(QRegularExpression(QStringLiteral("(\\d+)")),
                                                                          QStringLiteral("\\1.0")))}));
  EXPECT_EQ(differences(example("pin"), readBytes(root + QStringLiteral("pin"))),
            QStringList{QStringLiteral("line 3: # FILE ns_cod.pin SETS INITIAL PARAMETER VALUES | # FILE ") + root +
                        QStringLiteral("pin SETS INITIAL PARAMETER VALUES")});
}

// A value of the input data file that is no plain number ("128102,7" from
// a decimal-comma spreadsheet, "NaN", "inf", "0x1F466", "128é02") is not
// read as another number: the window keeps it as it stands, and Save All
// refuses it with the field check's box naming the field, and its own,
// before any file is written.
struct NoPlainNumber {
  const char* name;
  const char* comment;  // the first value of the line after it is replaced
  const char* value;
  const char* box;
};
void PrintTo(const NoPlainNumber& row, std::ostream* out) { *out << row.name; }

class NoPlainNumberTest : public SaveAllTest, public ::testing::WithParamInterface<NoPlainNumber> {};

TEST_P(NoPlainNumberTest, SaveAllNamesTheFieldAndChangesNoFile) {
  const NoPlainNumber row = GetParam();
  const QString root = copyExample(QStringLiteral("case"));
  QByteArray data = example("dat");
  const QByteArray comment = QByteArray(row.comment) + "\r\n";
  ASSERT_GE(data.indexOf(comment), 0);
  const qsizetype start = data.indexOf(comment) + comment.size();
  qsizetype end = start;
  while (data[end] != ' ' && data[end] != '\r') ++end;
  data = data.left(start) + row.value + data.mid(end);
  platform::writeFileBytes(root + QStringLiteral("dat"), data);
  openThroughFileOpen(root + QStringLiteral("ctl"));
  ASSERT_TRUE(services.boxes().isEmpty()) << services.boxTexts().join(u'|').toStdString();
  QMap<QString, QByteArray> before;
  for (const char* kind : {"ctl", "dat", "pin"}) before[kind] = readBytes(root + QLatin1String(kind));
  const QStringList boxes{QString::fromUtf8(row.box),
                          QStringLiteral("Input Data File Not Saved\r\nPlease Correct Value Before Saving Input Data")};
  for (const QString& box : boxes) expectBox(box);

  saveAll();

  EXPECT_EQ(services.boxTexts(), boxes);
  EXPECT_FALSE(app.state.InputValid);
  EXPECT_FALSE(app.state.InputFilesWritten);
  for (const char* kind : {"ctl", "dat", "pin"}) EXPECT_EQ(readBytes(root + QLatin1String(kind)), before[kind]) << kind;
}

constexpr const char* Catch = "# Catch biomass:1963 to 2015, n=53";
constexpr const char* FisheryAges =
    "# Fishery age composition data (North Sea cod 1963-2015, ages 1-6+, WGNSSK 2016 data)  1 2 3 4 5 6+";

INSTANTIATE_TEST_SUITE_P(
    Values, NoPlainNumberTest,
    ::testing::Values(
        NoPlainNumber{"CatchWithADecimalComma", Catch, "128102,7", "Invalid Value for Catch Biomass for year 1963"},
        NoPlainNumber{"CatchInHex", Catch, "0x1F466", "Invalid Value for Catch Biomass for year 1963"},
        NoPlainNumber{"AgeCompositionNotANumber", FisheryAges, "NaN",
                      "Fishery Age Composition Data Invalid\r\nInvalid Value for Age 1 at Year 1963"},
        NoPlainNumber{"AgeCompositionWithTrailingLetters", FisheryAges, "128\xc3\xa9" "02",
                      "Fishery Age Composition Data Invalid\r\nInvalid Value for Age 1 at Year 1963"},
        NoPlainNumber{"SampleSizeInfinite", "# Number of age samples in fishery (nsamples_fish)", "inf",
                      "Invalid Value for Fishery Age Data Sample Size for Year 1963"},
        NoPlainNumber{"FractionOfZWithADecimalComma", "# Fraction of Z Prior to SURVEY (IBTS_Q1)", "0,125",
                      "Invalid Value for Survey 1: IBTS_Q1 for Fraction of Z"},
        // A value that switches its own field off at 0, or below 0, leaves
        // it on: "0,5" is no 0, nor "-1,5" a phase below 0.
        NoPlainNumber{"BootstrapDrawsWithADecimalComma", "# Number of bootstrap replicates (nboot)", "0,5",
                      "Invalid Value for the Number of Bootstrap Repetitions"},
        NoPlainNumber{"ShrinkageYearsWithADecimalComma", "# Number of years for shrinking recruitment to its mean",
                      "0,5", "Invalid Value for Number of Years to Apply Shrinkage Factor"},
        NoPlainNumber{"PhaseWithADecimalComma", "# phase_beta_SURVEY (set to middle phase, like 4-6)", "-1,5",
                      "Invalid Value for Phase to Estimate Survey log beta"}),
    [](const auto& info) { return std::string(info.param.name); });

// A case file marked read-only (no write bit, which stops the superuser
// too) is not replaced: the save refuses it with the box of that file, the
// files after it in the chain are not written, no notice of a save comes,
// and the file keeps what it held.
TEST_F(SaveAllTest, ACaseFileMarkedReadOnlyIsNotReplaced) {
  const struct {
    const char* kind;
    const char* box;
    QStringList written;  // the case's other files that the save rewrote
  } rows[] = {
      {"dat", "Error Saving Input Data File ", {}},
      {"pin", "Error Saving Input Parameter File ", {QStringLiteral("dat")}},
      {"ctl", "Error Saving Control File ", {QStringLiteral("dat"), QStringLiteral("pin")}},
  };
  const QFileDevice::Permissions readOnly = QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
  int n = 0;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.kind);
    const QString root = copyExample(QStringLiteral("locked%1").arg(++n));
    openThroughFileOpen(root + QStringLiteral("ctl"));
    const QString locked = root + QLatin1String(row.kind);
    platform::writeFileBytes(locked, "an earlier save\r\n");
    ASSERT_TRUE(QFile::setPermissions(locked, readOnly));
    for (const char* kind : {"ctl", "dat", "pin"}) {
      if (root + QLatin1String(kind) != locked)
        platform::writeFileBytes(root + QLatin1String(kind), "before the save\r\n");
    }
    // Every file changed since the case was opened: the save asks first.
    QStringList boxes;
    for (const char* kind : {"ctl", "pin", "dat"}) {
      boxes << root + QLatin1String(kind) +
                   QStringLiteral(" Has Been Changed Since It Was Read\r\nDo You Wish to Overwrite It?");
      services.answerNext(boxes.last(), platform::answer::OK);
    }
    boxes << QLatin1String(row.box) + QStringLiteral("\r\nPath/File access error");
    expectBox(boxes.last());
    const qsizetype first = services.boxes().size();

    saveAll();

    EXPECT_EQ(services.boxTexts().mid(first), boxes);
    EXPECT_EQ(services.boxes().last().icon(), platform::mb::Exclamation);
    EXPECT_FALSE(app.state.InputFilesWritten);
    EXPECT_EQ(readBytes(locked), "an earlier save\r\n");
    EXPECT_EQ(modeOf(locked), readOnly);
    for (const char* kind : {"ctl", "dat", "pin"}) {
      const QString file = root + QLatin1String(kind);
      if (file == locked) continue;
      EXPECT_EQ(readBytes(file) != "before the save\r\n", row.written.contains(QLatin1String(kind))) << kind;
    }
  }
}

}  // namespace casefiles::testing
