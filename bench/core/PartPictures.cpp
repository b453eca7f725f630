#include "PartPictures.h"

#include "bench/core/ChipPictures.h"
#include "bench/core/GatePicture.h"
#include "bench/core/MazePictures.h"
#include "bench/core/PartCatalogue.h"
#include "bench/core/PictureText.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <string_view>

namespace kivobench {
namespace {

constexpr std::size_t entry(PartKind kind)
{
    return static_cast<std::size_t>(kind);
}

using platform::Raster;
using platform::Rgb;
namespace colours = platform::colours;

constexpr Rgb kBody = 0x303030; // integrated circuits and gates
constexpr Rgb kLead = 0x101010;
constexpr Rgb kFace = colours::Silver;

// A lead from a pin point towards the body: pins on the left edge run right, on the right edge left, on the top
// down and on the bottom up.
void drawLead(Raster& r, const PinPoint& pin, int width, int height)
{
    const int length = 3;
    if (pin.x <= 2) {
        r.line(pin.x, pin.y, pin.x + length, pin.y, kLead);
    } else if (pin.x >= width - 3) {
        r.line(pin.x - length, pin.y, pin.x, pin.y, kLead);
    } else if (pin.y <= 2) {
        r.line(pin.x, pin.y, pin.x, pin.y + length, kLead);
    } else {
        r.line(pin.x, pin.y - length, pin.x, pin.y, kLead);
    }
}

void drawBox(Raster& r, int left, int top, int right, int bottom, Rgb fill)
{
    r.fillRect(left, top, right, bottom, fill);
    r.frameRect(left, top, right, bottom, colours::White);
}

void drawLed(Raster& r)
{
    r.fillRect(3, 9, 12, 26, colours::Maroon);
    r.frameRect(2, 8, 13, 27, colours::Gray);
    r.line(7, 2, 7, 7, kLead);
    r.line(7, 28, 7, 30, kLead);
}

void drawLogicState(Raster& r)
{
    r.fillRect(4, 5, 13, 14, colours::Maroon);
    r.fillRect(4, 19, 13, 28, colours::Green);
    r.frameRect(2, 3, 15, 31, colours::Gray);
    r.line(7, 31, 7, 37, kLead);
}

void drawPushButton(Raster& r)
{
    r.fillRect(5, 2, 21, 17, colours::Gray);
    r.fillRect(8, 4, 18, 15, kFace);
    r.line(2, 21, 23, 21, kLead);
}

void drawElectronicSwitch(Raster& r)
{
    drawBox(r, 4, 6, 18, 26, kBody);
    r.line(27, 2, 27, 12, kLead);  // upper contact
    r.line(27, 20, 27, 30, kLead); // lower contact
    r.line(21, 13, 26, 18, kLead); // the open blade, without its end point
    r.line(18, 16, 21, 13, kLead);
}

void drawKeypad(Raster& r)
{
    drawBox(r, 5, 0, 90, 84, colours::Gray);
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            const int x = 9 + 21 * column;
            const int y = 4 + 21 * row;
            r.fillRect(x, y, x + 15, y + 15, kFace);
        }
    }
}

// Each segment a closed silver area around its fill point: bars across for a, d, g, upright for the others.
void drawDigit(Raster& r, int offset, int segments)
{
    for (int s = 0; s < segments; ++s) {
        const PinPoint p = segmentPoint(s);
        const int x = p.x + offset;
        const bool across = s == 0 || s == 3 || s == 6;
        if (s == 7) {
            r.fillRect(x - 1, p.y - 1, x + 2, p.y + 2, colours::Silver);
        } else if (across) {
            r.fillRect(x - 7, p.y - 1, x + 8, p.y + 2, colours::Silver);
        } else {
            r.fillRect(x - 1, p.y - 5, x + 2, p.y + 7, colours::Silver);
        }
    }
}

void drawDisplay(Raster& r, PartKind kind, const PartInfo& info)
{
    r.fillRect(5, 2, info.width - 2, info.height - 4, kBody);
    if (kind == PartKind::MultiSevenSegment) {
        for (int digit = 1; digit <= 4; ++digit) {
            drawDigit(r, digitOffset(digit), 7);
        }
        r.fillRect(74, 19, 77, 22, colours::Silver);
        r.fillRect(74, 39, 77, 42, colours::Silver);
    } else if (kind == PartKind::DotMatrix) {
        for (int c = 0; c < 5; ++c) {
            for (int row = 0; row < 7; ++row) {
                const PinPoint p = dotPoint(c, row);
                r.fillRect(p.x - 2, p.y - 2, p.x + 3, p.y + 3, colours::Silver);
            }
        }
    } else {
        drawDigit(r, 0, 8);
    }
}

