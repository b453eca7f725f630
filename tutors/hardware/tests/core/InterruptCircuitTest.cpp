/*
 * Checks the drawn interrupt circuit by reading pixels back from the canvas: the switches are
 * drawn levers, and a request is a fill that turns connected Olive wire Lime. A test draws a fresh
 * circuit, closes the switches it wants, fills from a source and then looks at points along the
 * wires. The order matters, because the fill runs once and spreads through the switches closed by
 * then. Drawing again gives the next case open switches and dark wires.
 */
#include "HardwareFixture.h"

#include "tutors/hardware/core/InterruptCircuit.h"

using namespace kivohardware;
using namespace kivohardware::irq;
using namespace kivohardware::testing;
using namespace platform::colours;

namespace {

class InterruptCircuit : public HardwareFixture {
protected:
    platform::Rgb at(Seed seed) { return engine().canvas().pixel(seed.x, seed.y); }
    bool lit(Seed seed) { return at(seed) == Lime; }
    // An open lever lies on the switch point's row, a closed one three rows lower on the leads.
    bool closed(SwitchPoint s)
    {
        const platform::Raster& bg = engine().canvas();
        // Exactly one of the two rows must be Olive; both or neither is reported with the switch's
        // position. The test looks for Olive, so it is meant for a circuit that has not been
        // filled yet.
        EXPECT_NE(bg.pixel(s.x + 14, s.y) == Olive, bg.pixel(s.x + 14, s.y + 3) == Olive) << s.x << "," << s.y;
        return bg.pixel(s.x + 14, s.y + 3) == Olive;
    }
};

// One row of the circuit: its two switches in series, and the row number from which its source and
// flag wires are found.
struct Source {
    const char* name;
    SwitchPoint flag;
    SwitchPoint enable;
    int row;
};

constexpr Source kSources[] = {
    {"TMR0", kT0ifSwitch, kT0ieSwitch, kTmr0Row},
    {"RB change", kRbifSwitch, kRbieSwitch, kRbChangeRow},
    {"RB0/INT", kIntfSwitch, kInteSwitch, kRb0Row},
    {"EEPROM", kEeifSwitch, kEeieSwitch, kEepromRow},
};

} // namespace

TEST_F(InterruptCircuit, AFreshCircuitHasEverySwitchOpenButTheFlagsItShowsSet)
{
    for (int variant = 0; variant <= 3; ++variant) {
        SCOPED_TRACE(::testing::Message() << "variant " << variant);
        DrawInterruptScreen(engine(), variant);
        for (const Source& source : kSources) {
            // For variant 3 just the TMR0 row is examined, and its flag is the one expected
            // closed; variants 0 to 2 expect all four flags open.
            if (variant == 3 && source.row != kTmr0Row) {
                continue;
            }
            EXPECT_EQ(closed(source.flag), variant == 3 && source.row == kTmr0Row) << source.name;
            EXPECT_FALSE(closed(source.enable)) << source.name;
        }
        EXPECT_FALSE(closed(kGieSwitch));
        EXPECT_FALSE(closed(kSleepSwitch));
    }
    DrawSleepInterruptScreen(engine());
    EXPECT_TRUE(closed(kWakeIntfSwitch));
    EXPECT_FALSE(closed(kWakeInteSwitch));
    EXPECT_FALSE(closed(kGieSwitch));
    EXPECT_FALSE(closed(kSleepSwitch));
}

