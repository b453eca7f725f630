// The port modules on the simulator's main window: chosen from "&Modules", driven and read by a program that
// "&Open List" loaded and the window's run control plays, with the module's own timers ticked by hand.
#include "ListFixture.h"
#include "SimWindowFixture.h"
#include "platform/core/Clock.h"
#include "platform/qt/Widgets.h"
#include "sim/tests/core/ModuleTestProgram.h"
#include "sim/ui/ModulePictures.h"
#include "sim/ui/ModulePortAView.h"
#include "sim/ui/ModulePortBView.h"
#include "sim/ui/ModuleViews.h"

#include <QAction>
#include <QProgressBar>
#include <QTest>
#include <cstdio>

using platform::Panel;
using platform::testing::child;
using platform::testing::trigger;

namespace kivosim::testing {
namespace {

std::string hex4(int value)
{
    char text[8];
    std::snprintf(text, sizeof text, "%04X", value & 0xFFFF);
    return text;
}

// A List File of program words (the source text does not matter to the simulator).
std::string listOf(const std::map<int, std::uint16_t>& words)
{
    std::string list;
    int line = 1;
    for (const auto& [address, word] : words) {
        list += codeLine(hex4(address), hex4(word), "        word", line++);
    }
    return list;
}

// Port B all outputs; then RA4's level is copied to RB4 for ever.
const std::map<int, std::uint16_t> kRa4ToRb4 = {
    {0, 0x1683}, // bsf STATUS,RP0
    {1, 0x0186}, // clrf TRISB
    {2, 0x1283}, // bcf STATUS,RP0
    {3, 0x0805}, // loop: movf PORTA,W
    {4, 0x0086}, // movwf PORTB
    {5, 0x2803}, // goto loop
};

class ModuleWindow : public ClockedSimWindowTest {
protected:
    ModuleWindow()
    {
        main().show(); // the module pictures take clicks
    }

