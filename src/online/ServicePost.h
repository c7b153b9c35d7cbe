#pragma once

#include "online/PostResult.h"

#include <QObject>
#include <QStringList>
#include <functional>

// A blocking post to the web service: the reply body, or PostError when both schemes fail.
using ServicePostFunction = std::function<QString(const QString &path, const QStringList &fields)>;

// Runs post on a thread of its own, so the caller's event loop keeps running.
// done runs on context's thread once the post is over; not at all when context
// is destroyed first. The thread ends and frees itself.
void startServicePost(ServicePostFunction post, const QString &path, const QStringList &fields,
                      QObject *context, std::function<void(const PostOutcome &)> done);
