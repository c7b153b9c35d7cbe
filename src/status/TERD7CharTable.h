#pragma once

#include <QChar>
#include <QString>
#include <array>

// Lit flags of the seven bars, in the order a, b, c, d, e, f, g.
using TERD7SegmentFlags = std::array<bool, 7>;

// The bars a character lights. Only A..Z are lower-cased first; every character
// without a picture (including the blank, ':', '.' and ',') lights no bar.
TERD7SegmentFlags CharToSegments(QChar c);

// The character shown in cell `index`: the text is left-aligned, so cells past its
// end show a blank. The result is already lower-cased by ASCII rules.
QChar CellCharacter(const QString &text, int index);
