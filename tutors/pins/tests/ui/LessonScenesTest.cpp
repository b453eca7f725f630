#include "tutors/pins/ui/PinsWindow.h"

#include "tutors/engine/ui/QtTextPainter.h"

#include "platform/testing/FakeDesktop.h"

#include <QPoint>

#include <gtest/gtest.h>
#include <memory>
#include <vector>

using namespace kivopins;
using namespace platform::colours;

namespace {

// The lessons played on their drawn pictures: what a step erases is gone whole, and what it draws joins the
// scene without cutting what stays.
class LessonScenes : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_window = std::make_unique<PinsWindow>();
        engine().clock().tick();
    }

    tutors::LessonEngine& engine() { return m_window->tutor().engine(); }
    platform::Rgb pixel(int x, int y) { return engine().canvas().pixel(x, y); }

    void start(int lessonNo)
    {
        engine().ListBoxChange(lessonNo - 1);
        engine().startSBClick();
    }
    // Plays until the lesson reaches `step`, before that step runs.
    void playTo(int step)
    {
        for (int i = 0; i < 20000 && engine().state().LessonStep != step && engine().clock().enabled(); ++i) {
            engine().clock().tick();
        }
        ASSERT_EQ(engine().state().LessonStep, step);
    }

    // Pixels of the rectangle (right and bottom exclusive) that are not black.
    int litPixels(int left, int top, int right, int bottom)
    {
        int lit = 0;
        for (int y = top; y < bottom; ++y) {
            for (int x = left; x < right; ++x) {
                lit += pixel(x, y) != Black;
            }
        }
        return lit;
    }
    int pixelsOf(platform::Rgb colour, int left, int top, int right, int bottom)
    {
        int found = 0;
        for (int y = top; y < bottom; ++y) {
            for (int x = left; x < right; ++x) {
                found += pixel(x, y) == colour;
            }
        }
        return found;
    }
    std::vector<platform::Rgb> region(int left, int top, int right, int bottom)
    {
        std::vector<platform::Rgb> pixels;
        for (int y = top; y < bottom; ++y) {
            for (int x = left; x < right; ++x) {
                pixels.push_back(pixel(x, y));
            }
        }
        return pixels;
    }

    platform::testing::FakeDesktop m_desktop;
    std::unique_ptr<PinsWindow> m_window;
};

} // namespace

TEST_F(LessonScenes, TheLatchGateOpensAndClosesWithNoOtherBarLeft)
{
    start(2);
    playTo(44); // the gate opened, the waiting bit erased
    EXPECT_EQ(litPixels(300, 184, 344, 204), 0) << "nothing of the closed gate above the line";
    EXPECT_GT(pixelsOf(White, 329, 216, 344, 259), 0) << "the gate lies open below the line";
    for (int x = 275; x < 295; ++x) {
        EXPECT_EQ(pixel(x, 205), Olive) << "the Data In line where the bit waited, x " << x;
    }
    playTo(53); // the gate closed on the new bit
    EXPECT_EQ(litPixels(329, 184, 344, 259), 0) << "nothing of the open gate";
    EXPECT_EQ(pixel(326, 205), White) << "the gate stands across the line";
    EXPECT_EQ(pixel(326, 190), White);
}

TEST_F(LessonScenes, TheLatchedBitTravelsAloneThroughTheOutputGateIntoW)
{
    start(3);
    playTo(32);
    EXPECT_EQ(pixelsOf(Yellow, 377, 191, 404, 242), 0) << "the latch's border clear of the output gate";
    playTo(35); // the bit passed the gate, which closed behind it
    EXPECT_EQ(litPixels(378, 219, 404, 242), 0) << "nothing of the open output gate";
    EXPECT_EQ(pixel(390, 205), White) << "the output gate stands across the line";
    playTo(37); // the bit arrived in W
    EXPECT_EQ(pixelsOf(Olive, 511, 311, 569, 336), 0) << "no piece of the data line in the W Reg box";
    EXPECT_GT(pixelsOf(Aqua, 532, 311, 552, 336), 0) << "the bit itself";
}

TEST_F(LessonScenes, ThePinsTiesComeAndGoWhole)
{
    start(4);
    playTo(71); // the ground tie removed
    EXPECT_EQ(litPixels(443, 173, 480, 271), 0) << "nothing of the ground tie";
    for (int x = 431; x < 450; ++x) {
        SCOPED_TRACE(x);
        const platform::Rgb top = pixel(x, 168);
        for (int y = 169; y < 183; ++y) {
            EXPECT_EQ(pixel(x, y), top) << "the pin square, row " << y;
        }
    }
    playTo(73); // the pin tied high
    for (int x = 442; x < 460; ++x) {
        EXPECT_EQ(pixel(x, 175), x < 444 ? Black : Red) << "the 5 V tie's lead reaches the pin, x " << x;
    }
}

