#include "EepromWindow.h"
#include "ListWindow.h"
#include "MainWindow.h"
#include "WatchWindow.h"
#include "platform/qt/Widgets.h"

#include <QCoreApplication>
#include <QThread>

namespace kivobench {

void MainWindow::pumpEvents(bool mayWait)
{
    if (mayWait) {
        QThread::msleep(1); // a sleeping chip that nothing can wake leaves only the user's buttons
    }
    QCoreApplication::processEvents();
}

RunControl::Host MainWindow::runHost()
{
    return {
        [this](bool mayWait) {
            showBoardStates();
            showCounters();
            m_watch->refresh();
            pumpEvents(mayWait);
        },
        [this] {
            showCaption();
            m_componentBar->setEnabled(m_run.idle());
            showBoardStates();
        },
        [this](int address) {
            m_list->show();
            m_list->scrollTo(address + 1);
        },
        [this] {
            refreshWindows();
            m_list->scrollTo(m_bench.programCounter()); // the record before the next one, which is highlighted
        },
    };
}

void MainWindow::refreshWindows()
{
    showCaption();
    showBoardStates();
    showCounters();
    m_watch->refresh();
    m_eeprom->showBytes();
    if (m_list->isVisible() && m_run.idle()) {
        m_list->scrollTo(m_bench.programCounter() + 1);
    }
}

} // namespace kivobench
