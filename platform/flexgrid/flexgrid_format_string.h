#pragma once

#include <vector>

#include <QString>

namespace platform {

// A grid's format string taken apart. Columns are separated by "|"; a column
// whose first non-blank character is "<", "^" or ">" is aligned left, centre
// or right (vertically centred), and the rest of its text is its header for
// row 0. After a ";" come the row headers, "|"-separated, for column 0 from
// row 0 down; the row-0 entry only counts when it is not empty, since the
// column list already names that corner cell. Header texts lose the blanks
// around them.
struct FlexFormatColumn {
  int alignment = -1;  // -1: no marker, the column keeps its alignment
  QString header;
};

struct FlexFormatString {
  std::vector<FlexFormatColumn> columns;
  std::vector<QString> rowHeaders;  // entry i belongs to row i
};

FlexFormatString parseFlexFormatString(const QString& format);

}  // namespace platform
