/*
 * Drives the tutor's port controls directly: the seven-segment displays, the write box, the
 * switches and the computer sound. Most tests call one tutor method or send one mouse press, then
 * read the effect back from the fake ports as pixels on the canvas, texts at fixed positions or
 * sound plays. The displays are read by turning the colour at one point in each segment back into
 * a bit, so a drawn value can be compared with the number that was written. Segments have to be
 * painted silver first, since only silver and lime are accepted there.
 */
#include "PinsFixture.h"

using namespace kivopins;
using namespace kivopins::testing;
using namespace platform::colours;

namespace {

class PortControls : public PinsFixture {
protected:
    // Silver segments at display 0's seeds, as the "seg7" picture has them.
    void silverSegments(int display)
    {
        for (const auto& [x, y] : seeds(display)) {
            engine().fillRect(x - 1, y - 1, x + 2, y + 2, Silver);
        }
    }
    // One point inside each segment, in bit order: the index in the list is the bit that lights
    // the segment.
    static std::vector<std::pair<int, int>> seeds(int display)
    {
        if (display == 0) {
            // The eighth point, bit 7, is the decimal point.
            return {{543, 274}, {555, 282}, {555, 300}, {543, 310}, {534, 300}, {534, 282}, {543, 292}, {562, 311}};
        }
        // With seven points, the highest value that can be read back is 127.
        return {{260, 267}, {270, 275}, {270, 295}, {260, 304}, {249, 295}, {249, 275}, {260, 285}};
    }
    // Rebuilds the value from the colours. With lime at points 1 and 2 and silver elsewhere it
    // gives 2 + 4 = 6. A colour other than lime or silver fails the test and counts as unlit.
    int litSegments(int display)
    {
        int lit = 0;
        const auto points = seeds(display);
        for (std::size_t bit = 0; bit < points.size(); ++bit) {
            const platform::Rgb colour = pixel(points[bit].first, points[bit].second);
            EXPECT_TRUE(colour == Lime || colour == Silver) << "bit " << bit;
            if (colour == Lime) {
                lit |= 1 << bit;
            }
        }
        return lit;
    }
};

} // namespace

TEST_F(PortControls, SevenSegmentLightsTheSegmentsOfTheSetBits)
{
    // 128 lights the point alone and 1 a single segment, so bits drawn in the wrong order would
    // show.
    for (int value : {0, 6, 91, 63, 79, 255, 128, 1}) {
        SCOPED_TRACE(value);
        silverSegments(0);
        m_tutor->Draw7Segment(value, 0);
        EXPECT_EQ(litSegments(0), value);
        // Cleared bits go back to silver.
        m_tutor->Draw7Segment(0, 0);
        EXPECT_EQ(litSegments(0), 0);
    }
}

TEST_F(PortControls, TheSecondDisplayHasNoPoint)
{
    silverSegments(1);
    // Painted silver so that a stray fill for bit 7 of the second display would turn it lime.
    engine().fillRect(561, 310, 564, 313, Silver); // display 0's point stays as it is
    m_tutor->Draw7Segment(255, 1);
    EXPECT_EQ(litSegments(1), 127);
    EXPECT_EQ(pixel(562, 311), Silver);
}

TEST_F(PortControls, WriteToPortShowsTheValueInTheLatchesAndTheDisplayAndLeavesTheZeroFlag)
{
    // An entry above 255 is cut to 255, in the box as well as on the port. 91 is 64 + 16 + 8 + 2 +
    // 1, hence 01011011.
    struct Case {
        const char* typed;
        const char* shownInBox;
        const char* digits;
    };
    // Read before the first write, so that the entry 0 is also seen to leave the flag's digit
    // alone.
    const std::string zero = textAt(496, 123);
    for (const Case& c : {Case{"300", "255", "11111111"}, Case{"0", "0", "00000000"}, Case{"91", "91", "01011011"},
                          Case{"255", "255", "11111111"}}) {
        SCOPED_TRACE(c.typed);
        silverSegments(0);
        m_tutor->controls.PortEdit = c.typed;
        m_tutor->WriteSBClick();
        EXPECT_EQ(m_tutor->controls.PortEdit, c.shownInBox);
        EXPECT_EQ(textAt(20, 210), std::string("MOVLW b'") + c.digits + "'");
        EXPECT_EQ(textAt(20, 230), "MOVWF PortB");
        EXPECT_EQ(textAt(238, 123), c.digits);
        EXPECT_EQ(textAt(238, 277), c.digits);
        EXPECT_EQ(colourAt(238, 277), Aqua);
        EXPECT_EQ(textAt(496, 123), zero) << "MOVLW and MOVWF change no STATUS bit";
        EXPECT_EQ(litSegments(0), std::stoi(c.shownInBox));
    }
}

