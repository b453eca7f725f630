/*
 * Exercises the port modules' pictures, gauge, pull-up mark and menu checks on a bare widget,
 * without the simulator's main window. Tests trigger a module's menu action, work the registers,
 * timers or mouse, and read the result back from the views, often as pixel colours at fixed
 * points. The parts form a chain: the modules work on the chip's registers and the views on the
 * modules. Module timers are ticked by hand, so no test waits for real time.
 */
#include "sim/ui/ModuleViews.h"
#include "platform/testing/FakeDesktop.h"
#include "sim/tests/core/ModuleTestProgram.h"
#include "sim/ui/ModulePictures.h"
#include "sim/ui/ModulePortAView.h"
#include "sim/ui/ModulePortBView.h"

#include <QAction>
#include <QLabel>
#include <QProgressBar>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

using namespace kivosim;
using namespace kivosim::testing;

namespace {

class ModuleViewsTest : public ::testing::Test {
protected:
    ModuleViewsTest()
    {
        // Each slot must hold an action before bindMenu() gets the array. The actions are
        // checkable because the tests read the module choice from isChecked(); the window, as
        // their parent, deletes them.
        for (QAction*& item : items) {
            item = new QAction(&window);
            item->setCheckable(true);
        }
        views.bindMenu(items);
        views.setOnChange([this] { ++changes; });
    }

    // Segment k (1..8) lit, as its colour at its point shows.
    static bool segmentLit(const QImage& display, int k)
    {
        // Segments count from 1, the points from 0. A colour that is neither of the two means the
        // point missed its segment; EXPECT reports that and goes on, as ASSERT cannot be used in a
        // function that returns a value.
        const QColor colour = display.pixelColor(kSegmentPoint[k - 1]);
        EXPECT_TRUE(colour == ModuleColour::SegmentOn || colour == ModuleColour::SegmentOff) << k;
        return colour == ModuleColour::SegmentOn;
    }
    static bool lampRed(const QImage& display, int bit)
    {
        // The lamps share one column and are numbered by port bit, 0 to 7, so they need no offset.
        return display.pixelColor(kLampX, kLampY[bit]) == ModuleColour::LampOn;
    }

    QAction* item(ModuleSet::Item which) { return items[static_cast<std::size_t>(which)]; }

