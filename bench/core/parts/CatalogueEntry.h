#pragma once

#include "bench/core/PartCatalogue.h"

#include <cstdint>
#include <initializer_list>

namespace kivobench {

// Building a catalogue entry: the picture's names and size, the grid anchor, and the pins in order.
using Pins = std::initializer_list<PinPoint>;

constexpr PartInfo catalogueEntry(std::string_view button, std::string_view hint, std::string_view tab,
                                  std::string_view picture, std::string_view mask, int width, int height, int anchorX,
                                  int anchorY, Pins pins, bool single = false)
{
    PartInfo info{button, hint, tab, picture, mask, width, height, anchorX, anchorY, 0, {}, single};
    for (const PinPoint& pin : pins) {
        info.pins[static_cast<std::size_t>(info.pinCount++)] = pin;
    }
    return info;
}

// n pins in a column (x fixed) or a row (y fixed), from a first point at a fixed pitch.
constexpr void addColumn(PartInfo& info, int count, int x, int y0, int pitch)
{
    for (int i = 0; i < count; ++i) {
        info.pins[static_cast<std::size_t>(info.pinCount++)] = {x, y0 + pitch * i};
    }
}

constexpr void addRow(PartInfo& info, int count, int x0, int y, int pitch)
{
    for (int i = 0; i < count; ++i) {
        info.pins[static_cast<std::size_t>(info.pinCount++)] = {x0 + pitch * i, y};
    }
}

// The output pins of a behaviour record: one, or first to last.
constexpr std::uint32_t outputPin(int pin)
{
    return std::uint32_t{1} << pin;
}

constexpr std::uint32_t outputPins(int first, int last)
{
    std::uint32_t pins = 0;
    for (int pin = first; pin <= last; ++pin) {
        pins |= outputPin(pin);
    }
    return pins;
}

constexpr Pins kGatePins{{2, 2}, {2, 16}, {37, 9}};

constexpr PartInfo gate(std::string_view button, std::string_view hint, std::string_view picture, std::string_view mask)
{
    return catalogueEntry(button, hint, "Gate", picture, mask, 40, 19, 2, 2, kGatePins);
}

constexpr PartInfo sevenSegment(std::string_view button, std::string_view hint, std::string_view picture)
{
    PartInfo info = catalogueEntry(button, hint, "Display", picture, "led7m", 43, 65, 2, 6, {});
    addColumn(info, 8, 2, 6, 7);
    info.pins[static_cast<std::size_t>(info.pinCount++)] = {23, 62};
    return info;
}

} // namespace kivobench
