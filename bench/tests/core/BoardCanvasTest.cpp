/*
 * Checks the board's drawing by reading single pixels, first in the fixed part pictures and their
 * masks, then on a BoardCanvas. The canvas tests build a Circuit or a Breadboard, paint it with
 * drawBoard, change some state and repaint with showStates or a call for one part, then read the
 * raster. State sits partly in each component's State array and partly in arrays and models on the
 * Breadboard, which is why some tests pass the whole board to showStates. Points are given
 * relative to a part and shifted by its place on the board.
 */
#include "bench/core/BoardCanvas.h"
#include "bench/core/CircuitSolver.h"
#include "bench/core/MazePictures.h"
#include "bench/core/PartPictures.h"
#include "bench/core/StepperModel.h"

#include <algorithm>
#include <gtest/gtest.h>

using namespace kivobench;
namespace colours = platform::colours;

namespace {

TEST(PartPictures, EveryKindHasItsSizeAndALeadOnEachPin)
{
    for (int index = 0; index < kPartKinds; ++index) {
        SCOPED_TRACE(index);
        const PartKind kind = kindAt(index);
        const PartInfo& info = partInfo(kind);
        const PartPicture& art = partPicture(kind);
        // The sizes are asserted, so a wrong one ends the test before pin points from partInfo are
        // read in a picture they do not suit.
        ASSERT_EQ(art.picture.width(), info.width);
        ASSERT_EQ(art.picture.height(), info.height);
        ASSERT_EQ(art.mask.width(), info.width);
        for (int pin = 0; pin < info.pinCount; ++pin) {
            const PinPoint& p = info.pins[static_cast<std::size_t>(pin)];
            EXPECT_NE(art.picture.pixel(p.x, p.y), colours::Black) << "pin " << pin + 1;
            // Black in a mask means the picture covers the board there. A pin point must be
            // covered, or its lead would be missing where a wire meets it.
            EXPECT_EQ(art.mask.pixel(p.x, p.y), colours::Black) << "pin " << pin + 1;
        }
    }
}

// Several canvas tests start from these points: the LED body, both logic lamps and the processor's
// power lamp are read there again after being switched. A picture redrawn with other colours at
// these places breaks those tests too.
TEST(PartPictures, RecolourPointsHoldTheirSeedColours)
{
    EXPECT_EQ(partPicture(PartKind::Led).picture.pixel(7, 17), colours::Maroon);
    EXPECT_EQ(partPicture(PartKind::LogicState).picture.pixel(9, 9), colours::Maroon);
    EXPECT_EQ(partPicture(PartKind::LogicState).picture.pixel(9, 23), colours::Green);
    EXPECT_EQ(partPicture(PartKind::PushButton).picture.pixel(12, 8), colours::Silver);
    EXPECT_EQ(partPicture(PartKind::Processor).picture.pixel(86, 117), colours::Green);
    for (int key = 0; key < 16; ++key) {
        EXPECT_EQ(partPicture(PartKind::Keypad).mask.pixel(keypadMarker(key).x, keypadMarker(key).y), colours::Black);
    }
}

// The pixels of that colour in a rectangle of a picture (right and bottom edges excluded).
int countColour(const platform::Raster& r, int left, int top, int right, int bottom, platform::Rgb colour)
{
    int count = 0;
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            // The box is not clipped here, so callers must keep it inside the picture.
            count += r.pixel(x, y) == colour ? 1 : 0;
        }
    }
    return count;
}

