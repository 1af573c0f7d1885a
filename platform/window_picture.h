#pragma once

#include <QString>

class QAction;
class QMainWindow;
class QTabWidget;
class QWidget;

namespace platform {

// Renders a window off screen into a PNG file, as it would look on screen.
// With `tabs` and `tab`, that tab of the tab control is shown in the picture
// (the control's own tab is put back afterwards and no event runs). Returns
// whether the file was written.
bool saveWindowPicture(QWidget& window, const QString& pngPath, QTabWidget* tabs = nullptr, int tab = -1);

// Renders a main window off screen into a PNG file with one menu of its menu
// bar open below its title, as the user sees it after clicking the title.
// Returns whether the file was written.
bool saveMenuPicture(QMainWindow& window, QAction& menuTitle, const QString& pngPath);

}  // namespace platform
