#include "sim/core/ModuleSet.h"
#include "platform/testing/FakeDesktop.h"

#include <gtest/gtest.h>
#include <set>

using namespace kivosim;
using platform::testing::FakeDesktop;

namespace {

struct SoundListener final : ModuleListener {
    void modulesChanged() override { ++changes; }
    bool soundOn() const override { return sound; }
    int changes = 0;
    bool sound = false;
};

class ModuleSetTest : public ::testing::Test {
protected:
    ModuleSetTest() { registers.SetRAMatClear(); }

    // The latch and direction of a port as an instruction's end step leaves them.
    void portA(std::uint8_t latch, std::uint8_t tris)
    {
        registers.setValue(Row::PORTA, latch);
        registers.setValue(Row::TRISA, tris);
        registers.TrisAShadow = tris;
        registers.PortAControl();
    }
    void portB(std::uint8_t latch, std::uint8_t tris)
    {
        registers.setValue(Row::PORTB, latch);
        registers.setValue(Row::TRISB, tris);
        registers.TrisBShadow = tris;
        registers.PortBControl();
    }
    bool ra4() const { return (registers.PortAPins & 0x10) != 0; }
    void ticks3(int n)
    {
        for (int i = 0; i < n; ++i) {
            modules.portA().timer3().tick();
        }
    }

    FakeDesktop desktop;
    RegisterFile registers;
    SoundListener listener;
    ModuleSet modules{registers, &listener};
};

TEST_F(ModuleSetTest, OnePortModuleAtATimeAndASocketSound)
{
    desktop.setWaveOutputs(1);
    listener.sound = true;
    modules.RA4LED1Click();
    EXPECT_TRUE(modules.checked(ModuleSet::Item::Ra4Led));
    modules.Signal1Click();
    EXPECT_FALSE(modules.checked(ModuleSet::Item::Ra4Led));
    EXPECT_TRUE(modules.checked(ModuleSet::Item::Signal));
    EXPECT_EQ(modules.portA().picture(), "pasgl");
    modules.Signal1Click();
    EXPECT_EQ(modules.portA().kind(), PortAModuleKind::None);
    EXPECT_EQ(modules.portA().picture(), "");
    modules.N7Seg1Click();
    EXPECT_TRUE(modules.checked(ModuleSet::Item::SevenSeg));
    EXPECT_EQ(desktop.sounds().size(), 4u);
    EXPECT_NE(desktop.sounds()[0].find("chin.wav"), std::string::npos);
    EXPECT_GT(listener.changes, 0);
}

TEST_F(ModuleSetTest, ItemsDoNothingInRealWorldMode)
{
    modules.setRealWorld(true);
    modules.RA4In1Click();
    modules.RB0Int1Click();
    EXPECT_EQ(modules.portA().kind(), PortAModuleKind::None);
    EXPECT_EQ(modules.portB().kind(), PortBModuleKind::None);
}

TEST_F(ModuleSetTest, OpenCollectorLedFollowsRa4)
{
    modules.RA4LED1Click();
    struct Case {
        std::uint8_t latch, tris;
        bool lit, ra4;
    };
    const Case cases[] = {
        {0x00, 0x0F, true, false}, // RA4 drives low: LED lit, RA4 reads 0
        {0x10, 0x0F, false, true}, // RA4 "high" lets the collector go
        {0x00, 0x1F, false, true}, // RA4 an input
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.latch));
        portA(c.latch, c.tris);
        EXPECT_EQ(modules.portA().LedLit(), c.lit);
        EXPECT_EQ(modules.portA().picture(), c.lit ? "pan" : "paf");
        EXPECT_EQ(ra4(), c.ra4);
    }
    modules.runStarted();
    portA(0x10, 0x0F);
    EXPECT_EQ(modules.portA().picture(), "paf");
}

