/*
 * Places parts straight into the engine's circuit, clicks the main window's buttons and judges the
 * outcome by pixels of the breadboard image or by the messages the fake desktop collects. The
 * tests that read pixels call redrawBoard after placing the parts.
 */
#include "bench/tests/ui/BenchWindowFixture.h"
#include "bench/ui/BreadboardView.h"
#include "platform/testing/GuiHelpers.h"
#include "platform/testing/TextFit.h"

#include <QToolButton>
#include <set>

using namespace kivobench;
using kivobench::testing::BenchWindowTest;
using kivobench::testing::blinkProgram;
using platform::testing::child;

namespace {

QRgb pixelAt(MainWindow& window, PinPoint at)
{
    // The mask drops the alpha byte, so colours compare as plain RGB values.
    return child<BreadboardView>(&window, "Breadboard")->image().pixel(at.x, at.y) & 0xFFFFFF;
}

TEST_F(BenchWindowTest, InitialiseCircuitLightsAnLedFromFiveVolt)
{
    Circuit& circuit = window->bench().engine().board().circuit;
    const int led = circuit.addPart(PartKind::Led, 140, 140);
    circuit.addWire(led, 1, circuit.addPart(PartKind::FiveVolt, 200, 100), 1);
    circuit.addWire(led, 2, circuit.addPart(PartKind::PullDown, 200, 180), 1);
    window->redrawBoard();
    // A point 7 right of and 17 below the LED's placing position; the blinking test uses the same
    // offset.
    const PinPoint body{147, 157};
    EXPECT_EQ(pixelAt(*window, body), 0x800000u);
    child<QToolButton>(window.get(), "SchemSB")->click();
    EXPECT_TRUE(desktop.messages().empty());
    EXPECT_EQ(pixelAt(*window, body), 0xFF0000u);
    platform::testing::expectTextFits(*window);
}

TEST_F(BenchWindowTest, InitialiseCircuitShowsAStaticFault)
{
    Circuit& circuit = window->bench().engine().board().circuit;
    // Both supplies are at five volts, yet joining them directly still counts as a short.
    circuit.addWire(circuit.addPart(PartKind::FiveVolt, 100, 100), 1, circuit.addPart(PartKind::FiveVolt, 140, 100), 1);
    child<QToolButton>(window.get(), "SchemSB")->click();
    EXPECT_EQ(desktop.lastMessage(), "A short circuit exists between power rails.");
}

TEST_F(BenchWindowTest, ARunningProgramBlinksAnLedOnTheBoard)
{
    Circuit& circuit = window->bench().engine().board().circuit;
    const int pic = circuit.addPart(PartKind::Processor, 0, 28);
    const int led = circuit.addPart(PartKind::Led, 140, 415); // below RB7, so that no wire crosses its body
    circuit.addWire(pic, 13, led, 1);                         // RB7: it changes every 128 turns of the loop
    circuit.addWire(led, 2, circuit.addPart(PartKind::PullDown, 160, 380), 1);
    window->redrawBoard();
    loadProgram("blink.lst", blinkProgram());
    const PinPoint body{147, 432};
    // incf takes one cycle and goto two, so RB7 changes every 384 cycles, many times within a
    // frame. 400,000 cycles give some 23 frames in which to catch both colours.
    std::set<QRgb> seen;
    // The board shows once a frame, some 17,000 cycles at the chip's speed: RB7's level then falls at random
    // between the two colours.
    stopAfter(400000, [&] { seen.insert(pixelAt(*window, body)); });
    // The run loop works inside this click until the timer clicks Stop, so stopAfter has to come
    // first.
    child<QToolButton>(window.get(), "RunSB")->click();
    EXPECT_TRUE(desktop.messages().empty()) << desktop.lastMessage();
    EXPECT_TRUE(seen.count(0xFF0000u));
    EXPECT_TRUE(seen.count(0x800000u));
}

} // namespace