TEST_F(LessonScenes, TheLatchBoxesLabelsKeepClearOfTheDataPaths)
{
    start(5);
    playTo(59); // the latches drawn, before the write's path
    for (int x = 176; x < 241; ++x) {
        EXPECT_EQ(pixel(x, 175), Black) << "the Output latch's path row, x " << x;
        EXPECT_EQ(pixel(x, 329), Black) << "the Input latch's path row, x " << x;
    }
}

TEST_F(LessonScenes, TheOutputLatchStageKeepsTheBoxesBordersAndItsPartsLeaveNothing)
{
    start(6);
    playTo(20); // the output latch opened up over the boxes' right side
    for (const auto& [top, bottom] : {std::pair{120, 183}, std::pair{199, 228}}) {
        for (int y = top; y < bottom; ++y) {
            EXPECT_EQ(pixel(241, y), Yellow) << "the boxes' right border, y " << y;
        }
    }
    playTo(29); // the arrows at the two switches have blinked
    for (int x = 176; x < 241; ++x) {
        EXPECT_EQ(pixel(x, 199), Yellow) << "the TriState box's top border, x " << x;
    }
    playTo(34); // the 5 V switch closed
    for (int y = 120; y < 183; ++y) {
        EXPECT_EQ(pixel(241, y), Yellow) << "the Output box's right border, y " << y;
    }
    playTo(56); // the LED removed
    EXPECT_EQ(litPixels(442, 171, 480, 320), 0) << "nothing of the LED";
    playTo(94); // the finger gone after the spark
    EXPECT_EQ(litPixels(442, 161, 560, 206), 0) << "nothing of the finger";
    playTo(98); // the protection diodes on the pin lead
    EXPECT_EQ(pixel(384, 175), Teal) << "the pin lead runs on through the diodes";
    EXPECT_EQ(pixel(395, 175), Teal);
}

TEST_F(LessonScenes, TheChipOnItsOwnHidesThePortPictureWhole)
{
    start(7);
    playTo(21);
    EXPECT_EQ(litPixels(365, 287, 435, 320), 0);
}

TEST_F(LessonScenes, ThePortNameKeepsOffTheOutputLatchesBorder)
{
    start(10);
    playTo(22); // "PortA" written above the latches
    int top = 100;
    while (top < 130 && pixel(300, top) != Yellow) {
        ++top;
    }
    for (int x = 233; x < 344; ++x) {
        EXPECT_EQ(pixel(x, top), Yellow) << "the box's top border, x " << x;
    }
}

TEST_F(LessonScenes, TheSliderMovesWithoutWipingThePotentiometer)
{
    struct Case {
        int lesson, drawn, runDone;
    };
    for (const Case& c : {Case{11, 50, 60}, Case{12, 47, 49}}) {
        SCOPED_TRACE(c.lesson);
        start(c.lesson);
        playTo(c.drawn); // the potentiometer with its slider at the bottom, y 246
        const std::vector<platform::Rgb> before = region(210, 205, 244, 246);
        playTo(c.runDone); // the slider ran up to y 190
        EXPECT_TRUE(region(210, 205, 244, 246) == before) << "the rows the slider passed";
        engine().stopSBClick();
    }
}

TEST_F(LessonScenes, TheOpenDrainSceneKeepsItsBordersAndTheLedHangsOnRa4sLine)
{
    start(13);
    playTo(16); // the output latches, their values written above and in them
    int top = 170;
    while (top < 190 && pixel(230, top) != Yellow) {
        ++top;
    }
    for (int x = 186; x < 256; ++x) {
        EXPECT_EQ(pixel(x, top), Yellow) << "the Write latch's top border, x " << x;
    }
    playTo(30); // the LED to ground
    for (int x = 394; x < 402; ++x) {
        EXPECT_NE(pixel(x, 197), Black) << "x " << x;
    }
    playTo(43); // the LED hung from the supply instead
    for (int x = 394; x < 417; ++x) {
        EXPECT_NE(pixel(x, 197), Black) << "x " << x;
    }
    EXPECT_EQ(litPixels(397, 200, 431, 331), 0) << "nothing of the LED to ground";
}

// A lesson writes a row of bits, then blinks or rewrites some of them: the row reads as one write of it would.
TEST_F(LessonScenes, BitsWrittenOverARowCoverItsDigitsExactly)
{
    struct Case {
        int lesson, after, x, y;
        const char* row;
    };
    const Case cases[] = {
        {8, 40, 456, 123, "00011100"}, // STATUS: Z set by CLRF
        {8, 46, 456, 123, "00111100"}, // RP0 set
        {8, 64, 456, 123, "00011100"}, // RP0 cleared
        {9, 12, 238, 277, "00000111"}, // PortA's input row after its three unused bits blink
        {9, 24, 238, 203, "00011111"}, // its TriState row, likewise
        {9, 42, 238, 277, "00010101"}, // the switches' five bits blink
        {9, 52, 456, 123, "00011000"}, // the RP0 digit blinks
        {9, 56, 238, 203, "00011111"}, // the five TriState bits blink
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "lesson " << c.lesson << " step " << c.after);
        start(c.lesson);
        playTo(c.after);
        platform::Raster drawn(72, 19);
        tutors::QtTextPainter painter;
        painter.text(drawn, 2, 1, c.row, tutors::TextStyle{10, true, White, Black});
        int differing = 0;
        for (int y = 0; y < drawn.height(); ++y) {
            for (int x = 0; x < drawn.width(); ++x) {
                differing += (pixel(c.x - 2 + x, c.y - 1 + y) != Black) != (drawn.pixel(x, y) != Black);
            }
        }
        EXPECT_EQ(differing, 0) << "pixels unlike the row " << c.row << " drawn at once";
        engine().stopSBClick();
    }
}

