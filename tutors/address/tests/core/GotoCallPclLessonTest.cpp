/*
 * Steps lesson 11 with OK: a loop that counts 0 to 9 and looks up each digit's segments with a
 * computed jump. A pass runs the table lookup (step 78), lights the display (92) and stops at the
 * PCLATH entry (119), where the typed bits decide which ROM page the next jump lands in. The
 * table's page lets the loop go on; another page leads to a crash scene at step 150, 180 or 210,
 * from which OK returns to the entry. Stop leads to the closing part at 220, or at the first
 * instruction ends the lesson.
 */
#include "AddressFixture.h"

#include <array>

using namespace kivoaddress;
using namespace kivoaddress::testing;
using namespace platform::colours;

namespace {

// The display's segments a to g at their seeds on the screen.
constexpr std::array<std::array<int, 2>, 7> kSeeds{
    {{544, 314}, {556, 324}, {556, 341}, {544, 350}, {535, 341}, {535, 324}, {544, 332}}};
constexpr int kEntry = 119; // the wait for OK after the PCLATH box is shown

class GotoCallPclLesson : public AddressFixture {
protected:
    // The segment pattern the display shows: bit n lit when segment n is lime.
    int shownPattern()
    {
        // Segment a is bit 0 and g is bit 6, so a lit b and c give 2 + 4 = 6, the pattern of a 1.
        int pattern = 0;
        for (std::size_t segment = 0; segment < kSeeds.size(); ++segment) {
            if (pixel(kSeeds[segment][0], kSeeds[segment][1]) == Lime) {
                pattern |= 1 << segment;
            }
        }
        return pattern;
    }

    // The fake "seg7" is a plain block: each segment becomes a small silver area of its own at its seed, as the
    // artwork has them (the window test checks the artwork itself).
    void darkSegments()
    {
        for (const auto& [x, y] : kSeeds) {
            engine().fillRect(x - 2, y - 2, x + 3, y + 3, Silver);
        }
    }

    // Passes of the loop stepped with OK until the PCLATH box is shown `passes` times.
    void toTheEntry(int passes)
    {
        for (int i = 0; i < passes; ++i) {
            // The first pass reaches the entry without this press; each later one must press OK to
            // leave it before waiting for it again. toTheEntry(3) thus presses twice here and
            // leaves Count at 3.
            if (state().LessonStep == kEntry) {
                pressOk();
            }
            ASSERT_TRUE(okUntilStep(kEntry));
        }
        ASSERT_TRUE(m_tutor->PCLAEdit.shown());
    }

    // The step the lesson reached waits for OK; the press, and the tick that runs the step it leads to.
    void pressOk()
    {
        // A press right after the step is reached is ignored, because the lesson begins to wait on
        // the tick that follows; this tick makes the press count.
        tick();
        m_tutor->OKButtClick();
        tick();
    }

    void enterPclath(const char* bits)
    {
        m_tutor->PCLAEdit.text = bits;
        pressOk();
    }

    platform::Rgb narrationBox() { return pixel(15, 445); }
};

} // namespace

TEST_F(GotoCallPclLesson, WithoutInputItWaitsAtTheFirstInstructionAndStopThereEndsIt)
{
    start(11);
    ASSERT_TRUE(tickUntilStep(14));
    EXPECT_TRUE(m_tutor->OKButt.shown());
    EXPECT_EQ(m_tutor->ok.press, OkPress::Step);
    EXPECT_FALSE(m_tutor->ok.OkOnce);
    EXPECT_TRUE(narrated("We now have a look at an example of using GOTO and CALL instructions as well as"));
    EXPECT_EQ(lastTextAt(300, 145), "Count = 55");
    tick(300);
    EXPECT_EQ(state().LessonStep, 14);
    engine().stopSBClick();
    EXPECT_TRUE(state().LessonIdle);
}

TEST_F(GotoCallPclLesson, TheFirstPassLandsOnTheRetlwOfZeroAndLightsItsSegments)
{
    start(11);
    ASSERT_TRUE(okUntilStep(15));
    darkSegments();
    ASSERT_TRUE(okUntilStep(38));
    EXPECT_EQ(lastTextAt(180, 373), "Stack");
    ASSERT_TRUE(okUntilStep(49));
    EXPECT_EQ(lastTextAt(223, 295), "New PC Value = 0100h");
    EXPECT_EQ(lastTextAt(237, 344), "000") << "PCLATH bits 4-3, then PC bit 10";
    ASSERT_TRUE(okUntilStep(78));
    EXPECT_TRUE(narrated("PCL already read as the next address while ADDWF ran, so add 1 to the result."));
    EXPECT_EQ(m_tutor->values().LoopTest, 1);
    // The table is called at 0100h with Count 0. ADDWF adds 0 to PCL, which already reads 01h, and
    // that gives 0101h, the RETLW for digit 0.
    EXPECT_EQ(lastTextAt(223, 295), "New PC Value = 0101h");
    EXPECT_EQ(lastColourAt(490, 135), Silver) << "retlw b'00111111'  ; 0";
    EXPECT_EQ(lastTextAt(375, 145), "W = 63   ");
    // W holds 63 (bits 0 to 5, segments a to f), but the display stays dark until the port is
    // written, by step 92.
    EXPECT_EQ(shownPattern(), 0);
    ASSERT_TRUE(okUntilStep(92));
    EXPECT_EQ(shownPattern(), 63);
    EXPECT_EQ(lastTextAt(223, 295), "New PC Value = 0009h");
    EXPECT_EQ(m_sound.playCount("MediaPlayer4"), 1);
}

