/*
 * Plays the EEPROM lessons 4, 5 and 6 tick by tick and checks what a user would notice: the step
 * reached, the text written, pixels, sounds and the state of the controls. A test starts a lesson,
 * ticks to a step by number, and answers the prompts of the read and write lessons through
 * enterAddress. The step numbers are those of the scripts, so renumbering a script means changing
 * them here as well.
 */
#include "HardwareFixture.h"

using namespace kivohardware;
using namespace kivohardware::testing;
using namespace platform::colours;

namespace {

class EepromLessons : public HardwareFixture {
protected:
    // The limit turns a script that never arrives into a failure instead of an endless loop. A
    // failed ASSERT leaves just this helper, so the test itself carries on after it.
    void tickUntil(int step, int limit = 5000)
    {
        for (int i = 0; i < limit && state().LessonStep != step; ++i) {
            tick();
        }
        ASSERT_EQ(state().LessonStep, step);
    }

    // Types a number and clicks the red button, as the user does while the lesson waits with its clock off.
    void enterAddress(const std::string& text)
    {
        ASSERT_TRUE(m_tutor->EepEdit.visible);
        ASSERT_FALSE(engine().clock().enabled());
        m_tutor->EepEdit.caption = text;
        // The click comes with the clock off, so one tick is given by hand to let the script act
        // on the number. The write lesson's data prompt is answered the same way.
        m_tutor->StopButtonClick();
        tick();
    }

    int writes(const std::string& text) const
    {
        int count = 0;
        for (const auto& w : m_text.written()) {
            // Adds 1 for an exact match of the whole text and 0 otherwise; a longer text that
            // contains it does not count.
            count += w.text == text;
        }
        return count;
    }
};

} // namespace

TEST_F(EepromLessons, MemoryLessonCyclesThePowerThreeTimesAndTheWiresFollowTheSwitch)
{
    start(4);
    tickUntil(24);
    // Has to be a reference: the same name is read again after more ticks and must show the wires'
    // new colour.
    const platform::Raster& bg = engine().canvas();
    EXPECT_EQ(bg.pixel(238, 200), Maroon) << "power off: the left wire";
    EXPECT_EQ(bg.pixel(389, 200), Maroon) << "power off: the right wire";
    tickUntil(28);
    EXPECT_EQ(bg.pixel(238, 200), Red);
    EXPECT_EQ(bg.pixel(389, 200), Red);
    tickUntil(30);
    EXPECT_EQ(writes("Off"), 3);
    EXPECT_EQ(writes("10101111"), 1 + 3 + 3) << "written once, then kept dimmed and bright through each round";
    playToEnd();
    EXPECT_TRUE(state().LessonIdle);
    EXPECT_TRUE(m_text.wrote("You cannot read data from this register."));
    EXPECT_EQ(engine().clock().interval(), 100);
}

TEST_F(EepromLessons, SkipDoesNotShortenTheCountingLoopsButEndsTheBlink)
{
    start(4);
    tickUntil(20);
    engine().NextSBClick();
    tick(3);
    // Three ticks after Skip the counting loop is still at its step with the slow interval of
    // 2500, whereas at step 50 a single tick is enough to move on.
    EXPECT_EQ(state().LessonStep, 20);
    EXPECT_EQ(engine().clock().interval(), 2500);
    tickUntil(50);
    engine().NextSBClick();
    tick();
    EXPECT_EQ(state().LessonStep, 51);
    EXPECT_EQ(engine().clock().interval(), 100);
}

TEST_F(EepromLessons, ReadRefusesAnAddressAbove63AndWaitsForTheNextClick)
{
    start(5);
    tickUntil(22);
    enterAddress("64");
    EXPECT_TRUE(m_text.wrote("Your address is greater than the EEPROM memory space. Try again."));
    EXPECT_EQ(state().LessonStep, 22);
    EXPECT_FALSE(engine().clock().enabled());
    EXPECT_TRUE(m_tutor->EepEdit.visible);
    for (int row = 0; row < 5; ++row) {
        // The grid begins at the refused address, so 64 gives rows 64 to 68, and 999 further down
        // ends at 1003. Beyond address 63 there is no byte to show.
        EXPECT_EQ(m_tutor->EepGridRows[row].first, std::to_string(64 + row));
        EXPECT_EQ(m_tutor->EepGridRows[row].second, "  - -");
    }
    engine().NextSBClick(); // Skip cannot move a script whose clock is off
    EXPECT_EQ(state().LessonStep, 22);
    enterAddress("999");
    EXPECT_EQ(m_tutor->EepGridRows[4].first, "1003");
}

