#pragma once

#include "platform/core/Colours.h"

namespace kivopins {

// One PortB pin of the Pullups lesson, its output latch holding 0. Its weak pull-up reaches the pin only while
// RBPU is 0 and the pin is an input (TRIS latch 1); an output pin follows its latch; a key to ground pulls an input
// pin low. The colours are those of the lesson's picture: lime at 0 V, red at 5 V, teal where nothing drives.
struct PullupPin {
    bool rbpu = true;   // OPTION's RBPU: 1 keeps the pull-ups off
    bool input = false; // the TRIS latch
    bool keyDown = false;

    bool pulledUp() const { return !rbpu && input; }
    int inputLevel() const { return pulledUp() && !keyDown ? 1 : 0; }
    platform::Rgb pinLine() const;
    // The path between the RBPU switch and the TRIS-controlled switch.
    platform::Rgb pullupSegment() const;
    // The line from the pin to the input latch.
    platform::Rgb inputLine() const;
};

} // namespace kivopins
