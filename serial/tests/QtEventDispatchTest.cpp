#include "serial/qt/QtEventDispatch.h"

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

} // namespace
} // namespace serial
