/*
 * Asks the web service once about updates and leaves the outcome in the findings. The inner
 * check() posts the request fields, picks tagged values out of fixed lines of the reply, stores
 * the version and address, has a notice shown and decides whether the popup is due. runUpdateCheck
 * wraps it and sets the finished flag last, because another thread reads the other values once it
 * sees that flag.
 */
#include "online/UpdateCheck.h"

#include "online/PostResult.h"
#include "online/ReplyLines.h"
#include "online/ScrambleText.h"
#include "online/UpdateStore.h"
#include "platform/ClientIdentity.h"

#include <algorithm>

namespace {

bool isBlankOrControl(QChar c)
{
    return c.isSpace() || c.category() == QChar::Other_Control;
}

bool hasVisibleText(const QString &notice)
{
    return std::any_of(notice.begin(), notice.end(), [](QChar c) { return !isBlankOrControl(c); });
}

// A reply may have fewer lines than the check looks for; an empty string then stands in for an
// index past the end.
QString lineAt(const QStringList &lines, qsizetype index)
{
    return index < lines.size() ? lines[index] : QString();
}

void check(const CheckContext &context, CheckFindings &findings)
{
    findings.ShowUpdateFlag = context.store->showUpdate();

    QString reply;
    try {
        reply = context.post(CheckPath, checkRequestFields(context));
    } catch (const PostError &) {
        return; // unreachable over both schemes: the check has failed, quietly
    }

    const QStringList lines = splitReplyLines(reply);
    const QString result = TagValue(lineAt(lines, 3), QStringLiteral("result"));
    // Both values are accepted alike. Any other leaves the store untouched and ReplyAccepted
    // false.
    if (result != QStringLiteral("0") && result != QStringLiteral("1"))
        return;

    // A failed store write skips that entry alone.
    findings.LatestVersion = TagValue(lineAt(lines, 0), QStringLiteral("version"));
    context.store->write(QStringLiteral("CurrentVersion"), findings.LatestVersion);
    findings.DownloadURL = TagValue(lineAt(lines, 1), QStringLiteral("url"));
    context.store->write(QStringLiteral("CurrentURL"), ScrambleText(findings.DownloadURL));
    findings.ReplyAccepted = true;

    const QString notice = TagValue(lineAt(lines, 5), QStringLiteral("important"));
    // A notice of blanks alone opens no box. A shown one holds up the popup and the finished flag
    // until the user closes it.
    if (hasVisibleText(notice))
        context.showNotice(notice);

    if (announcedVersionIsDue(findings.LatestVersion, context.appVersion) && findings.ShowUpdateFlag == 1) {
        // The date is fetched and stored first, so if that throws, the popup does not become due.
        context.store->write(QStringLiteral("LastUpdateInform"), context.today());
        findings.PopupDue = true;
    }
}

} // namespace

QStringList checkRequestFields(const CheckContext &context)
{
    const ClientIdentity &id = *context.identity;
    return {QStringLiteral("cmd=check"),
            QStringLiteral("appname=") + context.appName,
            QStringLiteral("version=") + context.appVersion,
            QStringLiteral("computername=") + id.ReadComputerName(),
            QStringLiteral("username=") + id.ReadUserName(),
            QStringLiteral("os=") + id.OsDescription(),
            QStringLiteral("local=") + id.UserLocaleName(),
            QStringLiteral("guid=") + id.ReadMachineGuid()};
}

bool announcedVersionIsDue(const QString &latest, const QString &running)
{
    // Difference decides, not order. With "2.1.0" running, "2.10.3" becomes 2103 and is due;
    // "2.2b" contains a letter and "99.99.99.9999" becomes 9999999999, above 2147483647, so
    // neither is.
    if (latest == running)
        return false;
    QString digits = latest;
    digits.remove(u'.');
    // A sign at most, then ASCII digits only: no blanks, no other numerals.
    const QStringView number = QStringView(digits).mid(digits.startsWith(u'+') || digits.startsWith(u'-') ? 1 : 0);
    if (number.isEmpty() || !std::all_of(number.begin(), number.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return false;
    bool fits = false;
    digits.toInt(&fits, 10);
    return fits;
}

void runUpdateCheck(const CheckContext &context, CheckFindings &findings)
{
    findings.CheckFinished.store(false, std::memory_order_relaxed);
    try {
        check(context, findings);
    } catch (const std::exception &) {
        // Any other fault ends the check as it stands; the program runs on.
    }
    findings.CheckFinished.store(true, std::memory_order_release);
}