TEST(PartPictures, ChipsDisplaysAndTheMazeNameTheirPins)
{
    // Each label, in white dots, sits where a student looks for it: left of the processor's port pins, above
    // the display module's pins, right of the maze's pins.
    struct Case {
        PartKind kind;
        int left, top, right, bottom; // the label's box from the pin point
    };
    // The offsets are added to the pin point, right and bottom excluded. A processor pin at (40,
    // 100) has its label looked for in columns 12 to 29 and rows 97 to 103.
    const Case cases[] = {
        {PartKind::Processor, -28, -3, -10, 4}, {PartKind::LcdModule, -2, -16, 3, -2}, {PartKind::Maze, 8, -3, 13, 4}};
    for (const Case& c : cases) {
        const PartInfo& info = partInfo(c.kind);
        for (int pin = 0; pin < info.pinCount; ++pin) {
            SCOPED_TRACE(testing::Message() << "kind " << kindIndex(c.kind) << " pin " << pin + 1);
            const PinPoint p = info.pins[static_cast<std::size_t>(pin)];
            // Four white pixels show that a label is there without tying the test to the shape of
            // its letters, so a wrong letter would still pass.
            EXPECT_GE(countColour(partPicture(c.kind).picture, p.x + c.left, p.y + c.top, p.x + c.right, p.y + c.bottom,
                                  colours::White),
                      4);
        }
    }
    // The logic chips name each pin inside the body, beside its lead on either edge.
    for (const PartKind kind : {PartKind::Decoder, PartKind::SerialToParallel}) {
        const PartInfo& info = partInfo(kind);
        for (int pin = 0; pin < info.pinCount; ++pin) {
            SCOPED_TRACE(testing::Message() << "kind " << kindIndex(kind) << " pin " << pin + 1);
            const PinPoint p = info.pins[static_cast<std::size_t>(pin)];
            // The label lies inward from the pin, so the side decides the direction. A left-hand
            // pin at x = 0 gives columns 7 to 12; a right-hand one at x = 60 gives 48 to 53.
            const int left = p.x < info.width / 2 ? p.x + 7 : p.x - 12;
            EXPECT_GE(countColour(partPicture(kind).picture, left, p.y - 3, left + 6, p.y + 4, colours::White), 4);
        }
    }
    // The processor's own supply and clock pins are named on its left side.
    EXPECT_GE(countColour(partPicture(PartKind::Processor).picture, 18, 179, 42, 186, colours::Silver), 10); // VDD
}

TEST(PartPictures, GatesShowTheirSymbolsAndTheDisplayItsDotsOnALightScreen)
{
    // This walk relies on the gate kinds having consecutive indexes from And to Xnor. Starting b
    // at a + 1 compares each pair once and no gate with itself.
    for (int a = kindIndex(PartKind::And); a <= kindIndex(PartKind::Xnor); ++a) {
        for (int b = a + 1; b <= kindIndex(PartKind::Xnor); ++b) {
            const platform::Raster& first = partPicture(kindAt(a)).picture;
            const platform::Raster& second = partPicture(kindAt(b)).picture;
            // One differing pixel among the first 760 is enough. This form of std::equal does not
            // check the second range's length, so both pictures must hold at least 40 * 19 pixels.
            EXPECT_FALSE(std::equal(first.bits(), first.bits() + 40 * 19, second.bits()))
                << "gates " << a << " and " << b << " look alike";
        }
    }
    // Between the 2 x 2 dots of a character cell the screen is light, so black dots stand out.
    const platform::Rgb screen = partPicture(PartKind::LcdModule).picture.pixel(20, 25);
    // The three colour channels are summed and must average 160 or more: A0A0A0h gives exactly 480
    // and just passes.
    const int light = ((screen >> 16) & 0xFF) + ((screen >> 8) & 0xFF) + (screen & 0xFF);
    EXPECT_GE(light, 3 * 160);
}

TEST(BoardCanvas, TheGridShowsAsDotsBelowTheToolStrip)
{
    BoardCanvas canvas;
    canvas.drawBoard(Circuit{});
    EXPECT_NE(canvas.raster().pixel(14, 63), colours::Silver);
    EXPECT_EQ(canvas.raster().pixel(15, 63), colours::Silver);
    // This point is in the same column as the dot above, 14 pixels higher, so it catches a grid
    // that runs up into the strip.
    EXPECT_EQ(canvas.raster().pixel(14, 49), colours::Silver); // the strip keeps its plain face
}

// One part of a kind at (70, 70) on a fresh board.
struct OnePart {
    // The order of these members matters: slot is initialised by circuit.addPart, so circuit must
    // be declared, and thus built, before it.
    Circuit circuit;
    BoardCanvas canvas;
    int slot;
    explicit OnePart(PartKind kind) : slot(circuit.addPart(kind, 70, 70)) { canvas.drawBoard(circuit); }
    // The reference leads into the circuit itself, so a State entry changed through it is what the
    // next drawBoard or showStates call finds.
    TComponentData& part() { return circuit.component(slot); }
    // The offset is the fixed 70 given to addPart and not the part's Left and Top, so it holds
    // only while addPart keeps that position.
    platform::Rgb at(int x, int y) const { return canvas.raster().pixel(70 + x, 70 + y); }
};

TEST(BoardCanvas, SpritesShowTheBoardAroundThem)
{
    OnePart board(PartKind::Led);
    EXPECT_EQ(board.at(7, 17), colours::Maroon);
    EXPECT_EQ(board.at(1, 1), colours::Silver); // outside the LED's body the board shows
}

