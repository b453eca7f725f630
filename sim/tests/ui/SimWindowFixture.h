#pragma once

#include "platform/testing/FakeDesktop.h"
#include "platform/testing/GuiHelpers.h"
#include "platform/testing/TempFolder.h"
#include "sim/ui/BoardPort.h"
#include "sim/ui/EnterDataDialog.h"
#include "sim/ui/MainWindow.h"
#include "sim/ui/SimWindows.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <string>

namespace kivosim::testing {

// A board link that records what is sent; open() succeeds when told to.
class RecordingBoard final : public BoardPort {
public:
    explicit RecordingBoard(bool opens, std::string* sent) : m_opens(opens), m_sent(sent) {}
    bool open() override { return m_open = m_opens; }
    bool isOpen() const override { return m_open; }
    void clearReplies() override { m_sent->push_back('^'); }
    void sendChar(char c) override { m_sent->push_back(c); }

private:
    bool m_opens;
    bool m_open = false;
    std::string* m_sent;
};

// The simulator's seven windows in a temporary program folder, with the Enter Data dialog recording
// its openings instead of waiting for a user.
class SimWindowTest : public ::testing::Test {
protected:
    SimWindowTest()
    {
        w = createSimWindows();
        w.main->setAttribute(Qt::WA_QuitOnClose, false);
        w.input->setShowModal([this](EnterDataDialog& dialog) {
            dialogOpenings << dialog.windowTitle();
            dialog.reject(); // as Cancel would
            return 0;
        });
    }
    ~SimWindowTest() override { delete w.main; }

    MainWindow& main() { return *w.main; }
    void startUp() { w.main->timer1().tick(); }

    platform::testing::FakeDesktop desktop;
    platform::testing::TempFolder folder;
    platform::testing::ProgramFolderOverride home{folder.path()};
    SimWindows w;
    QStringList dialogOpenings;
};

} // namespace kivosim::testing
