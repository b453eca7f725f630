#pragma once

#include "bench/tests/core/ListFileLines.h"
#include "bench/ui/MainWindow.h"
#include "platform/core/Help.h"
#include "platform/testing/FakeDesktop.h"
#include "platform/testing/TempFolder.h"
#include "serial/tests/SerialTestSupport.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>

namespace kivobench::testing {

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

    platform::testing::FakeDesktop desktop;
    platform::testing::TempFolder folder;
    platform::testing::ProgramFolderOverride folderOverride;
    serial::testing::TestPty pty;
    serial::testing::PortEnvironment port;
    std::unique_ptr<MainWindow> window;
};

} // namespace kivobench::testing
