/*
 * Draws the pictures of the chips, the display module and the port connector with lines, boxes and
 * dot text on a raster. Pin positions come from the part's PartInfo, so a lead ends where a wire
 * meets the pin, while the names come from tables here that must follow the same pin order. Each
 * picture is painted from back to front: body, frame, then leads and text, since later strokes
 * cover earlier ones.
 */
#include "ChipPictures.h"

#include "bench/core/PictureText.h"

#include <array>
#include <initializer_list>
#include <string>
#include <string_view>

namespace kivobench {

namespace {

namespace colours = platform::colours;

constexpr platform::Rgb kBody = 0x303030;
constexpr platform::Rgb kLead = 0x101010;
constexpr platform::Rgb kScreen = 0xB4CC84; // the display's unlit glass

// A chip body between its leads, its type number at the top, and the name of each pin beside its lead inside the
// body: pins on the left edge read from the left, pins on the right edge end at the right.
void drawLogicChip(platform::Raster& r, const PartInfo& info, std::string_view type, int typeY,
                   std::initializer_list<std::string_view> names)
{
    r.fillRect(6, 4, info.width - 6, info.height - 4, kBody);
    r.frameRect(6, 4, info.width - 6, info.height - 4, colours::White);
    drawDotText(r, (info.width - dotTextWidth(type)) / 2, typeY, type, colours::Yellow);
    std::size_t pin = 0;
    // The names are matched to info.pins by position alone, so the list must be in pin number
    // order and no longer than the pins array.
    for (std::string_view name : names) {
        const PinPoint at = info.pins[pin++];
        // A pin in the left half gets a lead from the pin to the body's left edge at 6; otherwise
        // the lead starts at the right edge and runs out to the pin.
        const bool left = at.x < info.width / 2;
        r.line(left ? at.x : info.width - 6, at.y, left ? 6 : at.x, at.y, kLead);
        const int x = left ? 9 : info.width - 9 - dotTextWidth(name);
        drawDotText(r, x, at.y - 3, name, colours::White);
    }
}

} // namespace

void drawDecoderPicture(platform::Raster& r, const PartInfo& info)
{
    drawLogicChip(r, info, "4511", 5, {"A", "B", "C", "D", "LT", "LE", "BL", "a", "b", "c", "d", "e", "f", "g"});
}

void drawShiftRegisterPicture(platform::Raster& r, const PartInfo& info)
{
    drawLogicChip(r, info, "164", 20, {"Clk", "Sa", "Sb", "Clr", "Q0", "Q1", "Q2", "Q3", "Q4", "Q5", "Q6", "Q7"});
}

void drawProcessorPicture(platform::Raster& r, const PartInfo& info)
{
    const int bodyLeft = 14;
    const int bodyRight = info.width - 14;
    r.fillRect(bodyLeft, 4, bodyRight, info.height - 1, kBody);
    r.frameRect(bodyLeft, 4, bodyRight, info.height - 1, colours::White);
    r.fillRect(55, 4, 68, 10, colours::Black); // the notch at pin 1's end, where the board shows through
    // The black fill starts on the frame's top line and wipes it there, so these three lines lead
    // the outline around the notch.
    r.line(54, 4, 54, 10, colours::White);
    r.line(68, 4, 68, 10, colours::White);
    r.line(54, 10, 68, 10, colours::White);
    drawDotTextDown(r, 30, 40, "PIC16F84", colours::Yellow);
    drawDotText(r, 60, 114, "PWR", colours::Silver);
    r.fillRect(83, 114, 90, 121, colours::Green); // the power lamp
    static constexpr std::array<std::string_view, 13> kPortPins{"RA0", "RA1", "RA2", "RA3", "RA4", "RB0", "RB1",
                                                                "RB2", "RB3", "RB4", "RB5", "RB6", "RB7"};
    // Index 0 is pin number 1, so RA0 to RA4 are pins 1 to 5 and RB0 to RB7 pins 6 to 13. The
    // table has 13 names, which pinCount must not exceed.
    for (int pin = 0; pin < info.pinCount; ++pin) {
        const PinPoint at = info.pins[static_cast<std::size_t>(pin)];
        r.line(bodyRight, at.y, at.x, at.y, kLead, 2);
        const std::string_view name = kPortPins[static_cast<std::size_t>(pin)];
        drawDotText(r, bodyRight - 3 - dotTextWidth(name), at.y - 3, name, colours::White);
    }
    struct SupplyPin {
        std::string_view name;
        int y;
    };
    // These have no entry in the part's pin list, so their heights are fixed here instead of being
    // read from info.
    static constexpr std::array<SupplyPin, 5> kSupplyPins{
        {{"VDD", 182}, {"VSS", 210}, {"MCLR", 238}, {"OSC1", 287}, {"OSC2", 301}}};
    for (const SupplyPin& pin : kSupplyPins) {
        r.line(2, pin.y, bodyLeft, pin.y, kLead, 2);
        drawDotText(r, bodyLeft + 4, pin.y - 3, pin.name, colours::Silver);
    }
}

void drawLcdPicture(platform::Raster& r, const PartInfo& info)
{
    r.fillRect(4, 4, info.width - 4, 76, kBody);
    r.frameRect(4, 4, info.width - 4, 76, colours::White);
    r.fillRect(13, 19, 277, 55, kScreen);
    r.frameRect(12, 18, 278, 56, colours::Gray);
    for (int c = 0; c < 16; ++c) { // every cell's dots clear, in the gray the model draws them
        for (int row = 0; row < 7; ++row) {
            for (int dot = 0; dot < 5; ++dot) {
                // Cells are 16 apart and dots 3 apart. The last dot of the last cell starts at 18
                // + 240 + 12 = 270, still inside the glass, which ends at 277.
                const int x = 18 + 16 * c + 3 * dot;
                const int y = 25 + 3 * row;
                r.fillRect(x, y, x + 2, y + 2, colours::Gray);
            }
        }
    }
    drawDotText(r, 12, 8, "LCD 16 X 1", colours::Silver);
    static constexpr std::array<std::string_view, 11> kNames{"RS", "RW", "E",  "D0", "D1", "D2",
                                                             "D3", "D4", "D5", "D6", "D7"};
    for (int pin = 0; pin < info.pinCount; ++pin) {
        const PinPoint at = info.pins[static_cast<std::size_t>(pin)];
        const std::string_view name = kNames[static_cast<std::size_t>(pin)];
        // Each character takes 8 rows downwards, so starting 8 rows higher for each one makes all
        // names end at 74: "RS" starts at 58 and "E" at 66.
        drawDotTextDown(r, at.x - 2, 74 - 8 * static_cast<int>(name.size()), name, colours::White);
        r.line(at.x, 76, at.x, at.y, kLead);
    }
}

void drawPortInterfacePicture(platform::Raster& r, const PartInfo& info)
{
    constexpr platform::Rgb kBoard = 0x0A5A1E;
    constexpr platform::Rgb kHousing = 0x202020;
    constexpr platform::Rgb kPin = 0xD4AF37; // gilded header pins
    r.fillRect(2, 2, info.width - 2, info.height - 2, kBoard);
    r.frameRect(2, 2, info.width - 2, info.height - 2, colours::White);
    drawDotText(r, 14, 12, "PORT INTERFACE", colours::White);
    drawDotText(r, 14, 24, "THE PROGRAMMER BOARD'S PORT PINS", colours::Silver);
    // Two rows of header pins in their black housing, one per port pin, with the names beside them.
    struct Row {
        std::string_view port;
        int pins;
        int y;
    };
    static constexpr std::array<Row, 2> kRows{{{"RA", 5, 70}, {"RB", 8, 130}}};
    for (const Row& row : kRows) {
        const int left = 40;
        const int right = left + 36 * row.pins;
        // The housing ends 12 past the last pin's x. For the RA row, right is 40 + 36 * 5 = 220,
        // the last pin is at 184 and the housing ends at 196.
        r.fillRect(left - 6, row.y - 8, right - 24, row.y + 10, kHousing);
        for (int pin = 0; pin < row.pins; ++pin) {
            const int x = left + 36 * pin;
            r.fillRect(x - 2, row.y - 2, x + 4, row.y + 4, kPin);
            const std::string name = std::string(row.port) + std::to_string(pin);
            drawDotText(r, x - 7, row.y + 14, name, colours::White);
        }
    }
    drawDotText(r, 14, 176, "CARRY PORTA AND PORTB OF THE PIC HERE", colours::Silver);
}

void numberMazePins(platform::Raster& r, const PartInfo& info)
{
    for (int pin = 0; pin < info.pinCount; ++pin) {
        const PinPoint at = info.pins[static_cast<std::size_t>(pin)];
        r.line(at.x, at.y, at.x + 5, at.y, colours::White, 2);
        // The box must be filled before the number is drawn, or it would cover it. It starts just
        // past the 5 long lead.
        r.fillRect(at.x + 6, at.y - 4, at.x + 15, at.y + 5, colours::Black); // clear of the maze's walls
        drawDotText(r, at.x + 8, at.y - 3, std::to_string(pin + 1), colours::White);
    }
}

} // namespace kivobench
