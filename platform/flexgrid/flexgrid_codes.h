#pragma once

// The numeric codes the grid's properties and events speak in. Property
// setters take and return plain ints so that values from stored settings and
// from the callers' own enumerations pass through unchanged.
namespace platform::flex {

// Cell and column alignment (CellAlignment, ColAlignment).
inline constexpr int AlignLeftTop = 0;
inline constexpr int AlignLeftCenter = 1;
inline constexpr int AlignLeftBottom = 2;
inline constexpr int AlignCenterTop = 3;
inline constexpr int AlignCenterCenter = 4;
inline constexpr int AlignCenterBottom = 5;
inline constexpr int AlignRightTop = 6;
inline constexpr int AlignRightCenter = 7;
inline constexpr int AlignRightBottom = 8;
inline constexpr int AlignGeneral = 9;  // text left, numbers right; centred vertically

// CellPictureAlignment: 0-8 as above, 9 stretches the picture over the cell.
inline constexpr int PictureStretch = 9;

// Sort codes (Sort): rows Row..RowSel keyed by columns Col..ColSel.
inline constexpr int SortNone = 0;
inline constexpr int SortGenericAscending = 1;
inline constexpr int SortGenericDescending = 2;
inline constexpr int SortNumericAscending = 3;
inline constexpr int SortNumericDescending = 4;
inline constexpr int SortStringNoCaseAscending = 5;
inline constexpr int SortStringNoCaseDescending = 6;
inline constexpr int SortStringAscending = 7;
inline constexpr int SortStringDescending = 8;

// GridLines.
inline constexpr int GridNone = 0;
inline constexpr int GridFlat = 1;
inline constexpr int GridInset = 2;
inline constexpr int GridRaised = 3;

// ScrollBars.
inline constexpr int ScrollBarNone = 0;
inline constexpr int ScrollBarHorizontal = 1;
inline constexpr int ScrollBarVertical = 2;
inline constexpr int ScrollBarBoth = 3;

// Shift state of KeyDown, MouseDown and MouseUp (bits, combined).
inline constexpr int ShiftMask = 1;
inline constexpr int CtrlMask = 2;
inline constexpr int AltMask = 4;

// Mouse button of MouseDown and MouseUp.
inline constexpr int LeftButton = 1;
inline constexpr int RightButton = 2;
inline constexpr int MiddleButton = 4;

// Key codes of KeyDown (virtual-key numbers). Letters are 65-90 ('A'-'Z'),
// the digit row 48-57, the keypad digits 96-105, F1-F24 112-135.
inline constexpr int KeyBack = 8;
inline constexpr int KeyTab = 9;
inline constexpr int KeyClear = 12;
inline constexpr int KeyReturn = 13;
inline constexpr int KeyShift = 16;
inline constexpr int KeyControl = 17;
inline constexpr int KeyMenu = 18;  // Alt
inline constexpr int KeyPause = 19;
inline constexpr int KeyCapital = 20;
inline constexpr int KeyEscape = 27;
inline constexpr int KeySpace = 32;
inline constexpr int KeyPageUp = 33;
inline constexpr int KeyPageDown = 34;
inline constexpr int KeyEnd = 35;
inline constexpr int KeyHome = 36;
inline constexpr int KeyLeft = 37;
inline constexpr int KeyUp = 38;
inline constexpr int KeyRight = 39;
inline constexpr int KeyDown = 40;
inline constexpr int KeySnapshot = 44;
inline constexpr int KeyInsert = 45;
inline constexpr int KeyDelete = 46;
inline constexpr int KeyHelp = 47;
inline constexpr int KeyA = 65;
inline constexpr int KeyC = 67;
inline constexpr int KeyV = 86;
inline constexpr int KeyX = 88;
inline constexpr int KeyZ = 90;
inline constexpr int KeyNumpad0 = 96;
inline constexpr int KeyMultiply = 106;
inline constexpr int KeyAdd = 107;
inline constexpr int KeySubtract = 109;
inline constexpr int KeyDecimal = 110;
inline constexpr int KeyDivide = 111;
inline constexpr int KeyF1 = 112;
inline constexpr int KeyNumLock = 144;
inline constexpr int KeyScrollLock = 145;

}  // namespace platform::flex