TEST_F(EepromLessons, ReadOfAddress63ShowsItsByteAndTheRowsBeyondAsEmpty)
{
    // Address 63 is the last one, so a single grid shows both cases: row 0 has a byte and row 1,
    // address 64, has none. The value 201 is 128 + 64 + 8 + 1, hence the 11001001 expected below.
    m_tutor->EepromImage[63] = 201;
    start(5);
    tickUntil(22);
    enterAddress("063");
    EXPECT_TRUE(m_text.wrote("We now need to write your address [63] to the EEADR register."));
    EXPECT_FALSE(m_tutor->EepEdit.visible);
    EXPECT_EQ(m_tutor->EepGridRows[0], std::make_pair(std::string("63"), std::string("201")));
    EXPECT_EQ(m_tutor->EepGridRows[1].second, "  - -");
    tickUntil(79);
    EXPECT_TRUE(m_text.wrote("MOVLW d'63'"));
    EXPECT_TRUE(m_text.wrote("11001001")) << "the byte in binary, through EEDATA into W";
    EXPECT_TRUE(m_text.wrote("Notice the data [201] appeared in the EEDATA register, and how RD is now cleared."));
    tick();
    EXPECT_EQ(m_tutor->StopButton.caption, "Again");
    // The total is in milliseconds: 150 ticks of 100 make the 15 seconds, and one more tick ends
    // the lesson.
    EXPECT_EQ(playToEnd(), 150 * 100 + 100) << "15 seconds to choose Again";
    EXPECT_FALSE(m_tutor->StopButton.visible);
}

TEST_F(EepromLessons, AgainReturnsToTheAddressPromptAndAnEmptyBoxCountsAsZero)
{
    start(5);
    tickUntil(22);
    enterAddress("5");
    tickUntil(80);
    const int seconds = 390 + 37 + 6; // the narration box is at 390: the middle of "You have 15 seconds."
    // At this height x 30 lies within the sentence and x 600 beyond it. Different colours mean
    // that the sentence is on the screen, equal ones that it has been wiped.
    EXPECT_NE(engine().canvas().pixel(30, seconds), engine().canvas().pixel(600, seconds));
    m_tutor->StopButtonClick();
    // Checked before any tick: the click itself sets the step and wipes the sentence.
    EXPECT_EQ(state().LessonStep, 21);
    EXPECT_EQ(engine().canvas().pixel(30, seconds), engine().canvas().pixel(600, seconds)) << "the 15 seconds are over";
    tick();
    EXPECT_EQ(m_tutor->StopButton.caption, "ADDRESS");
    enterAddress("");
    EXPECT_EQ(m_tutor->EepEdit.caption, "0");
    EXPECT_EQ(m_tutor->EepGridRows[0].first, "0");
    EXPECT_EQ(m_tutor->EepGridRows[0].second, std::to_string(m_tutor->EepromImage[0]));
}

TEST_F(EepromLessons, TheReadShowsOneEepromImageThroughout)
{
    start(5);
    tickUntil(22);
    for (int row = 0; row < 5; ++row) {
        EXPECT_EQ(
            m_tutor->EepGridRows[static_cast<std::size_t>(row)],
            std::make_pair(std::to_string(row), std::to_string(m_tutor->EepromImage[static_cast<std::size_t>(row)])));
    }
    // A copy, since the grid is filled again when the address is entered and the old rows are
    // needed for the comparison.
    const auto shown = m_tutor->EepGridRows;
    enterAddress("0");
    EXPECT_EQ(m_tutor->EepGridRows[0], shown[0]) << "the byte read is the byte that was shown";
}

TEST_F(EepromLessons, StopWhileTheReadWaitsHidesItsControls)
{
    start(5);
    tickUntil(22);
    engine().stopSBClick();
    EXPECT_TRUE(state().LessonIdle);
    EXPECT_FALSE(m_tutor->EepEdit.visible);
    EXPECT_FALSE(m_tutor->StopButton.visible);
    // The handler must go as well as the button, so that nothing of the stopped lesson can still
    // be called.
    EXPECT_FALSE(m_tutor->StopButton.onPress);
}

