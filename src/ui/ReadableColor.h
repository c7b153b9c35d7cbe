#pragma once

#include <QColor>

// Text colours that stay readable on whatever background the desktop's theme gives.

// The contrast of two colours as the accessibility guidelines measure it, 1 to 21.
double contrastRatio(const QColor &a, const QColor &b);

// The contrast the guidelines ask of normal text.
inline constexpr double ReadableContrast = 4.5;

// wanted when it stands out from background by ReadableContrast; otherwise wanted
// made lighter (on a dark background) or darker (on a light one), keeping its hue,
// just as far as needed.
QColor readableOn(const QColor &wanted, const QColor &background);

// Black or white, whichever reads better on background.
QColor textOn(const QColor &background);
