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
        playToEnd(40000);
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
    for (int lessonNo : {kInterruptsA, kInterruptsB}) {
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
