// The settings file's reader and writer on any bytes: an edited key reads back, and
// every other line of the file stays as it was (byte for byte unless the file moves to UTF-8).
#include "FuzzSupport.h"

#include "core/TolvaneError.h"
#include "settings/IniDocument.h"
#include "settings/IniFile.h"

#include <QList>

namespace {

const char *const Keys[] = {"Minutes", "Left", "ShowIdleTime", "Alert", "LanguageFile", "7SegmentOn", "NewKey"};
const char *const Sections[] = {"Settings", "settings", "Other", " Settings "};
// Values the reader gives back unchanged: no blanks or quotes at the ends, no line break.
const char *const Values[] = {"34", "ON", "", "Break time, please", "-2147483648", "Größe €", "a=b;c"};

// The file's lines; the UTF-8 mark belongs to the file, not to its first line.
QList<QByteArray> lines(const QByteArray &bytes)
{
    QList<QByteArray> out;
    qsizetype start = bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    for (qsizetype i = start; i < bytes.size(); ++i) {
        if (bytes.at(i) == '\n' || bytes.at(i) == '\r') {
            out.append(bytes.sliced(start, i - start));
            if (bytes.at(i) == '\r' && i + 1 < bytes.size() && bytes.at(i + 1) == '\n')
                ++i;
            start = i + 1;
        }
    }
    if (start < bytes.size())
        out.append(bytes.sliced(start));
    return out;
}

bool isUtf16(const QByteArray &bytes)
{
    return bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF");
}

// Lines made comparable: Latin-1 maps each byte to one character, so equal strings
// are equal bytes.
QList<QString> comparable(const QList<QByteArray> &lines)
{
    QList<QString> out;
    for (const QByteArray &line : lines)
        out.append(QString::fromLatin1(line));
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input = Fuzz::bytes(data, size);
    const QString key = QString::fromLatin1(Keys[Fuzz::pick(input, std::size(Keys), 1)]);
    const QString section = QString::fromLatin1(Sections[Fuzz::pick(input, std::size(Sections), 2)]);
    const QString value = QString::fromUtf8(Values[Fuzz::pick(input, std::size(Values), 3)]);

    // The document alone: reading and writing back changes nothing.
    const IniDocument doc = IniDocument::fromBytes(input);
    if (!isUtf16(input))
        Fuzz::check(doc.toBytes() == input, "unchanged document writes back its own bytes");

    const QString path = Fuzz::scratch() + QStringLiteral("/settings.ini");
    Fuzz::writeFile(path, input);
    IniFile file(path);
    (void)file.ReadString(section, key, QString());
    (void)file.ReadInteger(section, key, 7);
    try {
        file.WriteString(section, key, value);
    } catch (const TolvaneError &) {
        Fuzz::broken("a writable file refused a write");
    }
    Fuzz::check(file.ReadString(section, key, QStringLiteral("absent")) == value, "edited key reads back");

    // Every line the edit does not change keeps its bytes, whatever encoding each
    // line is in: the old lines, less at most the one that held the key, appear in order.
    QByteArray after;
    {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            Fuzz::broken("written file can be read");
        after = f.readAll();
    }
    bool ascii = true;
    for (const QChar c : value)
        ascii = ascii && c.unicode() < 0x80;
    if (ascii && !isUtf16(input)) {
        const QList<QString> old = comparable(lines(input));
        const QList<QString> now = comparable(lines(after));
        // Either one line replaced in place, or up to two lines (a section and the
        // key) inserted in one place; everything else equal and in order.
        qsizetype i = 0;
        while (i < old.size() && i < now.size() && old.at(i) == now.at(i))
            ++i;
        const auto sameTail = [&](qsizetype from, qsizetype shift) {
            if (old.size() - from != now.size() - from - shift)
                return false;
            for (qsizetype k = from; k < old.size(); ++k)
                if (old.at(k) != now.at(k + shift))
                    return false;
            return true;
        };
        const bool replaced = i < old.size() && sameTail(i + 1, 0);
        const bool inserted = sameTail(i, 1) || sameTail(i, 2);
        Fuzz::check(old == now || replaced || inserted, "other lines stay as they were");
        Fuzz::check(now.size() <= old.size() + 2, "at most a section and a key line are added");
    }
    return 0;
}
