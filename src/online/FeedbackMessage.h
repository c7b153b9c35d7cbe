#pragma once

#include <QString>
#include <QStringList>

// What the feedback form sends and how it reads the answer.
namespace FeedbackMessage {

enum class Choice { None, Like, Dislike };

inline const QString LikeCaption = QStringLiteral("I like it!");
inline const QString DislikeCaption = QStringLiteral("I dislike it!");
inline const QString ServicePath = QStringLiteral("/php/feedback.php");

// The choice's English marker (with the shown caption in brackets when the language
// changed it) and a CR, then the message trimmed, its line breaks as CR LF. Empty
// when there is nothing to send.
QString feedbackText(Choice choice, const QString &likeCaption, const QString &dislikeCaption,
                     const QString &message);

// A message longer than limit (in UTF-16 units, as the text is stored and sent):
// the range [from, to) to remove so that it fits. The excess is taken as just
// typed or pasted before the cursor; where that cannot be (the cursor is too near
// the start), the end is cut. A surrogate pair is never split: the cut then takes
// its first half too. from == to when the text fits.
struct Cut {
    qsizetype from = 0;
    qsizetype to = 0;
};
Cut excessCut(const QString &text, qsizetype cursor, qsizetype limit);

// The whole of the (trimmed) address against the service's e-mail pattern.
bool IsValidEmail(const QString &address);

// The request in its fixed order; "email" only when an address is given.
QStringList fields(const QString &appName, const QString &appVersion, const QString &feedback,
                   const QString &email);

// The service accepted the feedback: its answer, line breaks and surrounding blanks
// aside, is exactly "OK".
bool isAccepted(const QString &reply);

} // namespace FeedbackMessage
