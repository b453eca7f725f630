#include "HardwareFixture.h"

#include "tutors/hardware/core/InterruptCircuit.h"

#include <algorithm>

using namespace kivohardware;
using namespace kivohardware::irq;
using namespace kivohardware::testing;
using namespace platform::colours;

namespace {

constexpr int kInterruptsA = 12;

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
    for (int lessonNo : {kInterruptsA}) {
        SCOPED_TRACE(lessonNo);
        const std::vector<std::string> first = playedTexts(lessonNo);
        const std::vector<std::string> second = playedTexts(lessonNo);
        EXPECT_EQ(first, second);
    }
}
