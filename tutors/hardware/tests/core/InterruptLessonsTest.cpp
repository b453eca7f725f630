#include "HardwareFixture.h"

#include "tutors/hardware/core/InterruptCircuit.h"

#include <algorithm>

using namespace kivohardware;
using namespace kivohardware::irq;
using namespace kivohardware::testing;
using namespace platform::colours;

namespace {

constexpr int kInterruptsA = 12;
constexpr int kInterruptsB = 13;
constexpr int kInterruptsC = 14;
constexpr int kInterruptsD = 15;

class InterruptLessons : public HardwareFixture {
protected:
    void tickToStep(int step, int limit = 20000)
    {
        for (int i = 0; i < limit && state().LessonStep != step && !state().LessonIdle; ++i) {
            tick();
        }
        ASSERT_EQ(state().LessonStep, step);
    }
    platform::Rgb at(Seed seed) { return engine().canvas().pixel(seed.x, seed.y); }
    void pressInterruptButton()
    {
        m_tutor->BgMouseDown(50, 275);
        m_tutor->BgMouseUp(50, 275);
    }
    const tutors::testing::FakeTextPainter::Written* lastAt(int x, int y) const
    {
        const auto& all = m_text.written();
        const auto it = std::find_if(all.rbegin(), all.rend(), [&](const auto& w) { return w.x == x && w.y == y; });
        return it == all.rend() ? nullptr : &*it;
    }
    // What a lesson played without input draws and writes, in order.
    std::vector<std::string> playedTexts(int lessonNo)
    {
        m_text.clear();
        start(lessonNo);
        int okShownFor = 0;
        int armedFor = 0;
        for (int ticks = 0; ticks < 40000 && !state().LessonIdle; ++ticks) {
            okShownFor = m_tutor->OKButton.visible ? okShownFor + 1 : 0;
            armedFor = m_tutor->InterruptButtonArmed ? armedFor + 1 : 0;
            if (armedFor == 50) {
                pressInterruptButton();
            }
            if (okShownFor == 500) { // a user who has watched the repeats for a while
                m_tutor->OKButtonClick();
            }
            tick();
        }
        EXPECT_TRUE(state().LessonIdle);
        std::vector<std::string> texts;
        for (const auto& w : m_text.written()) {
            texts.push_back(std::to_string(w.x) + "," + std::to_string(w.y) + " " + w.text);
        }
        return texts;
    }
};

} // namespace

// The EEPROM interrupt's enable lights its flag wire, the bus and the SLEEP branch but stops at the open GIE and
// SLEEP switches; GIE then lets it reach the interrupt control block only.
TEST_F(InterruptLessons, AEnablesTheSourcesAndGieLetsTheRequestThrough)
{
    start(kInterruptsA);
    tickToStep(117);
    EXPECT_EQ(at(flagWire(kEepromRow)), Lime);
    EXPECT_EQ(at(kBusWire), Lime);
    EXPECT_EQ(at(kSleepInputLead), Lime);
    EXPECT_EQ(at(kGieOutputWire), Olive);
    EXPECT_EQ(at(kSleepOutputWire), Olive);
    EXPECT_EQ(at(flagWire(kTmr0Row)), Olive) << "the TMR0 enable was taken back";
    EXPECT_EQ(lastAt(kT0ieX, kIntconY)->text, "0");
    tickToStep(127);
    EXPECT_EQ(at(kGieOutputWire), Lime);
    EXPECT_EQ(at(kSleepOutputWire), Olive);
    tickToStep(135);
    for (int row : {kTmr0Row, kRbChangeRow, kRb0Row}) {
        EXPECT_EQ(at(flagWire(row)), Lime) << row;
        EXPECT_EQ(at(sourceWire(row)), Olive) << "the flags are clear";
    }
    tickToStep(143);
    EXPECT_EQ(at(kGieOutputWire), Olive) << "GIE cleared";
    EXPECT_EQ(at(kBusWire), Lime) << "the GIE switch's left lead joins the lit bus again";
    tickToStep(149);
    EXPECT_EQ(at(kBusWire), Olive) << "CLRF INTCON: every switch open";
    EXPECT_EQ(at(flagWire(kEepromRow)), Olive);
    playToEnd();
    EXPECT_TRUE(state().LessonIdle);
    EXPECT_TRUE(engine().faults().empty());
}

