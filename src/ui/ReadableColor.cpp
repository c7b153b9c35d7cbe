/*
 * Measures the contrast of two colours and shifts a colour until it reads on a background.
 * readableOn() returns a colour that already passes unchanged; otherwise it blends towards black
 * or white, whichever textOn() finds stronger there.
 */
#include "ui/ReadableColor.h"

#include <algorithm>
#include <cmath>

namespace {

// Relative luminance as in WCAG: each sRGB channel is made linear before weighting. Alpha is
// ignored.
double luminance(const QColor &color)
{
    const auto channel = [](double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(color.redF()) + 0.7152 * channel(color.greenF()) + 0.0722 * channel(color.blueF());
}

} // namespace

double contrastRatio(const QColor &a, const QColor &b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    // The order of the arguments does not matter. Equal luminances give 1; black and white give
    // 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor readableOn(const QColor &wanted, const QColor &background)
{
    if (contrastRatio(wanted, background) >= ReadableContrast)
        return wanted;
    const QColor end = textOn(background);
    // Step towards black or white; the end itself always reads.
    for (int step = 1; step < 20; ++step) {
        // Moves 5% at a time, so the first mix that passes is the closest to wanted among those
        // tried.
        const double t = step / 20.0;
        const QColor mixed = QColor::fromRgbF(float(wanted.redF() + (end.redF() - wanted.redF()) * t),
                                              float(wanted.greenF() + (end.greenF() - wanted.greenF()) * t),
                                              float(wanted.blueF() + (end.blueF() - wanted.blueF()) * t));
        if (contrastRatio(mixed, background) >= ReadableContrast)
            return mixed;
    }
    return end;
}

QColor textOn(const QColor &background)
{
    // A tie goes to black.
    return contrastRatio(Qt::black, background) >= contrastRatio(Qt::white, background) ? QColor(Qt::black)
                                                                                        : QColor(Qt::white);
}
