/*
 * Builds the grid control for a container. createControl compares the requested identifier with
 * ProgId, ignoring case, and raises error 429 on a mismatch. createCellSheet then makes the sheet,
 * applies the bag's design settings, and hands ownership to the caller.
 */
#include "gridcontrol/cellsheet_factory.h"

#include <memory>

namespace cellworks {

namespace {
constexpr int CannotCreateObject = 429;
}

CellSheet* createCellSheet(const PropertyBag& bag, QWidget* parent) {
  auto sheet = std::make_unique<CellSheet>(parent);
  sheet->ReadProperties(bag);
  return sheet.release();
}

QWidget* createControl(const QString& progId, const PropertyBag& bag, QWidget* parent) {
  if (progId.compare(ProgId, Qt::CaseInsensitive) != 0)
    platform::raiseError(CannotCreateObject,
                         QStringLiteral("No control of this library is named \"%1\"").arg(progId));
  return createCellSheet(bag, parent);
}

}  // namespace cellworks
