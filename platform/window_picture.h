#pragma once

#include <QString>

class QTabWidget;
class QWidget;

namespace platform {

// Renders a window off screen into a PNG file, as it would look on screen.
// With `tabs` and `tab`, that tab of the tab control is shown in the picture
// (the control's own tab is put back afterwards and no event runs). Returns
// whether the file was written.
bool saveWindowPicture(QWidget& window, const QString& pngPath, QTabWidget* tabs = nullptr, int tab = -1);

}  // namespace platform