    void choose(const char* item)
    {
        trigger(&main(), item);
        ASSERT_TRUE(child<QAction>(&main(), item)->isChecked()) << item;
    }
    QImage display() { return main().moduleViews()->portBView()->picture(); }
    bool segmentLit(int k)
    {
        const QColor colour = display().pixelColor(kSegmentPoint[k - 1]);
        EXPECT_TRUE(colour == ModuleColour::SegmentOn || colour == ModuleColour::SegmentOff) << "segment " << k;
        return colour == ModuleColour::SegmentOn;
    }
    bool lampRed(int bit) { return display().pixelColor(kLampX, kLampY[bit]) == ModuleColour::LampOn; }
    void runNonVisual()
    {
        trigger(&main(), "Visual1");
        runUntilRunning();
    }
    void batches(int count)
    {
        for (int i = 0; i < count; ++i) {
            main().runControl().nonVisualTimer().tick();
        }
    }
    ModulePortA& portA() { return main().modules().portA(); }
};

TEST_F(ModuleWindow, ACountShowsOnTheSevenSegmentDisplayAtTheSegmentPoints)
{
    choose("N7Seg1");
    EXPECT_FALSE(main().moduleViews()->portBView()->isHidden());
    openList(listOf(kCountingProgram));
    runUntilRunning();
    const struct {
        std::uint8_t pins;
        const char* lit; // segments 1..8
    } digits[] = {
        {0x3F, "11111100"}, {0x06, "01100000"}, {0x5B, "11011010"}, {0x4F, "11110010"}, {0x3F, "11111100"},
    };
    for (const auto& digit : digits) {
        SCOPED_TRACE(int(digit.pins));
        ASSERT_TRUE(tickUntil([&] { return main().PC() == kCountShownAt; }));
        EXPECT_EQ(main().registers().PortBPins, digit.pins);
        for (int k = 1; k <= 8; ++k) {
            EXPECT_EQ(segmentLit(k), digit.lit[k - 1] == '1') << "segment " << k;
        }
        for (int bit = 0; bit < 8; ++bit) {
            EXPECT_EQ(lampRed(bit), ((digit.pins >> bit) & 1) != 0) << "lamp " << bit;
        }
        ASSERT_TRUE(tickUntil([&] { return main().PC() != kCountShownAt; }));
    }
}

TEST_F(ModuleWindow, TheRb0KeyRaisesIntfAndTheProgramTakesTheInterrupt)
{
    choose("RB0Int1");
    openList(listOf(kRb0InterruptProgram));
    runNonVisual();
    batches(2);
    ASSERT_EQ(main().PC(), kRb0WaitAt);
    EXPECT_EQ(main().registers().value(Row::INTCON) & Intcon::INTF, 0);
    EXPECT_EQ(main().registers().PortBPins & 1, 0); // the key is up: RB0 loaded to 0

    QTest::mouseClick(main().moduleViews()->portBView(), Qt::LeftButton, {}, QPoint(58, 40));
    EXPECT_EQ(main().modules().portB().picture(), "pbrbn");
    EXPECT_EQ(main().registers().PortBPins & 1, 1);
    batches(1);
    EXPECT_NE(main().registers().value(Row::INTCON) & Intcon::INTF, 0);
    EXPECT_EQ(main().PC(), kRb0IsrDoneAt);
    EXPECT_EQ(main().registers().value(Row::ofAddress(0x20)), 0x55);
    EXPECT_EQ(main().registers().value(Row::INTCON) & Intcon::GIE, 0);
    EXPECT_EQ(main().chip().stack().depth(), 1);
}

TEST_F(ModuleWindow, TheSwitchBouncesOnRa4AndTheProgramShowsItOnTheDisplay)
{
    choose("Switch1");
    choose("N7Seg1");
    openList(listOf(kRa4ToRb4));
    runNonVisual();
    batches(3);
    EXPECT_TRUE(segmentLit(5)); // open: RA4 pulled high, RB4 is segment 5
    EXPECT_TRUE(lampRed(4));

    QTest::mouseClick(main().moduleViews()->portAView(), Qt::LeftButton, {}, QPoint(72, 56));
    EXPECT_EQ(portA().picture(), "debnn");
    batches(2);
    EXPECT_FALSE(segmentLit(5)); // closed: low at once
    // RA4 as the program reads it after so many ticks of Timer3 (50 ms): 1.5 s low, 1 s high, 0.5 s low,
    // 0.25 s high, low, and the bounce once more after 0.75 s.
    const struct {
        int ticks;
        bool high;
    } levels[] = {{29, false}, {30, true},  {49, true},  {50, false}, {59, false}, {60, true},
                  {64, true},  {65, false}, {79, false}, {80, true},  {114, true}, {115, false}};
    int ticked = 0;
    for (const auto& level : levels) {
        SCOPED_TRACE(level.ticks);
        ASSERT_TRUE(portA().timer3().enabled());
        for (; ticked < level.ticks; ++ticked) {
            portA().timer3().tick();
        }
        batches(1);
        EXPECT_EQ(segmentLit(5), level.high);
    }
    EXPECT_FALSE(portA().timer3().enabled()); // settled
    EXPECT_EQ(portA().picture(), "debnn");
}

TEST_F(ModuleWindow, TheSchmittInputSwitchesAtItsThresholdsWhileTheProgramRuns)
{
    choose("RA4In1");
    choose("N7Seg1");
    openList(listOf(kRa4ToRb4));
    runNonVisual();
    batches(3);
    EXPECT_FALSE(segmentLit(5));
    EXPECT_FALSE(main().moduleViews()->gauge()->isHidden());

    // The program reads RA4 at the charges around each threshold.
    const auto chargeTo = [this](int charge) {
        while (portA().timer3().enabled() && portA().Charge() != charge) {
            portA().timer3().tick();
        }
        EXPECT_EQ(portA().Charge(), charge);
        batches(1);
    };
    QTest::mouseClick(main().moduleViews()->portAView(), Qt::LeftButton, {}, QPoint(40, 25));
    EXPECT_EQ(portA().picture(), "pastn");
    chargeTo(79);
    EXPECT_FALSE(segmentLit(5));
    chargeTo(82); // steps of 5 to 55, then of 3
    EXPECT_TRUE(segmentLit(5));
    chargeTo(101);
    EXPECT_EQ(main().moduleViews()->gauge()->value(), 100);

    QTest::mouseClick(main().moduleViews()->portAView(), Qt::LeftButton, {}, QPoint(40, 25));
    chargeTo(22);
    EXPECT_TRUE(segmentLit(5));
    chargeTo(19);
    EXPECT_FALSE(segmentLit(5));
}

TEST_F(ModuleWindow, TheSignalGeneratorMovesOnlyWhileTheProgramRuns)
{
    choose("Signal1");
    choose("N7Seg1");
    for (int i = 0; i < 100; ++i) {
        main().timer2().tick(); // stopped: the signal stands still
    }
    EXPECT_FALSE(portA().SignalLevel());
    openList(listOf(kRa4ToRb4));
    runNonVisual();
    batches(3);
    EXPECT_FALSE(segmentLit(5));
    // Timer2 ticks (100 ms) until the level flips; the program then shows it.
    const auto ticksToFlip = [this] {
        const bool level = portA().SignalLevel();
        int ticks = 0;
        while (portA().SignalLevel() == level && ticks < 100) {
            main().timer2().tick();
            ++ticks;
        }
        batches(1);
        return ticks;
    };
    EXPECT_LE(ticksToFlip(), 60);
    EXPECT_TRUE(segmentLit(5));
    EXPECT_EQ(portA().picture(), "pasgh");
    const int halfWave = ticksToFlip(); // 4.0 to 5.9 s
    EXPECT_GE(halfWave, 40);
    EXPECT_LE(halfWave, 59);
    EXPECT_FALSE(segmentLit(5));
}

TEST_F(ModuleWindow, TheOpenCollectorLedFollowsRa4AndGoesOutAtTheStartOfARun)
{
    choose("RA4LED1");
    openList(listOf({
        {0, 0x1683}, // bsf STATUS,RP0
        {1, 0x1205}, // bcf TRISA,4: RA4 an output
        {2, 0x1283}, // bcf STATUS,RP0
        {3, 0x1205}, // bcf PORTA,4
        {4, 0x2804}, // goto $
    }));
    runUntilRunning();
    ASSERT_TRUE(tickUntil([&] { return main().PC() == 4; }));
    EXPECT_TRUE(portA().LedLit());
    EXPECT_EQ(main().moduleViews()->portAView()->picture(), modulePicture("pan"));
    EXPECT_EQ(main().registers().PortAPins & 0x10, 0);
    click("StopSB");
    EXPECT_TRUE(portA().LedLit());
    runUntilRunning();
    EXPECT_FALSE(portA().LedLit());
    ASSERT_TRUE(tickUntil([&] { return main().PC() == 4; }));
    EXPECT_TRUE(portA().LedLit());
}

TEST_F(ModuleWindow, OneModulePerPortAndTheMenuChecksFollow)
{
    choose("RA4LED1");
    choose("Switch1");
    EXPECT_FALSE(child<QAction>(&main(), "RA4LED1")->isChecked());
    choose("PortBIRQ1");
    choose("RB0Int1");
    EXPECT_FALSE(child<QAction>(&main(), "PortBIRQ1")->isChecked());
    EXPECT_EQ(portA().picture(), "debff");
    trigger(&main(), "Switch1");
    EXPECT_FALSE(child<QAction>(&main(), "Switch1")->isChecked());
    EXPECT_TRUE(main().moduleViews()->portAView()->isHidden());
    EXPECT_FALSE(main().moduleViews()->portBView()->isHidden());
}

TEST_F(ModuleWindow, ABoardModeTakesTheModulesOffAndLeavesThePinsToTheBoard)
{
    choose("Switch1");
    choose("N7Seg1");
    child<QAction>(&main(), "Analog2")->setChecked(true);
    EXPECT_FALSE(child<QAction>(&main(), "Switch1")->isChecked());
    EXPECT_FALSE(child<QAction>(&main(), "N7Seg1")->isChecked());
    EXPECT_TRUE(main().registers().boardMode());
    child<QAction>(&main(), "Analog2")->setChecked(false);
    EXPECT_FALSE(main().registers().boardMode());
}

TEST_F(ModuleWindow, ThePullupMarkIsHiddenAfterStartUpWhileOptionHoldsItsPowerOnValue)
{
    ASSERT_EQ(main().registers().value(Row::OPTION), 0xFF);
    EXPECT_TRUE(main().moduleViews()->pullupMark()->isHidden());
}

} // namespace
} // namespace kivosim::testing
