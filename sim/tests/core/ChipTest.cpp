#include "sim/core/Chip.h"
#include "lib/pic/InstructionSet.h"
#include "platform/testing/FakeDesktop.h"

#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <vector>

using namespace kivosim;

namespace {

struct Flags {
    bool c, dc, z;
    bool operator==(const Flags&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Flags& f)
{
    return out << "C=" << f.c << " DC=" << f.dc << " Z=" << f.z;
}

Flags flagsOf(const Chip& chip)
{
    const std::uint8_t s = chip.registers().value(Row::STATUS);
    return {(s & Status::C) != 0, (s & Status::DC) != 0, (s & Status::Z) != 0};
}

// A chip at power-on holding the words from address 0 (and `at` for others), W and registers set.
void place(Chip& chip, int address, std::uint16_t word)
{
    ProgramRecord& record = chip.program()[address];
    const Decoded d = decodeWord(word);
    record.text = "    word";
    record.kind = d.kind;
    record.operand = d.operand;
    record.destination = d.destination;
}

void setUp(Chip& chip, const std::vector<std::uint16_t>& words, std::uint8_t w,
           const std::map<int, std::uint8_t>& registers = {})
{
    chip.program().clear();
    for (std::size_t i = 0; i < words.size(); ++i) {
        place(chip, static_cast<int>(i), words[i]);
    }
    chip.programChanged();
    chip.InitialiseAll();
    chip.core().SetStartUpVariables();
    chip.core().NewStartUp();
    chip.registers().setValue(Row::W, w);
    chip.registers().setValue(Row::STATUS, 0x18);
    chip.registers().setValue(Row::INTCON, 0);
    for (const auto& [address, value] : registers) {
        chip.registers().setValue(Row::ofAddress(address), value);
    }
}

} // namespace

TEST(Instructions, ArithmeticFlags)
{
    struct Case {
        const char* what;
        std::uint16_t word;
        std::uint8_t w, f;
        int result; // W or f (by the d bit)
        Flags flags;
    };
    const Case cases[] = {
        {"addwf 0Fh+01h", 0x0720, 0x01, 0x0F, 0x10, {false, true, false}},
        {"addwf FFh+01h", 0x0720, 0x01, 0xFF, 0x00, {true, true, true}},
        {"addwf 80h+80h", 0x07A0, 0x80, 0x80, 0x00, {true, false, true}},
        {"subwf 5-5", 0x0220, 0x05, 0x05, 0x00, {true, true, true}},
        {"subwf 4-5 borrow", 0x0220, 0x05, 0x04, 0xFF, {false, false, false}},
        {"subwf 10h-01h digit borrow", 0x0220, 0x01, 0x10, 0x0F, {true, false, false}},
        {"sublw 5-5", 0x3C05, 0x05, 0, 0x00, {true, true, true}},
        {"sublw 4-5", 0x3C04, 0x05, 0, 0xFF, {false, false, false}},
        {"addlw", 0x3E01, 0xFF, 0, 0x00, {true, true, true}},
        {"andwf", 0x0520, 0x0F, 0xF0, 0x00, {false, false, true}},
        {"iorlw", 0x3800, 0x00, 0, 0x00, {false, false, true}},
        {"xorlw", 0x3AFF, 0x0F, 0, 0xF0, {false, false, false}},
        {"comf", 0x09A0, 0, 0xFF, 0x00, {false, false, true}},
        {"incf", 0x0AA0, 0, 0xFF, 0x00, {false, false, true}},
        {"decf", 0x03A0, 0, 0x01, 0x00, {false, false, true}},
        {"movf f,W", 0x0820, 0, 0x00, 0x00, {false, false, true}},
        {"clrw", 0x0103, 0x55, 0, 0x00, {false, false, true}},
        {"clrf", 0x01A0, 0, 0x55, 0x00, {false, false, true}},
        {"rrf with C=0", 0x0CA0, 0, 0x01, 0x00, {true, false, false}},
        {"rlf with C=0", 0x0DA0, 0, 0x80, 0x00, {true, false, false}},
        {"swapf", 0x0EA0, 0, 0x12, 0x21, {false, false, false}},
        {"decfsz leaves Z", 0x0BA0, 0, 0x01, 0x00, {false, false, false}},
        {"incfsz leaves Z", 0x0FA0, 0, 0xFF, 0x00, {false, false, false}},
        {"movwf", 0x00A0, 0x00, 0x55, 0x00, {false, false, false}},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.what);
        Chip chip;
        setUp(chip, {t.word, 0x0000, 0x0000}, t.w, {{0x20, t.f}});
        ASSERT_EQ(chip.core().step(), Pic16F84::Result::Ok);
        const Decoded d = decodeWord(t.word);
        const bool toFile = d.operands != Operands::Literal && d.destination != 0;
        EXPECT_EQ(toFile ? chip.registers().value(Row::ofAddress(0x20)) : chip.core().w(), t.result);
        EXPECT_EQ(flagsOf(chip), t.flags);
    }
}

