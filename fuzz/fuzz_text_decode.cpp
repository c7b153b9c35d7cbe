// Decoding text of unknown encoding: never fails, splits like the whole text, and a
// log rewritten once reads back the same lines (no mojibake that grows at each write).
#include "FuzzSupport.h"

#include "core/TextFile.h"

#include <QStringList>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input = Fuzz::bytes(data, size);
    const QString whole = TextFile::decode(input);
    const QStringList lines = TextFile::decodeLines(input);
    (void)TextFile::decodeWindows1252(input);
    Fuzz::check(TextFile::decodeWindows1252(input).size() == input.size(), "one character per code-page byte");

    const bool marked = input.startsWith("\xEF\xBB\xBF") || input.startsWith("\xFF\xFE")
                     || input.startsWith("\xFE\xFF");
    if (marked)
        return 0;
    Fuzz::check(lines.size() == TextFile::splitLines(whole).size(), "line by line splits like the whole text");

    // What the event log writes back: UTF-8 lines ended by CR LF.
    QByteArray rewritten;
    for (const QString &line : lines)
        rewritten += line.toUtf8() + "\r\n";
    if (rewritten.startsWith("\xEF\xBB\xBF"))
        return 0; // a first line that starts with the mark itself
    Fuzz::check(TextFile::decodeLines(rewritten) == lines, "a rewritten log reads back the same lines");
    return 0;
}
