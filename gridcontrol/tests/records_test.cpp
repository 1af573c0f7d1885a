// The display of a query on an SQLite database: the grid's layout, values,
// widths and alignment, the progress text, and a database that no command
// can change.
#include "gridcontrol/tests/sheet_fixture.h"

#include <QFontMetrics>
#include <QLabel>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTimer>

namespace cellworks::test {
namespace {

namespace err = platform::err;

// A shared in-memory database of landings, open through a connection of the
// test's own (the database lives as long as that connection).
class Records : public ::testing::Test {
 protected:
  // The URI carries the test's name, so each test gets its own in-memory database.
  // mode=memory&cache=shared lets the sheet's connection to the same URI see these tables, and
  // QSQLITE_OPEN_URI makes the driver read the name as a URI.
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    uri_ = QStringLiteral("file:%1?mode=memory&cache=shared").arg(info->name());
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), host_);
    db.setDatabaseName(uri_);
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI"));
    ASSERT_TRUE(db.open());
    run("CREATE TABLE landings (year INTEGER, species TEXT, tonnes REAL, port TEXT)");
    // The species is stored with spaces around it, so the test can show when a value is shown as
    // it is and when it is trimmed.
    run("INSERT INTO landings VALUES (1998, ' cod ', 1234.5, 'Peterhead')");
    // 0.1 + 0.2 is stored as a REAL and shown as "0.3", and the NULL port is shown as an empty
    // cell.
    run("INSERT INTO landings VALUES (1999, 'haddock', 0.1 + 0.2, NULL)");
    run("INSERT INTO landings VALUES (2000, 'saithe', 12, 'Lerwick')");
  }

  void TearDown() override {
    // Passing false to database() fetches the connection without reopening it. The connection is
    // closed before it is removed.
    QSqlDatabase::database(host_, false).close();
    QSqlDatabase::removeDatabase(host_);
  }

  void run(const QString& sql) {
    QSqlQuery query(QSqlDatabase::database(host_));
    ASSERT_TRUE(query.exec(sql)) << sql.toStdString();
  }

  // Gives -1 when the query fails or returns no row, so a dropped table can never pass as a count
  // of 3.
  int count(const QString& sql = QStringLiteral("SELECT COUNT(*) FROM landings")) {
    QSqlQuery query(QSqlDatabase::database(host_));
    if (!query.exec(sql) || !query.next()) return -1;
    return query.value(0).toInt();
  }

  QString uri_;
  const QString host_ = QStringLiteral("landings-host");
};

QString label2(CellSheet& sheet) { return sheet.findChild<QLabel*>(QStringLiteral("Label2"))->text(); }

TEST_F(Records, FieldNamesRecordNumbersAndValues) {
  SheetWindow w;
  w.sheet->setDataName(uri_);
  EXPECT_EQ(w.sheet->DataName(), uri_);
  // The four fields become columns 1 to 4 after column 0, which holds "No." and the record
  // numbers. So the sheet has 5 columns and 4 rows, one header row plus three records, and the
  // current cell ends on the last cell, (3,4).
  w.sheet->Show_Record("SELECT year, species, tonnes, port FROM landings ORDER BY year");

  ASSERT_EQ(w.sheet->Cols(), 5);
  ASSERT_EQ(w.sheet->Rows(), 4);
  const QStringList expected[] = {{"No.", "year", "species", "tonnes", "port"},
                                  {"1", "1998", " cod ", "1234.5", "Peterhead"},
                                  {"2", "1999", "haddock", "0.3", ""},
                                  {"3", "2000", "saithe", "12", "Lerwick"}};
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 5; ++c) EXPECT_EQ(w.sheet->TextMatrix(r, c), expected[r][c]) << r << "," << c;
  EXPECT_EQ(w.sheet->ColWidth(0), 500);
  EXPECT_EQ(w.sheet->TotalRecord(), 3);
  EXPECT_EQ(label2(*w.sheet), "100  % Completed");
  EXPECT_EQ(w.sheet->Row(), 3);
  EXPECT_EQ(w.sheet->Col(), 4);
  // The new columns are text columns with editors of their own.
  EXPECT_EQ(w.sheet->columnType(4), etextbox);
  w.typeInGrid('x');
  EXPECT_TRUE(w.editorOpen());
}