void drawPower(Raster& r, PartKind kind)
{
    if (kind == PartKind::FiveVolt) {
        r.fillRect(0, 0, 11, 6, colours::Red);
        r.line(5, 6, 5, 16, kLead);
    } else {
        r.line(5, 2, 5, 12, kLead);
        r.fillRect(0, 12, 11, 15, kLead);
        r.fillRect(2, 15, 9, 17, kLead);
        r.fillRect(4, 17, 7, 19, kLead);
    }
}

void drawResistor(Raster& r, const PartInfo& info)
{
    const bool upright = info.height > info.width;
    if (upright) {
        r.fillRect(3, 10, 10, info.height - 10, 0xC8A060);
        r.line(6, 2, 6, 10, kLead);
        r.line(6, info.height - 11, 6, info.height - 3, kLead);
    } else {
        r.fillRect(10, 3, info.width - 10, 10, 0xC8A060);
        r.line(2, 6, 10, 6, kLead);
        r.line(info.width - 11, 6, info.width - 3, 6, kLead);
    }
}

void drawText(Raster& r, int x, int y, std::string_view text, Rgb colour = colours::White)
{
    drawDotText(r, x, y, text, colour);
}

// A label beside each pin on the left edge.
void labelLeftPins(Raster& r, const PartInfo& info, std::initializer_list<std::string_view> names)
{
    std::size_t pin = 0;
    for (std::string_view name : names) {
        const PinPoint at = info.pins[pin++];
        drawText(r, at.x + 6, std::max(2, at.y - 3), name);
    }
}

void drawSerialEeprom(Raster& r, const PartInfo& info)
{
    drawBox(r, 4, 4, info.width - 4, info.height - 4, kBody);
    drawText(r, 32, 6, "93C46", colours::Yellow);
    labelLeftPins(r, info, {"CS", "CLK", "DI", "DO"});
    const std::array<std::string_view, 3> lamps{"SEL", "WEN", "BUSY"};
    for (std::size_t i = 0; i < lamps.size(); ++i) { // dark at the start
        const int y = 29 + 14 * static_cast<int>(i);
        r.fillRect(57, y - 3, 64, y + 4, colours::Maroon);
        drawText(r, 55 - 6 * static_cast<int>(lamps[i].size()), y - 3, lamps[i], colours::Silver);
    }
}

// The stepper's round rotor around (61, 28), in the picture and in the mask.
void fillRotor(Raster& r)
{
    const int radius = 24;
    for (int y = -radius; y <= radius; ++y) {
        for (int x = -radius; x <= radius; ++x) {
            if (x * x + y * y <= radius * radius) {
                r.setPixel(61 + x, 28 + y, colours::Black);
            }
        }
    }
}

void drawStepper(Raster& r, const PartInfo& info)
{
    drawBox(r, 4, 1, info.width - 1, info.height - 1, kBody);
    labelLeftPins(r, info, {"1", "2", "3", "4"});
    fillRotor(r);
    r.line(61, 28, 61, 7, colours::Yellow); // the pointer up
}

