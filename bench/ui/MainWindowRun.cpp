#include "EepromWindow.h"
#include "ListWindow.h"
#include "MainWindow.h"
#include "WatchWindow.h"
#include "platform/qt/Widgets.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <chrono>

namespace kivobench {

void MainWindow::pumpEvents(std::int64_t waitMicroseconds)
{
    if (waitMicroseconds <= 0) {
        QCoreApplication::processEvents();
        return;
    }
    // The rest of the frame serves the user's buttons and the parts' clicks; the processor is idle meanwhile.
    QEventLoop frame;
    QTimer::singleShot(std::chrono::milliseconds((waitMicroseconds + 999) / 1000), Qt::PreciseTimer, &frame,
                       &QEventLoop::quit);
    frame.exec();
}

RunControl::Host MainWindow::runHost()
{
    return {
        [this](std::int64_t waitMicroseconds) {
            // Once a frame: what changed on the board, the counters and the watches.
            showBoardStates();
            showCounters();
            m_watch->refresh();
            pumpEvents(waitMicroseconds);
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
        [] {
            return std::chrono::duration_cast<std::chrono::microseconds>(
                       std::chrono::steady_clock::now().time_since_epoch())
                .count();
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
