/*
 * Turns the bytes of an INI file into lines, finds or changes one key among them, and joins them
 * into bytes again. fromBytes settles the encoding and fills m_lines, where each line holds its
 * bytes, its ending and the decoded text. Searches look at the text and output uses the bytes, so
 * setValue has to update both for a line it touches. UTF-16 content is held as UTF-8 in between,
 * and toBytes turns it back.
 */
#include "settings/IniDocument.h"

#include "core/TextFile.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace {

const QByteArray utf8Bom("\xEF\xBB\xBF");
const QByteArray utf16LeBom("\xFF\xFE");
const QByteArray utf16BeBom("\xFE\xFF");
const QByteArray crLf("\r\n");

bool isBlank(QChar c) { return c == u' ' || c == u'\t'; }

QStringView trimBlanks(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text.at(begin)))
        ++begin;
    while (end > begin && isBlank(text.at(end - 1)))
        --end;
    return text.sliced(begin, end - begin);
}

bool isValidUtf8(const QByteArray &bytes)
{
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    // decode() converts only when its result becomes a QString, so this unused copy is what makes
    // hasError() meaningful. Stateless makes a sequence cut off at the end an error instead of a
    // remainder kept for a next call.
    const QString ignored = decoder.decode(bytes);
    return !decoder.hasError();
}

// One line without a byte-order mark: UTF-8 where it is valid, else the old code page.
QString decodeLine(const QByteArray &bytes)
{
    return isValidUtf8(bytes) ? QString::fromUtf8(bytes) : TextFile::decodeWindows1252(bytes);
}

// The inverse of TextFile::decodeWindows1252; nothing when a character has no byte.
std::optional<QByteArray> encodeWindows1252(const QString &text)
{
    // The characters for the bytes 0x80 to 0x9F, the one range where the code page and Unicode
    // numbers differ. Taking them from the decoder keeps both directions in step: index i stands
    // for byte 0x80 + i, so the euro sign at index 0 becomes 0x80.
    static const QString high = [] {
        QByteArray bytes;
        for (int b = 0x80; b < 0xA0; ++b)
            bytes.append(char(b));
        return TextFile::decodeWindows1252(bytes);
    }();
    QByteArray out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            out.append(char(u));
            continue;
        }
        const qsizetype i = high.indexOf(c);
        if (i < 0)
            return std::nullopt;
        out.append(char(0x80 + i));
    }
    return out;
}

std::optional<QString> sectionName(QStringView line)
{
    const QStringView trimmed = trimBlanks(line);
    if (!trimmed.startsWith(u'['))
        return std::nullopt;
    const qsizetype close = trimmed.indexOf(u']');
    // Text after the bracket is ignored, and a missing bracket takes the rest of the line: "[Main]
    // x" and "[Main" both give "Main". "[]" gives an empty name, not nothing, so it still ends the
    // section before it.
    return trimBlanks(trimmed.sliced(1, (close < 0 ? trimmed.size() : close) - 1)).toString();
}

bool sameName(QStringView a, const QString &b)
{
    // Only b is trimmed here; callers pass a with its blanks already removed.
    return a.compare(QStringView(b).trimmed(), Qt::CaseInsensitive) == 0;
}

bool isKeyLine(QStringView line, const QString &key)
{
    const qsizetype eq = line.indexOf(u'=');
    // The whole text before the first '=' has to match, so ";Key=1" does not count as Key.
    return eq >= 0 && sameName(trimBlanks(line.first(eq)), key);
}

} // namespace

IniDocument IniDocument::fromBytes(const QByteArray &bytes)
{
    IniDocument doc;
    QByteArray body = bytes;
    if (bytes.startsWith(utf16LeBom) || bytes.startsWith(utf16BeBom)) {
        doc.m_encoding = bytes.startsWith(utf16LeBom) ? Encoding::Utf16Le : Encoding::Utf16Be;
        body = TextFile::decode(bytes).toUtf8();
    } else if (bytes.startsWith(utf8Bom)) {
        doc.m_utf8Bom = utf8Bom;
        body = bytes.mid(utf8Bom.size());
    } else if (!isValidUtf8(bytes)) {
        // Same rule as TextFile::decode: what is not UTF-8 is the old code page.
        doc.m_encoding = Encoding::Windows1252;
    }

    const qsizetype n = body.size();
    qsizetype start = 0;
    // Stores the line from start up to end, then moves start past the ending. The loop below
    // relies on that move.
    auto addLine = [&](qsizetype end, qsizetype endingSize) {
        Line line;
        line.bytes = body.sliced(start, end - start);
        line.ending = body.sliced(end, endingSize);
        // Without a mark each line is read on its own, as TextFile::decodeLines does:
        // one stray byte does not change how the others read, now or after a write.
        line.text = doc.m_utf8Bom.isEmpty() ? decodeLine(line.bytes) : QString::fromUtf8(line.bytes);
        doc.m_lines.push_back(std::move(line));
        start = end + endingSize;
    };
    for (qsizetype i = 0; i < n; ++i) {
        const char c = body.at(i);
        if (c == '\n')
            addLine(i, 1);
        else if (c == '\r')
            addLine(i, i + 1 < n && body.at(i + 1) == '\n' ? 2 : 1);
        else
            continue;
        // Continues behind the ending, so the LF of a CR LF is not taken for a second line. In
        // "a\r\nb" the CR at 1 sets start to 3, i becomes 2 and the loop's increment brings it to
        // 3.
        i = start - 1;
    }
    // A last line without a line break keeps an empty ending. A file that ends in a line break
    // gets no extra empty line, and an empty file has no lines at all.
    if (start < n)
        addLine(n, 0);
    return doc;
}

