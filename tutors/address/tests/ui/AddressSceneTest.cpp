#include "tutors/address/ui/AddressWindow.h"

#include "platform/testing/FakeDesktop.h"
#include "platform/testing/GuiHelpers.h"

#include <QLineEdit>
#include <gtest/gtest.h>
#include <set>

using namespace kivoaddress;
using namespace platform::colours;
using tutors::LessonEngine;

namespace {

// The lessons' scenes as the window draws them, probed pixel by pixel where a later drawing once left part of an
// earlier one behind or covered what must stay in sight.
class AddressSceneTest : public ::testing::Test {
protected:
    void SetUp() override { engine().clock().tick(); }

    tutors::LessonEngine& engine() { return m_window.tutor().engine(); }
    platform::Raster& canvas() { return engine().canvas(); }

    // Starts the lesson and plays it, pressing OK whenever the lesson waits for it, until it reaches the step.
    void playTo(int lessonNo, int step)
    {
        engine().ListBoxChange(lessonNo - 1);
        engine().startSBClick();
        AddressTutor& tutor = m_window.tutor();
        for (int i = 0; i < 50000 && engine().state().LessonStep != step; ++i) {
            if (i % 200 == 199 && tutor.OKButt.shown() && tutor.OKButt.enabled) {
                tutor.OKButtClick();
            }
            engine().clock().tick();
        }
        ASSERT_EQ(engine().state().LessonStep, step);
    }

    // The colours found in the rectangle, edges included.
    std::set<platform::Rgb> coloursIn(int left, int top, int right, int bottom)
    {
        std::set<platform::Rgb> found;
        for (int y = top; y <= bottom; ++y) {
            for (int x = left; x <= right; ++x) {
                found.insert(canvas().pixel(x, y));
            }
        }
        return found;
    }

    bool blackIn(int left, int top, int right, int bottom)
    {
        return coloursIn(left, top, right, bottom) == std::set<platform::Rgb>{Black};
    }

    platform::testing::FakeDesktop m_desktop;
    AddressWindow m_window;
};

} // namespace

// Each walker and the dog, moved frame by frame over a black road, leaves nothing behind the place he stands.
TEST_F(AddressSceneTest, WalkersLeaveNoTrail)
{
    RamStreet& street = m_window.tutor().street();
    struct Walk {
        const char* name;
        std::function<void()> step;
        int y;
        int width;
        int height;
    };
    const Walk walks[] = {
        {"postman right", [&] { street.PostmanWalk(600); }, 258, 18, 20},
        {"postman left", [&] { street.PostmanWalkLeft(10); }, 258, 18, 20},
        {"postman from above, right", [&] { street.TopPostmanWalk(600, 200); }, 200, 20, 19},
        {"postman from above, left", [&] { street.TopPostmanWalkLeft(10, 200); }, 200, 20, 19},
    };
    for (const Walk& walk : walks) {
        SCOPED_TRACE(walk.name);
        canvas().fillRect(0, walk.y - 5, LessonEngine::kClientWidth, walk.y + 25, Black);
        street.PostmanX = 300;
        street.WalkFrame = 0;
        for (int frame = 0; frame < 24; ++frame) {
            walk.step();
        }
        const int lastX = street.PostmanX - (street.PostmanX > 300 ? 3 : -3);
        EXPECT_FALSE(blackIn(lastX, walk.y, lastX + walk.width - 1, walk.y + walk.height - 1)) << "he is in sight";
        EXPECT_TRUE(blackIn(0, walk.y - 5, lastX - 1, walk.y + 25));
        EXPECT_TRUE(blackIn(lastX + walk.width, walk.y - 5, LessonEngine::kClientWidth - 1, walk.y + 25));
    }

    canvas().fillRect(0, 260, LessonEngine::kClientWidth, 285, Black);
    street.DogWalking = true;
    street.DogFrame = 0;
    street.DogX = 200;
    for (int tick = 0; tick < 500 && street.DogWalking; ++tick) {
        street.WalkTheDog();
        if (street.DogFrame == 5) {
            EXPECT_TRUE(blackIn(0, 265, street.DogX - 3, 280)) << "behind the dog trotting right";
        }
    }
    EXPECT_FALSE(street.DogWalking);
    std::set<platform::Rgb> behind = coloursIn(street.DogX + 22, 265, LessonEngine::kClientWidth - 1, 280);
    behind.erase(Olive); // the dot it leaves on purpose
    EXPECT_EQ(behind, std::set<platform::Rgb>{Black}) << "behind the dog trotting back";
}

// The RAM map's page numbers stand once under their columns: nothing between them.
TEST_F(AddressSceneTest, TheRamMapNamesEachPageOnce)
{
    playTo(2, 16);
    for (const int gapLeft : {255, 305, 355}) {
        SCOPED_TRACE(gapLeft);
        EXPECT_TRUE(blackIn(gapLeft, 345, gapLeft + 33, 358));
        EXPECT_FALSE(blackIn(gapLeft - 15, 345, gapLeft - 2, 358)) << "the page number left of the gap";
    }
}

