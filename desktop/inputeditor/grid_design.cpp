/*
 * Builds one editable grid for the input and parameter windows. The design settings are gathered
 * into a property bag, and the control factory creates the grid by its identifier with those
 * settings on the container. The result is then named and placed, and the placed pointer is handed
 * back.
 */
#include "desktop/inputeditor/grid_design.h"

#include "desktop/inputeditor/layout_helpers.h"

#include "gridcontrol/cellsheet_factory.h"
#include "platform/control_geometry.h"
#include "platform/olecolor.h"
#include "platform/runtime_error.h"

namespace inputeditor {

cellworks::CellSheet* newInputGrid(QWidget* container, const QString& name, int left, int top, int width, int height,
                                   bool fixedColumn, int rows) {
  // The settings are given at creation, so each grid has them before it is placed; only FixedCols
  // and Rows differ from call to call.
  const cellworks::PropertyBag design{
      {QStringLiteral("BackColorBkg"), static_cast<uint>(0x808080)},
      {QStringLiteral("BackColorFixed"), static_cast<uint>(platform::color::ButtonFace)},
      {QStringLiteral("FixedCols"), fixedColumn ? 1 : 0},
      {QStringLiteral("FixedRows"), 1},
      {QStringLiteral("ForeColor"), static_cast<uint>(platform::color::Blue)},
      {QStringLiteral("ForeColorFixed"), static_cast<uint>(platform::color::ButtonText)},
      {QStringLiteral("Font"), layout::windowFont()},
      {QStringLiteral("Rows"), rows},
  };
  // qobject_cast yields null both when the factory makes no control and when it makes one of
  // another type.
  auto* grid = qobject_cast<cellworks::CellSheet*>(
      cellworks::createControl(QStringLiteral("Cellworks.CellSheet"), design, container));
  // Both cases surface as the ObjectRequired error, so no null grid reaches placed() through a
  // normal return.
  if (!grid) platform::raiseError(platform::err::ObjectRequired);
  return platform::placed(grid, name, left, top, width, height);
}

}  // namespace inputeditor