TEST(BoardCanvas, LedModesAndTheStickyOverload)
{
    OnePart board(PartKind::Led);
    // The steps run in order on one canvas, and the order is the point: after the overload, both
    // lit and off must still show yellow.
    const struct {
        int mode;
        platform::Rgb colour;
    } steps[] = {
        {kLedLit, colours::Red},    {kLedOff, colours::Maroon}, {kLedOverload, colours::Yellow},
        {kLedLit, colours::Yellow}, {kLedOff, colours::Yellow},
    };
    for (const auto& s : steps) {
        board.canvas.SetLedState(board.part(), s.mode);
        EXPECT_EQ(board.at(7, 17), s.colour) << s.mode;
        EXPECT_EQ(board.at(4, 10), s.colour) << "the whole body follows";
    }
    // Redrawing the board is what ends the overload, since SetLedState with kLedOff left it
    // yellow. State[0] is put to off before the second redraw, whose result is checked.
    board.canvas.drawBoard(board.circuit); // drawn again: maroon
    board.part().State[0] = kLedOff;
    board.canvas.drawBoard(board.circuit);
    EXPECT_EQ(board.at(7, 17), colours::Maroon);
}

TEST(BoardCanvas, LogicLampsSwitchSeparately)
{
    OnePart board(PartKind::LogicState);
    // The first flag drives the lower lamp at y = 23 and the second the upper one at y = 9. Each
    // call sets both, so the next call also has to put the lower lamp out.
    board.canvas.DrawLogicLed(true, false, board.part());
    EXPECT_EQ(board.at(9, 23), colours::Lime);
    EXPECT_EQ(board.at(9, 9), colours::Maroon);
    board.canvas.DrawLogicLed(false, true, board.part());
    EXPECT_EQ(board.at(9, 23), colours::Green);
    EXPECT_EQ(board.at(9, 9), colours::Red);
}

TEST(BoardCanvas, SwitchContactAndButtonCap)
{
    OnePart sw(PartKind::ElectronicSwitch);
    EXPECT_EQ(sw.at(24, 16), colours::Black); // open blade
    // The colour is taken before the switch closes because the check below needs it unchanged,
    // whatever it is.
    const platform::Rgb end = sw.at(27, 19);
    sw.canvas.ESwitchControl(sw.part(), true);
    // Closing must wipe the open blade as well as draw the closed one, and opening must do the
    // reverse; otherwise both blades would show at once.
    EXPECT_EQ(sw.at(24, 16), colours::Silver);
    EXPECT_EQ(sw.at(27, 15), colours::Black);
    EXPECT_EQ(sw.at(27, 19), end); // pen-to-point: the end is not painted
    sw.canvas.ESwitchControl(sw.part(), false);
    EXPECT_EQ(sw.at(27, 15), colours::Silver);
    EXPECT_EQ(sw.at(24, 16), colours::Black);

    OnePart button(PartKind::PushButton);
    button.canvas.SetPushButtonSwitch(true, button.part());
    EXPECT_EQ(button.at(8, 4), colours::Red);
    // The cap's last red pixel is (17, 14), and (18, 15) just beyond it must stay as it was.
    EXPECT_EQ(button.at(17, 14), colours::Red);
    EXPECT_NE(button.at(18, 15), colours::Red);
    button.canvas.SetPushButtonSwitch(false, button.part());
    EXPECT_EQ(button.at(8, 4), colours::Silver);
}

TEST(BoardCanvas, TheHeldKeyAndThePowerLamp)
{
    OnePart keypad(PartKind::Keypad);
    // Keys are numbered from 1 in rows of four, but keypadMarker counts from 0: row 3, column 2 is
    // key (3 - 1) * 4 + 2 = 10, marker 9.
    const PinPoint key10 = keypadMarker(9);
    EXPECT_EQ(keypad.at(key10.x, key10.y), colours::Black);
    keypad.part().State = {1, 3, 6, 1, 0, 0, 0, 0}; // row 3, column 2: key 10
    keypad.canvas.showStates(keypad.circuit);
    EXPECT_EQ(keypad.at(key10.x, key10.y), colours::Red);
    EXPECT_EQ(keypad.at(keypadMarker(0).x, keypadMarker(0).y), colours::Black);
    // The other entries still describe key 10, so clearing the first one alone must release the
    // key.
    keypad.part().State[0] = 0;
    keypad.canvas.showStates(keypad.circuit);
    EXPECT_EQ(keypad.at(key10.x, key10.y), colours::Black);

    OnePart pic(PartKind::Processor);
    EXPECT_EQ(pic.at(86, 117), colours::Green);
    pic.canvas.PowerLed(pic.circuit, true);
    EXPECT_EQ(pic.at(86, 117), colours::Lime);
    pic.canvas.PowerLed(pic.circuit, false);
    EXPECT_EQ(pic.at(86, 117), colours::Green);
}

