#include "core/TextFile.h"

#include "platform/RegularFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>

#include <array>

namespace TextFile {

QString decodeWindows1252(const QByteArray &bytes)
{
    // 0x80..0x9F differ from Latin-1; undefined slots keep their C1 value.
    static constexpr std::array<char16_t, 32> high = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
        0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
        0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
        0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    QString text;
    text.reserve(bytes.size());
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        text.append(QChar(b >= 0x80 && b < 0xA0 ? high[b - 0x80] : char16_t(b)));
    }
    return text;
}

namespace {

bool hasByteOrderMark(const QByteArray &bytes)
{
    return bytes.startsWith("\xEF\xBB\xBF") || bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF");
}

QString decodeWithoutMark(const QByteArray &bytes)
{
    // A mark here is not the file's (that was handled before): it stays a character,
    // else each rewrite of a log line that starts with one would drop one more.
    QStringDecoder utf8(QStringConverter::Utf8,
                        QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    return decodeWindows1252(bytes);
}

char16_t unit(QChar c) { return c.unicode(); }
char16_t unit(char c) { return static_cast<unsigned char>(c); }

// Calls line(start, length) for each line of text, split at CR LF, LF or a lone CR.
template <typename Text, typename Line>
void forEachLine(const Text &text, Line line)
{
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = unit(text.at(i));
        if (c != u'\r' && c != u'\n')
            continue;
        line(start, i - start);
        if (c == u'\r' && i + 1 < n && unit(text.at(i + 1)) == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < n)
        line(start, n - start);
}

} // namespace

QString decode(const QByteArray &bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.constData() + 3, bytes.size() - 3);
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        QStringDecoder decoder(bytes.startsWith("\xFF\xFE") ? QStringConverter::Utf16LE
                                                             : QStringConverter::Utf16BE);
        return decoder.decode(bytes.mid(2));
    }
    return decodeWithoutMark(bytes);
}

QStringList decodeLines(const QByteArray &bytes)
{
    if (hasByteOrderMark(bytes))
        return splitLines(decode(bytes));
    // CR and LF are single bytes in both encodings, so the bytes split like the text.
    QStringList lines;
    forEachLine(bytes, [&](qsizetype start, qsizetype length) {
        lines.append(decodeWithoutMark(bytes.sliced(start, length)));
    });
    return lines;
}

QStringList splitLines(const QString &text)
{
    QStringList lines;
    forEachLine(text, [&](qsizetype start, qsizetype length) { lines.append(text.mid(start, length)); });
    return lines;
}

bool readAll(const QString &path, QByteArray &bytes, QString *error, qint64 maxBytes)
{
    return RegularFile::read(path, bytes, error, maxBytes);
}

bool writeAtomically(const QString &path, const QByteArray &bytes, QString *error)
{
    QSaveFile file(path);
    // A read-only file is refused, not replaced by the rename. The mode bits count
    // too, so that even an administrator's copy keeps a file marked read-only.
    const QFileInfo info(path);
    constexpr auto anyWrite = QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    if (info.exists() && (!info.isWritable() || !(info.permissions() & anyWrite))) {
        if (error)
            *error = QStringLiteral("file is read-only");
        return false;
    }
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    // QSaveFile buffers small writes, and commit() renames even when flushing that
    // buffer failed (a full disk): the flush is checked first so the old file stays.
    if (file.write(bytes) != bytes.size() || !file.flush() || !file.commit()) {
        if (error)
            *error = file.errorString();
        file.cancelWriting();
        return false;
    }
    return true;
}

} // namespace TextFile
