/*
 * Translates between locale names and Windows language identifiers through one constant table, and
 * picks the messages locale from environment variables. A name is split into language, territory
 * and modifier, then matched against the rows; the identifier lookup and the known-language test
 * share that match, so they agree on which languages exist. The messages locale choice uses the
 * test to pass over LANGUAGE entries the table lacks. No state is kept between calls, but row
 * order matters: it settles the fallbacks and which name an identifier shared by several rows
 * gives back.
 */
#include "platform/UiLanguage.h"

#include <QStringList>

#include <array>
#include <string_view>

namespace {

struct LanguageRow {
    std::string_view language;   // ISO 639 code, lower case
    std::string_view territory;  // ISO 3166 code, upper case (or UN M.49 digits)
    std::string_view modifier;   // locale @modifier, lower case; empty for none
    // Not unique: old and new codes of one language share it, such as "he" and "iw" with 1037.
    quint16 id = 0;
};

// Windows language identifiers. Within a language the first row is its main country,
// the one a bare language code means.
constexpr std::array kRows = std::to_array<LanguageRow>({
    {"af", "ZA", "", 1078},
    {"am", "ET", "", 1118},
    {"ar", "SA", "", 1025}, {"ar", "IQ", "", 2049}, {"ar", "EG", "", 3073},
    {"ar", "LY", "", 4097}, {"ar", "DZ", "", 5121}, {"ar", "MA", "", 6145},
    {"ar", "TN", "", 7169}, {"ar", "OM", "", 8193}, {"ar", "YE", "", 9217},
    {"ar", "SY", "", 10241}, {"ar", "JO", "", 11265}, {"ar", "LB", "", 12289},
    {"ar", "KW", "", 13313}, {"ar", "AE", "", 14337}, {"ar", "BH", "", 15361},
    {"ar", "QA", "", 16385},
    {"as", "IN", "", 1101},
    {"az", "AZ", "", 1068}, {"az", "AZ", "cyrillic", 2092},
    {"be", "BY", "", 1059},
    {"bg", "BG", "", 1026},
    {"bn", "IN", "", 1093}, {"bn", "BD", "", 2117},
    {"bs", "BA", "", 5146},
    {"ca", "ES", "", 1027}, {"ca", "ES", "valencia", 2051},
    {"cs", "CZ", "", 1029},
    {"cy", "GB", "", 1106},
    {"da", "DK", "", 1030},
    {"de", "DE", "", 1031}, {"de", "CH", "", 2055}, {"de", "AT", "", 3079},
    {"de", "LU", "", 4103}, {"de", "LI", "", 5127},
    {"el", "GR", "", 1032},
    {"en", "US", "", 1033}, {"en", "GB", "", 2057}, {"en", "AU", "", 3081},
    {"en", "CA", "", 4105}, {"en", "NZ", "", 5129}, {"en", "IE", "", 6153},
    {"en", "ZA", "", 7177}, {"en", "JM", "", 8201}, {"en", "029", "", 9225},
    {"en", "BZ", "", 10249}, {"en", "TT", "", 11273}, {"en", "ZW", "", 12297},
    {"en", "PH", "", 13321}, {"en", "IN", "", 16393}, {"en", "MY", "", 17417},
    {"en", "SG", "", 18441},
    // Spain's modern sort order; 1034 is the traditional one, chosen only by name.
    {"es", "ES", "", 3082}, {"es", "ES", "traditional", 1034}, {"es", "MX", "", 2058},
    {"es", "GT", "", 4106}, {"es", "CR", "", 5130}, {"es", "PA", "", 6154},
    {"es", "DO", "", 7178}, {"es", "VE", "", 8202}, {"es", "CO", "", 9226},
    {"es", "PE", "", 10250}, {"es", "AR", "", 11274}, {"es", "EC", "", 12298},
    {"es", "CL", "", 13322}, {"es", "UY", "", 14346}, {"es", "PY", "", 15370},
    {"es", "BO", "", 16394}, {"es", "SV", "", 17418}, {"es", "HN", "", 18442},
    {"es", "NI", "", 19466}, {"es", "PR", "", 20490}, {"es", "US", "", 21514},
    {"es", "419", "", 22538},
    {"et", "EE", "", 1061},
    {"eu", "ES", "", 1069},
    {"fa", "IR", "", 1065},
    {"fi", "FI", "", 1035},
    {"fil", "PH", "", 1124}, {"tl", "PH", "", 1124},
    {"fo", "FO", "", 1080},
    {"fr", "FR", "", 1036}, {"fr", "BE", "", 2060}, {"fr", "CA", "", 3084},
    {"fr", "CH", "", 4108}, {"fr", "LU", "", 5132}, {"fr", "MC", "", 6156},
    {"fy", "NL", "", 1122},
    {"ga", "IE", "", 2108},
    {"gl", "ES", "", 1110},
    {"gu", "IN", "", 1095},
    {"he", "IL", "", 1037}, {"iw", "IL", "", 1037},
    {"hi", "IN", "", 1081},
    {"hr", "HR", "", 1050}, {"hr", "BA", "", 4122},
    {"hu", "HU", "", 1038},
    {"hy", "AM", "", 1067},
    {"id", "ID", "", 1057}, {"in", "ID", "", 1057},
    {"is", "IS", "", 1039},
    {"it", "IT", "", 1040}, {"it", "CH", "", 2064},
    {"ja", "JP", "", 1041},
    {"ka", "GE", "", 1079},
    {"kk", "KZ", "", 1087},
    {"km", "KH", "", 1107},
    {"kn", "IN", "", 1099},
    {"ko", "KR", "", 1042},
    {"ky", "KG", "", 1088},
    {"lb", "LU", "", 1134},
    {"lo", "LA", "", 1108},
    {"lt", "LT", "", 1063},
    {"lv", "LV", "", 1062},
    {"mk", "MK", "", 1071},
    {"ml", "IN", "", 1100},
    {"mn", "MN", "", 1104},
    {"mr", "IN", "", 1102},
    {"ms", "MY", "", 1086}, {"ms", "BN", "", 2110},
    {"mt", "MT", "", 1082},
    {"nb", "NO", "", 1044}, {"no", "NO", "", 1044}, {"nn", "NO", "", 2068},
    {"ne", "NP", "", 1121},
    {"nl", "NL", "", 1043}, {"nl", "BE", "", 2067},
    {"or", "IN", "", 1096},
    {"pa", "IN", "", 1094},
    {"pl", "PL", "", 1045},
    {"ps", "AF", "", 1123},
    {"pt", "BR", "", 1046}, {"pt", "PT", "", 2070},
    {"rm", "CH", "", 1047},
    {"ro", "RO", "", 1048}, {"ro", "MD", "", 2072},
    {"ru", "RU", "", 1049}, {"ru", "MD", "", 2073},
    {"se", "NO", "", 1083},
    {"si", "LK", "", 1115},
    {"sk", "SK", "", 1051},
    {"sl", "SI", "", 1060},
    {"sq", "AL", "", 1052},
    {"sr", "RS", "", 10266}, {"sr", "RS", "latin", 9242},
    {"sr", "ME", "", 12314}, {"sr", "ME", "latin", 11290},
    {"sv", "SE", "", 1053}, {"sv", "FI", "", 2077},
    {"sw", "KE", "", 1089},
    {"ta", "IN", "", 1097},
    {"te", "IN", "", 1098},
    {"tg", "TJ", "", 1064},
    {"th", "TH", "", 1054},
    {"tk", "TM", "", 1090},
    {"tr", "TR", "", 1055},
    {"tt", "RU", "", 1092},
    {"uk", "UA", "", 1058},
    {"ur", "PK", "", 1056},
    {"uz", "UZ", "", 1091}, {"uz", "UZ", "cyrillic", 2115},
    {"vi", "VN", "", 1066},
    {"xh", "ZA", "", 1076},
    {"zh", "CN", "", 2052}, {"zh", "TW", "", 1028}, {"zh", "HK", "", 3076},
    {"zh", "SG", "", 4100}, {"zh", "MO", "", 5124},
    {"zu", "ZA", "", 1077},
});

// The same number as the en/US row, so the fallback identifier turns back into "en_US".
constexpr quint16 kEnglishUnitedStates = 1033;

// A locale name cut up and put in the letter case of the table's columns. An empty field means
// that the name did not have that part.
struct LocaleParts {
    QString language;
    QString territory;
    QString modifier;
};

// "language[_TERRITORY][.codeset][@modifier]"
LocaleParts splitLocale(const QString &name)
{
    LocaleParts parts;
    QString rest = name.trimmed();
    // The modifier comes last, so it is taken off before the codeset: "ca_ES.UTF-8@valencia"
    // leaves "ca_ES.UTF-8" here. Cutting at the dot first would throw the modifier away with the
    // codeset.
    const qsizetype at = rest.indexOf(u'@');
    if (at >= 0) {
        parts.modifier = rest.mid(at + 1).toLower();
        rest.truncate(at);
    }
    const qsizetype dot = rest.indexOf(u'.');
    if (dot >= 0)
        rest.truncate(dot);
    rest.replace(u'-', u'_');
    // Only the first separator splits. "zh-Hans-CN" gives the territory "HANS_CN", which no row
    // has, so the match falls back on the language alone and finds 2052.
    const qsizetype underscore = rest.indexOf(u'_');
    parts.language = (underscore >= 0 ? rest.left(underscore) : rest).toLower();
    if (underscore >= 0)
        parts.territory = rest.mid(underscore + 1).toUpper();
    return parts;
}

// Compares with case, which works because splitLocale has already set the case. A missing part, a
// null QString, equals an empty field, so a name without a modifier matches the plain rows.
bool equals(std::string_view field, const QString &value)
{
    return value == QLatin1StringView(field.data(), qsizetype(field.size()));
}

// Finds the closest row, or nullptr when no row has the language. An exact match of territory and
// modifier wins at once; otherwise the whole table is scanned and the best of three fallbacks is
// taken: the territory's plain row, the first row with the modifier, the first row of the
// language. So "sr_RS@latin" gives 9242 exactly, "sr@latin" reaches the same row by its modifier,
// and "de_BE" ends at the first German row, 1031.
const LanguageRow *findRow(const LocaleParts &p)
{
    const LanguageRow *sameLanguage = nullptr;
    const LanguageRow *sameModifier = nullptr;
    const LanguageRow *sameTerritory = nullptr;
    for (const LanguageRow &row : kRows) {
        if (!equals(row.language, p.language))
            continue;
        const bool territory = equals(row.territory, p.territory);
        const bool modifier = equals(row.modifier, p.modifier);
        if (territory && modifier)
            return &row;
        if (!sameLanguage)
            sameLanguage = &row;
        // An absent modifier would match every plain row and tell nothing, so only a named one
        // makes a candidate.
        if (modifier && !p.modifier.isEmpty() && !sameModifier)
            sameModifier = &row;
        // A modifier the table does not know (de_DE@euro) leaves the country's row.
        if (territory && row.modifier.empty() && !sameTerritory)
            sameTerritory = &row;
    }
    // Territory goes before modifier: "es_MX@traditional" has both candidates, 2058 for Mexico and
    // 1034 for the traditional sort order, and gets 2058.
    if (sameTerritory)
        return sameTerritory;
    if (sameModifier)
        return sameModifier;
    return sameLanguage;
}

// Only the exact names: glibc treats "C.UTF-8" as a locale of its own, for which
// LANGUAGE counts.
bool isCLocale(const QString &name)
{
    return name == u"C" || name == u"POSIX";
}

} // namespace