// The chains hang from PCLATH and PCL into the Program Counter's box and leave its name clear.
TEST_F(AddressSceneTest, TheChainsLeaveTheProgramCountersNameClear)
{
    playTo(1, 30);
    const platform::Rgb chain = 0xC0C0C0;
    EXPECT_TRUE(coloursIn(257, 200, 264, 210).contains(chain));
    EXPECT_TRUE(coloursIn(334, 200, 341, 210).contains(chain));
    EXPECT_FALSE(coloursIn(242, 254, 355, 288).contains(chain));
    EXPECT_TRUE(coloursIn(242, 254, 355, 270).contains(White)) << "its name";
}

// The 7-segment display sits under the table of RETLW lines and leaves each line on black.
TEST_F(AddressSceneTest, TheDisplayLeavesTheRetlwLinesOnBlack)
{
    playTo(11, 14);
    const std::set<platform::Rgb> table = coloursIn(488, 135, 625, 283);
    EXPECT_TRUE(table.contains(Gray)) << "the lines";
    EXPECT_EQ(table, (std::set<platform::Rgb>{Black, Gray}));
    EXPECT_FALSE(blackIn(405, 245, 480, 375)) << "the display's board";

    playTo(11, 40);
    engine().stopSBClick(); // the lesson's closing scene shows where a jump past the table lands
    for (int i = 0; i < 5000 && engine().state().LessonStep != 234; ++i) {
        engine().clock().tick();
    }
    ASSERT_EQ(engine().state().LessonStep, 234);
    const std::set<platform::Rgb> pastTheTable = coloursIn(488, 284, 625, 298);
    EXPECT_TRUE(pastTheTable.contains(Yellow)) << "Code error past here.";
    EXPECT_EQ(pastTheTable, (std::set<platform::Rgb>{Black, Yellow}));
}

// A register picture draws its bits as a lesson writes them there, so that a lesson's digit covers the picture's
// digit exactly and the row never shows two digits in one place.
TEST_F(AddressSceneTest, RegisterPicturesDrawTheirBitsAsTheLessonsWriteThem)
{
    struct Register {
        const char* name;
        const char* bits;
        int bitsX;
        int bitsY;
    };
    for (const Register& r : {Register{"status", "00011000", 8, 23}, Register{"fsr", "00000000", 8, 23},
                              Register{"pcl", "00000000", 7, 20}, Register{"pclath", "00000000", 7, 20}}) {
        SCOPED_TRACE(r.name);
        engine().PasteNewPicture(r.name, 100, 100, tutors::Paste::Copy);
        const platform::Raster picture = canvas();
        engine().font(10, Teal);
        engine().brush(Black);
        engine().write(100 + r.bitsX, 100 + r.bitsY, r.bits);
        for (int y = 100; y < 145; ++y) {
            for (int x = 100; x < 190; ++x) {
                ASSERT_EQ(canvas().pixel(x, y), picture.pixel(x, y)) << x << ", " << y;
            }
        }
    }
}

// The instruction word's groups, each written later over the whole word at its place, cover the word's digits
// exactly: no digit of the earlier colour stays beside them.
TEST_F(AddressSceneTest, TheInstructionWordsGroupsCoverTheWholeWord)
{
    playTo(4, 42);
    EXPECT_TRUE(coloursIn(241, 305, 248, 318).contains(Fuchsia)) << "the destination bit";
    EXPECT_FALSE(coloursIn(185, 305, 248, 318).contains(Aqua));
    playTo(4, 48);
    EXPECT_FALSE(coloursIn(185, 300, 330, 320).contains(Aqua));
    EXPECT_TRUE(coloursIn(249, 305, 310, 318).contains(White)) << "the address bits";
}

// The GOTO word's address field, written again in another colour after its "101 ", covers the field's digits
// exactly: none of the first colour shows at its edge.
TEST_F(AddressSceneTest, TheGotoWordsAddressFieldCoversItsDigits)
{
    playTo(9, 68);
    const std::set<platform::Rgb> field = coloursIn(118, 138, 215, 155);
    EXPECT_TRUE(field.contains(Olive));
    EXPECT_FALSE(field.contains(Yellow));
    EXPECT_TRUE(coloursIn(95, 140, 117, 155).contains(Yellow)) << "the GOTO's own bits";
}

// The open door the postman knocks at covers the house's own door whole: no closed door shows beside it.
TEST_F(AddressSceneTest, TheOpenDoorCoversTheHousesDoor)
{
    playTo(3, 45);
    const platform::Rgb closedDoor = 0x5A3C1E;
    const platform::Rgb openDoor = 0x1E140A;
    const std::set<platform::Rgb> doorway = coloursIn(365, 225, 395, 255);
    EXPECT_TRUE(doorway.contains(openDoor));
    EXPECT_FALSE(doorway.contains(closedDoor));
}

