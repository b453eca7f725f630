#include "ListFixture.h"
#include "SimWindowFixture.h"
#include "lib/pic/Registers.h"
#include "platform/core/Clock.h"
#include "platform/qt/StringGrid.h"
#include "platform/qt/Widgets.h"
#include "sim/core/MicroStepScript.h"
#include "sim/ui/EnterDataPageView.h"
#include "sim/ui/RamWindow.h"

using platform::Panel;
using platform::testing::child;
using platform::testing::trigger;

namespace kivosim::testing {
namespace {

// In visual running a panel shows an instruction's result only once the step delivering it has played.
class PanelTiming : public ClockedSimWindowTest {
protected:
    const StepPlayer& player() { return main().runControl().player(); }
    // The code of the step the last tick played (0 while a path runs or between instructions).
    int stepJustPlayed() { return player().script().at(player().stepIndex()); }

    // Runs to the start of the instruction at the address, then plays it tick by tick: before the step with
    // the code, `before` holds after every tick; after it `after` holds.
    template <typename Before, typename After> void playUntilStep(int address, int code, Before before, After after)
    {
        runUntilRunning();
        ASSERT_TRUE(tickUntil([&] { return main().PC() == address && !player().instructionDone(); }));
        bool delivered = false;
        for (int i = 0; i < 2000 && !delivered; ++i) {
            SCOPED_TRACE(::testing::Message() << "tick " << i << ", step " << player().stepIndex());
            before();
            main().timer1().tick();
            delivered = stepJustPlayed() == code;
        }
        ASSERT_TRUE(delivered);
        after();
    }
};

TEST_F(PanelTiming, WKeepsItsValueUntilTheSpriteBringsTheLiteral)
{
    openList(codeLine("0000", "3011", "        movlw 11") + codeLine("0001", "3022", "        movlw 22") +
             codeLine("0002", "2802", "here    goto here"));
    playUntilStep(
        1, stepcode::kWReg, [&] { EXPECT_EQ(panelText("WRegPan"), "17"); },
        [&] { EXPECT_EQ(panelText("WRegPan"), "34"); });
    // The core computed the result at the start: only its showing waited.
    EXPECT_EQ(main().registers().value(Row::W), 0x22);
}

TEST_F(PanelTiming, StatusAndThePageMarkChangeWhenTheBitReachesStatus)
{
    openList(codeLine("0000", "1683", "        bsf 03,5") + codeLine("0001", "2801", "here    goto here"));
    auto* page = child<EnterDataPageView>(&main(), "page");
    ASSERT_NE(page, nullptr);
    QString statusBefore;
    playUntilStep(
        0, stepcode::kStatus,
        [&] {
            if (statusBefore.isEmpty()) {
                statusBefore = panelText("StatusPan");
            }
            EXPECT_EQ(panelText("StatusPan"), statusBefore);
            EXPECT_EQ(w.ram->RAMGrid()->cellText(Row::STATUS, 1), statusBefore);
            EXPECT_EQ(w.ram->RAMGrid()->cellText(Row::STATUS1, 1), statusBefore);
            EXPECT_EQ(page->page(), 0);
        },
        [&] {
            const int status = main().registers().value(Row::STATUS);
            EXPECT_NE(status & Status::RP0, 0);
            EXPECT_EQ(panelText("StatusPan"), QString::number(status));
            EXPECT_EQ(w.ram->RAMGrid()->cellText(Row::STATUS1, 1), QString::number(status));
            EXPECT_EQ(page->page(), 1);
        });
}

TEST_F(PanelTiming, AFileResultWaitsForItsWriteStepAndNonVisualRunningShowsWholeBatches)
{
    // movlw 7; movwf 0Ch; here: goto here
    const std::string program = codeLine("0000", "3007", "        movlw 7") +
                                codeLine("0001", "008C", "        movwf 0C") +
                                codeLine("0002", "2802", "here    goto here");
    openList(program);
    const int cell = Row::ofAddress(0x0C);
    QString before;
    playUntilStep(
        1, stepcode::kRamData,
        [&] {
            if (before.isEmpty()) {
                before = w.ram->RAMGrid()->cellText(cell, 1);
            }
            EXPECT_EQ(w.ram->RAMGrid()->cellText(cell, 1), before);
        },
        [&] { EXPECT_EQ(w.ram->RAMGrid()->cellText(cell, 1), "7"); });

    click("StopSB");
    trigger(&main(), "Visual1");
    runUntilRunning();
    for (int i = 0; i < 50 && main().PC() != 2; ++i) {
        main().runControl().nonVisualTimer().tick();
    }
    ASSERT_EQ(main().PC(), 2);
    EXPECT_EQ(panelText("WRegPan"), "7");
    EXPECT_EQ(w.ram->RAMGrid()->cellText(cell, 1), "7");
}

} // namespace
} // namespace kivosim::testing
