/*
 * GoogleTest printers for QString, QStringList and QColor, found through the argument's type, so
 * failures show quoted text and colour names instead of raw bytes.
 */
#pragma once

// Readable Qt values in GoogleTest's failure messages.

#include <ostream>

#include <QColor>
#include <QString>
#include <QStringList>

inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

inline void PrintTo(const QStringList& list, std::ostream* os) {
  *os << '{';
  for (qsizetype i = 0; i < list.size(); ++i) *os << (i ? ", \"" : "\"") << list[i].toStdString() << '"';
  *os << '}';
}

inline void PrintTo(const QColor& c, std::ostream* os) { *os << c.name().toStdString(); }