TEST_F(ModuleSetTest, SchmittInputSwitchesAtItsThresholds)
{
    modules.RA4In1Click();
    EXPECT_TRUE(modules.portA().gaugeShown());
    portA(0x00, 0x1F);
    EXPECT_FALSE(ra4());

    modules.PAImageMouseDown(40, 20); // the key, held down
    EXPECT_EQ(modules.portA().picture(), "pastn");
    ASSERT_TRUE(modules.portA().timer3().enabled());
    int charge = 0;
    while (!ra4()) {
        ticks3(1);
        charge = modules.portA().Charge();
        ASSERT_LT(charge, 102);
    }
    EXPECT_EQ(charge, 82);
    while (modules.portA().timer3().enabled()) {
        ticks3(1);
    }
    EXPECT_EQ(modules.portA().Charge(), 101);
    EXPECT_EQ(modules.portA().gaugeValue(), 100);

    modules.PAImageMouseDown(36, 34); // released
    EXPECT_EQ(modules.portA().picture(), "past");
    while (ra4()) {
        ticks3(1);
        charge = modules.portA().Charge();
        ASSERT_GT(charge, -3);
    }
    EXPECT_EQ(charge, 19);

    // RA4 driven low as an output reads 0 whatever the charge.
    modules.PAImageMouseDown(40, 30);
    ticks3(60);
    portA(0x00, 0x0F);
    EXPECT_FALSE(ra4());
}

TEST_F(ModuleSetTest, PressesOutsideTheKeyDoNothing)
{
    modules.RA4In1Click();
    modules.PAImageMouseDown(44, 20);
    modules.PAImageMouseDown(40, 35);
    EXPECT_FALSE(modules.portA().SchmittKey());
    EXPECT_FALSE(modules.portA().timer3().enabled());
}

TEST_F(ModuleSetTest, SwitchBouncesTwiceBeforeItSettles)
{
    modules.Switch1Click();
    portA(0x00, 0x1F);
    EXPECT_TRUE(ra4()); // open: pulled high
    modules.PAImageMouseDown(70, 50);
    EXPECT_EQ(modules.portA().picture(), "debnn");
    // RA4 level per 50 ms tick until the bounce is over.
    std::string levels = ra4() ? "1" : "0";
    while (modules.portA().timer3().enabled()) {
        ticks3(1);
        levels += ra4() ? "1" : "0";
    }
    auto run = [](char level, int n) { return std::string(static_cast<std::size_t>(n), level); };
    // low 1.5 s, high 1 s, low 0.5 s, high 0.25 s, low 0.75 s, then the same bounce again, then low.
    const std::string expected = run('0', 30) + run('1', 20) + run('0', 10) + run('1', 5) + run('0', 15) +
                                 run('1', 20) + run('0', 10) + run('1', 5) + run('0', 1);
    EXPECT_EQ(levels, expected);
    EXPECT_EQ(modules.portA().picture(), "debnn");

    modules.PAImageMouseDown(78, 66); // open again: the bounce pictures are the opening ones
    EXPECT_EQ(modules.portA().picture(), "debff");
    ticks3(30);
    EXPECT_EQ(modules.portA().picture(), "debfn");
    EXPECT_FALSE(ra4());
}

TEST_F(ModuleSetTest, SignalGeneratorRunsOnlyWhileRunning)
{
    modules.Signal1Click();
    portA(0x00, 0x1F);
    EXPECT_FALSE(ra4());
    for (int i = 0; i < 100; ++i) {
        modules.timer2Tick(false);
    }
    EXPECT_FALSE(ra4());
    for (int i = 0; i < 59; ++i) {
        modules.timer2Tick(true);
    }
    EXPECT_FALSE(ra4());
    modules.timer2Tick(true);
    EXPECT_TRUE(ra4());
    EXPECT_EQ(modules.portA().picture(), "pasgh");
    EXPECT_GE(modules.portA().SignalTicks(), 40);
    EXPECT_LE(modules.portA().SignalTicks(), 59);
    portA(0x00, 0x0F); // driven low as an output
    EXPECT_FALSE(ra4());
}

