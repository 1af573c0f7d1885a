#pragma once

#include <QString>

class QWidget;

namespace cellworks {
class CellSheet;
}

namespace inputeditor {

// An editable grid of the input windows, made by its identifier
// "Cellworks.CellSheet" through the design settings every input and
// parameter grid stores: one fixed row, one fixed column (none where
// `fixedColumn` is false), blue data text, header cells in the button face
// colour with button text, a grey area behind the cells, the windows' font;
// `rows` rows at design. Named `name` and placed in twips on `container`.
cellworks::CellSheet* newInputGrid(QWidget* container, const QString& name, int left, int top, int width, int height,
                                   bool fixedColumn = true, int rows = 2);

}  // namespace inputeditor
