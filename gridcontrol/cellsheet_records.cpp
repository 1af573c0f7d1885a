// The display of a database query: field names in the header row, record
// numbers in column 0, one row per record, with a progress text in the wait
// panel and, on request, columns widened to their texts.
//
// The database is SQLite, opened read-only, and every command runs on a
// connection that refuses changes (query_only, set afresh before each
// command, so a command that switches it off lasts for itself alone): a
// database shared with a writing connection cannot be changed either.
#include <vector>

#include <QFontMetrics>
#include <QLabel>
#include <QPointer>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include "gridcontrol/cell_editors.h"
#include "gridcontrol/cellsheet.h"
#include "platform/services.h"
#include "platform/flexgrid/flexgrid.h"
#include "platform/numbers.h"
#include "platform/twips.h"

namespace cellworks {

using platform::raiseError;
namespace err = platform::err;

namespace {

constexpr int NumberColumnWidth = 500;  // twips
constexpr int WidthPadding = 100;       // twips added to a widened column

// A field's value as the cell shows it: numbers in general format (up to
// 15 significant digits), Null as an empty text.
QString valueText(const QVariant& value) {
  if (value.isNull()) return QString();
  if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float)
    return platform::generalNumber(value.toDouble());
  return value.toString();
}

// "NN  % Completed": the share done as a whole number, with nothing before
// the blanks while it rounds to 0.
QString progressText(int current, int total) {
  return platform::formatNumber(100.0 * current / total, QStringLiteral("##")) + QStringLiteral("  % Completed");
}

// A database's refusal as a run-time error with the database's own words.
[[noreturn]] void raiseDatabaseError(const QSqlError& error) {
  raiseError(err::InvalidProcedureCall, error.text());
}

// Without leading and trailing blanks (other white space stays).
QString withoutBlanks(const QString& text) {
  qsizetype first = 0;
  qsizetype last = text.size();
  while (first < last && text[first] == QLatin1Char(' ')) ++first;
  while (last > first && text[last - 1] == QLatin1Char(' ')) --last;
  return text.mid(first, last - first);
}

}  // namespace

void CellSheet::setDataName(const QString& value) {
  if (value.isEmpty()) {
    closeDatabase();
    m_DataName.clear();
    return;
  }
  // The new connection opens beside the old one, which stays until it has.
  const QString name = QStringLiteral("cellworks-%1-%2")
                           .arg(reinterpret_cast<quintptr>(this), 0, 16)
                           .arg(m_Connection.endsWith(QLatin1Char('a')) ? QLatin1Char('b') : QLatin1Char('a'));
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    db.setDatabaseName(value);
    // A "file:" name may also name a shared in-memory database.
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_OPEN_URI"));
    if (!db.open()) {
      const QString reason = db.lastError().text();
      db = QSqlDatabase();
      QSqlDatabase::removeDatabase(name);
      raiseError(err::PathFileAccessError,
                 QStringLiteral("Cannot open the database %1: %2").arg(value, reason));
    }
  }
  closeDatabase();
  m_Connection = name;
  m_DataName = value;
}

void CellSheet::closeDatabase() {
  if (m_Connection.isEmpty()) return;
  QSqlDatabase::database(m_Connection, false).close();
  QSqlDatabase::removeDatabase(m_Connection);
  m_Connection.clear();
}

void CellSheet::PrepareRecordGrid(int fieldCount) {
  // An edit open over the old contents has nothing to go into.
  dropTextEditor();
  dropEditColumnCombo();
  MSFlexGrid1->Clear();
  MSFlexGrid1->setCols(fieldCount + 1);
  MSFlexGrid1->setRows(1);
  fitColumnStateToGrid();
  MSFlexGrid1->setTextMatrix(0, 0, QStringLiteral("No."));
  MSFlexGrid1->setColWidth(0, NumberColumnWidth);
}

void CellSheet::Show_Record(const QString& SQLCommand) {
  // The display lets paints and timers run between records; one started
  // from there would fill the grid under this one.
  if (m_ShowingRecords)
    raiseError(err::InvalidProcedureCall, "A record display is already under way");
  if (m_Connection.isEmpty()) raiseError(err::ObjectVariableNotSet);

  const QPointer<CellSheet> alive(this);
  m_ShowingRecords = true;
  m_Loading = true;
  struct Done {
    const QPointer<CellSheet>& sheet;
    ~Done() {
      if (!sheet) return;
      sheet->m_ShowingRecords = false;
      sheet->m_Loading = false;
    }
  } done{alive};

  const QSqlDatabase db = QSqlDatabase::database(m_Connection, false);
  QSqlQuery readOnly(db);
  if (!readOnly.exec(QStringLiteral("PRAGMA query_only = ON"))) raiseDatabaseError(readOnly.lastError());
  QSqlQuery query(db);
  query.setForwardOnly(true);
  if (!query.exec(SQLCommand)) raiseDatabaseError(query.lastError());
  if (!query.isSelect()) return;
  const QSqlRecord fields = query.record();
  const int n = fields.count();
  std::vector<std::vector<QVariant>> records;
  while (query.next()) {
    std::vector<QVariant>& values = records.emplace_back();
    for (int k = 0; k < n; ++k) values.push_back(query.value(k));
  }
  if (query.lastError().isValid()) raiseDatabaseError(query.lastError());
  if (records.empty()) return;

  buildWaitPanel();
  PrepareRecordGrid(n);
  for (int j = 1; j <= n; ++j) MSFlexGrid1->setTextMatrix(0, j, fields.fieldName(j - 1));
  m_TotalRecord = static_cast<int>(records.size());
  const bool widen = AutoFixCol();
  std::vector<int> widths(widen ? static_cast<size_t>(n) + 1 : 0, 0);
  const QFontMetrics metrics(MSFlexGrid1->Font());

  for (int i = 1; i <= m_TotalRecord; ++i) {
    // Paints (the progress text among them) run; the user's input waits.
    platform::Services::current().doEvents();
    if (!alive) return;
    m_CurrentRecord = i;
    Label2->setText(progressText(m_CurrentRecord, m_TotalRecord));
    MSFlexGrid1->setRows(MSFlexGrid1->Rows() + 1);
    MSFlexGrid1->setTextMatrix(i, 0, QString::number(i));
    const std::vector<QVariant>& values = records[static_cast<size_t>(i) - 1];
    for (int j = 1; j <= n; ++j) {
      MSFlexGrid1->setCol(j);
      MSFlexGrid1->setRow(i);
      MSFlexGrid1->setCellAlignment(m_RecordAlignment);
      QString text = valueText(values[static_cast<size_t>(j) - 1]);
      if (widen) text = withoutBlanks(text);
      MSFlexGrid1->setTextMatrix(i, j, text);
      if (widen) {
        const int need = m_AddWidth + platform::pixelsToTwips(metrics.horizontalAdvance(text)) + WidthPadding;
        int& width = widths[static_cast<size_t>(j)];
        width = std::max(width, need);
        MSFlexGrid1->setColWidth(j, width);
      }
    }
  }
}

}  // namespace cellworks
