#pragma once

#include <QString>

#include "gridcontrol/cellsheet.h"
#include "gridcontrol/property_bag.h"

class QWidget;

namespace cellworks {

// Creates a control by its programmatic identifier ("Cellworks.CellSheet")
// on `parent`, with the design settings of `bag` applied. An identifier of
// no control of this library raises run-time error 429.
QWidget* createControl(const QString& progId, const PropertyBag& bag, QWidget* parent = nullptr);

// The same for the one control of the library.
CellSheet* createCellSheet(const PropertyBag& bag, QWidget* parent = nullptr);

}  // namespace cellworks