TEST_F(InterruptLessons, SkipCutsABlinkToItsNextRedraw)
{
    start(kInterruptsA);
    tickToStep(84);
    m_text.clear();
    engine().NextSBClick();
    tick(4);
    EXPECT_EQ(state().LessonStep, 85);
    EXPECT_FALSE(m_text.wrote("GIE - Global Interrupt Enable")) << "the loop never reached the count of 9";
    EXPECT_EQ(lastAt(kGieX, kIntconY)->style.colour, Teal);
    EXPECT_FALSE(state().InLoop);
}

TEST_F(InterruptLessons, EachLessonPlaysTheSameTheSecondTime)
{
    for (int lessonNo : {kInterruptsA, kInterruptsB, kInterruptsC, kInterruptsD}) {
        SCOPED_TRACE(lessonNo);
        const std::vector<std::string> first = playedTexts(lessonNo);
        const std::vector<std::string> second = playedTexts(lessonNo);
        EXPECT_EQ(first, second);
    }
}

// TMR0 counts one every 7 ticks from 240: the flag is set on the count that wraps it to 0, 16 counts after step
// 32, and Skip does not bring it nearer.
TEST_F(InterruptLessons, BSetsT0ifWhenTmr0WrapsToZero)
{
    start(kInterruptsB);
    tickToStep(33);
    int ticks = 0;
    for (; ticks < 500 && state().LessonStep == 33; ++ticks) {
        engine().NextSBClick();
        tick();
    }
    EXPECT_EQ(ticks, 16 * 7);
    EXPECT_EQ(lastAt(129, 128)->text, "00000000");
    EXPECT_EQ(lastAt(kT0ifX, kIntconY)->text, "1");
    EXPECT_EQ(at(flagWire(kTmr0Row)), Lime) << "through the closed T0IF switch";
    EXPECT_EQ(at(kBusWire), Olive) << "up to the open T0IE switch";
    EXPECT_EQ(state().LessonStep, 41);
    engine().PauseButtClick();
    const int value = m_tutor->interruptModels.Tmr0Value;
    tick(50);
    EXPECT_EQ(m_tutor->interruptModels.Tmr0Value, value) << "Pause freezes the model with the script";
    engine().PauseButtClick();
    tick(7);
    EXPECT_EQ(m_tutor->interruptModels.Tmr0Value, value + 1);
}

TEST_F(InterruptLessons, BsBlinksFollowSkipButItsCountedLoopsDoNot)
{
    start(kInterruptsB);
    tickToStep(46);
    int ticks = 0;
    for (; ticks < 500 && state().LessonStep == 46; ++ticks) {
        engine().NextSBClick();
        tick();
    }
    EXPECT_EQ(ticks, 40) << "ten redraws four ticks apart";
    tickToStep(76);
    ticks = 0;
    for (; ticks < 500 && state().LessonStep == 76; ++ticks) {
        engine().NextSBClick();
        tick();
    }
    EXPECT_EQ(ticks, 23 * 3) << "23 redraws three ticks apart";
    tickToStep(130);
    engine().NextSBClick();
    ticks = 0;
    for (; ticks < 500 && state().LessonStep == 130; ++ticks) {
        tick();
    }
    EXPECT_LE(ticks, 3) << "Skip makes the next level change the last";
}