// A request filled in from a source lights each part of the path up to the first open switch: the flag wire
// through the flag switch, the bus through the enable switch, and from the bus the interrupt control block
// through GIE and the sleep control block through SLEEP. The other sources stay dark.
TEST_F(InterruptCircuit, ARequestLightsThePathUpToTheFirstOpenSwitch)
{
    for (const Source& source : kSources) {
        // The four bits give every combination of switches: 1 is the flag, 2 the enable, 4 GIE and
        // 8 SLEEP. With 7 the request reaches the bus and passes GIE but stops at SLEEP; with 13
        // the enable is open, so it lights the flag wire and goes no further.
        for (int bitsSet = 0; bitsSet < 16; ++bitsSet) {
            const bool flag = bitsSet & 1;
            const bool enable = bitsSet & 2;
            const bool gie = bitsSet & 4;
            const bool sleep = bitsSet & 8;
            SCOPED_TRACE(::testing::Message() << source.name << " flag " << flag << " enable " << enable << " GIE "
                                              << gie << " SLEEP " << sleep);
            DrawInterruptScreen(engine(), 0);
            // Inside this loop the name at is the switch's position and hides the fixture's pixel
            // helper.
            for (const auto& [on, at] : {std::pair{flag, source.flag}, std::pair{enable, source.enable},
                                         std::pair{gie, kGieSwitch}, std::pair{sleep, kSleepSwitch}}) {
                if (on) {
                    closeSwitch(engine(), at);
                }
            }
            tmr0::fill(engine(), sourceWire(source.row), Olive, Lime);
            EXPECT_TRUE(lit(sourceWire(source.row)));
            EXPECT_EQ(lit(flagWire(source.row)), flag);
            // Flag and enable are in series before the bus, while GIE and SLEEP branch off after
            // it, so neither of those two affects the other's output.
            EXPECT_EQ(lit(kBusWire), flag && enable);
            EXPECT_EQ(lit({410, 300}), flag && enable) << "the bus at x 410";
            EXPECT_EQ(lit(kSleepInputLead), flag && enable);
            EXPECT_EQ(lit(kGieOutputWire), flag && enable && gie);
            EXPECT_EQ(lit(kSleepOutputWire), flag && enable && sleep);
            // The sources share the bus, so a lit bus could feed back into another row; the enable
            // switches there are still open and keep its flag wire dark.
            for (const Source& other : kSources) {
                if (other.row != source.row) {
                    EXPECT_FALSE(lit(flagWire(other.row))) << other.name;
                }
            }
        }
    }
}

TEST_F(InterruptCircuit, TheSleepWakeCircuitsRequestPassesTheSameWay)
{
    // INTF is already closed in this circuit, which leaves three switches and eight cases. With 5,
    // INTE and SLEEP are closed: the request reaches the SLEEP output and the GIE output stays
    // dark.
    for (int bitsSet = 0; bitsSet < 8; ++bitsSet) {
        const bool enable = bitsSet & 1;
        const bool gie = bitsSet & 2;
        const bool sleep = bitsSet & 4;
        SCOPED_TRACE(::testing::Message() << "INTE " << enable << " GIE " << gie << " SLEEP " << sleep);
        DrawSleepInterruptScreen(engine());
        if (enable) {
            closeSwitch(engine(), kWakeInteSwitch);
        }
        if (gie) {
            closeSwitch(engine(), kGieSwitch);
        }
        if (sleep) {
            closeSwitch(engine(), kSleepSwitch);
        }
        tmr0::fill(engine(), kWakeSourceWire, Olive, Lime);
        // These two points lie before the INTE switch, so they are lit even in case 0, with all
        // three switches open.
        EXPECT_TRUE(lit({228, 246}));
        EXPECT_TRUE(lit(kWakeIntfOutputLead)) << "INTF is set";
        EXPECT_EQ(lit(kWakeBusWire), enable);
        EXPECT_EQ(lit(kSleepInputLead), enable);
        EXPECT_EQ(lit(kGieOutputWire), enable && gie);
        EXPECT_EQ(lit(kSleepOutputWire), enable && sleep);
    }
}

TEST_F(InterruptCircuit, OpeningASwitchRepaintsItsLeadsOlive)
{
    DrawInterruptScreen(engine(), 0);
    closeSwitch(engine(), kT0ifSwitch);
    closeSwitch(engine(), kT0ieSwitch);
    tmr0::fill(engine(), sourceWire(kTmr0Row), Olive, Lime);
    // Without a lit bus the checks after the opening would prove nothing, so the test ends here if
    // the request did not get through.
    ASSERT_TRUE(lit(kBusWire));
    // Opening repaints the switch's own two leads and leaves the wires beyond them alone. The flag
    // wire is still fed and rightly stays Lime; the bus is now cut off but keeps its colour until
    // a separate fill turns it Olive.
    openSwitch(engine(), kT0ieSwitch);
    EXPECT_EQ(at({350, kTmr0Row}), Olive) << "the left lead";
    EXPECT_EQ(at({370, kTmr0Row}), Olive) << "the right lead";
    EXPECT_TRUE(lit(flagWire(kTmr0Row)));
    EXPECT_TRUE(lit(kBusWire)) << "the cut-off part is filled back on its own";
}
