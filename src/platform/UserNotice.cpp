/*
 * Prints notices through qWarning, translated by one function shared process-wide.
 */
#include "platform/UserNotice.h"

#include <QtGlobal>

namespace {

std::function<QString(const QString &)> &noticeLanguage()
{
    static std::function<QString(const QString &)> translate;
    return translate;
}

} // namespace

void userNotice(const Sentence &sentence)
{
    // While no translator is set, the sentence comes out in English.
    qWarning("Tolvane: %s", qUtf8Printable(sentence.in(noticeLanguage())));
}

void setUserNoticeLanguage(std::function<QString(const QString &)> translate)
{
    noticeLanguage() = std::move(translate);
}
