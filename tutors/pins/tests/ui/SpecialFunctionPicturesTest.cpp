/*
 * Plays the timer, interrupt, wake-up and pull-up lessons to chosen script steps and checks the
 * colours at fixed canvas points. Each test starts a lesson, ticks its clock to a step, sometimes
 * presses the mouse on the picture, and then reads pixels on both sides of a switch. This shows
 * that a fill crosses a closed switch and stops at an open one. The step numbers and the
 * coordinates follow the lesson scripts and the drawings, so a change to either has to be matched
 * here.
 */
#include "tutors/pins/ui/PinsWindow.h"

#include "platform/testing/FakeDesktop.h"
#include "platform/testing/GuiHelpers.h"

#include <QComboBox>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace kivopins;
using namespace platform::colours;
using platform::testing::child;

namespace {

// The timer, interrupt and pull-up lessons played in the window on their drawn pictures: the flood fills find
// their areas at the seeds and spread only as far as the switches let them.
class SpecialFunctionPictures : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_window = std::make_unique<PinsWindow>();
        engine().clock().tick();
        m_window->show();
    }

    tutors::LessonEngine& engine() { return m_window->tutor().engine(); }
    PinsTutor& tutor() { return m_window->tutor(); }
    platform::Rgb pixel(int x, int y) { return engine().canvas().pixel(x, y); }
    int step() { return engine().state().LessonStep; }

    // Starts a lesson by its number, counted from 1. Qt emits activated only when a user picks an
    // item, not from setCurrentIndex, so the signal is emitted by hand.
    void start(int lessonNo)
    {
        auto* list = child<QComboBox>(m_window.get(), "ListBox");
        list->setCurrentIndex(lessonNo - 1);
        emit list->activated(lessonNo - 1);
        child<QToolButton>(m_window.get(), "startSB")->click();
    }
    void skipToInteractive() { child<QToolButton>(m_window.get(), "SkipSB")->click(); }
    // Ticks until the script stands at the target step, and stops early if the clock is disabled
    // or after 20000 ticks. The assertion then fails, but it only leaves this helper: the calling
    // test goes on with its own checks.
    void playTo(int target)
    {
        for (int i = 0; i < 20000 && step() != target && engine().clock().enabled(); ++i) {
            engine().clock().tick();
        }
        ASSERT_EQ(step(), target);
    }
    void tick(int count = 1)
    {
        for (int i = 0; i < count; ++i) {
            engine().clock().tick();
        }
    }
    // Press and release are separate so that a test can look at the picture while a key is held
    // down.
    void press(int x, int y) { QTest::mousePress(m_window->view(), Qt::LeftButton, {}, QPoint(x, y)); }
    void release(int x, int y) { QTest::mouseRelease(m_window->view(), Qt::LeftButton, {}, QPoint(x, y)); }

    // Declared before the window, so it exists when the window is made and is destroyed after it.
    platform::testing::FakeDesktop m_desktop;
    std::unique_ptr<PinsWindow> m_window;
};

// Display 1's seeds, segment a (bit 0) to g (bit 6).
constexpr int kDisplayOne[7][2] = {{260, 267}, {270, 275}, {270, 295}, {260, 304}, {249, 295}, {249, 275}, {260, 285}};

} // namespace

TEST_F(SpecialFunctionPictures, TheTimerSwitchJoinsRa4sStageToTheTimerOnlyOnceClosed)
{
    start(14);
    playTo(31);
    EXPECT_EQ(pixel(381, 275), Green);
    EXPECT_EQ(pixel(387, 250), Lime) << "the switch, open";
    // With the switch open, a red input stage must not colour the timer's side. FloatGreenOn then
    // puts the stage back before the script goes on.
    tutor().FloatRedOn();
    EXPECT_EQ(pixel(381, 275), Green);
    tutor().FloatGreenOn();
    playTo(39);
    EXPECT_EQ(pixel(384, 250), Lime) << "the switch, closed";
    EXPECT_EQ(pixel(387, 250), Black);
    EXPECT_EQ(pixel(381, 275), Lime);
    playTo(69); // the first rising edge reaches the timer's edge detector
    EXPECT_EQ(pixel(381, 275), Red);
    EXPECT_EQ(pixel(495, 300), Black) << "the input latch stays apart";
    playTo(70);
    EXPECT_EQ(pixel(381, 275), Lime);
}

TEST_F(SpecialFunctionPictures, APulseLightsRb0AndTheInterruptPathUntilTheRoutineIsEntered)
{
    start(15);
    skipToInteractive();
    playTo(122);
    EXPECT_EQ(pixel(283, 228), Lime);
    EXPECT_EQ(pixel(362, 341), Lime);
    EXPECT_EQ(pixel(279, 341), Olive);
    EXPECT_EQ(pixel(154, 285), Red) << "PortB is 0: the LED is lit";
    // The press alone has to light the whole path, before any tick. The three points turn from
    // olive to yellow, and go back once the routine is entered.
    press(50, 340);
    EXPECT_EQ(pixel(283, 228), Red);
    EXPECT_EQ(pixel(426, 300), Red) << "the signal line to the interrupt logic";
    EXPECT_EQ(pixel(362, 341), Red);
    for (const auto& seed : {std::pair{279, 341}, std::pair{242, 342}, std::pair{206, 342}}) {
        EXPECT_EQ(pixel(seed.first, seed.second), Yellow) << seed.first;
    }
    EXPECT_EQ(pixel(365, 227), Red);
    tick(2); // the main line, then the routine's entry clears GIE
    EXPECT_EQ(step(), 123);
    for (const auto& seed : {std::pair{279, 341}, std::pair{242, 342}, std::pair{206, 342}}) {
        EXPECT_EQ(pixel(seed.first, seed.second), Olive) << seed.first;
    }
    EXPECT_EQ(pixel(283, 228), Lime);
    EXPECT_EQ(pixel(362, 341), Lime);
    EXPECT_EQ(pixel(224, 335), Olive) << "GIE open";
    EXPECT_EQ(pixel(224, 338), Black);
    // With the two ticks above, one pulse takes 15 ticks and brings the script back to step 122,
    // ready for the next pulse.
    tick(13); // the routine's other twelve lines and the return
    EXPECT_EQ(step(), 122);
    // 16 is bit 4 alone. The LED was lit with PortB at 0, so it lights on a low output and setting
    // the bit puts it out.
    EXPECT_EQ(pixel(154, 285), Maroon) << "Data 16 on PortB: the LED is off";
    EXPECT_EQ(pixel(224, 338), Olive) << "RETFIE closed GIE again";
    EXPECT_EQ(pixel(298, 335), Olive) << "INTF open";
    child<QToolButton>(m_window.get(), "stopSB")->click();
    child<QToolButton>(m_window.get(), "stopSB")->click();
}

