/*
 * Plays lesson 7 from its entry step 8: a value typed into FSREdit and confirmed with OK sends the
 * postman off, and the tests watch which step he knocks at, which page is shown and where he
 * stands. SetUp brings the tutor to step 8, and tryFsr carries one entry from there to its knock
 * or refusal. The lesson must be back at step 8 before the next entry, so the tests tick it there
 * between tries. The last test follows Stop, which leads first to the closing part and on a second
 * press to the idle state.
 */
#include "AddressFixture.h"

using namespace kivoaddress;
using namespace kivoaddress::testing;
using namespace platform::colours;

namespace {

class IndirectAddressing2Lesson : public AddressFixture {
protected:
    void SetUp() override
    {
        AddressFixture::SetUp();
        start(7);
        // The tests start from the wait for an entry; if the lesson does not get here, the fatal
        // assert fails the test in SetUp and its body does not run.
        ASSERT_TRUE(tickUntilStep(8));
    }

    // Types the FSR value, presses OK and plays until the postman knocks (steps 39, 49, 56, 70), the refusal is
    // on the screen (17), or the lesson waits for OK again; returns the step reached.
    int tryFsr(const char* bits)
    {
        m_tutor->FSREdit.text = bits;
        m_tutor->OKButtClick();
        for (int i = 0; i < 5000; ++i) {
            const int step = state().LessonStep;
            // Step 8 is checked before the first tick, so the press itself must have moved the
            // lesson off step 8. A press that was ignored returns 8 at once, which no caller
            // expects.
            if (step == 39 || step == 49 || step == 56 || step == 70 || step == 17 || step == 8) {
                return step;
            }
            tick();
        }
        // After 5000 ticks without a stopping step, the step returned shows in the caller's failed
        // comparison where the lesson hung.
        return state().LessonStep;
    }
};

} // namespace

TEST_F(IndirectAddressing2Lesson, TheSetUpShowsTheFsrBoxAndSetsTheReturnPoint)
{
    EXPECT_TRUE(state().ReturnPoint);
    EXPECT_EQ(m_tutor->ok.press, OkPress::EnterFsr);
    EXPECT_EQ(m_tutor->FSREdit.top, 428);
    EXPECT_EQ(m_tutor->FSREdit.text, "00000001");
    EXPECT_EQ(m_tutor->OKButt.top, 407);
    EXPECT_EQ(engine().ostrelTop(), 443);
}

TEST_F(IndirectAddressing2Lesson, EachFsrValueIsDeliveredAtItsHouse)
{
    struct Case {
        const char* bits;
        const char* line;
        int knock; // the step of the knock
        int page;
        // A value of -1 leaves the position unchecked, as for the FSR house itself.
        int target; // where the postman stands
    };
    // The seven low bits pick the house: divided by 9 they give the page, and the remainder gives
    // the place in the row. For 79 that is page 8, place 7, so x = 65 * 7 + 58 = 513. For 137 the
    // low bits are 9, so page 1, place 0, and x = 28 on the upper road.
    const Case cases[] = {
        {"1", "Address = 1 (01h)", 39, 0, 65 * 1 + 58},          // TMR0, left of the FSR house
        {"00000100", "Address = 4 (04h)", 49, 0, -1},            // the FSR house itself
        {"10000100", "Address = 132 (84h)", 49, 0, -1},          // FSR again, from bank 1
        {"00000110", "Address = 6 (06h)", 56, 0, 65 * 6 + 58},   // PORTB, right of it
        {"10000001", "Address = 129 (81h)", 70, 0, 65 * 1 + 28}, // OPTION, from the upper road
        {"10001001", "Address = 137 (89h)", 70, 1, 28},          // EECON2 on page 1, upper road
        {"00001100", "Address = 12 (0Ch)", 56, 1, 253},          // page 1, from the left edge
        {"10001100", "Address = 140 (8Ch)", 56, 1, 253},         // shared: the same house
        {"01001111", "Address = 79 (4Fh)", 56, 8, 65 * 7 + 58},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // Clearing the record makes the address line below prove this entry and not an earlier
        // one.
        m_text.clear();
        EXPECT_EQ(tryFsr(c.bits), c.knock);
        EXPECT_TRUE(m_text.wrote(c.line));
        EXPECT_EQ(m_tutor->values().shownPage, c.page);
        const int x = m_tutor->street().PostmanX;
        // The postman stops at the first frame past his target, so he may overshoot by up to 3
        // pixels, on the side he was walking towards.
        if (c.knock == 39) { // walked left
            EXPECT_LT(x, c.target);
            EXPECT_GE(x, c.target - 3);
        } else if (c.target >= 0) {
            EXPECT_GT(x, c.target);
            EXPECT_LE(x, c.target + 3);
        }
        EXPECT_FALSE(m_tutor->OKButt.enabled);
        // The next entry needs OK enabled again, so a delivery that does not return to step 8 ends
        // the test here.
        ASSERT_TRUE(tickUntilStep(8));
        EXPECT_TRUE(m_tutor->OKButt.enabled);
        EXPECT_EQ(engine().clock().interval(), 100);
    }
    EXPECT_EQ(m_tutor->FSREdit.text, "01001111");
}

