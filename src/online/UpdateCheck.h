#pragma once

#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>

class ClientIdentity;
class UpdateStore;

// What the check leaves for the tray form. The check thread writes the plain
// values and then sets CheckFinished with release ordering; the tray form reads
// them only after it has seen CheckFinished with acquire ordering.
struct CheckFindings {
    std::atomic<bool> CheckFinished{false};
    bool ReplyAccepted = false;
    bool PopupDue = false;
    int ShowUpdateFlag = 1;
    QString LatestVersion;
    QString DownloadURL;
};

struct CheckContext {
    QString appName;
    QString appVersion;
    const ClientIdentity *identity = nullptr;
    const UpdateStore *store = nullptr;
    // PostToService on the service's path; throws PostError when both schemes fail.
    std::function<QString(const QString &path, const QStringList &fields)> post;
    // Shows the service's notice and returns once the user has closed it.
    std::function<void(const QString &notice)> showNotice;
    // Today's date in the user's short date format.
    std::function<QString()> today;
};

inline const QString CheckPath = QStringLiteral("/php/check2.php");

// The request's fields, in their order on the wire.
QStringList checkRequestFields(const CheckContext &context);

// Whether an announced version opens the popup: it differs from the running one
// and, with its dots removed, is a whole signed 32-bit number.
bool announcedVersionIsDue(const QString &latest, const QString &running);

// The whole check, once. Sets findings.CheckFinished last, however it ends.
void runUpdateCheck(const CheckContext &context, CheckFindings &findings);
