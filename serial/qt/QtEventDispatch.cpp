#include "QtEventDispatch.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace serial {

void installQtDispatch(EventQueue& queue)
{
    // Looked up at each post, so the dispatch may be installed before the application object exists.
    queue.setWakeup([&queue] {
        if (QCoreApplication* application = QCoreApplication::instance()) {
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
