#include "online/ServicePost.h"

#include <QThread>
#include <memory>

void startServicePost(ServicePostFunction post, const QString &path, const QStringList &fields,
                      QObject *context, std::function<void(const PostOutcome &)> done)
{
    auto outcome = std::make_shared<PostOutcome>();
    QThread *thread = QThread::create([post = std::move(post), path, fields, outcome] {
        try {
            outcome->reply = post(path, fields);
            outcome->ok = true;
        } catch (const PostError &e) {
            outcome->error = e.message();
        }
    });
    // finished is emitted on the worker thread; the queued call to context is
    // dropped by Qt when context is gone by then.
    QObject::connect(thread, &QThread::finished, context,
                     [outcome, done = std::move(done)] { done(*outcome); }, Qt::QueuedConnection);
    QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->start();
}