TEST_F(LessonScenes, TheKeypadsResistorsGoWithTheirRailAndLeaveThePinsNames)
{
    start(17);
    playTo(31);
    const std::vector<platform::Rgb> names = region(440, 250, 472, 340);
    playTo(32); // the resistors and the rail removed
    EXPECT_TRUE(region(440, 250, 472, 340) == names) << "the pins' names and lines";
    EXPECT_EQ(litPixels(455, 231, 545, 250), 0) << "nothing of the rail";
}

TEST_F(LessonScenes, TheArrowsAtTheInputBufferLeaveItsBorderWhole)
{
    struct Case {
        int lesson, after;
    };
    for (const Case& c : {Case{11, 34}, Case{12, 24}}) {
        SCOPED_TRACE(c.lesson);
        start(c.lesson);
        playTo(c.after); // the arrow inside the buffer, or the one above it, blinked and erased
        int top = 195;
        while (top < 230 && pixel(300, top) != Yellow) {
            ++top;
        }
        int bottom = 265;
        while (bottom > 240 && pixel(300, bottom) != Yellow) {
            --bottom;
        }
        for (int x = 282; x < 314; ++x) { // each border two pixels thick
            EXPECT_EQ(pixel(x, top), Yellow) << "the buffer's top border, x " << x;
            EXPECT_EQ(pixel(x, top + 1), Yellow) << "the buffer's top border, x " << x;
            EXPECT_EQ(pixel(x, bottom - 1), Yellow) << "the buffer's bottom border, x " << x;
            EXPECT_EQ(pixel(x, bottom), Yellow) << "the buffer's bottom border, x " << x;
        }
        engine().stopSBClick();
    }
}

TEST_F(LessonScenes, ThePortBBlockStaysWholeBetweenTheComputerAndTheEquipment)
{
    start(10);
    playTo(51); // the computer and the equipment busy on PortB
    for (int y = 209; y < 291; ++y) {
        EXPECT_EQ(pixel(435, y), Aqua) << "left edge, y " << y;
        EXPECT_EQ(pixel(493, y), Aqua) << "right edge, y " << y;
    }
    for (int x = 435; x < 494; ++x) {
        EXPECT_EQ(pixel(x, 209), Aqua) << "top edge, x " << x;
        EXPECT_EQ(pixel(x, 290), Aqua) << "bottom edge, x " << x;
    }
    EXPECT_EQ(pixel(487, 291), Olive) << "the equipment's cable from the block";
}

TEST_F(LessonScenes, TheDisplaysWiresRunEachFromItsPinToTheDisplay)
{
    start(8);
    playTo(21); // the chip and its display shown
    constexpr int kFirstPinRow = 218;
    constexpr int kPinPitch = 13;
    constexpr int kDisplayLeft = 520;
    for (int wire = 0; wire < 8; ++wire) {
        SCOPED_TRACE(wire);
        const QPoint start(460, kFirstPinRow + kPinPitch * wire);
        ASSERT_NE(pixel(start.x() - 1, start.y()), Black) << "the pin";
        ASSERT_EQ(pixel(start.x(), start.y()), Olive) << "the wire leaves the pin";
        // The olive pixels joined to the wire's start.
        std::vector<QPoint> reached{start};
        const int width = engine().canvas().width();
        const int height = engine().canvas().height();
        std::vector<std::vector<bool>> seen(width, std::vector<bool>(height));
        seen[start.x()][start.y()] = true;
        bool meetsDisplay = false;
        for (std::size_t next = 0; next < reached.size(); ++next) {
            const QPoint at = reached[next];
            meetsDisplay |= at.x() == kDisplayLeft - 1 && pixel(kDisplayLeft, at.y()) != Black;
            for (const QPoint step : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
                const QPoint to = at + step;
                if (to.x() >= 0 && to.x() < width && to.y() >= 0 && to.y() < height && !seen[to.x()][to.y()] &&
                    pixel(to.x(), to.y()) == Olive) {
                    seen[to.x()][to.y()] = true;
                    reached.push_back(to);
                }
            }
        }
        EXPECT_TRUE(meetsDisplay) << "the wire reaches the display's side";
        for (int other = 0; other < 8; ++other) {
            if (other != wire) {
                EXPECT_FALSE(seen[460][kFirstPinRow + kPinPitch * other]) << "joined to wire " << other;
            }
        }
    }
}
