// benchwindow: KivoBench's main window running a List File in real time on a breadboard for some seconds. Prints
// the instruction cycles run against the microseconds passed (1.00 is the chip's own speed, a cycle a
// microsecond) and the share of one core the program took meanwhile.
//
//   benchwindow [--seconds S] [--twenty-parts] FILE.lst     (under xvfb-run, or with QT_QPA_PLATFORM=offscreen)
//
// The board is an LED on RB7 with its pull-down, or with --twenty-parts the 20 parts and 99 wires of benchspeed.
#include "bench/tools/TwentyParts.h"
#include "bench/ui/MainWindow.h"
#include "platform/core/Desktop.h"
#include "platform/testing/ChosenFile.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

double processSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

void buildLedBoard(kivobench::Circuit& circuit)
{
    const int pic = circuit.addPart(kivobench::PartKind::Processor, 0, 28);
    const int led = circuit.addPart(kivobench::PartKind::Led, 140, 415);
    circuit.addWire(pic, 13, led, 1);
    circuit.addWire(led, 2, circuit.addPart(kivobench::PartKind::PullDown, 160, 380), 1);
}

} // namespace

int main(int argc, char** argv)
{
    double seconds = 5;
    bool twentyParts = false;
    const char* file = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--seconds") == 0 && i + 1 < argc) {
            seconds = std::atof(argv[++i]);
        } else if (std::strcmp(argv[i], "--twenty-parts") == 0) {
            twentyParts = true;
        } else {
            file = argv[i];
        }
    }
    if (!file || seconds <= 0) {
        std::fprintf(stderr, "usage: benchwindow [--seconds S] [--twenty-parts] FILE.lst\n");
        return 2;
    }
    QApplication app(argc, argv);
    platform::testing::ChosenFile desktop(file);
    platform::setDesktop(&desktop);
    auto window = std::make_unique<kivobench::MainWindow>();
    window->show();
    window->RealLoad();
    kivobench::Circuit& circuit = window->bench().circuit();
    if (twentyParts) {
        kivobench::tools::buildTwentyParts(circuit);
    } else {
        buildLedBoard(circuit);
    }
    window->redrawBoard();

    const auto wallStart = std::chrono::steady_clock::now();
    const double cpuStart = processSeconds();
    double wall = 0;
    double cpu = 0;
    std::uint64_t cycles = 0;
    QTimer::singleShot(static_cast<int>(seconds * 1000), window.get(), [&] {
        wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        cpu = processSeconds() - cpuStart;
        cycles = window->bench().engine().chip().cycles();
        window->findChild<QAbstractButton*>("StopSB")->click();
    });
    window->findChild<QAbstractButton*>("RunSB")->click(); // returns when the run stops
    if (cycles == 0) {
        std::fprintf(stderr, "benchwindow: the run did not keep going\n");
        return 1;
    }
    std::printf("CYCLES %llu SECONDS %.3f REAL_TIME %.4f CORE %.3f\n", static_cast<unsigned long long>(cycles), wall,
                static_cast<double>(cycles) / (wall * 1e6), cpu / wall);
    window.reset();
    platform::setDesktop(nullptr);
    return 0;
}
