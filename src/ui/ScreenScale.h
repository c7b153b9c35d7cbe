#pragma once

// Window sizes are designed at 96 pixels per inch. Qt already scales a window by
// the screen's device pixel ratio; what is left over is the screen's logical
// resolution against the designed one (1 wherever Qt scales by itself, 1.5 at
// 144 dpi with Qt's scaling off).
namespace ScreenScale {

inline constexpr int DesignedPixelsPerInch = 96;

// x * pixelsPerInch / 96 with a 64-bit product, halves rounded away from zero.
int ScaleDimension(int x, int pixelsPerInch);

} // namespace ScreenScale
