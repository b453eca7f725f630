#include "platform/testing/FakeDesktop.h"
#include "sim/core/ModuleSet.h"
#include "sim/tests/core/ModuleTestProgram.h"

#include <gtest/gtest.h>

using namespace kivosim;
using namespace kivosim::testing;

namespace {

// Programs on the simulated chip driving the modules and reading them.
class ModuleProgramTest : public ::testing::Test {
protected:
    platform::testing::FakeDesktop desktop;
    Chip chip;
    ModuleSet modules{chip.registers()};
};

TEST_F(ModuleProgramTest, CountShowsOnTheSevenSegmentDisplay)
{
    modules.N7Seg1Click();
    loadProgram(chip, kCountingProgram);
    const std::uint8_t digits[] = {0x3F, 0x06, 0x5B, 0x4F, 0x3F};
    for (std::uint8_t digit : digits) {
        ASSERT_TRUE(runTo(chip, kCountShownAt));
        EXPECT_EQ(modules.portB().displayPins(), digit);
        EXPECT_EQ(chip.registers().PortBPins, digit);
        chip.core().step();
    }
}

TEST_F(ModuleProgramTest, ProgramLightsTheOpenCollectorLed)
{
    modules.RA4LED1Click();
    loadProgram(chip, {
                          {0, 0x1683}, // bsf STATUS,RP0
                          {1, 0x1205}, // bcf TRISA,4: RA4 an output
                          {2, 0x1283}, // bcf STATUS,RP0
                          {3, 0x1205}, // loop: bcf PORTA,4
                          {4, 0x1605}, // bsf PORTA,4
                          {5, 0x2803}, // goto loop
                      });
    ASSERT_TRUE(runTo(chip, 4));
    EXPECT_TRUE(modules.portA().LedLit());
    EXPECT_EQ(chip.registers().PortAPins & 0x10, 0);
    chip.core().step();
    EXPECT_FALSE(modules.portA().LedLit());
    EXPECT_EQ(chip.registers().PortAPins & 0x10, 0x10);
}

TEST_F(ModuleProgramTest, ProgramReadsTheSwitch)
{
    modules.Switch1Click();
    loadProgram(chip, {
                          {0, 0x0805}, // loop: movf PORTA,W
                          {1, 0x00A0}, // movwf 20h
                          {2, 0x2800}, // goto loop
                      });
    auto ra4Seen = [this] {
        run(chip, 3);
        return (chip.registers().value(Row::ofAddress(0x20)) & 0x10) != 0;
    };
    EXPECT_TRUE(ra4Seen()); // open: pulled up
    modules.PAImageMouseDown(72, 56);
    EXPECT_FALSE(ra4Seen());
    for (int i = 0; i < 30; ++i) {
        modules.portA().timer3().tick();
    }
    EXPECT_TRUE(ra4Seen()); // the contacts bounce
    while (modules.portA().timer3().enabled()) {
        modules.portA().timer3().tick();
    }
    EXPECT_FALSE(ra4Seen());
}

TEST_F(ModuleProgramTest, Rb0KeyRaisesIntfAndTheInterrupt)
{
    modules.RB0Int1Click();
    loadProgram(chip, kRb0InterruptProgram);
    chip.registers().setValue(Row::ofAddress(0x20), 0);
    ASSERT_TRUE(runTo(chip, kRb0WaitAt));
    run(chip, 3);
    EXPECT_EQ(chip.registers().value(Row::INTCON) & Intcon::INTF, 0);
    EXPECT_EQ(chip.pc(), kRb0WaitAt);

    modules.Seg7MouseDown(58, 40); // OPTION's INTEDG is 1: the key's rising edge counts
    EXPECT_EQ(chip.registers().PortBPins & 0x01, 0x01);
    chip.core().step();
    EXPECT_NE(chip.registers().value(Row::INTCON) & Intcon::INTF, 0);
    ASSERT_TRUE(runTo(chip, kRb0IsrDoneAt, 10));
    EXPECT_EQ(chip.registers().value(Row::ofAddress(0x20)), 0x55);
    EXPECT_EQ(chip.registers().value(Row::INTCON) & Intcon::GIE, 0);
}

TEST_F(ModuleProgramTest, RbChangeKeyRaisesRbif)
{
    modules.PortBIRQ1Click();
    loadProgram(chip, {
                          {0, 0x1683}, // bsf STATUS,RP0
                          {1, 0x30F0}, // movlw F0h
                          {2, 0x0086}, // movwf TRISB: RB7..RB4 inputs
                          {3, 0x1283}, // bcf STATUS,RP0
                          {4, 0x0806}, // movf PORTB,W: the change reference
                          {5, 0x018B}, // clrf INTCON
                          {6, 0x2806}, // goto $
                      });
    ASSERT_TRUE(runTo(chip, 6));
    run(chip, 2);
    EXPECT_FALSE(chip.portBMismatch());
    EXPECT_EQ(chip.registers().value(Row::INTCON) & Intcon::RBIF, 0);
    modules.Seg7MouseDown(60, 30);
    EXPECT_EQ(chip.registers().PortBPins & 0xF0, 0xF0);
    chip.core().step();
    EXPECT_TRUE(chip.portBMismatch());
    EXPECT_NE(chip.registers().value(Row::INTCON) & Intcon::RBIF, 0);
}

TEST_F(ModuleProgramTest, SchmittInputReadByAProgram)
{
    modules.RA4In1Click();
    loadProgram(chip, {
                          {0, 0x0805}, // loop: movf PORTA,W
                          {1, 0x00A0}, // movwf 20h
                          {2, 0x2800}, // goto loop
                      });
    run(chip, 3);
    EXPECT_EQ(chip.registers().value(Row::ofAddress(0x20)) & 0x10, 0);
    modules.PAImageMouseDown(38, 25);
    while (modules.portA().Charge() < 82) {
        modules.portA().timer3().tick();
    }
    run(chip, 3);
    EXPECT_EQ(chip.registers().value(Row::ofAddress(0x20)) & 0x10, 0x10);
}

} // namespace
