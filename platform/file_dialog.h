#pragma once

#include <optional>

#include <QFileDialog>
#include <QList>
#include <QString>
#include <QStringList>

#include "platform/services.h"

class QFileInfo;
class QFileSystemModel;

namespace platform {

// One entry of a dialog filter: "Input Data Files (*.dat)" with its patterns.
struct FileFilter {
  QString description;
  QStringList patterns;
};

// "Input Data Files (*.dat)|*.dat|All Files (*.*)|*.*" -> two entries. Patterns
// of one entry are separated by ";".
QList<FileFilter> parseFilter(const QString& filter);

// Whether the dialog lists `file` under `filter`: folders always; files whose
// names match a pattern without regard to case; under "*.exe" (a filter for
// programs) every executable file too.
bool filterShows(const FileFilter& filter, const QFileInfo& file);

// The path with ".ext" appended when its file name has no extension.
QString withDefaultExtension(const QString& path, const QString& extension);

// Why the dialog would not accept `path` under the request's flags ("file
// must exist", "path must exist"); nothing when it accepts it.
std::optional<QString> fileDialogRefusal(const FileDialogRequest& request, const QString& path);

// The open and save dialog: the request's title, filter, default extension
// and flags, listing files by filterShows.
class FileDialog : public QFileDialog {
  Q_OBJECT
 public:
  FileDialog(const FileDialogRequest& request, const QString& startFolder, QWidget* parent = nullptr);

  // The names the dialog lists in its folder under the selected filter.
  void applySelectedFilter();

  void accept() override;

 private:
  FileDialogRequest request_;
  QList<FileFilter> filters_;
  QFileSystemModel* model_ = nullptr;
};

}  // namespace platform
