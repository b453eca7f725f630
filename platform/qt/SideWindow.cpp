/*
 * A separate top-level window, parented to the main one, that signals when it is closed.
 */
#include "SideWindow.h"

#include "platform/qt/Widgets.h"

#include <QCloseEvent>

namespace platform {

SideWindow::SideWindow(QWidget* mainWindow, const QString& objectName, const QString& caption)
    : QWidget(mainWindow, Qt::Window)
{
    setObjectName(objectName);
    setWindowTitle(caption);
    platform::makeStayOnTop(this);
}

void SideWindow::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    // Qt hides the window after this handler returns, so listeners still find it visible.
    emit closed();
}

} // namespace platform