TEST_F(PortControls, AnEmptyEntryIsRefusedInPlace)
{
    m_tutor->controls.PortEdit = "";
    // Emptied here so that any text found afterwards must come from the click.
    m_text.clear();
    m_tutor->WriteSBClick();
    EXPECT_TRUE(m_text.written().empty());
    EXPECT_TRUE(m_desktop.messages().empty());
    EXPECT_EQ(m_tutor->controls.PortEdit, "");
}

TEST_F(PortControls, TheEntryTakesDigitsBackspaceAndEnterOnly)
{
    // 8 is backspace and 13 is Enter. Escape, 27, is refused below, as are the minus sign and the
    // point, so only unsigned whole numbers can be typed.
    for (char key : {'0', '5', '9', char(8), char(13)}) {
        EXPECT_TRUE(PinsTutor::PortEditAccepts(key)) << int(key);
    }
    for (char key : {'a', '-', ' ', '.', char(27)}) {
        EXPECT_FALSE(PinsTutor::PortEditAccepts(key)) << int(key);
    }
}

TEST_F(PortControls, AClickOnASwitchContactChangesItsBitOnlyWhenTheLevelChanges)
{
    struct Case {
        int x, y;   // the press
        int inputs; // PortAInputs after it, from 21
        bool changed;
    };
    // 21 is binary 10101: RA0, RA2 and RA4 are high, RA1 and RA3 low. The left contacts give 0 and
    // the right ones 1, so a change adds or takes away the bit's weight: 21 - 4 = 17 for RA2, 21 +
    // 8 = 29 for RA3.
    const Case cases[] = {
        {430, 250, 20, true},  {530, 250, 21, false}, // RA0 is high: its low contact changes it
        {530, 276, 23, true},  {430, 276, 21, false}, // RA1 is low
        {420, 298, 17, true},  {541, 308, 21, false}, // RA2, at the corners of its boxes
        {518, 324, 29, true},  {443, 335, 21, false}, // RA3
        {425, 361, 5, true},   {520, 351, 21, false}, // RA4
        {480, 250, 21, false}, {430, 262, 21, false}, // between the contacts, between the rows
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.x << "," << c.y);
        // All three are set again for each case, because a click that changes a bit also disarms
        // the switches and starts the clock.
        m_tutor->PortAInputs = 21;
        m_tutor->pictureInput = PinsTutor::PictureInput::Switches;
        engine().clock().setEnabled(false);
        m_tutor->BgMouseDown(c.x, c.y);
        EXPECT_EQ(m_tutor->PortAInputs, c.inputs);
        EXPECT_EQ(m_tutor->pictureInput == PinsTutor::PictureInput::Switches, !c.changed);
        EXPECT_EQ(engine().clock().enabled(), c.changed);
        if (c.changed) {
            EXPECT_EQ(textAt(238, 277), eightBits(c.inputs));
            EXPECT_EQ(textAt(30, 320), "MOVF PortA,W");
        }
    }
}

TEST_F(PortControls, SwitchesTakeNoClickUntilALessonArmsThem)
{
    m_tutor->PortAInputs = 21;
    m_tutor->BgMouseDown(430, 250);
    EXPECT_EQ(m_tutor->PortAInputs, 21);
}

TEST_F(PortControls, ASwitchBarMovesToTheClosedContact)
{
    m_tutor->PortAInputs = 21;
    engine().fillRect(522, 253, 537, 257, Red); // RA0's bar at the supply contact
    m_tutor->SetSwitchPosition(0);
    // Both ends matter: the old bar has to be erased and the new one drawn.
    EXPECT_EQ(pixel(530, 255), Black);
    EXPECT_EQ(pixel(430, 255), White); // the fake "gswon" is a white block
}

TEST_F(PortControls, TheComputerSoundLoopsUntilStop)
{
    m_tutor->ComputerLoop = true;
    // The end of the sound is what starts it again, as long as ComputerLoop is set. StopAll clears
    // the flag, so the second finish adds no play and the count stays at 1.
    m_sound.finish("Computer");
    EXPECT_EQ(m_sound.playCount("Computer"), 1);
    engine().StopAll();
    EXPECT_FALSE(m_tutor->ComputerLoop);
    m_sound.finish("Computer");
    EXPECT_EQ(m_sound.playCount("Computer"), 1);
}