// The new data appears dot by dot only where it is black, for 300 ticks, and the complete value then stands in
// the cell; the panel is parked again at the end.
TEST_F(InterruptLessons, BsEepromCellFillsInAndItsEndSetsEeif)
{
    start(kInterruptsB);
    tickToStep(161);
    EXPECT_EQ(m_tutor->EepPanX, 570);
    EXPECT_TRUE(m_tutor->interruptModels.DissolveOn);
    for (int i = 0; i < 100; ++i) {
        tick();
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 40; ++x) {
                if (m_tutor->EepImage.pixel(x, y) == Black) {
                    ASSERT_EQ(m_tutor->DatImage.pixel(x, y), Black) << x << "," << y;
                }
            }
        }
    }
    tickToStep(165);
    EXPECT_FALSE(m_tutor->interruptModels.DissolveOn);
    EXPECT_EQ(lastAt(kEeifX, kLowerRegisterY)->text, "1");
    EXPECT_EQ(at(flagWire(kEepromRow)), Lime);
    playToEnd();
    EXPECT_TRUE(state().LessonIdle);
    EXPECT_EQ(m_tutor->EepPanX, 650);
}

// Stopped while TMR0 counts, the lesson starts again with the model off and counts from 240 once more.
TEST_F(InterruptLessons, StartAfterAStopBeginsBsModelsAfresh)
{
    start(kInterruptsB);
    tickToStep(44);
    ASSERT_TRUE(m_tutor->interruptModels.Tmr0On);
    engine().stopSBClick();
    EXPECT_FALSE(m_tutor->interruptModels.Tmr0On);
    start(kInterruptsB);
    tickToStep(33);
    int ticks = 0;
    for (; ticks < 500 && state().LessonStep == 33; ++ticks) {
        tick();
    }
    EXPECT_EQ(ticks, 16 * 7);
}

// The loop runs one place every 6 ticks and TMR0 counts twice in three places from 238: the first overflow comes
// about 60 ticks after step 51 and takes the interrupt in its own tick, TMR0 showing 0.
TEST_F(InterruptLessons, CTakesTheInterruptAtTheFirstOverflow)
{
    start(kInterruptsC);
    tickToStep(51);
    int ticks = 0;
    for (; ticks < 1000 && state().LessonStep == 51; ++ticks) {
        tick();
    }
    EXPECT_NEAR(ticks, 60, 12);
    EXPECT_EQ(m_tutor->interruptModels.Tmr0Value, 0);
    EXPECT_EQ(lastAt(129, 128)->text, "00000000");
    EXPECT_TRUE(m_text.wrote("The TMR0 Interrupt has just occurred."));
    EXPECT_FALSE(m_tutor->interruptModels.ProgramLoopOn);
    EXPECT_EQ(at(kGieOutputWire), Red) << "the interrupt being taken";
    EXPECT_EQ(at(sourceWire(kTmr0Row)), Red);
}

// An overflow before the step that waits for it is kept for that step: it neither cuts another step short nor
// leaves the lesson waiting 256 counts for the next one.
TEST_F(InterruptLessons, AnEarlyOverflowIsTakenWhenTheLessonWaitsForIt)
{
    start(kInterruptsC);
    tickToStep(46);
    m_tutor->interruptModels.Tmr0Value = 254;
    tickToStep(48);
    EXPECT_TRUE(m_tutor->interruptModels.OverflowPending);
    EXPECT_FALSE(m_text.wrote("The TMR0 Interrupt has just occurred."));
    tickToStep(51);
    tick(2);
    EXPECT_TRUE(m_text.wrote("The TMR0 Interrupt has just occurred."));
    EXPECT_FALSE(m_tutor->interruptModels.OverflowPending);
}