PartPicture makePicture(PartKind kind)
{
    const PartInfo& info = partInfo(kind);
    PartPicture p{Raster(info.width, info.height, colours::Black), Raster(info.width, info.height, colours::White)};
    Raster& r = p.picture;
    switch (kind) {
    case PartKind::And:
    case PartKind::Nand:
    case PartKind::Or:
    case PartKind::Nor:
    case PartKind::Inverter:
    case PartKind::Xor:
    case PartKind::Xnor:
        drawGatePicture(r, kind);
        break;
    case PartKind::FiveVolt:
    case PartKind::Ground:
        drawPower(r, kind);
        break;
    case PartKind::Led:
        drawLed(r);
        break;
    case PartKind::LogicState:
        drawLogicState(r);
        break;
    case PartKind::PushButton:
        drawPushButton(r);
        break;
    case PartKind::ElectronicSwitch:
        drawElectronicSwitch(r);
        break;
    case PartKind::Keypad:
        drawKeypad(r);
        break;
    case PartKind::ResistorUpright:
    case PartKind::ResistorLying:
    case PartKind::PullUp:
    case PartKind::PullDown:
        drawResistor(r, info);
        break;
    case PartKind::SevenSegment:
    case PartKind::SevenSegmentResistors:
    case PartKind::MultiSevenSegment:
    case PartKind::DotMatrix:
        drawDisplay(r, kind, info);
        break;
    case PartKind::SerialEeprom:
        drawSerialEeprom(r, info);
        break;
    case PartKind::Converter:
        drawBox(r, 4, 4, info.width - 4, info.height - 4, kBody);
        labelLeftPins(r, info, {"DOut", "Clk", "/CS"});
        drawText(r, 50, 26, "/SD"); // below the voltage box, which covers the top of the part
        drawText(r, 50, 50, "AIn");
        drawText(r, 50, 80, "Ref");
        break;
    case PartKind::AsyncLink:
        drawBox(r, 4, 4, info.width - 4, info.height - 4, kBody);
        labelLeftPins(r, info, {"Rx", "Tx"});
        break;
    case PartKind::SquareWave:
        drawBox(r, 4, 4, info.width - 4, info.height - 4, kBody);
        labelLeftPins(r, info, {"Gate"});
        drawText(r, 22, 34, "Out");
        break;
    case PartKind::Stepper:
        drawStepper(r, info);
        break;
    case PartKind::LogicAnalyser:
        drawBox(r, 4, 4, info.width - 4, info.height - 4, kBody);
        r.fillRect(18, 10, 178, 65, colours::White); // the trace area
        labelLeftPins(r, info, {"1", "2"});
        drawText(r, 82, 68, "Trig");
        break;
    case PartKind::Maze:
        r = mazePicture();
        break;
    case PartKind::Processor:
        drawProcessorPicture(r, info);
        break;
    case PartKind::LcdModule:
        drawLcdPicture(r, info);
        break;
    case PartKind::PortInterface:
        drawPortInterfacePicture(r, info);
        break;
    case PartKind::Decoder:
        drawDecoderPicture(r, info);
        break;
    case PartKind::SerialToParallel:
        drawShiftRegisterPicture(r, info);
        break;
    default:
        drawBox(r, 4, 4, info.width - 4, info.height - 4, kBody);
        break;
    }
    for (int pin = 0; pin < info.pinCount; ++pin) {
        drawLead(r, info.pins[static_cast<std::size_t>(pin)], info.width, info.height);
    }
    if (kind == PartKind::Maze) {
        numberMazePins(r, info);
    }
    // The mask covers every pixel the picture paints.
    for (int y = 0; y < info.height; ++y) {
        for (int x = 0; x < info.width; ++x) {
            if (r.pixel(x, y) != colours::Black) {
                p.mask.setPixel(x, y, colours::Black);
            }
        }
    }
    if (kind == PartKind::Maze) {
        p.mask.fill(colours::Black); // its black paths are part of the picture
    }
    if (kind == PartKind::Stepper) {
        fillRotor(p.mask); // black, where the pointer turns
    }
    if (kind == PartKind::Keypad) {
        // Each key's marker is black on the board (black in the picture and in the mask) while the key is up.
        for (int key = 0; key < 16; ++key) {
            const PinPoint at = keypadMarker(key);
            p.picture.fillRect(at.x - 2, at.y - 2, at.x + 3, at.y + 3, colours::Black);
            p.mask.fillRect(at.x - 2, at.y - 2, at.x + 3, at.y + 3, colours::Black);
        }
    }
    return p;
}

} // namespace

PinPoint segmentPoint(int segment)
{
    static constexpr std::array<PinPoint, 8> kPoints{
        {{21, 13}, {31, 20}, {31, 40}, {21, 49}, {10, 40}, {10, 20}, {21, 31}, {38, 50}}};
    return kPoints[static_cast<std::size_t>(segment)];
}

int digitOffset(int digit)
{
    static constexpr std::array<int, 4> kOffsets{0, 35, 77, 112};
    return kOffsets[static_cast<std::size_t>(digit - 1)];
}

PinPoint dotPoint(int column, int row)
{
    return {30 + 14 * column, 9 + 14 * row};
}

PinPoint keypadMarker(int key)
{
    static constexpr std::array<PinPoint, 16> kMarkers{{{18, 9},
                                                        {37, 9},
                                                        {60, 9},
                                                        {80, 9},
                                                        {17, 30},
                                                        {35, 31},
                                                        {56, 31},
                                                        {80, 31},
                                                        {13, 51},
                                                        {35, 52},
                                                        {58, 51},
                                                        {76, 52},
                                                        {14, 74},
                                                        {34, 74},
                                                        {56, 74},
                                                        {77, 74}}};
    return kMarkers[static_cast<std::size_t>(key)];
}

const PartPicture& partPicture(PartKind kind)
{
    static const std::array<PartPicture, kPartKinds> pictures = [] {
        std::array<PartPicture, kPartKinds> all;
        for (int index = 0; index < kPartKinds; ++index) {
            all[static_cast<std::size_t>(index)] = makePicture(kindAt(index));
        }
        return all;
    }();
    return pictures[entry(kind)];
}

} // namespace kivobench