quint16 windowsLanguageIdForLocale(const QString &localeName)
{
    // "C", "POSIX" and "C.UTF-8" name no language of the table.
    const LanguageRow *row = findRow(splitLocale(localeName));
    return row ? row->id : kEnglishUnitedStates;
}

// The first row with the identifier wins, so 1044 gives "nb_NO" and not "no_NO"; put the preferred
// code first when adding an alias. The modifier is left out of the name: 10266 and 9242 both give
// "sr_RS".
QString localeNameForWindowsLanguageId(quint16 id)
{
    for (const LanguageRow &row : kRows) {
        if (row.id == id)
            return QString::fromLatin1(row.language.data(), qsizetype(row.language.size())) + u'_'
                 + QString::fromLatin1(row.territory.data(), qsizetype(row.territory.size()));
    }
    return {};
}

// The language alone decides, because findRow falls back on the language's first row whatever the
// territory or modifier.
bool isKnownLocaleLanguage(const QString &localeName)
{
    return findRow(splitLocale(localeName)) != nullptr;
}

// The parameter hides the C library's getenv, so every read below goes through the caller's
// lookup. A name is returned as it was found, with its codeset and modifier.
QString messagesLocale(const EnvironmentLookup &getenv)
{
    QString locale;
    for (const char *name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        // A variable set to nothing counts as unset: an empty LC_ALL still lets LANG decide. When
        // all three are empty, the loop ends with locale empty.
        locale = QString::fromLocal8Bit(getenv(name));
        if (!locale.isEmpty())
            break;
    }
    if (locale.isEmpty() || isCLocale(locale))
        return QStringLiteral("C");

    const QString language = QString::fromLocal8Bit(getenv("LANGUAGE"));
    // The locale is not checked against the table here; an unknown one is returned too, and
    // windowsLanguageIdForLocale then maps it to 1033.
    if (language.isEmpty())
        return locale;
    const QStringList entries = language.split(u':', Qt::SkipEmptyParts);
    for (const QString &entry : entries) {
        // This test has to come before the table lookup, which does not know "C" and would move on
        // to the next entry: "xx:C:de" must stop at "C" and not reach "de".
        if (isCLocale(entry))
            return QStringLiteral("C");
        if (isKnownLocaleLanguage(entry))
            return entry;
    }
    // Also reached when LANGUAGE holds only colons, since empty parts are dropped and no entry is
    // left.
    return QStringLiteral("C");
}
