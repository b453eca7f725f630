/*
 * Checks what the main window shows once a run has been stopped, by StopSB or by a stack fault,
 * and what another List File clears away. An animated run is advanced with tickUntil, a full-speed
 * run with batchesUntil, so a test has to use the one that fits the visual flag.
 */
#include "ListFixture.h"
#include "SimWindowFixture.h"
#include "platform/core/Clock.h"
#include "platform/core/Messages.h"
#include "platform/qt/StringGrid.h"
#include "platform/qt/Widgets.h"
#include "sim/ui/AnimationView.h"
#include "sim/ui/RamWindow.h"

#include <QLabel>

using platform::Panel;
using platform::testing::child;
using platform::testing::trigger;

namespace kivosim::testing {
namespace {

constexpr int kCount = Row::FirstGeneral; // 0Ch

// movlw 81h; movwf 0Ch; loop: incf 0Ch,F; goto loop
std::string countingProgram()
{
    // Loads 81h and then counts up without end, so a test can wait for a chosen value: 83h comes
    // after two passes of the loop.
    return codeLine("0000", "3081", "start   movlw 81") + codeLine("0001", "008C", "        movwf 0C") +
           codeLine("0002", "0A8C", "loop    incf 0C,f") + codeLine("0003", "2802", "        goto loop");
}

// Hands each message box on to the recording desktop, noting the window's caption while the box is open.
class CaptionUnderMessage final : public platform::MessageSink {
public:
    // Becomes the global sink for as long as it lives; the destructor puts the next sink back.
    // Both arguments are held by reference and must outlive this object.
    CaptionUnderMessage(QWidget& window, platform::MessageSink& next) : m_window(window), m_next(next)
    {
        platform::setMessageSink(this);
    }
    ~CaptionUnderMessage() override { platform::setMessageSink(&m_next); }
    platform::Answer show(const platform::Message& message) override
    {
        // Read before the message is passed on, so this is the caption that stood when the box
        // opened.
        captions.push_back(m_window.windowTitle().toStdString());
        return m_next.show(message);
    }
    void beep(platform::BeepKind kind) override { m_next.beep(kind); }

    std::vector<std::string> captions;

private:
    QWidget& m_window;
    platform::MessageSink& m_next;
};

class PanelsAfterStop : public ClockedSimWindowTest {
protected:
    QColor panelColour(const char* name) { return child<Panel>(&main(), name)->textColour(); }
    int count() { return main().registers().value(kCount); }
    QString countText() { return QString::number(count()); }
    // Ticks the non-visual timer until the condition holds, at most limit times. The condition is
    // tested before the first tick and once more at the end, so running out of ticks returns
    // false.
    template <typename Condition> bool batchesUntil(Condition done, int limit = 200)
    {
        for (int i = 0; i < limit && !done(); ++i) {
            main().runControl().nonVisualTimer().tick();
        }
        return done();
    }
    // The picture is laid down afresh, with no sprite on it.
    std::uint64_t freshPictures() const { return w.main->runControl().player().display().backgroundSerial; }
};

TEST_F(PanelsAfterStop, StopShowsTheProgramsStartWithTheRegistersAsTheyAre)
{
    openList(countingProgram());
    trigger(&main(), "RAM1");
    runUntilRunning();
    // At this point PCL is 3 and 0Ch is 83h (131), so both differ from the 0 of a start look and a
    // wrong panel would show.
    ASSERT_TRUE(tickUntil([&] { return count() == 0x83 && main().PC() == 3; }));
    ASSERT_EQ(panelText("PclPan"), "3");
    const std::uint64_t before = freshPictures();
    click("StopSB");

    EXPECT_EQ(panelText("PCPan"), "0000");
    EXPECT_EQ(panelText("PclPan"), "0") << "PCL reads where the PC panel says the program starts";
    EXPECT_EQ(w.ram->RAMGrid()->cellText(Row::PCL, 1), "0");
    EXPECT_EQ(panelText("RamAdPan"), "12");
    EXPECT_EQ(panelText("RamDataPan"), "131") << "0Ch's value, not the start look's 0";
    EXPECT_EQ(panelColour("RamDataPan"), QColor(Qt::black));
    EXPECT_GT(freshPictures(), before);
}

TEST_F(PanelsAfterStop, TheDataPanelShowsTheRegisterAtTheStartOfARunAndThroughAFullSpeedRun)
{
    openList(countingProgram());
    click("RunSB"); // with "&Initialise": 0Ch takes its power-on value
    EXPECT_EQ(panelText("RamAdPan"), "12");
    EXPECT_EQ(panelText("RamDataPan"), countText());
    EXPECT_EQ(panelColour("RamDataPan"), QColor(Qt::red)) << "not yet written by this run";
    click("StopSB");

    trigger(&main(), "Visual1");
    ASSERT_FALSE(main().runControl().flags().visual);
    runUntilRunning();
    // A count other than 81h is not enough, because the power-on value may already differ; PC
    // above 1 shows that movwf has run.
    ASSERT_TRUE(batchesUntil([&] { return count() != 0x81 && main().PC() > 1; }));
    for (int batch = 0; batch < 3; ++batch) {
        main().runControl().nonVisualTimer().tick();
        EXPECT_EQ(panelText("RamDataPan"), countText());
    }
    EXPECT_EQ(panelColour("RamDataPan"), QColor(Qt::black));
    click("StopSB");
    EXPECT_EQ(panelText("RamDataPan"), countText());
}

TEST_F(PanelsAfterStop, AStackFaultStopsTheRunBeforeItsMessage)
{
    // The return at 0001 finds no call on the stack, which makes it underflow.
    const std::string program = codeLine("0000", "0000", "        nop") + codeLine("0001", "0008", "        return");
    for (const bool visual : {true, false}) {
        SCOPED_TRACE(visual ? "animated" : "full speed");
        // Visual1 toggles the mode, so it is triggered only when the mode is not the wanted one.
        if (main().runControl().flags().visual != visual) {
            trigger(&main(), "Visual1");
        }
        openList(program);
        // Made anew in each pass, so captions holds the boxes of this run alone.
        CaptionUnderMessage watch(main(), desktop);
        runUntilRunning();
        ASSERT_TRUE(visual ? tickUntil([&] { return main().RunState() == RunState::Stopped; })
                           : batchesUntil([&] { return main().RunState() == RunState::Stopped; }));
        EXPECT_EQ(desktop.lastMessage(), "Stack Underflow.");
        // Exactly one box, and the caption already said stopped when it opened.
        EXPECT_EQ(watch.captions, std::vector<std::string>{kCaptionStopped});
    }
}

TEST_F(PanelsAfterStop, AnotherListFileLeavesNoMismatchBehind)
{
    openList(countingProgram());
    runUntilRunning();
    main().registers().PortBPins = 0xF0; // RB7..RB4 inputs rise while the program never reads PORTB
    auto* mismatch = child<QLabel>(&main(), "MismatchLabel");
    ASSERT_TRUE(tickUntil([&] { return mismatch->isVisibleTo(&main()); }));
    click("StopSB");
    EXPECT_TRUE(mismatch->isVisibleTo(&main())) << "the stopped run still shows it";

    // The counting program did not read PORTB, so it is the new List File that hides the label,
    // not a read that ended the mismatch.
    openList(codeLine("0000", "2800", "here    goto here"));
    EXPECT_FALSE(mismatch->isVisibleTo(&main()));
}

} // namespace
} // namespace kivosim::testing
