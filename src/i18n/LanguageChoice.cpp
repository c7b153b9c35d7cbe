/*
 * Works out what the language dialog lists, selects and orders, using only strings and file names.
 * Items are cut from the file names, and an item plus the suffix leads back to its file, which is
 * read again on each call. shownName() finds a language's own name, and shownOrder() sorts by such
 * names but returns positions in the list it was given.
 */
#include "i18n/LanguageChoice.h"

#include "core/TolvaneError.h"
#include "i18n/LanguageFiles.h"

#include <algorithm>

namespace LanguageChoice {

namespace {
const QString Suffix = QStringLiteral(".lang.txt");

// Splits letters from their accents and drops the accents: "Č" becomes "C" and a caron, the caron
// goes, and case folding leaves "c".
QString sortKey(const QString &name)
{
    QString key;
    for (const QChar c : name.normalized(QString::NormalizationForm_KD))
        if (c.category() != QChar::Mark_NonSpacing)
            key += c;
    return key.toCaseFolded();
}
} // namespace

QString languageName(const QString &fileName)
{
    const qsizetype at = fileName.indexOf(Suffix);
    return at < 0 ? QString() : fileName.left(at);
}

QStringList languageItems(const QStringList &fileNames)
{
    QStringList items{English};
    // Nothing is filtered here: a file name without the suffix adds an empty item.
    for (const QString &name : fileNames)
        items << languageName(name);
    std::stable_sort(items.begin(), items.end(),
                     [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return items;
}

int initialItem(const QStringList &items, const QString &currentLanguageName, bool languageLoaded)
{
    if (languageLoaded) {
        const qsizetype at = items.indexOf(currentLanguageName);
        if (at >= 0)
            return static_cast<int>(at);
    }
    // max() turns the -1 of a list without "English" into the first row.
    return static_cast<int>(std::max<qsizetype>(0, items.indexOf(English)));
}

QString shownName(const QString &item, const QString &languageFolder)
{
    if (item == English || item.isEmpty())
        return item;
    try {
        if (!resolvesInsideFolder(languageFolder, item + Suffix))
            return item;
        const QString name = languageFact(NativeNameKey, readLanguageFile(languageFolder + u'/' + item + Suffix));
        return name.isEmpty() ? item : name;
    } catch (const TolvaneError &) {
        // An unreadable file costs only the language's own name; the item still has a text to
        // show.
        return item;
    }
}

QList<int> shownOrder(const QStringList &shownNames)
{
    QList<int> order;
    QStringList keys;
    for (int i = 0; i < shownNames.size(); ++i) {
        order << i;
        keys << sortKey(shownNames.at(i));
    }
    // Sorts positions instead of names, so a row can be traced back to its item: "b", "A" gives 1,
    // 0.
    std::stable_sort(order.begin(), order.end(), [&keys](int a, int b) { return keys.at(a) < keys.at(b); });
    return order;
}

QString translatorNames(const QString &item, const QString &languageFolder)
{
    if (item == English)
        return MakerName;
    try {
        // The item comes from the folder's own listing; the file may have changed since.
        if (!resolvesInsideFolder(languageFolder, item + Suffix))
            return {};
        return LookupLanguageEntry(TranslatorsKey, readLanguageFile(languageFolder + u'/' + item + Suffix));
    } catch (const TolvaneError &) {
        return {}; // an unreadable file just shows no translators
    }
}

QStringList translatorLines(const QString &names)
{
    // split() would make one empty piece of an empty string, and so one line too many.
    if (names.isEmpty())
        return {};
    QStringList lines;
    for (const QString &piece : names.split(u','))
        lines << trimBlanksAndControls(piece);
    return lines;
}

} // namespace LanguageChoice
