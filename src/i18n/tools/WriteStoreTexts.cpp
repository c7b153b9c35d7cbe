// Build tool: writes the desktop entry and the AppStream metainfo with the texts of
// every shipped language added.
//   write-store-texts LANGUAGES_FOLDER ENTRY_IN ENTRY_OUT METAINFO_IN METAINFO_OUT
#include "core/TolvaneError.h"
#include "i18n/LanguageEngine.h"
#include "i18n/LanguageFiles.h"
#include "i18n/StoreTexts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cstdio>

namespace {

QString readText(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw TolvaneError(QStringLiteral("cannot read %1: %2"), {path, file.errorString()});
    return QString::fromUtf8(file.readAll());
}

// QSaveFile collects the output in a temporary file and replaces the target only in commit(). The
// chain of || stops at the first failure, so after a failed write commit() is not reached and a
// file already at the path keeps its old content.
void writeText(const QString &path, const QString &text)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0 || !file.commit())
        throw TolvaneError(QStringLiteral("cannot write %1: %2"), {path, file.errorString()});
}

QList<StoreTexts::Language> shippedLanguages(const QString &folder)
{
    QList<StoreTexts::Language> languages;
    // The engine looks for "Languages" in the program's folder.
    const QString programFolder = QFileInfo(folder).absolutePath();
    for (const QString &file : listLanguageFiles(folder)) {
        // A new engine for each file keeps one language's entries out of the next. LoadLanguage()
        // comes before LocaleName(), LanguagePath() and Translate(), which are asked about the
        // loaded file.
        LanguageEngine engine(programFolder, {});
        engine.LoadLanguage(file);
        const QString tag = StoreTexts::tagFor(file, engine.LocaleName());
        if (engine.LanguagePath().isEmpty() || tag.isEmpty())
            throw TolvaneError(QStringLiteral("%1 has no language code in LanguageCodes.csv"), {file});
        // A text that comes back unchanged counts as untranslated and becomes an empty string, so
        // the English is not passed on as this language's own wording.
        const auto own = [&engine](const QString &text) {
            const QString translated = engine.Translate(text);
            return translated == text ? QString() : translated;
        };
        languages.append({tag, own(StoreTexts::genericName()), own(StoreTexts::comment()),
                          own(StoreTexts::keywords()), own(StoreTexts::summary())});
    }
    return languages;
}

} // namespace

int main(int argc, char *argv[])
{
    // The program's name and five paths make six.
    if (argc != 6) {
        std::fprintf(stderr, "usage: write-store-texts LANGUAGES ENTRY_IN ENTRY_OUT METAINFO_IN METAINFO_OUT\n");
        return 2;
    }
    const auto arg = [argv](int i) { return QString::fromLocal8Bit(argv[i]); };
    try {
        // absolutePath() also drops a trailing slash: "/src/Languages/" becomes "/src/Languages",
        // whose parent "/src" is then the program folder. All languages are gathered before the
        // first write, so a language without a code ends the run with both outputs untouched.
        const QList<StoreTexts::Language> languages = shippedLanguages(QDir(arg(1)).absolutePath());
        writeText(arg(3), StoreTexts::translateDesktopEntry(readText(arg(2)), languages));
        writeText(arg(5), StoreTexts::translateMetainfo(readText(arg(4)), languages));
    } catch (const TolvaneError &error) {
        std::fprintf(stderr, "write-store-texts: %s\n", qUtf8Printable(error.message()));
        return 1;
    }
    return 0;
}
