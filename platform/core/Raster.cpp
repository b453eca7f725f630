/*
 * Implements a clipped pixel surface as one row-major array, with pixel (x, y) at y * width + x.
 * The drawing methods keep the top byte of each pixel at 0xFF, and pixel() strips it so that
 * callers compare plain colours. Frames and lines are built from fillRect, which clips for them,
 * while flood fill and copy go through pixel and setPixel.
 */
#include "Raster.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace platform {
namespace {

constexpr std::uint32_t kOpaque = 0xFF000000u;
constexpr std::uint32_t kRgbMask = 0x00FFFFFFu;

std::uint32_t combine(std::uint32_t picture, std::uint32_t background, CopyMode mode)
{
    switch (mode) {
    case CopyMode::Copy:
        return picture;
    case CopyMode::Or:
        return picture | background;
    case CopyMode::And:
        return (picture & background) | kOpaque;
    case CopyMode::Xor:
        // The two 0xFF top bytes cancel to 0 under exclusive or, so the opaque byte has to be put
        // back.
        return (picture ^ background) | kOpaque;
    case CopyMode::NotXor:
        // White over 0x123456 gives 0xEDCBA9 from the exclusive or, and its inverse is 0x123456
        // again.
        return (~(picture ^ background) & kRgbMask) | kOpaque;
    }
    return picture;
}

} // namespace

// Negative sizes become 0. The sizes are declared before m_pixels, so they are ready when its
// length is computed.
Raster::Raster(int width, int height, Rgb fill)
    : m_width(std::max(width, 0)), m_height(std::max(height, 0)),
      m_pixels(static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height), fill | kOpaque)
{
}

Rgb Raster::pixel(int x, int y) const
{
    return contains(x, y) ? m_pixels[static_cast<std::size_t>(y) * m_width + x] & kRgbMask : colours::Black;
}

void Raster::setPixel(int x, int y, Rgb colour)
{
    if (contains(x, y)) {
        m_pixels[static_cast<std::size_t>(y) * m_width + x] = colour | kOpaque;
    }
}

void Raster::fillRect(int left, int top, int right, int bottom, Rgb colour)
{
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, m_width);
    bottom = std::min(bottom, m_height);
    for (int y = top; y < bottom; ++y) {
        // A rectangle given with right below left has a negative width, which becomes a count of
        // 0.
        std::fill_n(m_pixels.begin() + static_cast<std::ptrdiff_t>(y) * m_width + left, std::max(right - left, 0),
                    colour | kOpaque);
    }
}

void Raster::frameRect(int left, int top, int right, int bottom, Rgb colour, int pen)
{
    // The four bands overlap at the corners, which does no harm as they share one colour.
    fillRect(left, top, right, top + pen, colour);
    fillRect(left, bottom - pen, right, bottom, colour);
    fillRect(left, top, left + pen, bottom, colour);
    fillRect(right - pen, top, right, bottom, colour);
}

void Raster::line(int x1, int y1, int x2, int y2, Rgb colour, int pen)
{
    const int before = pen / 2; // as the platform's pens: a 2-pixel pen covers x - 1 and x
    const int dx = std::abs(x2 - x1);
    const int dy = -std::abs(y2 - y1);
    const int sx = x1 < x2 ? 1 : -1;
    const int sy = y1 < y2 ? 1 : -1;
    // Bresenham's method for all directions, with dy held negative. From (0, 0) to (3, 1) the
    // error starts at 3 - 1 = 2, and the points are (0, 0), (1, 0), (2, 1) and (3, 1).
    int error = dx + dy;
    for (;;) {
        fillRect(x1 - before, y1 - before, x1 - before + pen, y1 - before + pen, colour);
        if (x1 == x2 && y1 == y2) {
            return;
        }
        // Taken once so that both tests judge the same error; when both pass, the step is
        // diagonal.
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x1 += sx;
        }
        if (twice <= dx) {
            error += dx;
            y1 += sy;
        }
    }
}

int Raster::floodFillSurface(int x, int y, Rgb surface, Rgb colour)
{
    // pixel() returns no top byte, so one in the arguments would spoil the comparisons.
    surface &= kRgbMask;
    colour &= kRgbMask;
    // Equal colours must be turned away: a filled pixel would still match the surface and the loop
    // would never end.
    if (!contains(x, y) || pixel(x, y) != surface || surface == colour) {
        return 0;
    }
    int filled = 0;
    // An explicit stack replaces recursion, so a large area does not use up the call stack.
    std::vector<std::pair<int, int>> pending{{x, y}};
    while (!pending.empty()) {
        const auto [px, py] = pending.back();
        pending.pop_back();
        // Several neighbours can push the same pixel; once recoloured it fails this test, so it is
        // counted once.
        if (!contains(px, py) || pixel(px, py) != surface) {
            continue;
        }
        setPixel(px, py, colour);
        ++filled;
        pending.insert(pending.end(), {{px + 1, py}, {px - 1, py}, {px, py + 1}, {px, py - 1}});
    }
    return filled;
}

Raster Raster::copy(int x, int y, int width, int height) const
{
    Raster part(width, height);
    for (int row = 0; row < part.m_height; ++row) {
        for (int column = 0; column < part.m_width; ++column) {
            part.setPixel(column, row, pixel(x + column, y + row));
        }
    }
    return part;
}

void Raster::draw(const Raster& picture, int x, int y, CopyMode mode)
{
    for (int row = 0; row < picture.m_height; ++row) {
        for (int column = 0; column < picture.m_width; ++column) {
            // Clipping is done per pixel, so x and y may be negative.
            if (!contains(x + column, y + row)) {
                continue;
            }
            std::uint32_t& target = m_pixels[static_cast<std::size_t>(y + row) * m_width + x + column];
            // Drawing the same picture twice with Xor at one place brings the background back.
            target = combine(picture.m_pixels[static_cast<std::size_t>(row) * picture.m_width + column], target, mode);
        }
    }
}

Raster Raster::inverted() const
{
    Raster result = *this;
    for (std::uint32_t& p : result.m_pixels) {
        // Only the colour bits flip: 0xFF123456 becomes 0xFFEDCBA9.
        p = (~p & kRgbMask) | kOpaque;
    }
    return result;
}

} // namespace platform