// The fast repeat draws the interrupt in the overflow's tick, TMR0 then at 1, and toggles the LED lit since the
// routine ran; OK leaves it at once for the closing part at 100 ms.
TEST_F(InterruptLessons, CsFastRepeatTogglesTheLedUntilOk)
{
    start(kInterruptsC);
    tickToStep(203);
    EXPECT_EQ(engine().clock().interval(), 200);
    EXPECT_TRUE(m_tutor->OKButton.visible);
    EXPECT_EQ(m_tutor->interruptModels.LedState, 1) << "lit by the routine";
    tickToStep(204);
    EXPECT_EQ(m_tutor->interruptModels.Tmr0Value, 1);
    EXPECT_EQ(m_tutor->interruptModels.RepeatPhase, 1);
    tickToStep(203);
    EXPECT_EQ(m_tutor->interruptModels.LedState, 0) << "the first repeat darkens it";
    tickToStep(204);
    tickToStep(203);
    EXPECT_EQ(m_tutor->interruptModels.LedState, 1);
    tick(3);
    m_tutor->OKButtonClick();
    m_tutor->OKButtonClick();
    EXPECT_EQ(state().LessonStep, 205);
    tick();
    EXPECT_EQ(engine().clock().interval(), 100);
    EXPECT_FALSE(m_tutor->OKButton.visible);
    EXPECT_FALSE(m_tutor->interruptModels.ProgramLoopOn);
    playToEnd();
    EXPECT_TRUE(state().LessonIdle);
    EXPECT_TRUE(m_text.wrote("Remember to save any register values if your Interrupt code changes them."));
}

TEST_F(InterruptLessons, CsSkipToInteractiveLeadsToTheRepeatWhoseStopPlaysTheClosingPart)
{
    start(kInterruptsC);
    tickToStep(243);
    engine().SkipSBClick();
    EXPECT_EQ(state().LessonStep, 249) << "from the latency aside";
    tick();
    EXPECT_EQ(state().LessonStep, 198);
    EXPECT_TRUE(state().ReturnPoint);
    engine().SkipSBClick();
    EXPECT_EQ(state().LessonStep, 198) << "from step 198 on Skip does nothing";
    tickToStep(204);
    engine().stopSBClick();
    EXPECT_EQ(state().LessonStep, 205);
    playToEnd();
    EXPECT_TRUE(state().LessonIdle);
    engine().stopSBClick();
    start(kInterruptsC);
    tick(30);
    engine().stopSBClick();
    EXPECT_TRUE(state().LessonIdle) << "reached in the normal flow, Stop ends the lesson";
}

// Stopped while its program loop runs, the lesson starts again with the loop off and TMR0 counting from 238 at
// step 42 as before.
TEST_F(InterruptLessons, StartAfterAStopBeginsCsLoopAfresh)
{
    start(kInterruptsC);
    tickToStep(48);
    ASSERT_TRUE(m_tutor->interruptModels.ProgramLoopOn);
    engine().stopSBClick();
    EXPECT_FALSE(m_tutor->interruptModels.ProgramLoopOn);
    start(kInterruptsC);
    tickToStep(40);
    EXPECT_FALSE(m_tutor->interruptModels.ProgramLoopOn);
    EXPECT_EQ(m_tutor->interruptModels.Tmr0Value, 0);
    tickToStep(51);
    int ticks = 0;
    for (; ticks < 1000 && state().LessonStep == 51; ++ticks) {
        tick();
    }
    EXPECT_NEAR(ticks, 60, 12);
}

