#include "QtEventDispatch.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace serial {

void installQtDispatch(EventQueue& queue)
{
    // The application object outlives every window and so every serial component that could post.
    QCoreApplication* application = QCoreApplication::instance();
    queue.setWakeup([&queue, application] {
        if (application) {
            QMetaObject::invokeMethod(
                application, [&queue] { queue.drain(); }, Qt::QueuedConnection);
        }
    });
}

void removeQtDispatch(EventQueue& queue)
{
    queue.setWakeup({});
}

} // namespace serial
