#pragma once

#include "bench/core/PartCatalogue.h"
#include "platform/core/Raster.h"

#include <initializer_list>
#include <string_view>

namespace kivobench {

// The drawing pieces the parts' pictures share.
constexpr platform::Rgb kBody = 0x303030; // integrated circuits and gates
constexpr platform::Rgb kLead = 0x101010;
constexpr platform::Rgb kFace = platform::colours::Silver;

// A lead from a pin point towards the body: pins on the left edge run right, on the right edge left, on the top
// down and on the bottom up.
void drawLead(platform::Raster& r, const PinPoint& pin, int width);
void drawBox(platform::Raster& r, int left, int top, int right, int bottom, platform::Rgb fill);
void drawText(platform::Raster& r, int x, int y, std::string_view text,
              platform::Rgb colour = platform::colours::White);
// A label beside each pin on the left edge.
void labelLeftPins(platform::Raster& r, const PartInfo& info, std::initializer_list<std::string_view> names);
// A resistor upright or lying, as its size says.
void drawResistor(platform::Raster& r, const PartInfo& info);
// A display's dark body.
void drawDisplayBody(platform::Raster& r, const PartInfo& info);
// Each segment a closed silver area around its fill point: bars across for a, d, g, upright for the others.
void drawDigit(platform::Raster& r, int offset, int segments);
// A single seven-segment display: its body and one digit with its point.
void drawSingleDigit(platform::Raster& r, const PartInfo& info);

} // namespace kivobench
