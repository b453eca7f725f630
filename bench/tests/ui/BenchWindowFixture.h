#pragma once

#include "bench/tests/core/ListFileLines.h"
#include "bench/ui/MainWindow.h"
#include "platform/core/Help.h"
#include "platform/testing/FakeDesktop.h"
#include "platform/testing/GuiHelpers.h"
#include "platform/testing/TempFolder.h"
#include "serial/tests/SerialTestSupport.h"

#include <QTimer>
#include <QToolButton>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace kivobench::testing {

// bsf STATUS,RP0; clrf TRISB; bcf STATUS,RP0; loop: incf PORTB,f; goto loop
inline std::string blinkProgram()
{
    return codeLine("0000", "1683", "    bsf STATUS,5") + codeLine("0001", "0186", "    clrf TRISB") +
           codeLine("0002", "1283", "    bcf STATUS,5") + codeLine("0003", "0A86", "loop incf PORTB,f") +
           codeLine("0004", "2803", "    goto loop");
}

// The main window in a temporary start folder, its COM1 on a pseudo-terminal, started up.
class BenchWindowTest : public ::testing::Test {
protected:
    BenchWindowTest() : folderOverride(folder.path()), port(1, pty.path())
    {
        std::filesystem::current_path(folder.path()); // KivoBench starts in the folder it is started from
        platform::HelpSystem::instance().setHelpFile("Kivobench.hlp");
        window = std::make_unique<MainWindow>();
        window->LicTimer().tick();
    }

    ~BenchWindowTest() override { window.reset(); }

    // Writes a List File into the folder and loads it through the open dialog.
    void loadProgram(const std::string& name, const std::string& text)
    {
        desktop.chooseNext(folder.write(name, text).string());
        window->RealLoad();
    }

    // Clicks Stop from inside the run loop once the chip has run that many cycles; eachTurn runs first at every
    // turn of the loop.
    void stopAfter(std::uint64_t cycles, std::function<void()> eachTurn = {})
    {
        auto* timer = new QTimer(window.get());
        QObject::connect(timer, &QTimer::timeout, window.get(), [this, timer, cycles, eachTurn] {
            if (eachTurn) {
                eachTurn();
            }
            if (window->bench().engine().chip().cycles() >= cycles) {
                timer->stop();
                platform::testing::child<QToolButton>(window.get(), "StopSB")->click();
            }
        });
        timer->start(0);
    }

    platform::testing::FakeDesktop desktop;
    platform::testing::TempFolder folder;
    platform::testing::ProgramFolderOverride folderOverride;
    serial::testing::TestPty pty;
    serial::testing::PortEnvironment port;
    std::unique_ptr<MainWindow> window;
};

} // namespace kivobench::testing
