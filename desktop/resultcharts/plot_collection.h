#pragma once

#include <QString>
#include <QStringList>

namespace shell {
class App;
}

// The plot collection: one HTML page beside the case's control file that
// shows every result chart of the chosen kinds as a numbered figure, each
// an image (PNG, as the chart component exports it, under the name
// plotN.mtf) in an image folder beside the page, for a report or a browser.
namespace resultcharts {

// Where a collection goes for a control file: for <folder>/<name>.ctl (the
// ending in any case) the page <folder>/<name>_plots.html and the images in
// <folder>/<name>_plots; for any other control file name the page
// <folder>/plots.html and the images in <folder>/plots. Only the file name's
// own ending counts, never a dot in a folder.
struct PlotCollectionNames {
  QString page;
  QString imageFolder;
};
PlotCollectionNames plotCollectionNames(const QString& controlFile);

// The image file of figure `figure`: <imageFolder>/plot<figure>.mtf.
QString plotImageFile(const QString& imageFolder, int figure);

// A path as the page refers to it: the bytes of its UTF-8 form, with those
// that would end, split or quote a URL (%, #, ?, blanks and other controls,
// quotes, <, >, &, \) and every non-ASCII byte percent-encoded. An ordinary
// path stays as it is.
QString urlPathText(const QString& path);

// Text for the page as plain text: &, <, >, and quotes as entities, every
// character beyond ASCII as a character reference, so that the page stays
// ASCII whatever a folder is called.
QString htmlText(const QString& text);

// The page's lines before the figures (the control file path and the date
// and time under the heading, the note on embedding the images), the two
// lines of one figure, and its closing lines.
QStringList plotCollectionHead(const QString& controlFile, const QString& dateTime);
QStringList plotCollectionFigure(const QString& imageFile, int figure);
QStringList plotCollectionTail();

// Writes the collection of the kinds chosen in the plot collection dialog
// for the case whose control file frmInput shows, asking first when a
// collection of that name is there already. The dialog is unloaded when it
// ends, whatever the outcome; a failure is reported in a box and what was
// written so far stays.
void WritePlotCollection(shell::App& app);

}  // namespace resultcharts
