// Plural rules from language files on any text: parsing never faults or runs deep,
// and a parsed rule gives a form inside its count, or none, for every count.
#include "FuzzSupport.h"

#include "i18n/LanguageEngine.h"
#include "i18n/PluralRule.h"

#include <QDir>

#include <limits>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(Fuzz::bytes(data, size));
    QString why;
    const std::optional<PluralRule> rule = PluralRule::parse(text, &why);
    Fuzz::check(rule.has_value() == why.isEmpty(), "a rule fails with a reason, and only then");
    if (text.size() > 1000)
        Fuzz::check(!rule, "an overlong rule is refused");
    if (rule) {
        Fuzz::check(rule->formCount() >= 1 && rule->formCount() <= PluralRule::MaxForms, "the form count is bounded");
        for (const qint64 n : {qint64(0), qint64(1), qint64(2), qint64(5), qint64(11), qint64(21), qint64(111),
                               qint64(1000000), qint64(-7), std::numeric_limits<qint64>::max(),
                               std::numeric_limits<qint64>::min()}) {
            const int form = rule->formFor(n);
            Fuzz::check(form >= -1 && form < rule->formCount(), "the form lies inside the count");
        }
    }

    // The same text as a file's rule line, beside plural and context entries.
    static const QString program = [] {
        const QString folder = Fuzz::scratch() + QStringLiteral("/program");
        QDir().mkpath(folder + QStringLiteral("/Languages"));
        return folder;
    }();
    QByteArray file = "{INFO:Plural Forms}" + text.toUtf8() + "\n{%n time[0]}%n x\n{%n time[1]}%n y\n"
                      "{%n time[2]}z\n{c|Exit}q\n";
    Fuzz::writeFile(program + QStringLiteral("/Languages/Fuzz.lang.txt"), file);
    LanguageEngine engine(program, [] { return quint16(1033); });
    engine.LoadLanguage(QStringLiteral("Fuzz.lang.txt"));
    for (const qint64 n : {qint64(0), qint64(1), qint64(3), qint64(21)})
        Fuzz::check(!engine.TranslatePlural(QStringLiteral("%n time"), QStringLiteral("%n times"), n).isEmpty(),
                    "a counted text is never empty");
    (void)engine.TranslateIn(QStringLiteral("c"), QStringLiteral("Exit"));
    return 0;
}