TEST_F(ModuleSetTest, SevenSegmentLoadsTheInputsToZero)
{
    modules.N7Seg1Click();
    portB(0x3F, 0x00);
    EXPECT_EQ(modules.portB().displayPins(), 0x3F);
    EXPECT_EQ(registers.PortBPins, 0x3F);
    portB(0xFF, 0xF0);
    EXPECT_EQ(registers.PortBPins, 0x0F);
    EXPECT_EQ(modules.portB().displayPins(), 0x0F);
}

TEST_F(ModuleSetTest, RbChangeKeyPullsTheUpperInputsHigh)
{
    modules.PortBIRQ1Click();
    portB(0x00, 0xF0);
    EXPECT_EQ(registers.PortBPins, 0x00);
    modules.Seg7MouseDown(60, 40);
    EXPECT_EQ(modules.portB().picture(), "pbiqn");
    EXPECT_EQ(registers.PortBPins, 0xF0);
    modules.Seg7MouseDown(52, 57);
    EXPECT_EQ(modules.portB().picture(), "pbiqf");
    EXPECT_EQ(registers.PortBPins, 0x00);
    portB(0x0A, 0x00); // all outputs: the key changes nothing
    modules.Seg7MouseDown(60, 40);
    EXPECT_EQ(registers.PortBPins, 0x0A);
}

TEST_F(ModuleSetTest, Rb0KeyPullsAnInputRb0High)
{
    modules.RB0Int1Click();
    portB(0x00, 0x01);
    EXPECT_EQ(registers.PortBPins, 0x00);
    modules.Seg7MouseDown(66, 28);
    EXPECT_EQ(modules.portB().picture(), "pbrbn");
    EXPECT_EQ(registers.PortBPins, 0x01);
    modules.Seg7MouseDown(67, 28); // beside the key
    EXPECT_EQ(registers.PortBPins, 0x01);
}

TEST_F(ModuleSetTest, PullupMarkFlashesEveryFifteenSeconds)
{
    desktop.setWaveOutputs(1);
    listener.sound = true;
    registers.setValue(Row::OPTION, 0x7F);
    int firstFlash = 0;
    for (int tick = 1; tick <= 400; ++tick) {
        modules.timer2Tick(false);
        if (modules.pullup().picture() == "pupb" && firstFlash == 0) {
            firstFlash = tick;
        }
    }
    EXPECT_EQ(firstFlash, 102);
    // Flashes at ticks 102, 253 and beyond 400: two beeps.
    EXPECT_EQ(desktop.sounds().size(), 2u);
    EXPECT_NE(desktop.sounds()[0].find("bp.wav"), std::string::npos);
    registers.setValue(Row::OPTION, 0xFF);
    const int ticks = modules.pullup().PullupTicks();
    modules.timer2Tick(false);
    EXPECT_EQ(modules.pullup().PullupTicks(), ticks);
}

TEST_F(ModuleSetTest, UncheckAllGivesThePinsBackToThePort)
{
    modules.N7Seg1Click();
    modules.Switch1Click();
    modules.uncheckAll();
    EXPECT_EQ(modules.portA().kind(), PortAModuleKind::None);
    EXPECT_EQ(modules.portB().kind(), PortBModuleKind::None);
    registers.setValue(Row::OPTION, 0x7F); // pull-ups on, no module: inputs read 1
    portB(0x00, 0xFF);
    EXPECT_EQ(registers.PortBPins, 0xFF);
}

TEST_F(ModuleSetTest, FloatingInputsChangeOnlyWithoutAModule)
{
    modules.N7Seg1Click();
    portB(0x00, 0xFF);
    portA(0x00, 0x1F);
    std::set<int> portALevels;
    for (int i = 0; i < 20; ++i) {
        modules.RandomInputs();
        EXPECT_EQ(registers.PortBPins, 0x00); // the display loads every input to 0
        portALevels.insert(registers.PortAPins);
    }
    EXPECT_GT(portALevels.size(), 1u);
    registers.setBoardMode(true);
    registers.PortAPins = 0x15;
    modules.RandomInputs();
    EXPECT_EQ(registers.PortAPins, 0x15);
}

} // namespace
