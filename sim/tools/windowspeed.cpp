// windowspeed: KivoSim's main window running a List File with Display > Visual unchecked, from the end of the
// start-up until the caption says "Asleep" (the program ends with SLEEP). Prints the instruction cycles run,
// the time they took, and the longest wait the event loop had between two turns (how late a click is served).
//
//   windowspeed FILE.lst       (under xvfb-run, or with QT_QPA_PLATFORM=offscreen)
#include "platform/core/Desktop.h"
#include "platform/qt/QtTimerDriver.h"
#include "platform/testing/ChosenFile.h"
#include "sim/core/RunControlState.h"
#include "sim/ui/MainMenu.h"
#include "sim/ui/MainWindow.h"
#include "sim/ui/SimWindows.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <chrono>
#include <cstdio>

namespace {

template <typename Condition> bool serveUntil(Condition done, int timeoutMs)
{
    QElapsedTimer waited;
    waited.start();
    while (!done()) {
        if (waited.elapsed() > timeoutMs) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: windowspeed FILE.lst\n");
        return 2;
    }
    QApplication app(argc, argv);
    platform::testing::ChosenFile desktop(argv[1]);
    platform::setDesktop(&desktop);
    platform::useQtTimers();
    kivosim::MainWindow* main = kivosim::createSimWindows().main;
    main->show();
    if (!serveUntil([&] { return main->startUpDone(); }, 5000)) {
        std::fprintf(stderr, "windowspeed: the window did not start\n");
        return 1;
    }
    main->menu().Open1->trigger();
    if (!main->listLoaded()) {
        std::fprintf(stderr, "windowspeed: %s could not be loaded\n", argv[1]);
        return 1;
    }
    main->menu().Visual1->trigger();
    main->findChild<QAbstractButton*>("RunSB")->click();
    if (!serveUntil([&] { return main->RunState() == kivosim::RunState::Running; }, 5000)) {
        std::fprintf(stderr, "windowspeed: the run did not start\n");
        return 1;
    }

    // A timer of the event loop's own: the longest gap between its turns is how long a click can wait.
    QElapsedTimer sinceTurn;
    qint64 longestGap = 0;
    QTimer turns;
    QObject::connect(&turns, &QTimer::timeout, [&] { longestGap = std::max(longestGap, sinceTurn.restart()); });
    const std::uint64_t firstCycle = main->chip().core().cycles();
    const auto start = std::chrono::steady_clock::now();
    sinceTurn.start();
    turns.start(0);
    const bool asleep = serveUntil([&] { return main->windowTitle() == kivosim::kCaptionAsleep; }, 600000);
    const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
    turns.stop();
    if (!asleep) {
        std::fprintf(stderr, "windowspeed: the program did not reach SLEEP (caption \"%s\")\n",
                     main->windowTitle().toStdString().c_str());
        return 1;
    }
    std::printf("CYCLES %llu SECONDS %.3f LONGEST_GAP_MS %lld\n",
                static_cast<unsigned long long>(main->chip().core().cycles() - firstCycle), seconds.count(),
                static_cast<long long>(longestGap));
    main->findChild<QAbstractButton*>("StopSB")->click();
    delete main;
    platform::setTimerDriverFactory({});
    platform::setDesktop(nullptr);
    return 0;
}