TEST(Instructions, RotateThroughCarry)
{
    Chip chip;
    setUp(chip, {0x0CA0, 0x0DA0}, 0, {{0x20, 0x02}});
    chip.registers().setValue(Row::STATUS, 0x19); // C = 1
    chip.core().step();                           // rrf 20h,F: 02h -> 81h, C = 0
    EXPECT_EQ(chip.registers().value(Row::ofAddress(0x20)), 0x81);
    EXPECT_FALSE(flagsOf(chip).c);
    chip.core().step(); // rlf 20h,F: 81h -> 02h, C = 1
    EXPECT_EQ(chip.registers().value(Row::ofAddress(0x20)), 0x02);
    EXPECT_TRUE(flagsOf(chip).c);
}

TEST(Instructions, StatusAsDestination)
{
    // An instruction that affects Z, DC or C writes none of the three to STATUS from its result: they follow its
    // logic (Z from the whole result), the rest of the result is written, TO and PD are kept.
    Chip chip;
    setUp(chip, {0x0A83, 0x0883, 0x0183, 0x0E83}, 0);
    chip.registers().setValue(Row::STATUS, 0x1B);
    chip.core().step(); // incf STATUS,F: 1Ch is not zero, so Z = 0; DC and C as they were
    EXPECT_EQ(chip.registers().value(Row::STATUS), 0x1B);
    chip.core().step(); // movf STATUS,F: not zero, Z = 0
    EXPECT_FALSE(flagsOf(chip).z);
    EXPECT_EQ(chip.registers().value(Row::STATUS1) & 0x18, 0x18);
    chip.registers().setValue(Row::STATUS, 0x19);
    chip.core().step(); // clrf STATUS: 000u u1uu
    EXPECT_EQ(chip.registers().value(Row::STATUS), 0x1D);
    chip.core().step(); // swapf STATUS,F affects no flag: the whole result is written (TO and PD kept)
    EXPECT_EQ(chip.registers().value(Row::STATUS), 0xD9);
}

TEST(Instructions, SkipsAndBitTests)
{
    struct Case {
        const char* what;
        std::uint16_t word;
        std::uint8_t f;
        int nextPc;
    };
    const Case cases[] = {
        {"btfsc clear", 0x1820, 0x00, 2}, {"btfsc set", 0x1820, 0x01, 1}, {"btfss set", 0x1C20, 0x01, 2},
        {"btfss clear", 0x1C20, 0x00, 1}, {"decfsz to 0", 0x0BA0, 1, 2},  {"decfsz", 0x0BA0, 2, 1},
        {"incfsz to 0", 0x0FA0, 0xFF, 2}, {"bsf bit 7", 0x17A0, 0x00, 1},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.what);
        Chip chip;
        setUp(chip, {t.word, 0, 0}, 0, {{0x20, t.f}});
        const auto before = chip.core().cycles();
        ASSERT_EQ(chip.core().step(), Pic16F84::Result::Ok);
        EXPECT_EQ(chip.pc(), t.nextPc);
        EXPECT_EQ(chip.core().cycles() - before, t.nextPc == 2 ? 2u : 1u);
    }
    Chip chip;
    setUp(chip, {0x17A0, 0x1020}, 0, {{0x20, 0x01}});
    chip.core().step();
    chip.core().step();
    EXPECT_EQ(chip.registers().value(Row::ofAddress(0xA0)), 0x80);
}

TEST(Instructions, IndirectAndPorts)
{
    Chip chip;
    setUp(chip, {0x0800, 0x0080, 0x0805, 0x0806}, 0x77, {{0x04, 0x30}, {0x30, 0x42}});
    chip.core().step(); // movf INDF,W through FSR = 30h
    EXPECT_EQ(chip.core().w(), 0x42);
    chip.registers().setValue(Row::FSR, 0xB0); // bank 1 address B0h reaches 30h
    chip.core().step();                        // movwf INDF
    EXPECT_EQ(chip.registers().value(Row::ofAddress(0x30)), 0x42);

    chip.registers().setValue(Row::PORTA, 0x00);
    chip.registers().PortAPins = 0x15;
    chip.registers().PortBPins = 0xA5;
    chip.core().step(); // movf PORTA,W reads the pins, not the latch
    EXPECT_EQ(chip.core().w(), 0x15);
    chip.core().step();
    EXPECT_EQ(chip.core().w(), 0xA5);
}

