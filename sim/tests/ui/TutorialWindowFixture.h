#pragma once

#include "SimWindowFixture.h"
#include "platform/core/Clock.h"
#include "platform/testing/RuntimeFolder.h"
#include "sim/ui/TutorialMode.h"
#include "sim/ui/TutorialPanels.h"

#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>

namespace kivosim::testing {

// A private runtime folder, made before the window, so that its link (Tmapform) meets no other test's.
struct PrivateRuntime {
    platform::testing::RuntimeFolder runtime;
};

// The main window after start-up, with sound on and the fastest animation, ready to enter tutorials mode.
class TutorialWindowTest : private PrivateRuntime, public SimWindowTest {
protected:
    TutorialWindowTest()
    {
        platform::setClock(&clock);
        desktop.setWaveOutputs(1);
        startUp();
        platform::testing::trigger(w.main, "On1"); // sound on
        platform::testing::child<QScrollBar>(w.main, "ScrollBar1")->setValue(20);
    }
    ~TutorialWindowTest() override { platform::setClock(nullptr); }

    TutorialMode& mode() { return main().tutorialMode(); }
    Tutorial& tutorial() { return mode().tutorial(); }
    QFrame* insPanel() { return mode().panels().InsPanel(); }
    QFrame* setupPan() { return mode().panels().SetupPan(); }
    template <typename T> T* onSetup(const char* name)
    {
        return platform::testing::child<T>(setupPan(), QString::fromLatin1(name));
    }

    void enter() { platform::testing::trigger(w.main, "Tutorial"); }
    void open(const std::string& caption)
    {
        auto* button = platform::testing::child<QPushButton>(insPanel(), QString::fromStdString(caption + "b"));
        ASSERT_NE(button, nullptr);
        button->click();
    }
    void step(int times = 1)
    {
        for (int i = 0; i < times; ++i) {
            onSetup<QToolButton>("RightSB")->click();
        }
    }
    // Clicks the step button until the tutorial arms its example (at most `limit` clicks).
    void stepToRun(int limit = 40)
    {
        for (int i = 0; i < limit && !tutorial().armed(); ++i) {
            step();
        }
    }
    void setBoxes(const char* left, const char* right)
    {
        onSetup<QLineEdit>("NumAEd")->setText(QString::fromLatin1(left));
        onSetup<QLineEdit>("NumBEd")->setText(QString::fromLatin1(right));
    }
    // The highlight timer's next tick starts the armed example, Timer2 its start, Timer1 its animation.
    void startExample()
    {
        mode().tootTimer().tick();
        for (int i = 0; i < 200 && main().RunState() != RunState::Running; ++i) {
            main().timer2().tick();
        }
        ASSERT_EQ(main().RunState(), RunState::Running);
    }
    // Plays the started example until it ends by itself; false when it did not.
    bool playToEnd(int limit = 40000)
    {
        return tickUntil([&] { return !tutorial().armed(); }, limit);
    }

    platform::ManualClock clock;
};

} // namespace kivosim::testing
