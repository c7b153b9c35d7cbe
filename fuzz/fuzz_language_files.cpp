// Language files and the code table on any bytes, and any stored language name: the
// chosen file always lies directly inside the languages folder.
#include "FuzzSupport.h"

#include "core/TextFile.h"
#include "i18n/LanguageEngine.h"
#include "i18n/LanguageFiles.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Names that exist, are missing, differ in case or start with a blank, and paths that climb out of
// the folder, are absolute or use backslashes.
const char *const StoredNames[] = {"", "Fuzz.lang.txt", "German.lang.txt", "../outside.lang.txt", "/etc/hostname",
                                   "..", ".", "FUZZ.LANG.TXT", "sub/../Fuzz.lang.txt", "..\\outside.lang.txt",
                                   " Fuzz.lang.txt", "Missing.lang.txt"};
// The empty key and those with braces matter because a language line has the form {Exit}text.
const char *const Keys[] = {"Exit", "Next Rest:", "Show Window", "", "}", "{Exit}", "Idle Time:"};

QString programFolder()
{
    // A static's initialiser runs once, so the folder is built for the first input and reused by
    // all later ones.
    static const QString folder = [] {
        const QString program = Fuzz::scratch() + QStringLiteral("/program");
        // The sub folder has to exist so that sub/../Fuzz.lang.txt is a path the file system can
        // really follow.
        QDir().mkpath(program + QStringLiteral("/Languages/sub"));
        // A file beside the folder that no choice may reach.
        Fuzz::writeFile(program + QStringLiteral("/outside.lang.txt"), "{Exit}outside\n");
        const QDir shipped(QStringLiteral(TOLVANE_SOURCE_DIR "/resources/Languages"));
        for (const QString &name : shipped.entryList(QDir::Files))
            QFile::copy(shipped.filePath(name), program + QStringLiteral("/Languages/") + name);
        return program;
    }();
    return folder;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input = Fuzz::bytes(data, size);
    const QString program = programFolder();
    const QString languages = program + QStringLiteral("/Languages");
    // The input is a language file or the code table, by turns.
    const bool asTable = Fuzz::pick(input, 2, 4) == 1;
    const QString table = languages + QStringLiteral("/LanguageCodes.csv");
    // The hash's low bit decides: an empty input leaves it at 1 and becomes the table, while the
    // single byte 'a' turns it to 0 and becomes a language file.
    if (asTable) {
        Fuzz::writeFile(table, input);
    } else {
        Fuzz::writeFile(languages + QStringLiteral("/Fuzz.lang.txt"), input);
        // An earlier input may have replaced the table, and QFile::copy refuses to overwrite, so
        // the old one goes first.
        QFile::remove(table);
        QFile::copy(QStringLiteral(TOLVANE_SOURCE_DIR "/resources/Languages/LanguageCodes.csv"), table);
    }

    // The pick lies in 0 to 65535, so the cast loses nothing.
    const quint16 uiLanguage = static_cast<quint16>(Fuzz::pick(input, 65536, 5));
    const QString stored = QString::fromLatin1(StoredNames[Fuzz::pick(input, std::size(StoredNames), 6)]);
    // A fixed answer keeps the machine's own language out of the result.
    LanguageEngine engine(program, [uiLanguage] { return uiLanguage; });
    engine.LoadLanguage(asTable ? QString() : stored);

    if (!engine.LanguagePath().isEmpty()) {
        const QFileInfo chosen(engine.LanguagePath());
        Fuzz::check(chosen.absolutePath() == QFileInfo(languages).absoluteFilePath(),
                    "the chosen language file lies directly in the languages folder");
        // Unlike the check above, this one follows symbolic links; it also fails if the chosen
        // file doesn't exist, as the canonical path is then empty.
        Fuzz::check(chosen.canonicalPath() == QFileInfo(languages).canonicalFilePath(),
                    "the chosen language file resolves inside the languages folder");
    }
    for (const char *key : Keys) {
        (void)engine.Translate(QString::fromUtf8(key));
        (void)engine.TranslateIn(QStringLiteral("settings"), QString::fromUtf8(key));
    }
    // Plural rules differ by language: in Russian 21 takes the form of 1, while 2 and 5 each take
    // another.
    for (const qint64 n : {qint64(0), qint64(1), qint64(2), qint64(5), qint64(21)})
        Fuzz::check(!engine.TranslatePlural(QStringLiteral("%n time"), QStringLiteral("%n times"), n).isEmpty(),
                    "a counted text is never empty");

    const QStringList lines = TextFile::splitLines(QString::fromUtf8(input));
    // The input supplies both key and entries: "Exit" followed by a line "{Exit}Ende" looks for
    // Exit among those two lines.
    const QString key = lines.isEmpty() ? QString() : lines.first();
    const QString value = LookupLanguageEntry(key, lines);
    if (const QString *line = findLanguageEntry(key, lines))
        Fuzz::check(value == languageEntryValue(key, *line), "lookup agrees with the entry found");
    else
        Fuzz::check(value == key, "a missing entry gives the key");
    (void)codeTableFileName(table, QString::number(uiLanguage));
    (void)trimBlanksAndControls(key);
    return 0;
}