TEST(Instructions, PortWritesAreRecordedChangedOrNot)
{
    // The five registers the board mirrors, by address; none of them is seen in both banks.
    const std::map<int, std::uint8_t> mirrored = {{0x05, PortWrite::PORTA},
                                                  {0x06, PortWrite::PORTB},
                                                  {0x81, PortWrite::OPTION},
                                                  {0x85, PortWrite::TRISA},
                                                  {0x86, PortWrite::TRISB}};
    for (int address = 0; address < 0x100; ++address) {
        if (address == 0x00 || address == 0x80) {
            continue; // INDF: checked below
        }
        Chip chip;
        setUp(chip, {static_cast<std::uint16_t>(0x0080 | (address & 0x7F))}, 0x00, {{0x04, 0x20}}); // movwf f
        chip.registers().setValue(Row::STATUS, address >= 0x80 ? 0x38 : 0x18);
        chip.core().step();
        const auto it = mirrored.find(address);
        EXPECT_EQ(chip.registers().portWrites(), it == mirrored.end() ? 0 : it->second) << std::hex << address;
    }

    // Writing the value already held is recorded every time, through INDF too, and the next step clears it.
    Chip chip;
    setUp(chip, {0x0086, 0x0086, 0x0080, 0x0000}, 0x55, {{0x06, 0x55}, {0x04, 0x86}});
    chip.core().step(); // movwf PORTB
    EXPECT_EQ(chip.registers().portWrites(), PortWrite::PORTB);
    chip.core().step(); // movwf PORTB, same value
    EXPECT_EQ(chip.registers().portWrites(), PortWrite::PORTB);
    chip.core().step(); // movwf INDF through FSR = 86h
    EXPECT_EQ(chip.registers().portWrites(), PortWrite::TRISB);
    chip.core().step(); // nop
    EXPECT_EQ(chip.registers().portWrites(), 0);
}

TEST(Instructions, ComputedJumpThroughPcl)
{
    // addwf PCL,F at 0005 with W = 2 continues at 0008; movwf PCL with W = 10h at 0010h (PCLATH 0).
    Chip chip;
    std::vector<std::uint16_t> words(0x20, 0x0000);
    words[5] = 0x0782;
    words[8] = 0x3010; // movlw 10h
    words[9] = 0x0082; // movwf PCL
    setUp(chip, words, 2);
    chip.setPc(5);
    ASSERT_EQ(chip.core().step(), Pic16F84::Result::Ok);
    EXPECT_EQ(chip.pc(), 8);
    chip.core().step();
    const auto before = chip.core().cycles();
    chip.core().step();
    EXPECT_EQ(chip.pc(), 0x10);
    EXPECT_EQ(chip.core().cycles() - before, 2u);

    // movf PCL,W reads the address of the next instruction; PCLATH gives the high bits of a PCL write.
    words.assign(0x120, 0x0000);
    words[3] = 0x0802; // movf PCL,W
    words[4] = 0x3001; // movlw 1
    words[5] = 0x008A; // movwf PCLATH
    words[6] = 0x3005; // movlw 5
    words[7] = 0x0082; // movwf PCL -> 0105h
    setUp(chip, words, 0);
    chip.setPc(3);
    chip.core().step();
    EXPECT_EQ(chip.core().w(), 4);
    for (int i = 0; i < 4; ++i) {
        chip.core().step();
    }
    EXPECT_EQ(chip.pc(), 0x105);
}

TEST(Instructions, JumpToNowhereCrashes)
{
    Chip chip;
    setUp(chip, {0x2805, 0x2C05}, 0);
    EXPECT_EQ(chip.core().step(), Pic16F84::Result::Crash);
    EXPECT_EQ(chip.core().crashAddress(), 5);
    EXPECT_EQ(ProgramMemory::crashCaption(5), "ERROR: No code at Target Address - 05h");
    chip.setPc(1);
    EXPECT_EQ(chip.core().step(), Pic16F84::Result::Crash); // GOTO 405h: no page bits are added
    EXPECT_EQ(ProgramMemory::crashCaption(chip.core().crashAddress()), "ERROR: No code at Target Address - 405h");
}