// The drawn button does nothing until the lesson arms it; a release moves on only the step that waits for it, so a
// second quick press cannot push the lesson past the next one.
TEST_F(InterruptLessons, DsButtonWakesTheChipOnlyWhenArmed)
{
    start(kInterruptsD);
    tickToStep(68);
    pressInterruptButton();
    EXPECT_EQ(state().LessonStep, 68);
    tickToStep(83);
    tick(300);
    EXPECT_EQ(state().LessonStep, 83) << "the lesson waits for the button";
    m_tutor->BgMouseDown(120, 275);
    EXPECT_FALSE(m_tutor->InterruptButtonDown) << "a press beside the button";
    pressInterruptButton();
    pressInterruptButton();
    EXPECT_EQ(state().LessonStep, 84);
    tick();
    EXPECT_TRUE(m_text.wrote("The RB0 INT Interrupt has just occurred."));
    EXPECT_EQ(at(kGieOutputWire), Red);
    EXPECT_EQ(at(kWakeSourceWire), Red);
    EXPECT_EQ(at(kSleepOutputWire), Red);
    tickToStep(96);
    int ticks = 0;
    for (; ticks < 500 && state().LessonStep == 96; ++ticks) {
        engine().NextSBClick();
        tick();
    }
    EXPECT_EQ(ticks, 66) << "waking is not shortened by Skip";
    EXPECT_EQ(at(kSleepOutputWire), Olive) << "the sleep control released";
    EXPECT_EQ(at(kSleepInputLead), Red);
}

// Each press of the armed button plays the interrupt once, faster, and toggles the LED lit by the first one; the
// button is disarmed from its release until the repeat has ended. OK then plays the closing part.
TEST_F(InterruptLessons, DsFastRepeatTogglesTheLedOncePerPress)
{
    start(kInterruptsD);
    tickToStep(83);
    pressInterruptButton();
    tickToStep(201);
    EXPECT_EQ(m_tutor->interruptModels.LedState, 1);
    EXPECT_EQ(engine().clock().interval(), 200);
    EXPECT_TRUE(m_tutor->OKButton.visible);
    pressInterruptButton();
    EXPECT_EQ(state().LessonStep, 202);
    tick(5);
    pressInterruptButton();
    EXPECT_EQ(state().LessonStep, 202) << "disarmed during the repeat";
    tickToStep(201);
    EXPECT_EQ(m_tutor->interruptModels.LedState, 0) << "the first repeat darkens the LED";
    pressInterruptButton();
    tickToStep(201);
    EXPECT_EQ(m_tutor->interruptModels.LedState, 1);
    m_sound.clear();
    m_tutor->OKButtonClick();
    EXPECT_EQ(state().LessonStep, 203);
    EXPECT_EQ(m_sound.file("MediaPlayer1"), "bp.wav");
    tick();
    EXPECT_FALSE(m_tutor->InterruptButtonArmed) << "the closing part takes no press";
    EXPECT_EQ(engine().clock().interval(), 100);
    engine().stopSBClick();
    EXPECT_TRUE(state().LessonIdle) << "a second Stop in the closing part stops fully";
}

TEST_F(InterruptLessons, DsSkipToInteractiveArmsTheButtonWithTheLedDark)
{
    start(kInterruptsD);
    tick(30);
    engine().SkipSBClick();
    EXPECT_EQ(state().LessonStep, 215);
    tick(2);
    EXPECT_EQ(state().LessonStep, 201);
    EXPECT_TRUE(state().ReturnPoint);
    EXPECT_TRUE(m_tutor->InterruptButtonArmed);
    EXPECT_EQ(m_tutor->interruptModels.LedState, 0);
    EXPECT_EQ(at(kGieOutputWire), Lime) << "the enabled path up to the open INTF switch";
    EXPECT_EQ(at(kSleepOutputWire), Lime);
    engine().SkipSBClick();
    EXPECT_EQ(state().LessonStep, 201) << "from step 200 on Skip does nothing";
    pressInterruptButton();
    tickToStep(201);
    EXPECT_EQ(m_tutor->interruptModels.LedState, 1);
    engine().stopSBClick();
    EXPECT_EQ(state().LessonStep, 203);
    engine().stopSBClick();
    EXPECT_TRUE(state().LessonIdle);
    EXPECT_EQ(m_tutor->interruptModels.LedState, 0) << "a full stop resets the LED";
    start(kInterruptsD);
    tickToStep(83);
    EXPECT_EQ(m_tutor->interruptModels.LedState, 0);
}
