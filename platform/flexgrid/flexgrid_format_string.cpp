/*
 * Splits a grid format string at its first ';'. The part before it is split on '|' into columns,
 * each with an optional leading alignment marker, and the part after it into trimmed row headers.
 */
#include "platform/flexgrid/flexgrid_format_string.h"

#include <QStringList>

#include "platform/flexgrid/flexgrid_codes.h"

namespace platform {

namespace {

FlexFormatColumn parseColumn(const QString& segment) {
  FlexFormatColumn column;
  QString rest = segment.trimmed();
  if (!rest.isEmpty()) {
    switch (rest.front().unicode()) {
      case '<': column.alignment = flex::AlignLeftCenter; break;
      case '^': column.alignment = flex::AlignCenterCenter; break;
      case '>': column.alignment = flex::AlignRightCenter; break;
      default: break;
    }
    // Only a recognised marker is stripped, along with the blanks after it: " ^ Name " gives
    // centre alignment and the header "Name".
    if (column.alignment >= 0) rest = rest.mid(1).trimmed();
  }
  column.header = rest;
  return column;
}

}  // namespace

FlexFormatString parseFlexFormatString(const QString& format) {
  FlexFormatString parsed;
  const qsizetype semicolon = format.indexOf(QLatin1Char(';'));
  const QString columnPart = semicolon < 0 ? format : format.left(semicolon);
  // An empty column part adds no columns; splitting it would give one empty entry.
  if (!columnPart.isEmpty()) {
    for (const QString& segment : columnPart.split(QLatin1Char('|'))) parsed.columns.push_back(parseColumn(segment));
  }
  if (semicolon >= 0) {
    for (const QString& segment : format.mid(semicolon + 1).split(QLatin1Char('|'))) {
      parsed.rowHeaders.push_back(segment.trimmed());
    }
  }
  return parsed;
}

}  // namespace platform
