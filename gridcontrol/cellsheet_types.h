#pragma once

#include <cstdint>

#include <QString>

// The enumerations of the grid control's interface. Their values pass
// unchanged to the painted grid's settings; the member names are part of the
// interface as they stand (SortStringNoCaseAsending, SortNoCaseDescending).
namespace cellworks {

// The programmatic identifier a host creates the control by.
inline const QString ProgId = QStringLiteral("Cellworks.CellSheet");

enum FlexGridLines : std::int32_t {
  GridNone = 0,
  GridFlat = 1,
  GridInset = 2,
  GridRaised = 3,
};

enum FlexScrollBar : std::int32_t {
  ScrollBarNone = 0,
  ScrollBarHorizontal = 1,
  ScrollBarVertical = 2,
  ScrollBarBoth = 3,
};

enum FlexGridSort : std::int32_t {
  SortNone = 0,
  SortGenericAscending = 1,
  SortGenericDescending = 2,
  SortNumericAscending = 3,
  SortNumericDescending = 4,
  SortStringNoCaseAsending = 5,
  SortNoCaseDescending = 6,
  SortStringAscending = 7,
  SortStringDescending = 8,
};

// How the cells of a column are edited. Any other value leaves the column
// without editing.
enum FlexGridColType : std::int32_t {
  etextbox = 0,
  eCheckbox = 1,
  eCombobox = 2,
  eButton = 3,
};

}  // namespace cellworks