TEST(BoardCanvas, DisplaysShowTheirSegmentsAndDots)
{
    Breadboard board;
    const int digit = board.circuit.addPart(PartKind::SevenSegment, 70, 70);
    const int multi = board.circuit.addPart(PartKind::MultiSevenSegment, 140, 70);
    const int dots = board.circuit.addPart(PartKind::DotMatrix, 300, 70);
    BoardCanvas canvas;
    canvas.drawBoard(board.circuit);
    // The three parts stand at different places, so each point is shifted by its own part's Left
    // and Top.
    const auto at = [&](int slot, PinPoint p) {
        const TComponentData& part = board.circuit.component(slot);
        return canvas.raster().pixel(part.Left + p.x, part.Top + p.y);
    };
    EXPECT_EQ(at(digit, segmentPoint(0)), colours::Silver);
    board.circuit.component(digit).State[0] = kLedLit;
    board.circuit.component(digit).State[6] = kLedOverload;
    // Each digit takes seven entries, counted from 0, while digitOffset counts digits from 1:
    // digit 3 starts at 7 * (3 - 1) = 14, and segment d adds 3, giving entry 17.
    board.multiSegmentState[7 * 2 + 3] = 1; // digit 3, segment d
    // Four digits fill entries 0 to 27; entry 28 lights both dots checked below at x = 75.
    board.multiSegmentState[28] = 1;
    // The index is 7 times dotPoint's first argument plus its second, here 34 for (4, 6).
    board.dotMatrixState[7 * 4 + 6] = 1;
    canvas.showStates(board);
    EXPECT_EQ(at(digit, segmentPoint(0)), colours::Lime);
    EXPECT_EQ(at(digit, segmentPoint(6)), colours::Yellow);
    EXPECT_EQ(at(digit, segmentPoint(1)), colours::Silver);
    const PinPoint d = segmentPoint(3);
    EXPECT_EQ(at(multi, {d.x + digitOffset(3), d.y}), colours::Lime);
    // The same segment one digit to the left stays dark, which catches an index or offset that is
    // out by one digit.
    EXPECT_EQ(at(multi, {d.x + digitOffset(2), d.y}), colours::Silver);
    EXPECT_EQ(at(multi, {75, 20}), colours::Lime);
    EXPECT_EQ(at(multi, {75, 40}), colours::Lime);
    EXPECT_EQ(at(dots, dotPoint(4, 6)), colours::Lime);
    EXPECT_EQ(at(dots, dotPoint(0, 0)), colours::Silver);
    board.circuit.component(digit).State[0] = kLedOff;
    canvas.showStates(board);
    EXPECT_EQ(at(digit, segmentPoint(0)), colours::Silver);
}

TEST(BoardCanvas, TheDisplayModuleDrawsItsGlyphsAndUnderline)
{
    Breadboard board;
    const int slot = board.circuit.addPart(PartKind::LcdModule, 70, 70);
    board.lcd.InitialiseLCDInternals();
    // A first argument of 0 sends a command and 1 sends a character. 0Eh turns the display on with
    // an underline cursor and no blinking, so the cursor can be checked by a single pixel read.
    board.lcd.LCDInstructionDecode(0, 0x0E);
    board.lcd.LCDInstructionDecode(1, 'A');
    BoardCanvas canvas;
    canvas.drawBoard(board.circuit);
    canvas.showStates(board);
    const TComponentData& part = board.circuit.component(slot);
    const auto at = [&](int x, int y) { return canvas.raster().pixel(part.Left + x, part.Top + y); };
    // Dots are 3 pixels apart, so the dot in column c and row r starts at (18 + 3c, 25 + 3r). The
    // top row 0Eh is 01110 in binary: column 0 is clear and column 1, at x = 21, is set.
    EXPECT_EQ(at(18, 25), colours::Gray);          // A's top row 0Eh: the leftmost dot clear
    EXPECT_EQ(at(18 + 3, 25 + 1), colours::Black); // the next one set
    EXPECT_EQ(at(18, 25 + 3 * 3), colours::Black); // the bar row is full
    EXPECT_EQ(at(18, 48), colours::Gray);          // the cursor moved on to column 1
    // The next character cell starts 16 pixels on, at x = 34. Its fifth dot column starts 4 * 3 =
    // 12 further, so offset 13 is the right-hand pixel of the underline's last dot.
    EXPECT_EQ(at(18 + 16 + 13, 49), colours::Black);
}

