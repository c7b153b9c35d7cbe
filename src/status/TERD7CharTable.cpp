/*
 * Turns text into lit bars, one character at a time. CellCharacter picks the character for a cell,
 * and CharToSegments finds its bars in a switch whose entries are strings of bar letters. Both
 * fold only ASCII capitals, so the result of the first passes through the second unchanged.
 */
#include "status/TERD7CharTable.h"

namespace {

// Bars as a string of letters keeps the table readable next to the usual names.
constexpr TERD7SegmentFlags bars(const char *letters)
{
    TERD7SegmentFlags flags{};
    // A letter's distance from 'a' is its flag index: "bc" sets flags 1 and 2. Only 'a' to 'g' may
    // appear in the table, since any other letter would index outside the seven flags.
    for (const char *p = letters; *p; ++p)
        flags[static_cast<size_t>(*p - 'a')] = true;
    return flags;
}

// Not QChar::toLower: that would also map letters such as U+0130 onto 'i'.
constexpr char16_t asciiLower(char16_t c)
{
    return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c - u'A' + u'a') : c;
}

} // namespace

TERD7SegmentFlags CharToSegments(QChar c)
{
    switch (asciiLower(c.unicode())) {
    case u'0': return bars("abcdef");
    case u'1': return bars("bc");
    case u'2': return bars("abdeg");
    case u'3': return bars("abcdg");
    case u'4': return bars("bcfg");
    case u'5': return bars("acdfg");
    case u'6': return bars("acdefg");
    case u'7': return bars("abcf");
    case u'8': return bars("abcdefg");
    case u'9': return bars("abcdfg");
    case u'a': return bars("abcefg");
    case u'b': return bars("cdefg");
    case u'c': return bars("adef");
    case u'd': return bars("bcdeg");
    case u'e': return bars("adefg");
    case u'f': return bars("aefg");
    case u'g': return bars("acdef");
    case u'h': return bars("bcefg");
    case u'i': return bars("ef");
    case u'j': return bars("bcde");
    case u'l': return bars("def");
    case u'n': return bars("ceg");
    case u'o': return bars("abcdef");
    case u'p': return bars("abefg");
    case u'q': return bars("abcfg");
    case u'r': return bars("eg");
    case u's': return bars("acdfg");
    case u't': return bars("defg");
    case u'u': return bars("bcdef");
    case u'y': return bars("bcdfg");
    case u'-': return bars("g");
    case u'_': return bars("d");
    case u'\u203E': return bars("a");   // overline
    case u'=': return bars("dg");
    case u'\u2261': return bars("adg"); // identical to
    case u'\u00B0': return bars("abfg"); // degree
    case u'"': return bars("bf");
    case u'\'': return bars("f");
    case u'(':
    case u'[': return bars("adef");
    case u')':
    case u']': return bars("abcd");
    case u'?': return bars("abeg");
    // The letters k, m, v, w, x and z end here too, so they look like a blank cell.
    default: return {};
    }
}

QChar CellCharacter(const QString &text, int index)
{
    // A label can have more cells than its text has characters: with "12" in four cells, cells 2
    // and 3 get the blank.
    if (index < 0 || index >= text.size())
        return QChar(u' ');
    return QChar(asciiLower(text.at(index).unicode()));
}
