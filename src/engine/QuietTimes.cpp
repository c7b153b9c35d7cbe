/*
 * Joins the quiet sources into one answer and puts that answer into words. The choices go to the
 * sources first; reason() then asks them in list order and stops at the first quiet one, and
 * holdText() turns the result into a line of text. The last two functions convert between the
 * settings text and the program names.
 */
#include "engine/QuietTimes.h"

QuietTimes::QuietTimes(Sources sources, QObject *parent)
    : QObject(parent)
    , m_sources(std::move(sources))
{
    for (const auto &source : m_sources)
        connect(source.get(), &QuietSource::changed, this, &QuietTimes::changed);
}

QuietTimes::~QuietTimes() = default;

void QuietTimes::setChoices(const QuietChoices &choices)
{
    m_choices = choices;
    for (const auto &source : m_sources)
        source->setChoices(m_choices);
    emit changed();
}

HoldReason QuietTimes::reason()
{
    for (const auto &source : m_sources) {
        // isQuiet() must run before why(): RunningProgramSource, for one, settles its name while
        // answering.
        if (source->isQuiet())
            return {source->id(), source->why(), source->whyIsName()};
    }
    return {};
}

QString holdText(const HoldReason &reason, const std::function<QString(const QString &)> &translate)
{
    const auto tr = [&](const QString &text) {
        const QString translated = translate ? translate(text) : QString();
        return translated.isEmpty() ? text : translated;
    };
    if (!reason.isHold())
        return QString();
    const QString why = reason.whyIsName ? reason.why : tr(reason.why);
    QString pattern = tr(QStringLiteral("Break waiting: %1"));
    // A translation that lost its %1 has no place for the reason, so the English pattern takes
    // over.
    if (!pattern.contains(QStringLiteral("%1")))
        pattern = QStringLiteral("Break waiting: %1");
    return pattern.arg(why);
}

QStringList programNames(const QString &text)
{
    // One separator for all three: a regular expression would bring its engine into
    // the tray program at start-up for this alone.
    QString list = text;
    list.replace(u';', u',').replace(u'\n', u',');
    QStringList names;
    for (const QString &part : list.split(u',', Qt::SkipEmptyParts)) {
        const QString name = part.trimmed();
        // Names that differ only in letter case count as one, and the first spelling stays: "a,
        // B;b" gives a and B.
        if (!name.isEmpty() && !names.contains(name, Qt::CaseInsensitive))
            names << name;
    }
    return names;
}

QString programListText(const QStringList &names)
{
    return names.join(QStringLiteral(", "));
}