TEST(Stack, CallAtTheLastWordAndFaults)
{
    platform::testing::FakeDesktop desktop;
    Chip chip;
    std::vector<std::uint16_t> words(kProgramWords, 0x0000);
    words[0x3FF] = 0x2010; // call 10h at 03FFh pushes 0400h
    words[0x10] = 0x0008;  // return: 0400h wraps to 0000h
    setUp(chip, words, 0);
    chip.setPc(0x3FF);
    chip.core().step();
    EXPECT_EQ(chip.stack().entry(0), 0x400);
    chip.core().step();
    EXPECT_EQ(chip.pc(), 0);
    EXPECT_TRUE(chip.stack().empty());

    // Eight nested calls fill the stack, the ninth stops the run; a return on an empty stack too.
    words.assign(16, 0x0000);
    for (int i = 0; i < 9; ++i) {
        words[static_cast<std::size_t>(i)] = static_cast<std::uint16_t>(0x2000 + i + 1);
    }
    setUp(chip, words, 0);
    for (int i = 0; i < 8; ++i) {
        ASSERT_EQ(chip.core().step(), Pic16F84::Result::Ok);
    }
    EXPECT_EQ(chip.core().step(), Pic16F84::Result::StackOverflow);
    EXPECT_EQ(chip.stack().depth(), 8);
    setUp(chip, {0x0008}, 0);
    EXPECT_EQ(chip.core().step(), Pic16F84::Result::StackUnderflow);
    // The core only says why it stopped; the program running it shows the message.
    EXPECT_TRUE(desktop.messages().empty());
    EXPECT_TRUE(desktop.beeps().empty());
}

TEST(Eeprom, UnlockIsJudgedByTheValuesWritten)
{
    // Bank 1 throughout; 0Ch holds 55h. The write starts when 55h and then AAh reach EECON2 and WR is then set,
    // whichever instructions wrote them and whatever runs between.
    constexpr std::uint16_t movlw55 = 0x3055, movlwAA = 0x30AA, toEecon2 = 0x0089, setWr = 0x1488;
    struct Case {
        const char* what;
        std::vector<std::uint16_t> words;
        bool writes;
    };
    const Case cases[] = {
        {"movlw and movwf, bsf", {movlw55, toEecon2, movlwAA, toEecon2, setWr}, true},
        {"nop after 55h", {movlw55, toEecon2, 0x0000, movlwAA, toEecon2, setWr}, true},
        {"nop before bsf", {movlw55, toEecon2, movlwAA, toEecon2, 0x0000, setWr}, true},
        {"55h by movf, AAh by xorlw",
         {0x080C /* movf 0Ch,W */, toEecon2, 0x3AFF /* xorlw FFh */, toEecon2, setWr},
         true},
        {"WR set by movwf EECON1", {movlw55, toEecon2, movlwAA, toEecon2, 0x3006, 0x0088 /* movwf EECON1 */}, true},
        {"55h twice, then AAh", {movlw55, toEecon2, toEecon2, movlwAA, toEecon2, setWr}, true},
        {"AAh before 55h", {movlwAA, toEecon2, movlw55, toEecon2, setWr}, false},
        {"another value between", {movlw55, toEecon2, 0x3000, toEecon2, movlwAA, toEecon2, setWr}, false},
        {"WR without the sequence", {setWr}, false},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.what);
        std::vector<std::uint16_t> words = t.words;
        words.push_back(0x0000);
        words.push_back(0x0000);
        Chip chip;
        setUp(chip, words, 0);
        chip.registers().setValue(Row::STATUS, 0x38); // RP0 = 1
        chip.registers().setValue(Row::EECON1, Eecon1::WREN);
        chip.registers().setValue(Row::EEADR, 0x45); // address 05h of the 64 bytes
        chip.registers().setValue(Row::EEDATA, 0x99);
        chip.registers().setValue(Row::ofAddress(0x0C), 0x55);
        for (std::size_t i = 0; i + 2 < words.size(); ++i) {
            ASSERT_EQ(chip.core().step(), Pic16F84::Result::Ok);
        }
        EXPECT_EQ(chip.eepromWriting(), t.writes);
        for (int tick = 0; tick < 100; ++tick) {
            chip.core().Timer2Tick();
        }
        EXPECT_EQ(chip.eeprom()[5] == 0x99, t.writes);
        EXPECT_EQ((chip.registers().value(Row::EECON1) & Eecon1::EEIF) != 0, t.writes);
        EXPECT_EQ(chip.registers().value(Row::EECON1) & Eecon1::WR, t.writes ? 0 : Eecon1::WR);
    }
}

