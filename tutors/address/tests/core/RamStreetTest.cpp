/*
 * Checks the street and the controls below the lessons: how OK turns the entry boxes into an
 * address, how the views page, where houses, signs and numbers are drawn, and what a stop resets.
 * Most tests set fields by hand and call one method, so they need no lesson script. Drawing is
 * judged by the pictures asked for, the texts written and single pixels. Two tests start lesson 2
 * to tell a full stop, which clears the entry mode, from a return point, which may keep it.
 */
#include "AddressFixture.h"

#include <algorithm>

using namespace kivoaddress;
using namespace kivoaddress::testing;
using namespace platform::colours;

namespace {

class RamStreetTest : public AddressFixture {
protected:
    RamStreet& street() { return m_tutor->street(); }
    // Counts the requests since the fixture was made, so tests that need the effect of one call
    // compare the count before and after it.
    long requests(const std::string& name) const
    {
        const auto& asked = m_pictures.requested();
        return std::count(asked.begin(), asked.end(), name);
    }
};

} // namespace

TEST_F(RamStreetTest, OkReadsTheBoxesIntoTheAddressWithRp0AsBitSeven)
{
    struct Case {
        const char* ins;
        const char* stat;
        int address;
        const char* insAfter;
        const char* statAfter;
    };
    // RP0 adds 128 to the seven typed bits: "101" is padded to 0000101 = 5, and with RP0 set it
    // becomes 133. Empty boxes read as 0 and are filled in with zeros.
    const Case cases[] = {
        {"0000101", "0", 5, "0000101", "0"},   {"101", "1", 133, "0000101", "1"},     {"", "", 0, "0000000", "0"},
        {"1001110", "1", 206, "1001110", "1"}, {"1111111", "0", 127, "1111111", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ins);
        // The press in the previous round left OK disabled, and a disabled button would ignore
        // this one.
        m_tutor->OKButt.enabled = true;
        m_tutor->InsEdit.text = c.ins;
        m_tutor->StatEdit.text = c.stat;
        const int step = state().LessonStep;
        m_tutor->OKButtClick();
        EXPECT_EQ(m_tutor->EnteredAddress, c.address);
        EXPECT_EQ(m_tutor->InsEdit.text, c.insAfter);
        EXPECT_EQ(m_tutor->StatEdit.text, c.statAfter);
        EXPECT_EQ(state().LessonStep, step + 1);
        EXPECT_FALSE(m_tutor->OKButt.enabled);
    }
}

TEST_F(RamStreetTest, OkDoesWhatTheLessonSetItTo)
{
    m_tutor->ok.press = OkPress::Step;
    m_tutor->ok.OkOnce = false;
    m_tutor->FSREdit.text = "11";
    m_tutor->OKButtClick();
    EXPECT_EQ(state().LessonStep, 0) << "the lesson does not wait for OK";
    // awaitOk arms OK for a single step: the first press uses it up, the second finds nothing
    // waiting.
    m_tutor->awaitOk();
    m_tutor->OKButtClick();
    m_tutor->OKButtClick();
    EXPECT_EQ(state().LessonStep, 1) << "a second press before the lesson waits again";
    m_tutor->awaitOk();
    m_tutor->OKButtClick();
    EXPECT_EQ(state().LessonStep, 2);
    EXPECT_TRUE(m_tutor->OKButt.enabled) << "a step without OkOnce keeps OK enabled";
    EXPECT_EQ(m_tutor->FSREdit.text, "11") << "a step reads no entry box";

    // Advance needs no awaitOk before it, but it disables OK after the press.
    m_tutor->ok.press = OkPress::Advance;
    m_tutor->OKButtClick();
    EXPECT_EQ(state().LessonStep, 3);
    EXPECT_FALSE(m_tutor->OKButt.enabled);

    m_tutor->ok.press = OkPress::EnterFsr;
    m_tutor->OKButt.enabled = true;
    m_tutor->OKButtClick();
    // The "11" typed at the start is read as binary, so it gives 3 and is padded to eight digits.
    EXPECT_EQ(m_tutor->EnteredAddress, 3);
    EXPECT_EQ(m_tutor->FSREdit.text, "00000011");
    EXPECT_EQ(state().LessonStep, 4);
}

TEST_F(RamStreetTest, PagingStopsAtBothEndsAndTheLastViewHasTwoHousesWithoutRoofs)
{
    m_tutor->LButtClick();
    EXPECT_EQ(m_tutor->RamView, 0);
    EXPECT_EQ(requests("roof0"), 0) << "< at view 0 draws nothing";
    for (int view = 1; view <= 13; ++view) {
        m_tutor->RButtClick();
    }
    EXPECT_EQ(m_tutor->RamView, 13);
    m_text.clear();
    const long roofs = requests("roof0");
    // A view holds nine addresses, so view 14 starts at 14 * 9 = 126 (7Eh) and has just 7Eh and
    // 7Fh left before the seven-bit range ends. Neither is implemented, so the count of roofs
    // stays the same.
    m_tutor->RButtClick();
    EXPECT_EQ(m_tutor->RamView, 14);
    EXPECT_EQ(requests("roof0"), roofs);
    std::vector<std::string> labels;
    for (const auto& written : m_text.written()) {
        labels.push_back(written.text);
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"7E", "7F"}));
    m_text.clear();
    m_tutor->RButtClick();
    EXPECT_EQ(m_tutor->RamView, 14);
    EXPECT_TRUE(m_text.written().empty()) << "> at view 14 draws nothing";
}

