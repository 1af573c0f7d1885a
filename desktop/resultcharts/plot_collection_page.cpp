// The names and the text of a plot collection's page.
#include "desktop/resultcharts/plot_collection.h"

#include "platform/files.h"

namespace resultcharts {

// The name is what follows the folder part, so only the file's own ending is tested, in any case.
// For "cod.CTL" the root is the folder plus "cod", giving "cod_plots.html" and the folder
// "cod_plots" there. A name of just ".ctl" leaves an empty stem, so the page becomes "_plots.html"
// in the folder.
PlotCollectionNames plotCollectionNames(const QString& controlFile) {
  const QString folder = platform::folderOf(controlFile);
  const QString name = controlFile.mid(folder.size());
  if (name.right(4).toUpper() == QLatin1String(".CTL")) {
    const QString root = folder + name.left(name.size() - 4);
    return {root + QStringLiteral("_plots.html"), root + QStringLiteral("_plots")};
  }
  return {folder + QStringLiteral("plots.html"), folder + QStringLiteral("plots")};
}

// The folder and the file name are joined with a forward slash whatever the platform, so figure 3
// gives "<imageFolder>/plot3.mtf".
QString plotImageFile(const QString& imageFolder, int figure) {
  return imageFolder + QStringLiteral("/plot") + QString::number(figure) + QStringLiteral(".mtf");
}

// A "#" in a folder name would cut every image's address short, a quote
// would end the attribute and let a file name write markup into the page.
QString urlPathText(const QString& path) {
  static const QByteArray special("%#?\"'<>&\\");
  QString text;
  // This works on UTF-8 bytes rather than characters, so each byte of a multi-byte character is
  // tested on its own. Every such byte is 0x80 or above, so "é" comes out as "%C3%A9".
  for (const char c : path.toUtf8()) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte <= 0x20 || byte >= 0x7F || special.contains(c)) {
      // The byte becomes two hex digits padded with zero and then upper-cased: a space becomes
      // "%20" and a backslash "%5C".
      text += QStringLiteral("%%1").arg(byte, 2, 16, QChar(u'0')).toUpper();
    } else {
      text += QLatin1Char(c);
    }
  }
  return text;
}

QString htmlText(const QString& text) {
  QString html;
  // Code points from toUcs4 make a character beyond the 16-bit range one reference rather than
  // two, one for each surrogate half. For example, "é" becomes "&#233;".
  for (const char32_t c : text.toUcs4()) {
    switch (c) {
      case U'&': html += QStringLiteral("&amp;"); break;
      case U'<': html += QStringLiteral("&lt;"); break;
      case U'>': html += QStringLiteral("&gt;"); break;
      case U'"': html += QStringLiteral("&quot;"); break;
      case U'\'': html += QStringLiteral("&#39;"); break;
      default:
        if (c >= 0x80) {
          html += QStringLiteral("&#%1;").arg(static_cast<uint>(c));
        } else {
          html += QChar(static_cast<char16_t>(c));
        }
    }
  }
  return html;
}

QStringList plotCollectionHead(const QString& controlFile, const QString& dateTime) {
  // Only the control file path is escaped. The date and time are put in as given.
  return {
      QStringLiteral("<html>"),
      QStringLiteral("<body>"),
      QStringLiteral("<center><b>Plot Collection for <br>"),
      htmlText(controlFile) + QStringLiteral("</b><br>"),
      dateTime + QStringLiteral("</center>"),
      QStringLiteral("<br>"),
      QStringLiteral("Note: You may wish to embed the images in this file so it can be easily transported."),
      QStringLiteral("<br><br>"),
      QStringLiteral("For Microsoft Word, choose <b>Select All</b> from the <b>Edit</b> menu, press "
                     "<b>Ctrl-Shift-F9</b> to embed the images then use <b>Save As</b> to save this file as a Word "
                     "Document."),
      QStringLiteral("<br><br>"),
      QStringLiteral("For other word processors, consult your word processor's documentation for further "
                     "instructions on how to embed or break the link to the image files. Be sure to use your word "
                     "processor's <b>Save As</b> option to save this file as other than a HTML file."),
      QStringLiteral("<br>"),
      QStringLiteral("<br>"),
      QStringLiteral("<br>"),
  };
}

QStringList plotCollectionFigure(const QString& imageFile, int figure) {
  // The image path sits inside a double-quoted attribute, which is why urlPathText encodes quotes.
  return {QStringLiteral("<img SRC=\"") + urlPathText(imageFile) + QStringLiteral("\">"),
          QStringLiteral("<br>Figure # ") + QString::number(figure) + QStringLiteral("<br><br>")};
}

QStringList plotCollectionTail() { return {QStringLiteral("</body>"), QStringLiteral("</html>")}; }

}  // namespace resultcharts
