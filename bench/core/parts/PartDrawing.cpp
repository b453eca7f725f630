/*
 * Draws the shared pieces of the part pictures straight into the caller's raster. Positions come
 * from the pin points or the catalogue size, so a change to an entry moves leads, labels and
 * bodies with it. Later calls paint over earlier ones, so bodies come before their labels and
 * segments.
 */
#include "PartDrawing.h"

#include "bench/core/PartPictures.h"
#include "bench/core/PictureText.h"

#include <algorithm>

namespace kivobench {

using platform::Raster;
namespace colours = platform::colours;

void drawLead(Raster& r, const PinPoint& pin, int width)
{
    const int length = 3;
    // The sides are tested before the top, so a corner pin gets a sideways lead: (2, 2) runs
    // right. A pin near no edge is treated as a bottom one.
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

void drawBox(Raster& r, int left, int top, int right, int bottom, platform::Rgb fill)
{
    r.fillRect(left, top, right, bottom, fill);
    r.frameRect(left, top, right, bottom, colours::White);
}

void drawText(Raster& r, int x, int y, std::string_view text, platform::Rgb colour)
{
    drawDotText(r, x, y, text, colour);
}

void labelLeftPins(Raster& r, const PartInfo& info, std::initializer_list<std::string_view> names)
{
    std::size_t pin = 0;
    for (std::string_view name : names) {
        // Names match pins by position from pin 1, so there must be no more names than pin places.
        const PinPoint at = info.pins[pin++];
        drawText(r, at.x + 6, std::max(2, at.y - 3), name);
    }
}

void drawResistor(Raster& r, const PartInfo& info)
{
    // At 13 by 47 the body runs from y = 10 to 37; a square size would count as lying.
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

void drawDisplayBody(Raster& r, const PartInfo& info)
{
    r.fillRect(5, 2, info.width - 2, info.height - 4, kBody);
}

void drawDigit(Raster& r, int offset, int segments)
{
    // Segment 7 is the point, so a count of 8 draws it and 7 leaves it out.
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

void drawSingleDigit(Raster& r, const PartInfo& info)
{
    drawDisplayBody(r, info);
    drawDigit(r, 0, 8);
}

} // namespace kivobench
