/*
 * Chooses Alt letters for a window's captions and marks them with &. withMnemonics() first
 * collects the letters already in use, then goes through the texts in order, so earlier ones get
 * first choice. Letters are compared through one case-folded set, which keeps a new letter from
 * repeating one already taken. The result has one text for each input at the same index, and
 * assignMnemonics() relies on that to write the captions back.
 */
#include "ui/Mnemonics.h"

#include <QSet>

namespace {

// Mnemonics compare without case: Alt+S and Alt+Shift+S are the same key.
QChar folded(QChar c)
{
    return c.toCaseFolded();
}

bool typedThroughInputMethod(QChar c)
{
    switch (c.script()) {
    case QChar::Script_Han:
    case QChar::Script_Hiragana:
    case QChar::Script_Katakana:
    case QChar::Script_Hangul:
    case QChar::Script_Bopomofo:
        return true;
    default:
        return false;
    }
}

// What a menu shows after a tab is a shortcut, not part of the caption.
qsizetype captionEnd(const QString &text)
{
    const qsizetype tab = text.indexOf(u'\t');
    return tab < 0 ? text.size() : tab;
}

// Where a bracketed letter goes: before a closing ellipsis or colon, as in "設定(&S)...".
qsizetype suffixPlace(const QString &text, qsizetype end)
{
    // For "設定..." end is 5 and the answer is 2, so the bracket lands before the dots.
    for (const QString &tail : {QStringLiteral("..."), QStringLiteral("…"), QStringLiteral(":"), QStringLiteral("：")}) {
        if (end >= tail.size() && text.mid(end - tail.size(), tail.size()) == tail)
            return end - tail.size();
    }
    return end;
}

QString withLetterAt(const QString &text, qsizetype at)
{
    QString out = text;
    out.insert(at, u'&');
    return out;
}

} // namespace

QChar mnemonicOf(const QString &text)
{
    // Stops one short of the end: an & there has no character to mark, and text[i + 1] stays in
    // range.
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != u'&')
            continue;
        if (text[i + 1] != u'&')
            return text[i + 1];
        ++i; // "&&" is a literal ampersand
    }
    return {};
}

QStringList withMnemonics(const QStringList &texts)
{
    // All the texts are read before any letter is given out, so an early text cannot take the
    // letter a later one already has.
    QSet<QChar> taken;
    for (const QString &text : texts) {
        const QChar c = mnemonicOf(text);
        if (!c.isNull())
            taken.insert(folded(c));
    }

    QStringList out;
    out.reserve(texts.size());
    for (const QString &text : texts) {
        if (!mnemonicOf(text).isNull()) {
            out.append(text);
            continue;
        }
        const qsizetype end = captionEnd(text);
        bool hasLetter = false;
        bool viaInputMethod = false;
        for (qsizetype i = 0; i < end; ++i) {
            hasLetter = hasLetter || text[i].isLetter();
            viaInputMethod = viaInputMethod || typedThroughInputMethod(text[i]);
        }
        QString result = text;
        // One such character is enough: a caption that mixes scripts gets the bracketed letter
        // too.
        if (viaInputMethod) {
            // Letters first, then digits: a long dialog has more controls than A to Z.
            static const QString keys = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ1234567890");
            // With A and B taken, "保存" becomes "保存(&C)"; once all 36 keys are gone the text stays
            // unmarked.
            for (const QChar c : keys) {
                if (!taken.contains(folded(c))) {
                    taken.insert(folded(c));
                    result.insert(suffixPlace(text, end), QStringLiteral("(&%1)").arg(c));
                    break;
                }
            }
        } else if (hasLetter) {
            // A literal "&&" is not a candidate, nor what follows it.
            const auto usable = [&](qsizetype i) {
                return text[i].isLetterOrNumber() && (i == 0 || text[i - 1] != u'&');
            };
            // -1 means nothing found yet; both loops below stop as soon as it changes.
            qsizetype pick = -1;
            for (qsizetype i = 0; i < end && pick < 0; ++i) {
                // With S taken, "Save as" gets its second word's letter here: "Save &as".
                const bool wordStart = i == 0 || !text[i - 1].isLetterOrNumber();
                if (wordStart && usable(i) && !taken.contains(folded(text[i])))
                    pick = i;
            }
            // No word start was free, so letters inside words are tried: with S taken, "Stop"
            // becomes "S&top". Digits are not considered here.
            for (qsizetype i = 0; i < end && pick < 0; ++i) {
                if (text[i].isLetter() && usable(i) && !taken.contains(folded(text[i])))
                    pick = i;
            }
            if (pick >= 0) {
                taken.insert(folded(text[pick]));
                result = withLetterAt(text, pick);
            }
        }
        out.append(result);
    }
    return out;
}

QString withoutMnemonic(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Steps over the & and copies the next character unexamined, so the second & of "&&" is
        // not read as a mark. An & at the very end is kept.
        if (text[i] == u'&' && i + 1 < text.size())
            ++i;
        out.append(text[i]);
    }
    return out;
}
