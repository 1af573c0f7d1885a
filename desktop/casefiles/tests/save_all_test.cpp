// File > Save All Input Files on a case opened through File > Open: what the
// save changes in the files it rewrites, and the files it may not replace.
#include <QDir>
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
    const QString box = QLatin1String(row.box) + QStringLiteral("\r\nPath/File access error");
    expectBox(box);
    const qsizetype first = services.boxes().size();

    saveAll();

    EXPECT_EQ(services.boxTexts().mid(first), QStringList{box});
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
