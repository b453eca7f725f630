/*
 * Drives lesson 5 from its interactive rest at step 146, where a bit for RP0 and seven address
 * bits are typed and OK sends the postman to a house. A try ends at a door step (164 for the road
 * at 380, 176 for the road at 113) or at the refusal step 159, and the lesson then plays back to
 * step 146, ready for the next entry. The tests check the text written, the page shown and the
 * postman's position, and that Stop puts the controls away.
 */
#include "AddressFixture.h"

using namespace kivoaddress;
using namespace kivoaddress::testing;
using namespace platform::colours;

namespace {

class DirectAddressing2Lesson : public AddressFixture {
protected:
    void SetUp() override
    {
        AddressFixture::SetUp();
        start(5);
        ASSERT_TRUE(tickUntilStep(146));
    }

    // Types the entry, presses OK and plays until the postman stands at the door, a refusal is cleared, or
    // the lesson rests again; returns the step reached.
    int tryAddress(const char* rp0, const char* address)
    {
        // Both boxes must be filled before the press, since OK takes the entry from them. The
        // press must also move the lesson off step 146 at once: the loop looks at the step before
        // its first tick and would otherwise return 146 straight away.
        m_tutor->StatEdit.text = rp0;
        m_tutor->InsEdit.text = address;
        m_tutor->OKButtClick();
        for (int i = 0; i < 3000; ++i) {
            const int step = state().LessonStep;
            if (step == 164 || step == 176 || step == 159 || step == 146) {
                return step;
            }
            tick();
        }
        return state().LessonStep;
    }
};

} // namespace

TEST_F(DirectAddressing2Lesson, TheSetUpShowsTheEntriesAndMovesTheLogoOutOfTheWay)
{
    EXPECT_EQ(m_tutor->InsEdit.top, 406);
    EXPECT_EQ(m_tutor->StatEdit.top, 428);
    EXPECT_EQ(m_tutor->OKButt.top, 407);
    EXPECT_EQ(m_tutor->InsEdit.text, "0000101");
    EXPECT_EQ(engine().ostrelTop(), 443);
    tick(100);
    EXPECT_EQ(state().LessonStep, 146) << "the lesson rests until OK";
}

TEST_F(DirectAddressing2Lesson, EachAddressGoesToItsHouseOnItsRoad)
{
    struct Case {
        const char* rp0;
        const char* bits;
        const char* line;
        int page;
        int doorStep;
        int house;
        int road;
    };
    // RP0 is bit 7 of the address, so 1 and 1001110 give 128 + 78 = 206. The expected values fit
    // nine houses to a page: 78 = 8 * 9 + 6 is page 8, house 6.
    const Case cases[] = {
        {"0", "0000101", "Address = 5 (05h)", 0, 164, 5, 380},   // PORTA
        {"1", "0000101", "Address = 133 (85h)", 0, 176, 5, 113}, // TRISA, bank 1's own
        {"1", "0000011", "Address = 131 (83h)", 0, 164, 3, 380}, // STATUS, shared
        {"1", "1001110", "Address = 206 (CEh)", 8, 164, 6, 380}, // a general register, through bank 0's road
        {"0", "0001100", "Address = 12 (0Ch)", 1, 164, 3, 380},  // the first general register
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        m_text.clear();
        EXPECT_EQ(tryAddress(c.rp0, c.bits), c.doorStep);
        EXPECT_TRUE(m_text.wrote(c.line));
        EXPECT_EQ(m_tutor->values().shownPage, c.page);
        // House 5 gives 65 * 5 + 56 = 381 on road 380 and 325 + 31 = 356 on road 113; the postman
        // must stand 1 to 3 pixels past it.
        const int target = 65 * c.house + (c.road == 113 ? 31 : 56);
        EXPECT_GT(m_tutor->street().PostmanX, target);
        EXPECT_LE(m_tutor->street().PostmanX, target + 3);
        EXPECT_FALSE(m_tutor->OKButt.enabled) << "no second OK during an experiment";
        ASSERT_TRUE(tickUntilStep(146));
        EXPECT_TRUE(m_tutor->OKButt.enabled);
    }
}

TEST_F(DirectAddressing2Lesson, IndfAndMissingAddressesAreRefusedAndTheTurnedPageStays)
{
    struct Case {
        const char* rp0;
        const char* bits;
        const char* message;
        int page;
    };
    const char* indirect = "This is an Indirect Address. Please try again.";
    const char* missing = "This address is not available. Please try again.";
    const Case cases[] = {
        {"0", "1111111", missing, 14},                               // 7Fh turns to the last page first
        {"", "", indirect, 0},                                       // two empty boxes count as 0
        {"1", "0000000", indirect, 0}, {"1", "0000111", missing, 0}, // 87h
        {"0", "1010000", missing, 8},                                // 50h
        {"1", "1010000", missing, 8},                                // D0h
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.rp0) + "/" + c.bits);
        m_text.clear();
        EXPECT_EQ(tryAddress(c.rp0, c.bits), 159);
        EXPECT_TRUE(m_text.wrote(c.message));
        EXPECT_EQ(m_tutor->values().shownPage, c.page);
        ASSERT_TRUE(tickUntilStep(146));
        EXPECT_TRUE(m_tutor->OKButt.enabled);
        // The case with empty boxes also ends with text in the RP0 box: the lesson has filled it
        // in by the time it rests again.
        EXPECT_EQ(m_tutor->StatEdit.text.empty(), false);
    }
}

TEST_F(DirectAddressing2Lesson, StopEndsTheLessonFullyAndParksTheControls)
{
    tryAddress("0", "0000101");
    // The postman is at the door here, so Stop comes in the middle of an experiment, while OK is
    // disabled, and must enable it again.
    engine().stopSBClick();
    EXPECT_TRUE(state().LessonIdle);
    EXPECT_EQ(m_tutor->InsEdit.top, kParkedTop);
    EXPECT_EQ(m_tutor->OKButt.top, kParkedTop);
    EXPECT_TRUE(m_tutor->OKButt.enabled);
    EXPECT_EQ(engine().ostrelTop(), AddressTutor::kOstrelTop);
    EXPECT_EQ(engine().clock().interval(), 100);
}
