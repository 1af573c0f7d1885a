// File > Save All Input Files on a case opened through File > Open: what the
// save changes in the files it rewrites.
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

// Each line where two texts differ, as "line <n>: <first> | <second>".
QStringList differences(const QByteArray& first, const QByteArray& second) {
  const QList<QByteArray> a = first.split('\n'), b = second.split('\n');
  QStringList found;
  for (qsizetype i = 0; i < std::max(a.size(), b.size()); ++i) {
    const QByteArray x = a.value(i), y = b.value(i);
    if (x != y) found << QStringLiteral("line %1: %2 | %3").arg(i + 1).arg(QString::fromUtf8(x.trimmed()), QString::fromUtf8(y.trimmed()));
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

}  // namespace casefiles::testing
