// How the sort codes order two cell texts.
//
// Numeric codes read a cell as a number by the program's one rule
// (platform/numbers.h: blanks around it allowed, "." as the decimal point);
// a cell that is not a number counts as 0. Generic codes put
// cells that are numbers first, in numeric order, then the others in string
// order, so a column of years and "N/A" marks sorts as a reader expects.
// String codes compare character codes, with or without regard to case.
// Descending codes are the exact reverse; equal keys keep their order.
#include "platform/flexgrid/flexgrid_codes.h"
#include "platform/flexgrid/flexgrid_model.h"
#include "platform/numbers.h"

namespace platform {

namespace {

// "nan" and "inf" are texts here, never numbers: a NaN key would break the
// ordering.
double numberOrZero(const QString& text) { return strictNumber(text).value_or(0.0); }

bool genericLess(const QString& a, const QString& b) {
  const std::optional<double> na = strictNumber(a);
  const std::optional<double> nb = strictNumber(b);
  if (na && nb) return *na < *nb;
  if (na.has_value() != nb.has_value()) return na.has_value();
  return QString::compare(a, b, Qt::CaseSensitive) < 0;
}

bool ascendingLess(const QString& a, const QString& b, int code) {
  switch (code) {
    case flex::SortGenericAscending:
    case flex::SortGenericDescending:
      return genericLess(a, b);
    case flex::SortNumericAscending:
    case flex::SortNumericDescending:
      return numberOrZero(a) < numberOrZero(b);
    case flex::SortStringNoCaseAscending:
    case flex::SortStringNoCaseDescending:
      return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    default:
      return QString::compare(a, b, Qt::CaseSensitive) < 0;
  }
}

bool descending(int code) {
  return code == flex::SortGenericDescending || code == flex::SortNumericDescending ||
         code == flex::SortStringNoCaseDescending || code == flex::SortStringDescending;
}

}  // namespace

bool flexSortLess(const QString& a, const QString& b, int code) {
  return descending(code) ? ascendingLess(b, a, code) : ascendingLess(a, b, code);
}

}  // namespace platform
