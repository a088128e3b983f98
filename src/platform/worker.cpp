#include "platform/worker.h"

#include <QCoreApplication>
#include <QThreadPool>

namespace platform {

Event StartWorker(std::function<void()> work)
{
    Event finished;
    QThreadPool::globalInstance()->start([work = std::move(work), finished] {
        work();
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [finished] { finished.Signal(); }, Qt::QueuedConnection);
    });
    return finished;
}

} // namespace platform
