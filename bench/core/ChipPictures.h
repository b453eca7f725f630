#pragma once

#include "bench/core/PartCatalogue.h"
#include "platform/core/Raster.h"

namespace kivobench {

// The processor as an 18-pin chip: its port pins RA0-RA4 and RB0-RB7 as leads on the right with their names,
// MCLR, OSC1, OSC2, VDD and VSS named on the left (drawn, not wired: the board supplies them), the power lamp.
void drawProcessorPicture(platform::Raster& r, const PartInfo& info);
// The display module: a light screen behind its 16 character cells, so set dots stand out, and the name of each
// of its 11 pins above the pin.
void drawLcdPicture(platform::Raster& r, const PartInfo& info);
// The Port Interface: the programmer board's connector, whose pins carry the simulated ports.
void drawPortInterfacePicture(platform::Raster& r, const PartInfo& info);
// The two logic chips, each with its type number and its pin names beside the leads: the 4511 decoder (A, B,
// C, D, LT, LE, BL in; a to g out) and the 164 shift register (Clk, Sa, Sb, Clr in; Q0 to Q7 out).
void drawDecoderPicture(platform::Raster& r, const PartInfo& info);
void drawShiftRegisterPicture(platform::Raster& r, const PartInfo& info);
// The maze's eight pins as leads numbered 1 to 8 on its left edge.
void numberMazePins(platform::Raster& r, const PartInfo& info);

} // namespace kivobench
