#pragma once

#include <cstdint>

#include <QColor>
#include <QPalette>

namespace platform {

// A colour as the original stored it: 0x00BBGGRR for a plain colour, or
// 0x80000000 | n for system colour n (COLOR_WINDOW, COLOR_BTNFACE, ...),
// which follows the desktop palette. Controls keep the value as set, so it
// reads back unchanged; only drawing converts it.
using OleColor = std::uint32_t;

constexpr OleColor rgb(int red, int green, int blue) {
  return static_cast<OleColor>((red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16));
}

inline constexpr OleColor SystemColorFlag = 0x80000000u;

namespace color {
inline constexpr OleColor Black = 0x000000;
inline constexpr OleColor Red = 0x0000FF;
inline constexpr OleColor Green = 0x00FF00;
inline constexpr OleColor Yellow = 0x00FFFF;
inline constexpr OleColor Blue = 0xFF0000;
inline constexpr OleColor Magenta = 0xFF00FF;
inline constexpr OleColor Cyan = 0xFFFF00;
inline constexpr OleColor White = 0xFFFFFF;

inline constexpr OleColor ScrollBars = 0x80000000u;
inline constexpr OleColor Desktop = 0x80000001u;
inline constexpr OleColor ActiveTitleBar = 0x80000002u;
inline constexpr OleColor InactiveTitleBar = 0x80000003u;
inline constexpr OleColor MenuBar = 0x80000004u;
inline constexpr OleColor WindowBackground = 0x80000005u;
inline constexpr OleColor WindowFrame = 0x80000006u;
inline constexpr OleColor MenuText = 0x80000007u;
inline constexpr OleColor WindowText = 0x80000008u;
inline constexpr OleColor TitleBarText = 0x80000009u;
inline constexpr OleColor ActiveBorder = 0x8000000Au;
inline constexpr OleColor InactiveBorder = 0x8000000Bu;
inline constexpr OleColor ApplicationWorkspace = 0x8000000Cu;
inline constexpr OleColor Highlight = 0x8000000Du;
inline constexpr OleColor HighlightText = 0x8000000Eu;
inline constexpr OleColor ButtonFace = 0x8000000Fu;
inline constexpr OleColor ButtonShadow = 0x80000010u;
inline constexpr OleColor GrayText = 0x80000011u;
inline constexpr OleColor ButtonText = 0x80000012u;
inline constexpr OleColor InactiveCaptionText = 0x80000013u;
inline constexpr OleColor ThreeDHighlight = 0x80000014u;
inline constexpr OleColor ThreeDDKShadow = 0x80000015u;
inline constexpr OleColor ThreeDLight = 0x80000016u;
inline constexpr OleColor InfoText = 0x80000017u;
inline constexpr OleColor InfoBackground = 0x80000018u;
}  // namespace color

constexpr bool isSystemColor(OleColor c) { return (c & SystemColorFlag) != 0; }

// The colour to draw with. System colours map to roles of `palette`; an
// unknown system colour index draws as the palette's window text colour.
QColor toQColor(OleColor c, const QPalette& palette);
QColor toQColor(OleColor c);  // against the application palette

// The plain OLE value of a drawn colour (alpha dropped).
OleColor fromQColor(const QColor& c);

}  // namespace platform
