#pragma once

#include "online/ServiceEndpoint.h"

#include <QObject>
#include <QStringList>
#include <functional>

struct PostOutcome {
    bool ok = false;
    QString reply; // the body when ok
    QString error; // the second attempt's message when not
};

// PostToService on a thread of its own, so the caller's event loop keeps running.
// done runs on context's thread once the post is over; not at all when context
// is destroyed first. The thread ends and frees itself.
void StartServicePost(const ServiceEndpoint &endpoint, const QString &path, const QStringList &fields,
                      QObject *context, std::function<void(const PostOutcome &)> done);
