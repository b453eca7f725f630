/*
 * Draws a gate symbol pixel by pixel from a yes-or-no test of which points lie inside the body.
 * drawGatePicture picks that test by kind, and drawBody fills and outlines the shape. The extra
 * back line, the bubble and the leads follow, placed from the body's front and back columns.
 */
#include "GatePicture.h"

#include "bench/core/PartCatalogue.h"

#include <cmath>
#include <functional>

namespace kivobench {

namespace {

namespace colours = platform::colours;

constexpr platform::Rgb kOutline = 0x101010;
constexpr platform::Rgb kFill = colours::White;
constexpr int kTop = 1;
constexpr int kBottom = 17;
constexpr int kMiddle = 9;

// -1 at the top of the body, 0 at its middle, 1 at its bottom.
double across(int y)
{
    return (y - kMiddle) / double(kMiddle - kTop);
}

// The OR's back curve, bowing into the body.
int orBack(int y, int shift)
{
    // A parabola: with shift 0 the back is at column 7 in the top and bottom rows and at 11 in the
    // middle.
    const double t = across(y);
    return 7 + shift + static_cast<int>(std::lround(4 * (1 - t * t)));
}

// Fills the body where `inside` holds and outlines it where an inside pixel has an outside neighbour.
void drawBody(platform::Raster& r, const std::function<bool(int, int)>& inside)
{
    for (int y = kTop; y <= kBottom; ++y) {
        for (int x = 0; x < 40; ++x) {
            if (!inside(x, y)) {
                continue;
            }
            const bool edge = y == kTop || y == kBottom || !inside(x - 1, y) || !inside(x + 1, y) ||
                              !inside(x, y - 1) || !inside(x, y + 1);
            r.setPixel(x, y, edge ? kOutline : kFill);
        }
    }
}

} // namespace

void drawGatePicture(platform::Raster& r, PartKind kind)
{
    const bool inverting =
        kind == PartKind::Nand || kind == PartKind::Nor || kind == PartKind::Inverter || kind == PartKind::Xnor;
    const bool orFamily =
        kind == PartKind::Or || kind == PartKind::Nor || kind == PartKind::Xor || kind == PartKind::Xnor;
    const bool exclusive = kind == PartKind::Xor || kind == PartKind::Xnor;
    const int shift = exclusive ? 3 : 0; // the XOR's body sits behind its extra back line
    const auto inBand = [](int y) { return y >= kTop && y <= kBottom; };
    int front = 28;
    if (kind == PartKind::Inverter) {
        drawBody(r, [&](int x, int y) {
            // The slope in whole numbers: at x 10 it allows 8 rows either side of the middle, at x
            // 28 just the middle row, which is the tip.
            return inBand(y) && x >= 10 && std::abs(y - kMiddle) * 18 <= (kMiddle - kTop) * (front - x);
        });
    } else if (orFamily) {
        front = 28 + shift / 2;
        drawBody(r, [&](int x, int y) {
            const double t = across(y);
            // The front falls back with the square of the distance from the middle: for the plain
            // OR from column 28 to 17 at the top and bottom.
            return inBand(y) && x >= orBack(y, shift) && x <= front - static_cast<int>(std::lround(11 * t * t));
        });
    } else {
        drawBody(r, [&](int x, int y) {
            const int dx = x - 20;
            const int dy = y - kMiddle;
            // A rectangle up to column 20, then a half circle of radius 8 around (20, 9) that ends
            // at column 28, matching front.
            return inBand(y) && x >= 10 && (x <= 20 || dx * dx + dy * dy <= 64);
        });
    }
    if (exclusive) {
        for (int y = kTop; y <= kBottom; ++y) {
            r.setPixel(orBack(y, 0), y, kOutline);
        }
    }
    int outputFrom = front + 1;
    if (inverting) {
        const int cx = front + 3;
        for (int y = kMiddle - 2; y <= kMiddle + 2; ++y) {
            for (int x = cx - 2; x <= cx + 2; ++x) {
                const int d = (x - cx) * (x - cx) + (y - kMiddle) * (y - kMiddle);
                // Squared distances 0 and 1 are the white centre, 2 to 5 the ring, and the corners
                // at 8 stay unpainted.
                if (d <= 5) {
                    r.setPixel(x, y, d >= 2 ? kOutline : kFill);
                }
            }
        }
        outputFrom = cx + 3;
    }
    r.line(outputFrom, kMiddle, 37, kMiddle, kOutline);
    // Rows 2 and 16 lie equally far from the middle, so one column serves both leads. Shift 0
    // makes them stop at the extra back line of the exclusive kinds.
    const int back = orFamily ? orBack(2, 0) : 10;
    if (kind == PartKind::Inverter) {
        r.line(2, kMiddle, 9, kMiddle, kOutline);
    } else {
        r.line(2, 2, back - 1, 2, kOutline);
        r.line(2, 16, back - 1, 16, kOutline);
    }
}

} // namespace kivobench
