#pragma once

#include <QString>

class QAction;
class QMainWindow;

namespace platform {

// Renders a main window off screen into a PNG file with one menu of its menu
// bar open below its title, as the user sees it after clicking the title.
// Returns whether the file was written.
bool saveMenuPicture(QMainWindow& window, QAction& menuTitle, const QString& pngPath);

}  // namespace platform
