/*
 * Converts 32-bit colour values to settings text and back, and splits them into channels or builds
 * them from channels. One table serves both directions: writing searches it by value and reading
 * searches it by name, with numeric text as the fallback. A colour written by colorToString
 * therefore reads back as the same value through stringToColor.
 */
#include "settings/ColorCodec.h"

#include "core/TolvaneError.h"
#include "settings/IntegerText.h"

#include <array>

namespace {

struct NamedColor {
    QStringView name;
    quint32 value{0};
};

// Red takes the lowest byte, so rgb(166, 202, 240) gives 0x00F0CAA6. An argument above 255 would
// spill into the next channel.
constexpr quint32 rgb(quint32 red, quint32 green, quint32 blue)
{
    return red | (green << 8) | (blue << 16);
}

// The index lands in the low byte under the 0xFF kind byte: system(15) is 0xFF00000F, from which
// systemColorIndex gets 15 back.
constexpr quint32 system(quint32 index)
{
    return 0xFF000000u + index;
}

// Looked up in this order, so a value with two names would get the first.
constexpr std::array<NamedColor, 52> namedColors{{
    {u"clBlack", rgb(0, 0, 0)},
    {u"clMaroon", rgb(128, 0, 0)},
    {u"clGreen", rgb(0, 128, 0)},
    {u"clOlive", rgb(128, 128, 0)},
    {u"clNavy", rgb(0, 0, 128)},
    {u"clPurple", rgb(128, 0, 128)},
    {u"clTeal", rgb(0, 128, 128)},
    {u"clGray", rgb(128, 128, 128)},
    {u"clSilver", rgb(192, 192, 192)},
    {u"clRed", rgb(255, 0, 0)},
    {u"clLime", rgb(0, 255, 0)},
    {u"clYellow", rgb(255, 255, 0)},
    {u"clBlue", rgb(0, 0, 255)},
    {u"clFuchsia", rgb(255, 0, 255)},
    {u"clAqua", rgb(0, 255, 255)},
    {u"clWhite", rgb(255, 255, 255)},
    {u"clMoneyGreen", rgb(192, 220, 192)},
    {u"clSkyBlue", rgb(166, 202, 240)},
    {u"clCream", rgb(255, 251, 240)},
    {u"clMedGray", rgb(160, 160, 164)},
    {u"clScrollBar", system(0)},
    {u"clBackground", system(1)},
    {u"clActiveCaption", system(2)},
    {u"clInactiveCaption", system(3)},
    {u"clMenu", system(4)},
    {u"clWindow", system(5)},
    {u"clWindowFrame", system(6)},
    {u"clMenuText", system(7)},
    {u"clWindowText", system(8)},
    {u"clCaptionText", system(9)},
    {u"clActiveBorder", system(10)},
    {u"clInactiveBorder", system(11)},
    {u"clAppWorkSpace", system(12)},
    {u"clHighlight", system(13)},
    {u"clHighlightText", system(14)},
    {u"clBtnFace", system(15)},
    {u"clBtnShadow", system(16)},
    {u"clGrayText", system(17)},
    {u"clBtnText", system(18)},
    {u"clInactiveCaptionText", system(19)},
    {u"clBtnHighlight", system(20)},
    {u"cl3DDkShadow", system(21)},
    {u"cl3DLight", system(22)},
    {u"clInfoText", system(23)},
    {u"clInfoBk", system(24)},
    // Index 25 has no name.
    {u"clHotLight", system(26)},
    {u"clGradientActiveCaption", system(27)},
    {u"clGradientInactiveCaption", system(28)},
    {u"clMenuHighlight", system(29)},
    {u"clMenuBar", system(30)},
    {u"clNone", ColorNone},
    {u"clDefault", ColorDefault},
}};

} // namespace

QString colorToString(quint32 color)
{
    for (const NamedColor &named : namedColors)
        if (named.value == color)
            return named.name.toString();
    // The "$" makes parseIntegerText take the digits as hexadecimal. Without it, "00030201" would
    // be read as the decimal number 30201.
    return u'$' + QStringLiteral("%1").arg(color, 8, 16, QLatin1Char('0')).toUpper();
}

quint32 stringToColor(const QString &text)
{
    // Text is compared whole and untrimmed, so " clRed" matches no name, fails as a number too and
    // ends in the exception.
    for (const NamedColor &named : namedColors)
        if (named.name.compare(text, Qt::CaseInsensitive) == 0)
            return named.value;
    // The cast keeps the bit pattern, so "-1" becomes 0xFFFFFFFF. Decimal text must fit a signed
    // integer: "$FF00000F" is accepted, but its decimal form 4278190095 is not.
    if (const auto value = parseIntegerText(text))
        return static_cast<quint32>(*value);
    throw TolvaneError(QStringLiteral("'%1' is not a valid colour value").arg(text));
}

std::optional<RgbValue> colorToRgb(quint32 color)
{
    if (color >> 24 != 0)
        return std::nullopt;
    return RgbValue{quint8(color & 0xFF), quint8((color >> 8) & 0xFF), quint8((color >> 16) & 0xFF)};
}

quint32 rgbToColor(quint8 red, quint8 green, quint8 blue)
{
    return rgb(red, green, blue);
}

std::optional<int> systemColorIndex(quint32 color)
{
    // Only the top byte is tested and the index is not checked against the table: 0xFF000019 gives
    // 25, which has no name.
    if (color >> 24 != 0xFF)
        return std::nullopt;
    return int(color & 0xFF);
}
