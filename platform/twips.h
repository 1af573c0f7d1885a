#pragma once

namespace platform {

// Sizes and positions are kept in twips, as the windows and grids store and
// read them back; the screen has 15 twips per pixel.
inline constexpr int TwipsPerPixel = 15;

constexpr int pixelsToTwips(int pixels) { return pixels * TwipsPerPixel; }

// Nearest whole pixel, halves away from zero; a positive size below half a
// pixel still shows as one pixel, 0 stays 0 (0 hides).
constexpr int twipsToPixels(int twips) {
  if (twips == 0) return 0;
  const int half = TwipsPerPixel / 2;
  const int pixels = twips >= 0 ? (twips + half) / TwipsPerPixel : -((-twips + half) / TwipsPerPixel);
  if (pixels == 0) return twips > 0 ? 1 : -1;
  return pixels;
}

}  // namespace platform