// Street 0 becomes street 1 by a square pasted over the plate's digit: the square shows the new digit on the
// plate's green with no frame of its own.
TEST_F(AddressSceneTest, TheStreetPlatesNewDigitHasNoFrame)
{
    playTo(4, 117);
    EXPECT_TRUE(coloursIn(119, 73, 132, 86).contains(White)) << "the 1";
    EXPECT_FALSE(coloursIn(119, 73, 132, 74).contains(White));
    EXPECT_FALSE(coloursIn(119, 85, 132, 86).contains(White));
    EXPECT_FALSE(coloursIn(119, 73, 120, 86).contains(White));
    EXPECT_FALSE(coloursIn(131, 73, 132, 86).contains(White));
}

// The Z Flag arrow points at the digit of STATUS that CLRF and XORWF change.
TEST_F(AddressSceneTest, TheZFlagArrowPointsAtTheZDigit)
{
    playTo(9, 68);
    std::vector<int> arrow;
    for (int x = 440; x < 530; ++x) {
        if (coloursIn(x, 113, x, 125).contains(Yellow)) {
            arrow.push_back(x);
        }
    }
    ASSERT_FALSE(arrow.empty());
    const int arrowMiddle = (arrow.front() + arrow.back()) / 2;
    engine().font(8, Yellow);
    engine().brush(Black);
    engine().write(400, 130, "STATUS 00011000");
    const platform::Raster clear = canvas();
    engine().write(400, 130, "STATUS 00011100");
    std::vector<int> zDigit; // the columns that change
    for (int x = 400; x < 530; ++x) {
        for (int y = 130; y < 145; ++y) {
            if (canvas().pixel(x, y) != clear.pixel(x, y)) {
                zDigit.push_back(x);
                break;
            }
        }
    }
    ASSERT_FALSE(zDigit.empty());
    // The digits after Z may move a pixel with it; the Z digit is the first six columns that change.
    EXPECT_GE(arrowMiddle, zDigit.front());
    EXPECT_LE(arrowMiddle, zDigit.front() + 5);
}

// Indirect Addressing 2 crosses out STATUS's RP0 and leaves the bits beside it in sight.
TEST_F(AddressSceneTest, TheCrossOverRp0LeavesItsNeighboursInSight)
{
    playTo(7, 8);
    const int bitsX = 500; // STATUS drawn at (492, 59)
    for (const int bit : {1, 3}) {
        SCOPED_TRACE(bit);
        EXPECT_TRUE(coloursIn(bitsX + 8 * bit, 84, bitsX + 8 * bit + 7, 94).contains(Teal));
    }
    EXPECT_TRUE(coloursIn(509, 78, 530, 101).contains(Red)) << "the cross";
}

// Direct Addressing 2's RP0 box sits over STATUS's RP0 digit: the whole digit under it, its neighbours beside it.
TEST_F(AddressSceneTest, TheRp0BoxCoversStatussRp0Digit)
{
    playTo(5, 146);
    m_window.refresh();
    const QRect box = platform::testing::child<QLineEdit>(&m_window, "StatEdit")->geometry();
    const int rp0 = 433 + 2 * 8; // STATUS drawn at (425, 405), its bits from x 433
    std::vector<int> digit;
    // The digit's cell and the blank column on each side: the neighbours' bold strokes reach the next column out.
    for (int x = rp0 - 1; x < rp0 + 8; ++x) {
        if (coloursIn(x, 428, x, 441).contains(Teal)) {
            digit.push_back(x);
        }
    }
    ASSERT_FALSE(digit.empty());
    EXPECT_LE(box.left(), digit.front());
    EXPECT_GE(box.right(), digit.back());
    EXPECT_TRUE(coloursIn(rp0 - 8, 428, box.left() - 1, 441).contains(Teal)) << "RP1 beside the box";
    EXPECT_TRUE(coloursIn(box.right() + 1, 428, rp0 + 15, 441).contains(Teal)) << "TO beside the box";

    playTo(5, 148); // OK: the entered RP0 is written over the digit
    EXPECT_TRUE(coloursIn(rp0, 428, rp0 + 7, 441).contains(Aqua));
    EXPECT_FALSE(coloursIn(rp0 - 1, 428, rp0 + 7, 441).contains(Teal)) << "nothing of the digit it covers";
}

// A PCLATH that sends the computed jump off the table flashes the screen red and back: the PCLATH box keeps its
// frame through the flash.
TEST_F(AddressSceneTest, ThePclathBoxKeepsItsFrameThroughTheCrashFlash)
{
    playTo(11, 119);
    AddressTutor& tutor = m_window.tutor();
    const platform::Rgb frame = canvas().pixel(191, 255);
    ASSERT_NE(frame, Black);
    tutor.PCLAEdit.text = "00000000";
    for (int i = 0; i < 5000 && engine().state().LessonStep != 153; ++i) {
        if (i % 50 == 49 && tutor.OKButt.shown() && tutor.OKButt.enabled) {
            tutor.OKButtClick();
        }
        engine().clock().tick();
    }
    ASSERT_EQ(engine().state().LessonStep, 153);
    EXPECT_EQ(canvas().pixel(191, 255), frame);
    EXPECT_EQ(canvas().pixel(230, 236), frame);
    EXPECT_EQ(canvas().pixel(406, 169), Black) << "the flash is over";
}
