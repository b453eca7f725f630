#pragma once

#include "lib/boardlink/BoardPort.h"
#include "platform/core/Clock.h"
#include "platform/qt/Widgets.h"
#include "platform/testing/FakeDesktop.h"
#include "platform/testing/GuiHelpers.h"
#include "platform/testing/TempFolder.h"
#include "sim/ui/EnterDataDialog.h"
#include "sim/ui/MainWindow.h"
#include "sim/ui/SimWindows.h"

#include <QAbstractButton>
#include <QStringList>
#include <gtest/gtest.h>
#include <string>

namespace kivosim::testing {

// A board port that records what is sent and answers what the test tells it to; open() succeeds when told to.
class RecordingBoard final : public boardlink::BoardPort {
public:
    explicit RecordingBoard(bool opens, std::string* sent) : m_opens(opens), m_sent(sent) {}
    // A port that cannot be opened reports it by its error event, as the serial component does.
    bool open(int, int) override
    {
        ++opens;
        m_open = m_opens;
        if (!m_open && onError) {
            onError();
        }
        return m_open;
    }
    bool isOpen() const override { return m_open; }
    void close() override { m_open = false; }
    // Whether the next open() succeeds, as a board unplugged or plugged in again.
    void setOpens(bool opens) { m_opens = opens; }
    void SendChar(char c) override { m_sent->push_back(c); }
    void SendString(const std::string& s) override { m_sent->append(s); }
    bool ReceiveChar(char& c) override
    {
        if (m_replies.empty()) {
            return false;
        }
        c = m_replies.front();
        m_replies.erase(0, 1);
        return true;
    }
    // The board's answer, handed over as the port's event would.
    void reply(const std::string& text)
    {
        m_replies += text;
        if (onRxData) {
            onRxData();
        }
    }

    int opens = 0;

private:
    bool m_opens;
    bool m_open = false;
    std::string* m_sent;
    std::string m_replies;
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
        w.main->setShowListWindow([this] { ++listShown; });
    }
    ~SimWindowTest() override { delete w.main; }

    MainWindow& main() { return *w.main; }
    void startUp() { w.main->timer1().tick(); }

    // Loads a List File through the "&Open List" dialog.
    void openList(const std::string& text)
    {
        desktop.chooseNext(folder.write("prog.lst", text).string());
        platform::testing::trigger(w.main, "Open1");
    }
    void click(const char* button)
    {
        auto* b = platform::testing::child<QAbstractButton>(w.main, button);
        ASSERT_NE(b, nullptr) << button;
        ASSERT_TRUE(b->isEnabled()) << button;
        b->click();
    }
    // Run from stop without start-up timers: the first Timer2 tick starts the program.
    void runUntilRunning()
    {
        click("RunSB");
        for (int i = 0; i < 200 && w.main->RunState() != RunState::Running; ++i) {
            w.main->timer2().tick();
        }
        ASSERT_EQ(w.main->RunState(), RunState::Running);
    }
    QString panelText(const char* name) { return platform::testing::child<platform::Panel>(w.main, name)->text(); }
    // Animation ticks until the condition holds; false when it never did.
    template <typename Condition> bool tickUntil(Condition done, int limit = 5000)
    {
        for (int i = 0; i < limit && !done(); ++i) {
            w.main->timer1().tick();
        }
        return done();
    }

    platform::testing::FakeDesktop desktop;
    platform::testing::TempFolder folder;
    platform::testing::ProgramFolderOverride home{folder.path()};
    SimWindows w;
    QStringList dialogOpenings;
    int listShown = 0;
};

// The started window on a clock the test advances; a run still going at the end is stopped first.
class ClockedSimWindowTest : public SimWindowTest {
protected:
    ClockedSimWindowTest()
    {
        platform::setClock(&clock);
        startUp();
    }
    ~ClockedSimWindowTest() override
    {
        if (main().RunState() != RunState::Stopped) {
            click("StopSB");
        }
        platform::setClock(nullptr);
    }

    platform::ManualClock clock;
};

} // namespace kivosim::testing