TEST(Eeprom, UnlockSpentOnAWriteRefusedForWren)
{
    Chip chip;
    setUp(chip, {0x3055, 0x0089, 0x30AA, 0x0089, 0x1488, 0x0000}, 0);
    chip.registers().setValue(Row::STATUS, 0x38);
    chip.registers().setValue(Row::EECON1, 0); // WREN clear
    for (int i = 0; i < 5; ++i) {
        ASSERT_EQ(chip.core().step(), Pic16F84::Result::Ok);
    }
    EXPECT_FALSE(chip.eepromWriting());
    EXPECT_EQ(chip.EepromUnlockState(), EepromUnlock::Locked);
}

TEST(Eeprom, ReadCompletesAtOnce)
{
    Chip chip;
    setUp(chip, {0x1408, 0x0000}, 0); // bsf EECON1,RD
    chip.eeprom()[3] = 0x5A;
    chip.registers().setValue(Row::STATUS, 0x38);
    chip.registers().setValue(Row::EEADR, 3);
    chip.core().step();
    EXPECT_EQ(chip.registers().value(Row::EEDATA), 0x5A);
    EXPECT_EQ(chip.registers().value(Row::EECON1) & Eecon1::RD, 0);
}

TEST(Instructions, ProgramMemoryWrapsAtItsEnd)
{
    // The word after 03FFh is 0000h, for a plain instruction and for a skip from 03FEh alike.
    Chip chip;
    std::vector<std::uint16_t> words(kProgramWords, 0x0000);
    words[0x3FE] = 0x1C20; // btfss 20h,0 with bit 0 set: skips 03FFh
    setUp(chip, words, 0, {{0x20, 0x01}});
    chip.setPc(0x3FF);
    chip.core().step();
    EXPECT_EQ(chip.pc(), 0);
    chip.setPc(0x3FE);
    chip.core().step();
    EXPECT_EQ(chip.pc(), 0);
}

TEST(DefinedMarks, StoresAndMarksShowUntilPowerOnOrReset)
{
    struct Case {
        const char* what;
        std::function<void(Chip&)> clear;
    };
    const Case cases[] = {
        {"power-on", [](Chip& chip) { chip.InitialiseAll(); }},
        {"register power-on", [](Chip& chip) { chip.SetRAMatClear(); }},
        {"watchdog reset", [](Chip& chip) { chip.reset(ResetKind::Watchdog); }},
        {"reset while asleep", [](Chip& chip) { chip.reset(ResetKind::ButtonAsleep); }},
        {"reset", [](Chip& chip) { chip.reset(ResetKind::Button); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Chip chip;
        setUp(chip, {0x0000}, 0);
        chip.registers().setValue(Row::ofAddress(0x30), 0x99);
        chip.marks().setValueDefined(chip.registers(), Row::ofAddress(0x31), true);
        chip.registers().setValueOnly(Row::ofAddress(0x32), 7); // a typed value is no store
        EXPECT_TRUE(chip.marks().ValueDefined(chip.registers(), Row::ofAddress(0x30)));
        EXPECT_TRUE(chip.marks().ValueDefined(chip.registers(), Row::ofAddress(0x31)));
        EXPECT_FALSE(chip.marks().ValueDefined(chip.registers(), Row::ofAddress(0x32)));
        c.clear(chip);
        EXPECT_FALSE(chip.marks().ValueDefined(chip.registers(), Row::ofAddress(0x30))); // every value shows red again
        EXPECT_FALSE(chip.marks().ValueDefined(chip.registers(), Row::ofAddress(0x31)));
        EXPECT_FALSE(chip.marks().ValueDefined(chip.registers(), Row::INDF));
    }
}

TEST(DefinedMarks, UnmarkingForgetsTheStoreInBothBanks)
{
    Chip chip;
    setUp(chip, {0x0000}, 0);
    chip.registers().setValue(Row::ofAddress(0x0C), 1);
    EXPECT_TRUE(chip.marks().ValueDefined(chip.registers(), Row::ofAddress(0x8C)));
    chip.marks().setValueDefined(chip.registers(), Row::ofAddress(0x8C), false);
    EXPECT_FALSE(chip.marks().ValueDefined(chip.registers(), Row::ofAddress(0x0C)));
    chip.registers().setValue(Row::ofAddress(0x0C), 1); // the same value again is still a store
    EXPECT_TRUE(chip.marks().ValueDefined(chip.registers(), Row::ofAddress(0x0C)));
}