TEST(BoardCanvas, WiresFollowTheirPaths)
{
    Circuit circuit;
    const int a = circuit.addPart(PartKind::FiveVolt, 14, 14);
    const int b = circuit.addPart(PartKind::Led, 70, 70);
    circuit.addWire(a, 1, b, 1);
    BoardCanvas canvas;
    canvas.drawBoard(circuit);
    const PinPoint from = circuit.pinPosition(a, 1);
    const PinPoint to = circuit.pinPosition(b, 1);
    // The wire leaves along the first pin's row and then turns down the second pin's column, with
    // its corner at (to.x, from.y). The middle of each leg is read, clear of the pins and the
    // corner.
    EXPECT_EQ(canvas.raster().pixel((from.x + to.x) / 2, from.y), colours::Navy);
    EXPECT_EQ(canvas.raster().pixel(to.x, (from.y + to.y) / 2), colours::Navy);
}

// The points the models recolour or read, as the pictures must hold them.
TEST(BoardCanvas, TheSerialEepromLampsStartDark)
{
    Breadboard board;
    board.circuit.addPart(PartKind::SerialEeprom, 70, 70);
    BoardCanvas canvas;
    canvas.drawBoard(board.circuit);
    // Nothing has run on this fresh board, so showing its states must not light any of the three
    // lamps.
    canvas.showStates(board);
    for (int y : {29, 43, 57}) {
        EXPECT_EQ(canvas.raster().pixel(70 + 60, 70 + y), colours::Maroon) << y;
    }
}

TEST(BoardCanvas, TheStepperRotorIsBlackWhereThePointerTurns)
{
    OnePart board(PartKind::Stepper);
    EXPECT_EQ(partPicture(PartKind::Stepper).mask.pixel(StepperModel::kCentre.x, StepperModel::kCentre.y),
              colours::Black);
    EXPECT_EQ(board.at(61, 7), colours::Yellow); // pointing up before any set-up
    // These are coil patterns with one coil or two neighbouring coils on. With the pointer up,
    // none of their end points may be painted yet, or a later pointer could not be told from the
    // picture.
    for (int coils : {3, 2, 6, 4, 12, 8, 9}) {
        // The result is dereferenced unchecked, so the list must keep to patterns for which
        // pointerEnd gives a point.
        const PinPoint end = *StepperModel::pointerEnd(coils);
        EXPECT_EQ(board.at(end.x, end.y), colours::Black) << coils;
    }
    StepperModel::setUp(board.part());
    // The pointer's end is kept in board coordinates, not relative to the part: (82, 28) on the
    // part is stored as (152, 98).
    board.part().State[1] = 70 + 82; // pointing right
    board.part().State[2] = 70 + 28;
    board.canvas.showStepperPointer(board.part());
    EXPECT_EQ(board.at(82, 28), colours::Yellow);
    // Showing the new pointer must also wipe the old one, or the rotor would gather a yellow line
    // for each position.
    EXPECT_EQ(board.at(61, 7), colours::Black);
}

TEST(BoardCanvas, TheAnalyserTraceAreaAndTheMazeColours)
{
    const PartPicture& analyser = partPicture(PartKind::LogicAnalyser);
    // The corners are inclusive, so the white trace area spans 160 columns by 55 rows.
    for (const PinPoint corner : {PinPoint{18, 10}, PinPoint{177, 10}, PinPoint{18, 64}, PinPoint{177, 64}}) {
        EXPECT_EQ(analyser.picture.pixel(corner.x, corner.y), colours::White);
    }
    const PartPicture& maze = partPicture(PartKind::Maze);
    EXPECT_EQ(maze.picture.pixel(0, 0), colours::Yellow);        // the frame
    EXPECT_EQ(maze.picture.pixel(10, 10), colours::Black);       // a path
    EXPECT_EQ(maze.mask.pixel(10, 10), colours::Black);          // drawn over the board, black paths included
    EXPECT_EQ(boneSprite().picture.pixel(15, 5), colours::Gray); // the bone the dog finds
    EXPECT_EQ(dogSprite().mask.pixel(0, 0), colours::White);     // around the dog the maze shows
}

} // namespace