TEST_F(IndirectAddressing2Lesson, IndfAndMissingAddressesAreRefusedForFiveSeconds)
{
    // The pairs differ in bit 7 alone, so both banks are refused alike: 0 is INDF, 7 is the vacant
    // address, and 80 (50h) lies just past the last house at 4Fh.
    for (const char* bits : {"00000000", "10000000", "00000111", "10000111", "01010000", "11010000"}) {
        SCOPED_TRACE(bits);
        m_text.clear();
        ASSERT_EQ(tryFsr(bits), 17);
        // Dropping the first character removes the bank bit, so "10000000" counts as INDF too.
        const bool indf = std::string(bits).substr(1) == "0000000";
        EXPECT_TRUE(m_text.wrote(indf ? "You are Indirectly addressing the INDF register. Please try again."
                                      : "This address is not available. Please try again."));
        // At 100 ms a tick, 50 ticks make five seconds; one more tick leads from step 18 back to
        // the entry.
        tick(50);
        EXPECT_EQ(state().LessonStep, 18);
        tick();
        EXPECT_EQ(state().LessonStep, 8);
        EXPECT_TRUE(m_tutor->OKButt.enabled);
    }
}

TEST_F(IndirectAddressing2Lesson, TheNextTryAfterAnotherPageRedrawsPageZero)
{
    // Address 12 is on page 1 (12 / 9), which leaves the wrong page on the screen for the next
    // entry.
    tryFsr("00001100");
    ASSERT_TRUE(tickUntilStep(8));
    ASSERT_EQ(m_tutor->values().shownPage, 1);
    m_tutor->FSREdit.text = "1";
    m_tutor->OKButtClick();
    tick();
    EXPECT_EQ(m_tutor->values().shownPage, 0);
}

TEST_F(IndirectAddressing2Lesson, StopGoesToTheClosingPartAndAStopThereEndsTheLesson)
{
    m_tutor->FSREdit.text = "00000110";
    m_tutor->OKButtClick();
    ASSERT_TRUE(tickUntilStep(28));
    engine().stopSBClick();
    EXPECT_EQ(state().LessonStep, 212);
    EXPECT_EQ(m_tutor->FSREdit.top, kParkedTop);
    EXPECT_EQ(engine().clock().interval(), 100);
    EXPECT_EQ(m_tutor->ok.press, OkPress::EnterFsr) << "kept until the full stop";
    tick(5);
    engine().stopSBClick();
    EXPECT_TRUE(state().LessonIdle);
    EXPECT_NE(m_tutor->ok.press, OkPress::EnterFsr);
}