TEST_F(Records, AutoFixColWidensToTheWidestTrimmedText) {
  SheetWindow w;
  w.sheet->setDataName(uri_);
  w.sheet->setAutoFixCol(true);
  w.sheet->setAddWidth(60);
  w.sheet->Show_Record("SELECT species, port FROM landings");
  const QFontMetrics metrics(w.sheet->Font());
  const auto widened = [&](std::initializer_list<const char*> texts) {
    int widest = 0;
    for (const char* t : texts) widest = std::max(widest, metrics.horizontalAdvance(QString::fromLatin1(t)));
    // This is the width the test expects: AddWidth plus the widest trimmed text's pixel advance
    // times 15, plus 100. For example, a widest advance of 50 pixels gives 60 + 750 + 100 = 910.
    return 60 + widest * 15 + 100;
  };
  EXPECT_EQ(w.sheet->TextMatrix(1, 1), "cod");
  EXPECT_EQ(w.sheet->ColWidth(1), widened({"cod", "haddock", "saithe"}));
  EXPECT_EQ(w.sheet->ColWidth(2), widened({"Peterhead", "", "Lerwick"}));
  // The number column stays at 500 whatever AutoFixCol does.
  EXPECT_EQ(w.sheet->ColWidth(0), 500);
}

TEST_F(Records, RecordAlignmentGoesToRecordCellsOnly) {
  SheetWindow w;
  w.sheet->setDataName(uri_);
  w.sheet->setRecordAlignment(7);
  w.sheet->Show_Record("SELECT year, tonnes FROM landings");
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 3; ++c) {
      w.sheet->setRow(r);
      w.sheet->setCol(c);
      // The alignment goes only to cells with r > 0 and c > 0. The header row and the number
      // column keep 0.
      EXPECT_EQ(w.sheet->CellAlignment(), r > 0 && c > 0 ? 7 : 0) << r << "," << c;
    }
}

TEST_F(Records, AnEmptyResultLeavesTheGridAsItWas) {
  SheetWindow w;
  w.sheet->setDataName(uri_);
  w.sheet->Show_Record("SELECT * FROM landings");
  w.sheet->setTextMatrix(1, 1, "kept");
  // A query with no rows changes nothing: the row count, the edited text and TotalRecord from the
  // earlier display all stay, and editing still works.
  w.sheet->Show_Record("SELECT * FROM landings WHERE year > 3000");
  EXPECT_EQ(w.sheet->Rows(), 4);
  EXPECT_EQ(w.sheet->TextMatrix(1, 1), "kept");
  EXPECT_EQ(w.sheet->TotalRecord(), 3);
  w.sheet->setRow(2);
  w.typeInGrid('4');
  EXPECT_TRUE(w.editorOpen());
}

TEST_F(Records, NoCommandChangesTheDatabase) {
  // Each row: the commands given one after the other to one sheet.
  const std::vector<std::vector<const char*>> sequences = {
      {"DELETE FROM landings"},
      {"UPDATE landings SET tonnes = 0"},
      {"INSERT INTO landings VALUES (2001, 'ling', 1, 'Ullapool')"},
      {"DROP TABLE landings"},
      {"CREATE TABLE quotas (species TEXT)"},
      {"CREATE TEMP TABLE quotas (species TEXT)"},
      {"SELECT 1; DELETE FROM landings"},
      {"PRAGMA query_only = OFF", "DELETE FROM landings"},
  };
  for (const auto& commands : sequences) {
    // The last command of the sequence names the case in failure messages.
    const std::string name = commands.back();
    SheetWindow w;
    w.sheet->setDataName(uri_);
    w.sheet->setTextMatrix(1, 1, "before");
    for (const char* command : commands) {
      const int error = errorOf([&] { w.sheet->Show_Record(command); });
      // A command may be refused, but only with InvalidProcedureCall. It may also run without
      // changing anything.
      if (error != 0) {
        EXPECT_EQ(error, err::InvalidProcedureCall) << command;
      }
    }
    EXPECT_EQ(count(), 3) << name;
    // The sum of 1234.5 + 0.3 + 12 is 1246.8, and ten times that, cast to an integer, is 12468. So
    // any change to any tonnes value breaks this check.
    EXPECT_EQ(count("SELECT CAST(SUM(tonnes) * 10 AS INTEGER) FROM landings"), 12468) << name;
    // The main schema must still hold only the landings table.
    EXPECT_EQ(count("SELECT COUNT(*) FROM sqlite_master"), 1) << name;
    EXPECT_EQ(w.sheet->TextMatrix(1, 1), "before") << name;
    // Editing works again afterwards.
    w.typeInGrid('1');
    EXPECT_TRUE(w.editorOpen()) << name;
  }
}