std::optional<std::size_t> IniDocument::findKey(const QString &section, const QString &key) const
{
    bool inSection = false;
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        const QString &text = m_lines[i].text;
        // Headers are tested before keys, so "[a=b]" is never a key line. Each header sets
        // inSection afresh, which lets the search go on into a later section of the same name.
        if (const auto name = sectionName(text))
            inSection = sameName(*name, section);
        else if (inSection && isKeyLine(text, key))
            return i;
    }
    return std::nullopt;
}

std::optional<std::size_t> IniDocument::lastLineOfSection(const QString &section) const
{
    std::optional<std::size_t> last;
    bool inSection = false;
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        const QString &text = m_lines[i].text;
        if (const auto name = sectionName(text)) {
            if (last)
                break; // only the first section of that name grows
            inSection = sameName(*name, section);
            if (inSection)
                last = i;
        } else if (inSection && !trimBlanks(text).isEmpty()) {
            last = i;
        }
    }
    return last;
}

std::optional<QString> IniDocument::rawValue(const QString &section, const QString &key) const
{
    const auto i = findKey(section, key);
    if (!i)
        return std::nullopt;
    const QString &text = m_lines[*i].text;
    // findKey returns only lines with an '=', so indexOf cannot fail here. "Key=" gives an empty
    // text, which callers can tell from an absent key.
    return text.mid(text.indexOf(u'=') + 1);
}

QByteArray IniDocument::encode(const QString &text) const
{
    // A file in the old code page gets its new lines in it, where they fit and read
    // back the same; any other line is UTF-8, which every line is read as first.
    if (m_encoding == Encoding::Windows1252) {
        // Reading back can differ because decodeLine tries UTF-8 first: "Ã©" becomes the bytes C3
        // A9, which read as "é". Such a line is stored as UTF-8 instead.
        if (const auto bytes = encodeWindows1252(text); bytes && decodeLine(*bytes) == text)
            return *bytes;
    }
    return text.toUtf8();
}

// Names and value are written as given, so they must hold no line breaks: a break would start a
// new line at the next read. IniFile::WriteString sees to that before it calls this.
void IniDocument::setValue(const QString &section, const QString &key, const QString &value)
{
    if (const auto i = findKey(section, key)) {
        // Keep the key's own spelling and spacing; only this line changes.
        Line &line = m_lines[*i];
        // Blanks before the '=' stay, while those after it belong to the old value and go: "Key =
        // 5" set to 7 becomes "Key =7".
        line.text = line.text.first(line.text.indexOf(u'=') + 1) + value;
        line.bytes = encode(line.text);
        return;
    }

    auto makeLine = [this](const QString &text) { return Line{encode(text), crLf, text}; };
    const QString keyText = key.trimmed() + u'=' + value;
    if (const auto last = lastLineOfSection(section)) {
        Line added = makeLine(keyText);
        Line &before = m_lines[*last];
        // Without an ending here the new key would run on in the same line. This has to happen
        // before the insert, which may move the lines and leave the reference dangling.
        if (before.ending.isEmpty())
            before.ending = crLf;
        m_lines.insert(m_lines.begin() + std::ptrdiff_t(*last + 1), std::move(added));
        return;
    }
    Line header = makeLine(u'[' + section.trimmed() + u']');
    Line added = makeLine(keyText);
    // The file's last line may lack a line break, and the header must start on a line of its own.
    if (!m_lines.empty() && m_lines.back().ending.isEmpty())
        m_lines.back().ending = crLf;
    m_lines.push_back(std::move(header));
    m_lines.push_back(std::move(added));
}

QByteArray IniDocument::joined() const
{
    QByteArray out = m_utf8Bom;
    for (const Line &line : m_lines)
        out += line.bytes + line.ending;
    return out;
}

QByteArray IniDocument::toBytes() const
{
    switch (m_encoding) {
    case Encoding::Utf16Le:
    case Encoding::Utf16Be: {
        const bool le = m_encoding == Encoding::Utf16Le;
        QStringEncoder encoder(le ? QStringConverter::Utf16LE : QStringConverter::Utf16BE);
        // The encoder writes no byte-order mark by default, so it is put in front here. joined()
        // adds none either, since m_utf8Bom stays empty for a UTF-16 file.
        return (le ? utf16LeBom : utf16BeBom) + QByteArray(encoder.encode(QString::fromUtf8(joined())));
    }
    case Encoding::Windows1252:
    // These lines already hold their final bytes, even where UTF-8 and code page lines are mixed,
    // so joining them is enough.
    case Encoding::Utf8:
        break;
    }
    return joined();
}
