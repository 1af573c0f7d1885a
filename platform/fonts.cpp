/*
 * Maps legacy font family names onto one sans-serif and one fixed-pitch family, and makes the
 * 8-point sans-serif font the application's default once installFonts runs after the QApplication
 * exists.
 */
#include "platform/fonts.h"

#include <QApplication>

namespace platform {

QString sansSerifFamily() { return QStringLiteral("Liberation Sans"); }

QString fixedPitchFamily() { return QStringLiteral("DejaVu Sans Mono"); }

QFont windowFont() { return QFont(sansSerifFamily(), 8); }

void installFonts() {
  for (const char* name : {"MS Sans Serif", "MS Shell Dlg"}) {
    QFont::insertSubstitution(QString::fromLatin1(name), sansSerifFamily());
  }
  QFont::insertSubstitution(QStringLiteral("Courier New"), fixedPitchFamily());
  // Substitutions are registered before the default is set, so fonts that name an old family
  // resolve to these faces.
  QApplication::setFont(windowFont());
}

}  // namespace platform