TEST_F(EepromLessons, WriteTruncatesDataAbove255ToItsLowEightBits)
{
    struct Case {
        const char* typed;
        const char* stored;
    };
    // 256 leaves 0, and 999 is 3 x 256 + 231, so 231 is stored. 255 is the largest value that must
    // pass unchanged.
    for (const Case& c : {Case{"256", "0"}, Case{"999", "231"}, Case{"255", "255"}}) {
        SCOPED_TRACE(c.typed);
        start(6);
        tickUntil(28);
        enterAddress("2");
        tickUntil(53);
        enterAddress(c.typed);
        // With a std::string on the left this compares the characters; two const char* would
        // compare addresses.
        const bool truncated = std::string(c.typed) != c.stored;
        EXPECT_EQ(m_tutor->DataTruncated, truncated);
        EXPECT_EQ(m_tutor->EepDataText, c.stored);
        if (truncated) {
            EXPECT_TRUE(m_text.wrote(std::string("Your data is over 255. It will be truncated to ") + c.stored + "."));
        }
        EXPECT_TRUE(
            m_text.wrote(std::string("We now need to write your data [") + c.stored + "] to the EEDATA register."));
        // Ends this round at once, so that the next value starts the lesson afresh.
        engine().stopSBClick();
    }
}

TEST_F(EepromLessons, TheWriteTakes300TicksWhateverSkipDoesAndStoresTheByte)
{
    start(6);
    tickUntil(28);
    enterAddress("2");
    tickUntil(53);
    enterAddress("77");
    tickUntil(151);
    EXPECT_TRUE(m_tutor->EepromWriting);
    EXPECT_EQ(m_tutor->EepPanX, 586);
    // The byte is already stored and shown in the grid while the write is still running; the 300
    // ticks are for the animation.
    EXPECT_EQ(m_tutor->EepromImage[2], 77);
    EXPECT_EQ(m_tutor->EepGridRows[0].second, "77");
    int ticks = 0;
    while (m_tutor->EepromWriting) {
        // Skip is pressed before every tick, so a write that gave way to it would end in fewer
        // than 301.
        engine().NextSBClick();
        tick();
        ++ticks;
    }
    EXPECT_EQ(ticks, 301) << "the results come on the tick after the 300th";
    EXPECT_EQ(state().LessonStep, 158);
    EXPECT_EQ(m_tutor->EepPanX, 650);
    EXPECT_TRUE(m_text.wrote("1")) << "EEIF";
    int black = 0;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 40; ++x) {
            // Counts the black dots in a 40 by 16 area of the image; the test needs some to be
            // there, not a particular shape.
            black += m_tutor->EepImage.pixel(x, y) == Black;
        }
    }
    EXPECT_GT(black, 0) << "the new value appeared dot by dot";
}

TEST_F(EepromLessons, WithoutAgainTheBugClosesTheLessonToTheBeep)
{
    start(6);
    tickUntil(28);
    enterAddress("2");
    tickUntil(53);
    enterAddress("5");
    tickUntil(172);
    // Again is left unpressed, so the script runs past its 15 seconds and goes on to the closing
    // scene.
    tick(2);
    EXPECT_EQ(state().LessonStep, 174) << "the return point led to the closing scene";
    EXPECT_EQ(m_sound.file("MediaPlayer1"), "bp.wav");
    EXPECT_EQ(m_sound.plays().back().second, "bp.wav");
    EXPECT_FALSE(m_tutor->StopButton.visible);
    playToEnd();
    EXPECT_TRUE(m_text.wrote("Or you can enable the EEPROM interrupt to detect the write completion."));
    EXPECT_EQ(m_sound.file("MediaPlayer1"), "tg.wav");
}

TEST_F(EepromLessons, AgainStartsAFreshWriteAndStopBeforeTheClosingSceneEndsAtOnce)
{
    start(6);
    tickUntil(28);
    enterAddress("3");
    tickUntil(53);
    enterAddress("9");
    tickUntil(171);
    EXPECT_TRUE(m_text.wrote("You have 15 seconds."));
    // Empties the record of the first round's text before the second one begins.
    m_text.clear();
    m_tutor->StopButtonClick();
    EXPECT_EQ(state().LessonStep, 23);
    const int seconds = 390 + 37 + 6;
    EXPECT_EQ(engine().canvas().pixel(30, seconds), engine().canvas().pixel(600, seconds)) << "the 15 seconds are over";
    tickUntil(26);
    // The grid starts from address 0 again, so row 3 is address 3, and the 9 written in the first
    // round is still there.
    EXPECT_EQ(m_tutor->EepGridRows[3], std::make_pair(std::string("3"), std::string("9")));
    tickUntil(28);
    engine().stopSBClick();
    EXPECT_TRUE(state().LessonIdle);
    EXPECT_FALSE(m_tutor->EepromWriting);
}
