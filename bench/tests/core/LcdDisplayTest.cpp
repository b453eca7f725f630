#include "bench/core/LcdDisplay.h"
#include "bench/core/LcdFont.h"
#include "bench/core/RunControl.h"
#include "bench/tests/core/BenchPrograms.h"
#include "platform/testing/FakeDesktop.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using namespace kivobench;

namespace {

TEST(LcdFont, EveryCodeTheModuleCanShowHasAGlyph)
{
    std::set<LcdGlyph> distinct;
    int own = 0;
    for (int code = -1; code <= 300; ++code) {
        SCOPED_TRACE(code);
        const LcdGlyph& glyph = lcdGlyph(code);
        for (const std::uint8_t row : glyph) {
            EXPECT_EQ(row & ~0x1F, 0); // five dots a row
        }
        if (!lcdHasOwnGlyph(code)) {
            EXPECT_EQ(glyph, lcdGlyph(kLcdStandInCode));
            continue;
        }
        ++own;
        distinct.insert(glyph);
        const bool blank = glyph == LcdGlyph{};
        EXPECT_EQ(blank, code == ' ');
    }
    EXPECT_EQ(own, 59 + 1 + 27 + 4 + 1); // 32..90, 95, 97..123, 125..128, the block
    EXPECT_EQ(distinct.size(), static_cast<std::size_t>(own));
    for (const int code : {0, 31, 91, 94, 96, 124, 129, 255}) {
        EXPECT_FALSE(lcdHasOwnGlyph(code)) << code;
    }
    EXPECT_EQ(lcdGlyph('0'), (LcdGlyph{0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E}));
    EXPECT_EQ(lcdGlyph('A'), (LcdGlyph{0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}));
    EXPECT_EQ(lcdGlyph('a'), (LcdGlyph{0x00, 0x00, 0x0E, 0x01, 0x0F, 0x11, 0x0F}));
    EXPECT_EQ(lcdGlyph('g'), (LcdGlyph{0x00, 0x0F, 0x11, 0x11, 0x0F, 0x01, 0x0E}));
    EXPECT_EQ(lcdGlyph(126), (LcdGlyph{0x00, 0x04, 0x02, 0x1F, 0x02, 0x04, 0x00}));
    EXPECT_EQ(lcdGlyph(127), (LcdGlyph{0x00, 0x04, 0x08, 0x1F, 0x08, 0x04, 0x00}));
    EXPECT_EQ(lcdGlyph(128), (LcdGlyph{0x00, 0x0A, 0x00, 0x04, 0x11, 0x0E, 0x00}));
    EXPECT_EQ(lcdGlyph(kLcdBlockCode), (LcdGlyph{0x1F, 0x1F, 0x1F, 0x1F, 0x1F, 0x1F, 0x1F}));
}

// A module just after a run start, fed instructions (rs 0) and characters (rs 1) directly.
struct Lcd : LcdDisplay {
    Lcd() { InitialiseLCDInternals(); }
    void cmd(int value) { LCDInstructionDecode(0, value); }
    void put(const std::string& text)
    {
        for (const char c : text) {
            LCDInstructionDecode(1, c);
        }
    }
    std::string shown() const { return shownText(); }
};

TEST(LcdDisplay, CharactersGoWhereTheEntryModeSays)
{
    Lcd lcd;
    lcd.cmd(0x01);
    lcd.cmd(0x06);
    lcd.put("AB");
    EXPECT_EQ(lcd.shown(), "AB              ");
    EXPECT_EQ(lcd.CharIsInWindow(), 2);

    lcd.put("CDEFGHIJKLMNOP"); // the 17th character lands at 16, outside the window
    lcd.put("Q");
    EXPECT_EQ(lcd.cell(16), 'Q');
    EXPECT_EQ(lcd.shown(), "ABCDEFGHIJKLMNOP");
    EXPECT_EQ(lcd.CharIsInWindow(), -1);

    lcd.cmd(0xCF); // the last cell, then the ring wraps to 0
    lcd.put("Z");
    EXPECT_EQ(lcd.cell(79), 'Z');
    EXPECT_EQ(lcd.address(), 0);

    lcd.cmd(0x02); // home shows the first 16 cells again
    EXPECT_EQ(lcd.windowStart(), 0);
    EXPECT_EQ(lcd.shown(), "ABCDEFGHIJKLMNOP");
    lcd.cmd(0x01);
    lcd.cmd(0x02);
    EXPECT_EQ(lcd.shown(), std::string(16, ' '));

    lcd.cmd(0x04); // decrement
    lcd.cmd(0x85);
    lcd.put("XY");
    EXPECT_EQ(lcd.shown(), "    YX          ");
    EXPECT_EQ(lcd.address(), 3);
}

TEST(LcdDisplay, IncrementWithShiftMovesTheTextLeftUnderAStillCursor)
{
    Lcd lcd;
    lcd.cmd(0x01);
    lcd.cmd(0x0E);
    lcd.cmd(0x8F); // the last column
    lcd.cmd(0x07);
    lcd.put("ABC");
    EXPECT_EQ(lcd.shown(), "            ABC ");
    EXPECT_EQ(lcd.CharIsInWindow(), 15);
    EXPECT_TRUE(lcd.underlineShown(15));
    EXPECT_EQ(lcd.address(), 18);

    lcd.cmd(0x05); // decrement with shift: the text moves right, the cursor stays
    lcd.cmd(0x80 + 14);
    lcd.put("x");
    EXPECT_EQ(lcd.cell(14), 'x');
    EXPECT_EQ(lcd.windowStart(), 2);
    EXPECT_EQ(lcd.shown(), "            xABC");
}

TEST(LcdDisplay, FunctionSetCursorAndDisplayShiftsAndGuardedAddresses)
{
    Lcd lcd;
    lcd.cmd(0x01);
    lcd.cmd(0x38); // eight lines, two-line setting: a function set, nothing moves
    EXPECT_EQ(lcd.windowStart(), 0);
    EXPECT_EQ(lcd.address(), 0);
    EXPECT_FALSE(lcd.fourBitTransfers());
    lcd.cmd(0x28);
    EXPECT_TRUE(lcd.fourBitTransfers());

    lcd.cmd(0x10); // cursor left wraps to 79
    EXPECT_EQ(lcd.address(), 79);
    lcd.cmd(0x14);
    EXPECT_EQ(lcd.address(), 0);

    lcd.LCDInstructionDecode(1, 'H');
    lcd.cmd(0x1C); // the display moves right: H in column 1, the counter unchanged
    EXPECT_EQ(lcd.shown(), " H              ");
    EXPECT_EQ(lcd.windowStart(), 79);
    EXPECT_EQ(lcd.address(), 1);
    lcd.cmd(0x18);
    EXPECT_EQ(lcd.shown(), "H               ");

    lcd.cmd(0x85);
    lcd.cmd(0xD0); // 80 and above are past the memory: refused
    EXPECT_EQ(lcd.address(), 5);
    lcd.cmd(0xFF);
    EXPECT_EQ(lcd.address(), 5);
    lcd.cmd(0x40); // character generator address: the characters are fixed
    EXPECT_EQ(lcd.address(), 5);
}

TEST(LcdDisplay, DisplayCursorAndBlinkControl)
{
    Lcd lcd;
    lcd.put("A"); // the display is off after a start, yet the character is drawn
    EXPECT_EQ(lcd.shown()[0], 'A');
    lcd.cmd(0x0C);
    EXPECT_EQ(lcd.shown()[0], 'A');
    EXPECT_FALSE(lcd.underlineShown(1));
    lcd.cmd(0x0E);
    EXPECT_TRUE(lcd.underlineShown(1));
    EXPECT_FALSE(lcd.blinkTimerEnabled());
    lcd.cmd(0x0F);
    EXPECT_TRUE(lcd.blinkTimerEnabled());
    lcd.Timer1Timer();
    EXPECT_EQ(lcd.shownCode(1), kLcdBlockCode);
    lcd.Timer1Timer();
    EXPECT_EQ(lcd.shownCode(1), ' ');
    EXPECT_FALSE(lcd.underlineShown(1));

    lcd.cmd(0x0B); // display off blanks the columns, the memory keeps its text
    EXPECT_EQ(lcd.shown(), std::string(16, ' '));
    EXPECT_EQ(lcd.cell(0), 'A');
    EXPECT_TRUE(lcd.blinkTimerEnabled()); // only blink off or a stop ends it
    lcd.cmd(0x08);
    EXPECT_FALSE(lcd.blinkTimerEnabled());
    lcd.cmd(0x0A); // the cursor is not taken while the display is off
    lcd.cmd(0x0C);
    EXPECT_FALSE(lcd.underlineShown(1));
}

TEST(LcdDisplay, BusSamplingLatchesOnAFallingEdgeOfE)
{
    Lcd lcd;
    std::int32_t lastE = 0;
    LcdBus bus;
    bus.rs = 1;
    bus.data = {1, 0, 0, 0, 0, 0, 1, 0}; // 'A'
    bus.e = 1;
    lcd.UpdateLCDDisplay(bus, lastE);
    EXPECT_EQ(lastE, 1);
    bus.rw = 1; // reading: nothing at all, E not remembered either
    bus.e = 0;
    lcd.UpdateLCDDisplay(bus, lastE);
    EXPECT_EQ(lastE, 1);
    EXPECT_EQ(lcd.cell(0), ' ');
    bus.rw = 0;
    lcd.UpdateLCDDisplay(bus, lastE);
    EXPECT_EQ(lcd.cell(0), 'A');
    EXPECT_EQ(lastE, 0);

    bus.data[7] = 5; // a floating line: stored as read, drawn as the stand-in
    bus.e = 1;
    lcd.UpdateLCDDisplay(bus, lastE);
    bus.e = 5; // a floating E neither rises nor falls
    lcd.UpdateLCDDisplay(bus, lastE);
    EXPECT_EQ(lastE, 5);
    bus.e = 0;
    lcd.UpdateLCDDisplay(bus, lastE);
    EXPECT_EQ(lcd.cell(1), ' ');
    bus.e = 1;
    lcd.UpdateLCDDisplay(bus, lastE);
    bus.e = 0;
    lcd.UpdateLCDDisplay(bus, lastE);
    EXPECT_EQ(lcd.cell(1), 'A' + 5 * 128);
    EXPECT_EQ(lcd.shownCode(1), 'A' + 5 * 128);
    EXPECT_EQ(lcdGlyph(lcd.shownCode(1)), lcdGlyph(kLcdStandInCode));
}

// A program on the shared core writing to the module through the solver: RS on RA0, E on RA1, RW on Ground,
// data lines 0 to 7 on RB0 to RB7 (or only 4 to 7 on RB4 to RB7 for four-line transfers, 0 to 3 held low).
struct LcdProgram {
    std::vector<std::uint16_t> words{
        0x0185, // clrf PORTA
        0x0186, // clrf PORTB
        0x1683, // bsf STATUS,RP0
        0x0185, // clrf TRISA
        0x0186, // clrf TRISB
        0x1283, // bcf STATUS,RP0
    };
    void transfer(bool rs, int portb)
    {
        words.push_back(rs ? 0x1405 : 0x1005);                       // bsf/bcf PORTA,0
        words.push_back(static_cast<std::uint16_t>(0x3000 | portb)); // movlw
        words.push_back(0x0086);                                     // movwf PORTB
        words.push_back(0x1485);                                     // bsf PORTA,1: E high
        words.push_back(0x1085);                                     // bcf PORTA,1: E falls
    }
    void send(bool fourLines, bool rs, int value)
    {
        if (fourLines) {
            transfer(rs, value & 0xF0);
            transfer(rs, (value << 4) & 0xF0);
        } else {
            transfer(rs, value);
        }
    }
};

std::string runOnBoard(bool fourLines)
{
    platform::testing::FakeDesktop desktop;
    BenchEngine engine;
    Circuit& circuit = engine.board().circuit;
    const int pic = circuit.addPart(PartKind::Processor, 0, 0);
    const int lcd = circuit.addPart(PartKind::LcdModule, 140, 280);
    const int ground = circuit.addPart(PartKind::Ground, 200, 380);
    circuit.addWire(pic, 1, lcd, 1);
    circuit.addWire(lcd, 2, ground, 1);
    circuit.addWire(pic, 2, lcd, 3);
    for (int line = fourLines ? 4 : 0; line < 8; ++line) {
        circuit.addWire(pic, 6 + line, lcd, 4 + line);
    }
    if (fourLines) { // the unused lines held low
        const int low = circuit.addPart(PartKind::Ground, 240, 380);
        for (int line = 0; line < 4; ++line) {
            circuit.addWire(low, 1, lcd, 4 + line);
        }
    }
    LcdProgram program;
    if (fourLines) {
        program.transfer(false, 0x20); // the function set for four lines, still taken as one transfer
        program.send(true, false, 0x28);
    } else {
        program.send(false, false, 0x38);
    }
    for (const int instruction : {0x0C, 0x06, 0x01}) {
        program.send(fourLines, false, instruction);
    }
    for (const char c : std::string("HELLO")) {
        program.send(fourLines, true, c);
    }
    const auto end = static_cast<std::uint16_t>(program.words.size());
    program.words.push_back(static_cast<std::uint16_t>(0x2800 | end)); // goto itself
    EXPECT_TRUE(kivobench::testing::loadWords(engine, program.words));
    engine.powerOn(true, false);
    engine.board().lcd.InitialiseLCDInternals();
    EXPECT_TRUE(engine.netlist().SetUpSchematicData()) << desktop.lastMessage();
    for (std::size_t i = 0; i <= end; ++i) {
        EXPECT_EQ(engine.step(), BenchEngine::Step::Ran);
    }
    EXPECT_EQ(engine.board().lcd.fourBitTransfers(), fourLines);
    return engine.board().lcd.shownText();
}

TEST(LcdDisplay, AProgramWritesHelloOverEightAndFourLines)
{
    EXPECT_EQ(runOnBoard(false), "HELLO           ");
    EXPECT_EQ(runOnBoard(true), "HELLO           ");
}

} // namespace
