#include "online/FeedbackMessage.h"

#include <QRegularExpression>

namespace FeedbackMessage {

namespace {

QString marker(const QString &english, const QString &shown)
{
    return shown == english ? english : english + QStringLiteral(" (") + shown + u')';
}

QString withCrLf(const QString &text)
{
    QString normalised = text;
    normalised.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    normalised.replace(u'\r', u'\n');
    normalised.replace(u'\n', QStringLiteral("\r\n"));
    return normalised;
}

} // namespace

QString feedbackText(Choice choice, const QString &likeCaption, const QString &dislikeCaption,
                     const QString &message)
{
    QString text;
    if (choice == Choice::Like)
        text = marker(LikeCaption, likeCaption) + u'\r';
    else if (choice == Choice::Dislike)
        text = marker(DislikeCaption, dislikeCaption) + u'\r';
    return text + withCrLf(message.trimmed());
}

Cut excessCut(const QString &text, qsizetype cursor, qsizetype limit)
{
    const qsizetype excess = text.size() - limit;
    if (excess <= 0)
        return {};
    Cut cut{cursor - excess, cursor};
    if (cut.from < 0 || cursor > text.size())
        cut = {limit, text.size()};
    // A low half at the start of the cut would be left without its high half
    // before it; one past the end without the high half taken away.
    if (cut.from > 0 && text.at(cut.from).isLowSurrogate() && text.at(cut.from - 1).isHighSurrogate())
        --cut.from;
    if (cut.to < text.size() && text.at(cut.to).isLowSurrogate() && text.at(cut.to - 1).isHighSurrogate())
        ++cut.to;
    return cut;
}

bool IsValidEmail(const QString &address)
{
    static const QRegularExpression pattern(
        QStringLiteral("^[a-zA-Z0-9_.+-]+@[a-zA-Z0-9-]+\\.[a-zA-Z0-9-.]*[a-zA-Z0-9]+$"));
    // "$" would also match before a final line break; the address must end there.
    if (address.endsWith(u'\n'))
        return false;
    return pattern.match(address).hasMatch();
}

QStringList fields(const QString &appName, const QString &appVersion, const QString &feedback,
                   const QString &email)
{
    QStringList list{QStringLiteral("cmd=feedback"), QStringLiteral("appname=") + appName,
                     QStringLiteral("version=") + appVersion, QStringLiteral("feedback=") + feedback};
    if (!email.isEmpty())
        list.append(QStringLiteral("email=") + email);
    return list;
}

bool isAccepted(const QString &reply)
{
    // Splitting into lines and joining them again only evens out the line breaks;
    // any break left inside after trimming makes it more than "OK" either way.
    return reply.trimmed() == QStringLiteral("OK");
}

} // namespace FeedbackMessage
