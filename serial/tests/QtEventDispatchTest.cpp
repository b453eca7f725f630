/*
 * Checks that work posted to an EventQueue is run by the Qt event loop, on the thread that
 * processes it. The first test posts from a bare worker thread, the second lets a TSerial exchange
 * characters with an emulated board. Both install the dispatch before anything is posted, call
 * processEvents until the result is in or three seconds have passed, and remove the dispatch last.
 */
#include "serial/qt/QtEventDispatch.h"
#include "SerialTestSupport.h"
#include "boardemu/core/PtyBoardHost.h"
#include "serial/core/RecordingLineDriver.h"
#include "serial/core/TSerial.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <gtest/gtest.h>
#include <thread>

namespace serial {
namespace {

TEST(QtEventDispatch, EventsPostedFromAWorkerRunInTheQtEventLoop)
{
    EventQueue queue;
    installQtDispatch(queue);
    const auto uiThread = std::this_thread::get_id();
    std::thread::id ranOn;
    bool ran = false;
    std::thread worker([&] {
        queue.post([&] {
            ranOn = std::this_thread::get_id();
            ran = true;
        });
    });
    // After the join the post is complete but no event loop has run, so a false flag shows that
    // posting only queues the work.
    worker.join();
    EXPECT_FALSE(ran) << "ran before the event loop did";
    QElapsedTimer clock;
    clock.start();
    while (!ran && clock.elapsed() < 3000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    EXPECT_TRUE(ran);
    EXPECT_EQ(ranOn, uiThread);
    removeQtDispatch(queue);
}

// As a window uses it: the program's queue, drained by the Qt event loop, with the board answering.
TEST(QtEventDispatch, ABoardReplyReachesOnRxDataInTheEventLoop)
{
    boardemu::PtyBoardHost board;
    ASSERT_TRUE(board.start());
    serial::testing::PortEnvironment env(1, board.slavePath());
    installQtDispatch();
    // Declared outside the port's scope because the receive handler writes to it by reference.
    std::string received;
    {
        TSerial port(EventQueue::userInterface(), std::make_shared<RecordingLineDriver>());
        port.SetBaudrate(19200);
        port.SetDataBits(d8bit);
        port.OnRxData = [&](TSerial& s) {
            char ch = 0;
            while (s.ReceiveChar(ch) == 1) {
                received += ch;
            }
        };
        port.SetPortOpen(true);
        ASSERT_TRUE(port.PortOpen());
        port.SendString("SRPQ");
        QElapsedTimer clock;
        clock.start();
        while (received.size() < 6 && clock.elapsed() < 3000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        }
    }
    // The port is gone by now; whatever it left in the queue is run before the dispatch is
    // removed.
    QCoreApplication::processEvents();
    removeQtDispatch();
    EXPECT_EQ(received, "S0000Q");
}

} // namespace
} // namespace serial
