/*
 * Runs Qt's own (non-native) open and save dialog for a file request. parseFilter splits the
 * request's "description|patterns|..." string into entries, and the dialog lists their names.
 * applySelectedFilter passes the chosen entry to a proxy model that decides each row with
 * filterShows, in place of the file system model's case-sensitive name filters. accept checks the
 * chosen path, with the default extension added, against the request's flags, and shows a warning
 * instead of closing when it is refused.
 */
#include "platform/file_dialog.h"

#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QMessageBox>
#include <QSortFilterProxyModel>

#include "platform/files.h"

namespace platform {

namespace {

// Lists what the selected filter shows; the dialog's own name filtering is
// switched off, because it minds the case of names.
class FilterProxy : public QSortFilterProxyModel {
 public:
  explicit FilterProxy(QObject* parent) : QSortFilterProxyModel(parent) {}
  void setFilter(const FileFilter& filter) {
    filter_ = filter;
    // Rows are filtered again at once, so the listing follows a newly chosen filter.
    invalidateFilter();
  }

 protected:
  bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override {
    auto* model = qobject_cast<QFileSystemModel*>(sourceModel());
    // When the source is not a file system model, every row is shown.
    if (!model) return true;
    return filterShows(filter_, model->fileInfo(model->index(sourceRow, 0, sourceParent)));
  }

 private:
  // Before setFilter is first called, the single "*" pattern shows every row.
  FileFilter filter_{QString(), {QStringLiteral("*")}};
};

}  // namespace

QList<FileFilter> parseFilter(const QString& filter) {
  QList<FileFilter> result;
  const QStringList parts = filter.split(u'|');
  // Parts are taken in description/pattern pairs, and an odd trailing part is dropped: "A|*.a|B"
  // gives one entry, A with *.a.
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    QStringList patterns;
    for (const QString& p : parts[i + 1].split(u';')) {
      // Patterns are trimmed and blank ones skipped: "*.a; ;*.b " gives *.a and *.b.
      if (!p.trimmed().isEmpty()) patterns << p.trimmed();
    }
    result.append({parts[i], patterns});
  }
  // A string without one complete pair gives a single nameless entry that shows everything.
  if (result.isEmpty()) result.append({QString(), {QStringLiteral("*")}});
  return result;
}

bool filterShows(const FileFilter& filter, const QFileInfo& file) {
  // Folders are always listed, so the user can move through them.
  if (file.isDir()) return true;
  for (const QString& pattern : filter.patterns) {
    if (wildcardMatch(pattern, file.fileName())) return true;
    if (pattern.compare(u"*.exe", Qt::CaseInsensitive) == 0 && file.isExecutable()) return true;
  }
  return false;
}

QString withDefaultExtension(const QString& path, const QString& extension) {
  // "/d/report" with "txt" gives "/d/report.txt"; "/d/report.old" and "/d/" come back unchanged.
  if (extension.isEmpty() || path.isEmpty()) return path;
  const QString name = path.mid(path.lastIndexOf(u'/') + 1);
  if (name.isEmpty() || name.contains(u'.')) return path;
  return path + u'.' + extension;
}

std::optional<QString> fileDialogRefusal(const FileDialogRequest& request, const QString& path) {
  const QFileInfo info(path);
  // Checks run in order and the first failure gives the message: empty name, then missing file,
  // then missing folder.
  if (info.fileName().isEmpty()) return QStringLiteral("Please enter a file name.");
  if ((request.flags & ofn::FileMustExist) && !info.isFile()) {
    return info.fileName() + QStringLiteral("\nFile not found.\nCheck the file name and try again.");
  }
  if ((request.flags & (ofn::PathMustExist | ofn::FileMustExist)) && !info.dir().exists()) {
    return path + QStringLiteral("\nPath does not exist.\nCheck the path and try again.");
  }
  return std::nullopt;
}

FileDialog::FileDialog(const FileDialogRequest& request, const QString& startFolder, QWidget* parent)
    : QFileDialog(parent), request_(request), filters_(parseFilter(request.filter)) {
  // Qt's own dialog is needed because only it uses a proxy model.
  setOption(QFileDialog::DontUseNativeDialog);
  setWindowTitle(request.title.isEmpty() ? (request.mode == FileDialogRequest::Mode::Save ? tr("Save As") : tr("Open"))
                                         : request.title);
  setAcceptMode(request.mode == FileDialogRequest::Mode::Save ? AcceptSave : AcceptOpen);
  // Under FileMustExist only existing files can be chosen.
  setFileMode(request.flags & ofn::FileMustExist ? ExistingFile : AnyFile);
  // Overwrite confirmation is shown only when the request asks for OverwritePrompt.
  setOption(DontConfirmOverwrite, !(request.flags & ofn::OverwritePrompt));
  setDefaultSuffix(request.defaultExtension);
  setDirectory(startFolder);

  // The dialog's internal file system model, found among its children; it can be null.
  model_ = findChild<QFileSystemModel*>();
  auto* proxy = new FilterProxy(this);
  setProxyModel(proxy);

  QStringList names;
  // An entry without a description is listed by its patterns joined with spaces.
  for (const FileFilter& f : filters_) names << (f.description.isEmpty() ? f.patterns.join(u' ') : f.description);
  setNameFilters(names);
  // Applied again each time the user picks a filter, and once now for the initially selected one.
  connect(this, &QFileDialog::filterSelected, this, [this](const QString&) { applySelectedFilter(); });
  applySelectedFilter();
  if (!request.fileName.isEmpty()) selectFile(request.fileName);
}

void FileDialog::applySelectedFilter() {
  // The filter is looked up by its displayed name; when several share a name the first wins, and
  // an unknown name falls back to the first entry, which parseFilter always provides.
  const qsizetype index = nameFilters().indexOf(selectedNameFilter());
  const FileFilter& filter = filters_.value(index < 0 ? 0 : index, filters_.first());
  // The model's own name filters are cleared so that only the proxy decides what is listed.
  if (model_) model_->setNameFilters({});
  if (auto* proxy = dynamic_cast<FilterProxy*>(proxyModel())) proxy->setFilter(filter);
}

void FileDialog::accept() {
  const QString path = selectedFiles().value(0);
  if (QFileInfo(path).isDir()) {  // a folder typed or chosen: the dialog goes into it
    QFileDialog::accept();
    return;
  }
  // The default extension is added before checking, so "data" with "dat" is checked as "data.dat".
  if (const auto refusal = fileDialogRefusal(request_, withDefaultExtension(path, request_.defaultExtension))) {
    QMessageBox::warning(this, windowTitle(), *refusal);
    return;
  }
  QFileDialog::accept();
}

}  // namespace platform