TEST_F(SpecialFunctionPictures, AKeyLightsTheWakeLineAndTheDisplayShowsItsDigit)
{
    start(16);
    skipToInteractive();
    playTo(129);
    EXPECT_EQ(pixel(272, 197), Olive);
    for (const auto& seed : kDisplayOne) {
        EXPECT_EQ(pixel(seed[0], seed[1]), Silver);
    }
    press(535, 292); // key 1
    EXPECT_EQ(pixel(272, 197), Red);
    EXPECT_EQ(pixel(305, 194), Red) << "RBIF closed, on the lit path";
    EXPECT_EQ(pixel(305, 191), Black);
    EXPECT_EQ(pixel(390, 216), Olive) << "GIE stays open: no interrupt";
    // The key sets the script running, and it is ready again when it accepts the keypad. The limit
    // of 500 ticks keeps a script that never gets there from hanging the test, and the assertion
    // below reports it.
    for (int i = 0; i < 500 && tutor().pictureInput != PinsTutor::PictureInput::Keypad; ++i) {
        tick();
    }
    ASSERT_EQ(tutor().pictureInput, PinsTutor::PictureInput::Keypad);
    EXPECT_EQ(pixel(272, 197), Olive);
    EXPECT_EQ(pixel(305, 191), Olive) << "RBIF open";
    EXPECT_EQ(pixel(305, 194), Black);
    // Digit 1 is the pattern 6, binary 110, so only segments b and c are lit.
    for (int bit = 0; bit < 7; ++bit) {
        EXPECT_EQ(pixel(kDisplayOne[bit][0], kDisplayOne[bit][1]), (6 >> bit) & 1 ? Lime : Silver) << "bit " << bit;
    }
    child<QToolButton>(m_window.get(), "stopSB")->click();
    child<QToolButton>(m_window.get(), "stopSB")->click();
}

TEST_F(SpecialFunctionPictures, ThePullupReachesThePinThroughBothSwitchesAndTheKeyPullsItDown)
{
    start(17);
    // After each switching step: the pin line, the pull-up segment, the Output latch's wire.
    struct Case {
        int after;
        platform::Rgb pin, segment;
    };
    // The cases stay in rising order because the script is played forward through them. The pin
    // and the segment are red together only in the last case; after step 47 the segment is red
    // while the pin is still lime, so the two are not yet joined.
    for (const Case& c : {Case{47, Lime, Red}, Case{51, Lime, Teal}, Case{57, Teal, Teal}, Case{61, Lime, Teal},
                          Case{73, Teal, Teal}, Case{77, Red, Red}}) {
        SCOPED_TRACE(c.after);
        // Going one step further makes sure that the switching step itself has been carried out.
        playTo(c.after + 1);
        EXPECT_EQ(pixel(278, 258), c.pin);
        EXPECT_EQ(pixel(313, 151), c.segment);
        EXPECT_EQ(pixel(240, 255), Lime) << "the Output latch's wire";
        EXPECT_EQ(pixel(311, 116), Red) << "the lead from the rail";
    }
    playTo(89);
    // Reaching step 89 is not enough: this tick carries it out, and the script then stays there
    // waiting for the key.
    tick();
    EXPECT_EQ(pixel(269, 332), Red);
    press(535, 270);
    // The held key pulls the pin line and the pull-up segment low together, but the fill must not
    // run on into the 5 V rail.
    for (const auto& seed : {std::pair{269, 332}, std::pair{278, 258}, std::pair{313, 151}}) {
        EXPECT_EQ(pixel(seed.first, seed.second), Lime) << seed.first;
    }
    EXPECT_EQ(pixel(330, 86), Red) << "the 5 V rail";
    EXPECT_EQ(pixel(240, 255), Lime);
    release(535, 270);
    for (const auto& seed : {std::pair{269, 332}, std::pair{278, 258}, std::pair{313, 151}}) {
        EXPECT_EQ(pixel(seed.first, seed.second), Red) << seed.first;
    }
    // Closing is refused while the lesson waits, and the lesson keeps waiting with its clock stopped.
    EXPECT_FALSE(m_window->close());
    EXPECT_TRUE(m_window->isVisible());
    EXPECT_EQ(m_desktop.lastMessage(), "Please stop the animation before closing.");
    EXPECT_FALSE(engine().clock().enabled());
    EXPECT_EQ(step(), 89);
    // Once the lesson is stopped, the same close request is accepted.
    child<QToolButton>(m_window.get(), "stopSB")->click();
    EXPECT_TRUE(m_window->close());
}