    platform::testing::FakeDesktop desktop;
    Chip chip;
    // Members are built in the order they stand: the chip must exist before modules, and window
    // and modules before views.
    ModuleSet modules{chip.registers()};
    QWidget window;
    ModuleViews views{&window, modules};
    std::array<QAction*, 7> items{};
    int changes = 0;
};

TEST_F(ModuleViewsTest, PicturesHaveTheirSizes)
{
    for (const char* name : {"paf", "pan", "past", "pastn", "pasgl", "pasgh", "debff", "debfn", "debnf", "debnn"}) {
        EXPECT_EQ(modulePicture(name).size(), QSize(92, 91)) << name;
    }
    for (const char* name : {"pbm", "pbiqf", "pbiqn", "pbrbf", "pbrbn"}) {
        EXPECT_EQ(modulePicture(name).size(), QSize(92, 147)) << name;
    }
    EXPECT_FALSE(modulePicture("pupa").isNull());
    EXPECT_NE(modulePicture("pupa"), modulePicture("pupb"));
    // An unknown name gives a null picture, not an error.
    EXPECT_TRUE(modulePicture("none").isNull());
    EXPECT_EQ(views.portAView()->size(), QSize(92, 91));
    EXPECT_EQ(views.portBView()->size(), QSize(92, 147));
}

TEST_F(ModuleViewsTest, TheSwitchKeyIsDownWhileTheSwitchIsClosedAlsoWhileItBounces)
{
    const QColor up = modulePicture("debff").pixelColor(73, 57);
    const QColor down = modulePicture("debnn").pixelColor(73, 57);
    // Gives the next two checks their meaning: if the key looked alike at this point in both
    // positions, they could not tell up from down.
    EXPECT_NE(up, down);
    EXPECT_EQ(modulePicture("debfn").pixelColor(73, 57), up);   // bouncing while opening
    EXPECT_EQ(modulePicture("debnf").pixelColor(73, 57), down); // bouncing while closing
    EXPECT_NE(modulePicture("debfn"), modulePicture("debff"));
    EXPECT_NE(modulePicture("debnf"), modulePicture("debnn"));
}

TEST_F(ModuleViewsTest, BlankDisplayHasGreySegmentsAndBlackLamps)
{
    const QImage display = modulePicture("pbm");
    for (int k = 1; k <= 8; ++k) {
        EXPECT_EQ(display.pixelColor(kSegmentPoint[k - 1]), ModuleColour::SegmentOff) << k;
    }
    for (int bit = 0; bit < 8; ++bit) {
        EXPECT_EQ(display.pixelColor(kLampX, kLampY[bit]), ModuleColour::LampOff) << bit;
    }
}

TEST_F(ModuleViewsTest, CountOnTheChipShowsOnTheDisplay)
{
    item(ModuleSet::Item::SevenSeg)->trigger();
    EXPECT_TRUE(item(ModuleSet::Item::SevenSeg)->isChecked());
    EXPECT_FALSE(views.portBView()->isHidden());
    loadProgram(chip, kCountingProgram);
    struct Digit {
        std::uint8_t pins;
        // Bit k - 1 lights segment k, so the text reads from the lowest bit up: 0x06 has bits 1
        // and 2 set, which gives segments 2 and 3, "01100000".
        const char* lit; // segments 1..8
    };
    const Digit digits[] = {
        {0x3F, "11111100"}, // 0
        {0x06, "01100000"}, // 1
        {0x5B, "11011010"}, // 2
        {0x4F, "11110010"}, // 3
        {0x3F, "11111100"}, // 0 again: lit segments go back to grey
    };
    for (const Digit& d : digits) {
        SCOPED_TRACE(int(d.pins));
        ASSERT_TRUE(runTo(chip, kCountShownAt));
        const QImage display = views.portBView()->picture();
        for (int k = 1; k <= 8; ++k) {
            EXPECT_EQ(segmentLit(display, k), d.lit[k - 1] == '1') << "segment " << k;
        }
        for (int bit = 0; bit < 8; ++bit) {
            EXPECT_EQ(lampRed(display, bit), ((d.pins >> bit) & 1) != 0) << "lamp " << bit;
        }
        // Takes the chip off the address, so that the next runTo() has to go on to the next digit.
        chip.core().step();
    }
}

TEST_F(ModuleViewsTest, DigitZeroFromTheRegisterFile)
{
    item(ModuleSet::Item::SevenSeg)->trigger();
    RegisterFile& registers = chip.registers();
    // The value and the directions (0 for output) are set before PortBControl() acts on them. 0x3F
    // has bits 0 to 5 set, hence segments 1 to 6 and lamps 0 to 5.
    registers.setValue(Row::PORTB, 0x3F);
    registers.TrisBShadow = 0;
    registers.PortBControl();
    const QImage display = views.portBView()->picture();
    for (int k = 1; k <= 8; ++k) {
        EXPECT_EQ(segmentLit(display, k), k <= 6) << k;
    }
    for (int bit = 0; bit < 8; ++bit) {
        EXPECT_EQ(lampRed(display, bit), bit <= 5) << bit;
    }
}

TEST_F(ModuleViewsTest, ClickOnTheRb0KeyReachesThePins)
{
    item(ModuleSet::Item::Rb0Int)->trigger();
    // Bit 0 set makes RB0 an input, so that the key decides its level.
    chip.registers().TrisBShadow = 0x01;
    chip.registers().PortBControl();
    EXPECT_EQ(chip.registers().PortBPins & 1, 0);
    window.show();
    QTest::mouseClick(views.portBView(), Qt::LeftButton, {}, QPoint(60, 40));
    EXPECT_EQ(chip.registers().PortBPins & 1, 1);
    EXPECT_EQ(modules.portB().picture(), "pbrbn");
    EXPECT_GT(changes, 0);
}

TEST_F(ModuleViewsTest, SchmittKeyChargesTheGauge)
{
    item(ModuleSet::Item::Ra4Schmitt)->trigger();
    EXPECT_FALSE(views.gauge()->isHidden());
    EXPECT_EQ(views.gauge()->value(), 0);
    window.show();
    QTest::mouseClick(views.portAView(), Qt::LeftButton, {}, QPoint(40, 25));
    // Charging goes in steps of 5 up to 55 and then of 3, so 11 + 15 = 26 ticks reach 100. The
    // gauge must stay there for the rest.
    for (int i = 0; i < 40; ++i) {
        modules.portA().timer3().tick();
    }
    EXPECT_EQ(views.gauge()->value(), 100);
    EXPECT_EQ(views.portAView()->picture(), modulePicture("pastn"));
    // A port holds one module at a time: choosing the LED drops the Schmitt input with its gauge
    // and check.
    item(ModuleSet::Item::Ra4Led)->trigger();
    EXPECT_TRUE(views.gauge()->isHidden());
    EXPECT_FALSE(item(ModuleSet::Item::Ra4Schmitt)->isChecked());
    EXPECT_TRUE(item(ModuleSet::Item::Ra4Led)->isChecked());
}

TEST_F(ModuleViewsTest, ChecksFollowTheModulesInRealWorldMode)
{
    modules.setRealWorld(true);
    item(ModuleSet::Item::Signal)->trigger();
    // Triggering a checkable action checks it by itself, so the views have to take the check off
    // again when the module is refused.
    EXPECT_FALSE(item(ModuleSet::Item::Signal)->isChecked());
    EXPECT_TRUE(views.portAView()->isHidden());
    modules.setRealWorld(false);
    item(ModuleSet::Item::Signal)->trigger();
    // One module on each port, so that uncheckAll() has something to clear on both.
    item(ModuleSet::Item::RbChange)->trigger();
    modules.uncheckAll();
    for (QAction* action : items) {
        EXPECT_FALSE(action->isChecked());
    }
    EXPECT_TRUE(views.portAView()->isHidden());
    EXPECT_TRUE(views.portBView()->isHidden());
}

TEST_F(ModuleViewsTest, PullupMarkShowsAndFlashesWhileRbpuIsZero)
{
    QLabel* mark = views.pullupMark();
    EXPECT_EQ(mark->objectName(), "Pupanel");
    chip.registers().setValue(Row::OPTION, 0xFF);
    views.refresh();
    EXPECT_TRUE(mark->isHidden());
    // 0x7F is 0xFF with bit 7 cleared, the bit that brings up the mark.
    chip.registers().setValue(Row::OPTION, 0x7F);
    views.refresh();
    EXPECT_FALSE(mark->isHidden());
    bool flashed = false;
    // Stops at the first flash; 110 ticks without one fail the test.
    for (int tick = 0; tick < 110 && !flashed; ++tick) {
        modules.timer2Tick(false);
        // QImage takes pictures of different formats as unequal, and the way through a pixmap can
        // change the format, so the expected picture is converted first.
        flashed = mark->pixmap().toImage() == modulePicture("pupb").convertToFormat(mark->pixmap().toImage().format());
    }
    EXPECT_TRUE(flashed);
}

} // namespace
