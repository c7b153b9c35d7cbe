/*
 * Folds two watches and a program list into one reason for holding a break, and turns that reason
 * into text. The choices decide which sources run and are asked; a change in a watch is passed on
 * as a bare signal, and the listener then calls reason() for the answer. Program names are parsed
 * from and joined back into one line of text.
 */
#include "app/engine/QuietTimes.h"

#include "platform/QuietWatch.h"

#include <QRegularExpression>

QuietTimes::QuietTimes(QuietWatch *doNotDisturb, QuietWatch *fullScreen, ProgramList *programs, QObject *parent)
    : QObject(parent)
    , m_doNotDisturb(doNotDisturb)
    , m_fullScreen(fullScreen)
    , m_programs(programs)
{
    for (QuietWatch *watch : {m_doNotDisturb, m_fullScreen}) {
        if (watch)
            connect(watch, &QuietWatch::changed, this, &QuietTimes::changed);
    }
}

void QuietTimes::setChoices(const QuietChoices &choices)
{
    m_choices = choices;
    if (m_doNotDisturb)
        m_doNotDisturb->setWatching(m_choices.doNotDisturb);
    if (m_fullScreen)
        m_fullScreen->setWatching(m_choices.fullScreen);
    // Sent even if the choices are the same, and only after both watches are switched, so a
    // listener that asks at once gets an answer under the new choices.
    emit changed();
}

HoldReason QuietTimes::reason()
{
    using Kind = HoldReason::Kind;
    // The first match wins: do not disturb, then full screen, then programs. The list is searched
    // only when neither watch gives a reason.
    if (m_choices.doNotDisturb && m_doNotDisturb && m_doNotDisturb->isQuiet())
        return {Kind::DoNotDisturb, QString()};
    if (m_choices.fullScreen && m_fullScreen && m_fullScreen->isQuiet())
        return {Kind::FullScreen, QString()};
    if (!m_choices.programs.isEmpty() && m_programs) {
        if (const auto running = m_programs->firstRunning(m_choices.programs))
            return {Kind::Program, *running};
    }
    return {};
}

QString holdText(const HoldReason &reason, const std::function<QString(const QString &)> &translate)
{
    // A missing translator or an empty translation falls back to the English text.
    const auto tr = [&](const QString &text) {
        const QString translated = translate ? translate(text) : QString();
        return translated.isEmpty() ? text : translated;
    };
    QString why;
    switch (reason.kind) {
    case HoldReason::Kind::None:
        return QString();
    case HoldReason::Kind::DoNotDisturb:
        why = tr(QStringLiteral("do not disturb is on"));
        break;
    case HoldReason::Kind::FullScreen:
        why = tr(QStringLiteral("a full-screen window"));
        break;
    case HoldReason::Kind::Program:
        why = reason.program;
        break;
    }
    QString pattern = tr(QStringLiteral("Break waiting: %1"));
    // A translation that lost its %1 would drop the reason, so the English pattern replaces it.
    if (!pattern.contains(QStringLiteral("%1")))
        pattern = QStringLiteral("Break waiting: %1");
    return pattern.arg(why);
}

QStringList programNames(const QString &text)
{
    static const QRegularExpression separators(QStringLiteral("[,;\\n]"));
    QStringList names;
    for (const QString &part : text.split(separators, Qt::SkipEmptyParts)) {
        const QString name = part.trimmed();
        // Case is ignored and the first spelling stays: "Vlc, mpv;vlc" gives Vlc and mpv.
        if (!name.isEmpty() && !names.contains(name, Qt::CaseInsensitive))
            names << name;
    }
    return names;
}

QString programListText(const QStringList &names)
{
    return names.join(QStringLiteral(", "));
}
