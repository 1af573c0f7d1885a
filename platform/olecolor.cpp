#include "platform/olecolor.h"

#include <QGuiApplication>

namespace platform {

namespace {

QColor systemColor(unsigned index, const QPalette& p) {
  switch (index) {
    case 0: return p.color(QPalette::Button);            // scroll bars
    case 1: return p.color(QPalette::Dark);              // desktop
    case 2: return p.color(QPalette::Highlight);         // active title bar
    case 3: return p.color(QPalette::Mid);               // inactive title bar
    case 4: return p.color(QPalette::Window);            // menu bar
    case 5: return p.color(QPalette::Base);              // window background
    case 6: return p.color(QPalette::Shadow);            // window frame
    case 7: return p.color(QPalette::WindowText);        // menu text
    case 8: return p.color(QPalette::Text);              // window text
    case 9: return p.color(QPalette::HighlightedText);   // title bar text
    case 10: return p.color(QPalette::Button);           // active border
    case 11: return p.color(QPalette::Button);           // inactive border
    case 12: return p.color(QPalette::Mid);              // application workspace
    case 13: return p.color(QPalette::Highlight);
    case 14: return p.color(QPalette::HighlightedText);
    case 15: return p.color(QPalette::Button);           // button face
    case 16: return p.color(QPalette::Dark);             // button shadow
    case 17: return p.color(QPalette::Disabled, QPalette::Text);  // gray text
    case 18: return p.color(QPalette::ButtonText);
    case 19: return p.color(QPalette::Disabled, QPalette::WindowText);  // inactive caption text
    case 20: return p.color(QPalette::Light);            // 3D highlight
    case 21: return p.color(QPalette::Shadow);           // 3D dark shadow
    case 22: return p.color(QPalette::Midlight);         // 3D light
    case 23: return p.color(QPalette::ToolTipText);      // info text
    case 24: return p.color(QPalette::ToolTipBase);      // info background
    default: return p.color(QPalette::WindowText);
  }
}

}  // namespace

QColor toQColor(OleColor c, const QPalette& palette) {
  if (isSystemColor(c)) return systemColor(c & 0xFFu, palette);
  return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF), static_cast<int>((c >> 16) & 0xFF));
}

QColor toQColor(OleColor c) { return toQColor(c, QGuiApplication::palette()); }

OleColor fromQColor(const QColor& c) { return rgb(c.red(), c.green(), c.blue()); }

}  // namespace platform