// Ten passes show 0 to 9; the pass that makes Count 10 clears it through GOTO Loop1, and 0 shows again.
TEST_F(GotoCallPclLesson, TenPassesCountZeroToNineAndTheLoopStartsAgainAtZero)
{
    const int patterns[] = {63, 6, 91, 79, 102, 109, 125, 7, 127, 111, 63};
    start(11);
    ASSERT_TRUE(okUntilStep(15));
    darkSegments();
    for (int digit = 0; digit < 11; ++digit) {
        SCOPED_TRACE(digit);
        ASSERT_TRUE(okUntilStep(92));
        EXPECT_EQ(shownPattern(), patterns[digit]);
        EXPECT_EQ(narrated("Count is equal to 10 so we must clear it."), digit == 10);
        ASSERT_TRUE(okUntilStep(kEntry));
        // Count is already raised for the next pass. After digit 9 it stays at 10 until the next
        // pass clears it; after the second 0, digit 10 here, it is (10 + 1) % 10 = 1.
        EXPECT_EQ(m_tutor->values().CountValue, digit == 9 ? 10 : (digit + 1) % 10);
        pressOk();
    }
}

// A PCLATH whose bits 1-0 are not the table's page sends the computed jump into another page; OK then starts
// again from the PCLATH entry with Count kept.
TEST_F(GotoCallPclLesson, APclathOfAnotherPageCrashesAndOkStartsAgainFromTheEntry)
{
    struct Case {
        const char* typed;
        const char* kept;
        int crash;
        const char* narration;
    };
    // Bits 1-0 pick the page: 00, 10 and 11 miss page 1, where the table lies. PCLATH has five
    // bits, so the top three typed ones are dropped and 11111111 becomes 00011111.
    const Case cases[] = {
        {"00000000", "00000000", 150, "The address in the PC caused the PIC to access ROM Page 0."},
        {"00000010", "00000010", 180, "The address in the PC caused the PIC to access ROM Page 2."},
        {"11111111", "00011111", 210, "The address in the PC caused the PIC to access ROM Page 3."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        start(11);
        toTheEntry(3);
        ASSERT_EQ(m_tutor->values().CountValue, 3);
        enterPclath(c.typed);
        EXPECT_EQ(m_tutor->PCLAEdit.text, c.kept);
        EXPECT_FALSE(m_tutor->PCLAEdit.shown());
        EXPECT_EQ(state().LessonStep, 29) << "on at Loop2";
        ASSERT_TRUE(okUntilStep(49));
        // Characters 3 and 4 of the text are bits 4 and 3; the 0 after them is PC bit 10, which
        // the CALL supplies itself.
        EXPECT_EQ(lastTextAt(237, 344), std::string(c.kept).substr(3, 2) + "0") << "PCLATH bits 4-3 in the PC";
        ASSERT_TRUE(okUntilStep(c.crash));
        ASSERT_TRUE(tickUntilStep(c.crash + 3));
        EXPECT_TRUE(narrated(c.narration));
        EXPECT_TRUE(m_tutor->TextHighlight);
        EXPECT_EQ(narrationBox(), Red);
        if (c.crash == 150) {
            // PCL 01h + Count 3 = 04h, and with page 0 in the high byte that is 0004h instead of
            // the table's 0104h.
            EXPECT_EQ(lastColourAt(70, 180), Silver) << "MOVLW 0x01 at 0004h, where Count 3 lands";
        }
        EXPECT_EQ(m_sound.file("MediaPlayer1"), "dc.wav");
        ASSERT_TRUE(okUntilStep(kEntry));
        EXPECT_FALSE(m_tutor->TextHighlight);
        EXPECT_EQ(narrationBox(), Gray);
        EXPECT_EQ(m_sound.file("MediaPlayer1"), "tg.wav");
        EXPECT_EQ(m_tutor->values().CountValue, 3);
        engine().ListBoxDropDown();
    }
}

TEST_F(GotoCallPclLesson, PclathBitsFourAndThreeReachThePcButNotThePage)
{
    start(11);
    toTheEntry(1);
    // Bits 1-0 are still 01, the table's page, while bits 4-3 are 01 too. With Count 1 the full
    // address would be 0902h, but its low ten bits, enough for the 16F84's 1K of ROM, are 0102h.
    enterPclath("00001001");
    ASSERT_TRUE(okUntilStep(49));
    EXPECT_EQ(lastTextAt(237, 344), "010");
    ASSERT_TRUE(okUntilStep(78)) << "the table's page: no crash";
    EXPECT_EQ(lastTextAt(223, 295), "New PC Value = 0102h");
    ASSERT_TRUE(okUntilStep(115));
    EXPECT_EQ(lastTextAt(237, 344), "010");
    EXPECT_EQ(lastTextAt(223, 295), "New PC Value = 0007h");
}

TEST_F(GotoCallPclLesson, OkTakesOnePressPerStepAndNoneDuringAMove)
{
    start(11);
    ASSERT_TRUE(tickUntilStep(14));
    m_tutor->OKButtClick();
    EXPECT_EQ(state().LessonStep, 14) << "the lesson has not begun to wait yet";
    tick();
    m_tutor->OKButtClick();
    m_tutor->OKButtClick();
    EXPECT_EQ(state().LessonStep, 15) << "the second press waits for the step it would pass";
    tick();
    EXPECT_EQ(state().LessonStep, 16);
    EXPECT_EQ(lastColourAt(70, 120), Silver) << "CLRF PortB ran";
    m_tutor->OKButtClick();
    EXPECT_EQ(state().LessonStep, 16);
    tick();
    m_tutor->OKButtClick();
    EXPECT_EQ(state().LessonStep, 17);
    // Step 37 is a move, with OK disabled: the press is lost and ticks alone lead to 38.
    ASSERT_TRUE(okUntilStep(37));
    tick();
    ASSERT_EQ(state().LessonStep, 37);
    EXPECT_FALSE(m_tutor->OKButt.enabled);
    m_tutor->OKButtClick();
    EXPECT_EQ(state().LessonStep, 37);
    ASSERT_TRUE(tickUntilStep(38));
    EXPECT_TRUE(m_tutor->OKButt.enabled);
}

TEST_F(GotoCallPclLesson, SkipToInteractiveRightAfterStartBeginsAtLoop1WithCountCleared)
{
    m_tutor->PCLAEdit.text = "00011111"; // what a past run left
    start(11);
    engine().SkipSBClick();
    EXPECT_EQ(state().LessonStep, 240);
    tick(2);
    EXPECT_EQ(state().LessonStep, kEntry);
    darkSegments();
    EXPECT_TRUE(state().ReturnPoint);
    EXPECT_TRUE(m_tutor->PCLAEdit.shown());
    EXPECT_EQ(m_tutor->PCLAEdit.text, "00000001") << "the program's own PCLATH";
    pressOk();
    // The skipped start enters through 240, so OK goes on at 27, where Count is cleared, and not
    // at 29 as in the running loop.
    EXPECT_EQ(state().LessonStep, 27);
    tick();
    EXPECT_EQ(lastTextAt(300, 145), "Count = 0    ");
    ASSERT_TRUE(okUntilStep(91));
    EXPECT_EQ(shownPattern(), 0) << "dark until MOVWF PortB";
    tick();
    EXPECT_EQ(shownPattern(), 63);
}

TEST_F(GotoCallPclLesson, StopLeadsToTheClosingPartFromTheLoopAndFromACrash)
{
    for (const bool crashed : {false, true}) {
        SCOPED_TRACE(crashed);
        start(11);
        toTheEntry(1);
        if (crashed) {
            // PCLATH 00000011 picks page 3, whose crash scene starts at 210, so Stop at 212 falls
            // inside it.
            enterPclath("00000011");
            ASSERT_TRUE(okUntilStep(212));
        }
        engine().stopSBClick();
        EXPECT_EQ(state().LessonStep, 220);
        EXPECT_EQ(m_sound.file("MediaPlayer1"), "bp.wav");
        EXPECT_FALSE(m_tutor->TextHighlight);
        EXPECT_FALSE(m_tutor->OKButt.shown());
        EXPECT_FALSE(m_tutor->PCLAEdit.shown());
        tick();
        EXPECT_EQ(narrationBox(), Gray);
        // Cleared so that the closing lines below must come from the part after Stop.
        m_text.clear();
        playToEnd();
        EXPECT_TRUE(state().LessonIdle);
        EXPECT_TRUE(m_text.wrote("Code error past here."));
        EXPECT_TRUE(narrated("If we added 10 to the PCL value, we would have jumped over the data list."));
        EXPECT_TRUE(narrated("If this happens the PIC will not execute our program correctly."));
    }
}