TEST_F(Records, RefusedDisplaysLeaveEditingOn) {
  const struct {
    const char* name;
    QString database;  // empty: none given
    const char* command;
    int error;
  } cases[] = {
      {"no database", "", "SELECT * FROM landings", err::ObjectVariableNotSet},
      {"a command the database rejects", "landings", "SELECT * FROM nowhere", err::InvalidProcedureCall},
  };
  for (const auto& c : cases) {
    SheetWindow w;
    // Only whether the database field is empty matters here. Every case that names one is given
    // the test's URI.
    if (!c.database.isEmpty()) w.sheet->setDataName(uri_);
    EXPECT_EQ(errorOf([&] { w.sheet->Show_Record(c.command); }), c.error) << c.name;
    w.typeInGrid('2');
    EXPECT_TRUE(w.editorOpen()) << c.name;
  }
  CellSheet sheet;
  // A path in a folder that does not exist is refused, and DataName stays empty.
  EXPECT_EQ(errorOf([&] { sheet.setDataName("/no/such/folder/landings.db"); }), err::PathFileAccessError);
  EXPECT_EQ(sheet.DataName(), "");
}

TEST_F(Records, ProgressTextAndASecondDisplayDuringTheFirst) {
  run("CREATE TABLE hauls (n INTEGER)");
  // One transaction around the 297 inserts commits them together. With the 3 landings, the query
  // returns 300 records, which gives 301 rows with the header.
  QSqlDatabase::database(host_).transaction();
  for (int i = 0; i < 297; ++i) run(QStringLiteral("INSERT INTO hauls VALUES (%1)").arg(i));
  QSqlDatabase::database(host_).commit();
  SheetWindow w;
  w.sheet->setDataName(uri_);
  QStringList seen;
  int secondError = 0;
  QTimer watch;
  // A zero-interval timer only fires if Show_Record lets events run while it works. Each tick
  // records a change in the progress text and tries a second display until one is refused.
  QObject::connect(&watch, &QTimer::timeout, w.sheet, [&] {
    if (seen.isEmpty() || seen.back() != label2(*w.sheet)) seen << label2(*w.sheet);
    if (secondError == 0) secondError = errorOf([&] { w.sheet->Show_Record("SELECT 1"); });
  });
  watch.start(0);
  w.sheet->Show_Record("SELECT n FROM hauls UNION ALL SELECT year FROM landings");
  watch.stop();

  EXPECT_EQ(secondError, err::InvalidProcedureCall);
  EXPECT_EQ(w.sheet->Rows(), 301);
  // The progress text is seen with no number before the first record, and then at 1 and 50, so 3
  // and 150 of the 300 records.
  EXPECT_TRUE(seen.contains("  % Completed")) << seen.join("|").toStdString();
  EXPECT_TRUE(seen.contains("1  % Completed"));
  EXPECT_TRUE(seen.contains("50  % Completed"));
  EXPECT_EQ(label2(*w.sheet), "100  % Completed");
}

}  // namespace
}  // namespace cellworks::test