TEST_F(RamStreetTest, TheViewFrom48hRoofsOnlyTheImplementedAddresses)
{
    const long before = requests("roof0");
    // View 8 starts at 8 * 9 = 72 (48h). Of its nine addresses, 48h to 4Fh get a roof; 50h gets
    // its label but no roof.
    street().drawView(8, 0); // 48h .. 50h
    EXPECT_EQ(requests("roof0") - before, 8);
    EXPECT_TRUE(m_text.wrote("50"));
}

TEST_F(RamStreetTest, AWalkThatStartsPastItsTargetAdvancesAtOnce)
{
    // The step and the position are set by hand, so no walk leads up to the call.
    state().LessonStep = 41;
    street().WalkFrame = 0;
    street().PostmanX = 400;
    street().PostmanWalk(369);
    EXPECT_EQ(state().LessonStep, 42);
    // The frame is still drawn and moves him 3 pixels on, although 400 is already past 369.
    EXPECT_EQ(street().PostmanX, 403);
    EXPECT_EQ(street().WalkFrame, 1);
    // Walking left, past the target means below it: 10 is less than 20.
    street().PostmanX = 10;
    street().TopPostmanWalkLeft(20, 350);
    EXPECT_EQ(state().LessonStep, 43);
}

TEST_F(RamStreetTest, HouseNumbersOutOfRangeAreRefused)
{
    // The three calls cover a number above 255, a negative one and a place beyond the nine of a
    // row; none may ask for a picture.
    const std::size_t before = m_pictures.requested().size();
    street().DrawHouseNumber(256, 1);
    street().DrawHouseNumber(-1, 1);
    street().DrawHouseNumber(5, 9);
    EXPECT_EQ(m_pictures.requested().size(), before);
    // The number is shown in hexadecimal, one picture a digit, so 85h asks for "eight" and "five".
    street().DrawHouseNumber(0x85, 5);
    EXPECT_EQ(requests("eight"), 1);
    EXPECT_EQ(requests("five"), 1);
    EXPECT_EQ(pixel(65 * 5 + 57, 186), Red); // the fake picture's corner marks where it went
}

TEST_F(RamStreetTest, TheStreetFrontLeavesNoHouseAtIndfAndTheVacantAddress)
{
    street().DrawStreet0();
    // Houses stand 65 pixels apart from x = 25; a point 30 pixels in lies within the house, so
    // black means none was drawn.
    EXPECT_EQ(pixel(25 + 30, 160), Black); // house 0's place, above its sign
    EXPECT_EQ(pixel(25 + 65 * 7 + 30, 160), Black);
    EXPECT_EQ(pixel(25 + 65 * 7, 215), Red); // the "vacant" sign
    EXPECT_EQ(pixel(25 + 65 * 1, 150), Red); // house 1
    EXPECT_FALSE(m_text.wrote("VACANT")) << "the street front names no register at 07h";
}

TEST_F(RamStreetTest, StopParksTheControlsAndAFullStopForgetsTheViewAndTheFsrMode)
{
    start(2);
    // These values differ from what a stop leaves behind, so each check below can tell that the
    // stop did its work.
    m_tutor->InsEdit.top = 406;
    m_tutor->LButt.top = 360;
    m_tutor->OKButt.enabled = false;
    m_tutor->ok = OkMode{OkPress::EnterFsr, false};
    m_tutor->RamView = 5;
    engine().stopSBClick();
    EXPECT_EQ(m_tutor->InsEdit.top, kParkedTop);
    EXPECT_EQ(m_tutor->LButt.top, kParkedTop);
    EXPECT_TRUE(m_tutor->OKButt.enabled);
    EXPECT_EQ(m_tutor->ok.press, OkPress::EnterInstruction);
    EXPECT_TRUE(m_tutor->ok.OkOnce);
    EXPECT_EQ(m_tutor->RamView, 0);
}

TEST_F(RamStreetTest, AReturnPointForgetsAStepOrAnAdvanceButKeepsTheFsrEntry)
{
    // Each pair holds the mode before the stop and the mode expected after it.
    for (const auto& [set, kept] :
         {std::pair{OkPress::Step, OkPress::EnterInstruction}, std::pair{OkPress::Advance, OkPress::EnterInstruction},
          std::pair{OkPress::EnterFsr, OkPress::EnterFsr}}) {
        start(2);
        m_tutor->ok.press = set;
        // Set by hand, since the lesson's own steps have not run this far.
        state().ReturnPoint = true;
        engine().StopAll();
        EXPECT_FALSE(state().LessonIdle) << "a return point goes on with the lesson";
        EXPECT_EQ(m_tutor->ok.press, kept);
        // Stops the lesson that the return point kept going, before the next round starts lesson 2
        // again.
        engine().stopSBClick();
    }
}
