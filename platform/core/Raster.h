#pragma once

#include "Colours.h"

#include <cstdint>
#include <vector>

namespace platform {

// How a picture combines with what lies under it.
enum class CopyMode {
    Copy,   // the picture replaces the background
    Or,     // paint: black parts of the picture leave the background as it is
    And,    // mask: white parts of the picture leave the background as it is
    Xor,    // invert where the picture is lit
    NotXor, // the inverse of Xor: white parts leave the background, black ones invert it
};

// A drawing surface of plain pixels: the canvas of a picture, with the fills, lines, flood fill and copy modes the
// animated programs draw with. Rectangles run from (left, top) to (right - 1, bottom - 1), as the platform's fill.
// Drawing outside the surface is clipped, never an error.
class Raster {
public:
    Raster() = default;
    Raster(int width, int height, Rgb fill = colours::Black);

    int width() const { return m_width; }
    int height() const { return m_height; }
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < m_width && y < m_height; }
    Rgb pixel(int x, int y) const; // black outside the surface
    void setPixel(int x, int y, Rgb colour);

    void fillRect(int left, int top, int right, int bottom, Rgb colour);
    void fill(Rgb colour) { fillRect(0, 0, m_width, m_height, colour); }
    // The outline of the rectangle, `pen` pixels wide inside it.
    void frameRect(int left, int top, int right, int bottom, Rgb colour, int pen = 1);
    // A line with a square pen of `pen` pixels around each point (from pen / 2 before it), both end points
    // included.
    void line(int x1, int y1, int x2, int y2, Rgb colour, int pen = 1);

    // Recolours the area of the seed's colour `surface` that is 4-connected to the seed; nothing when the seed
    // has another colour. Returns the number of pixels recoloured.
    int floodFillSurface(int x, int y, Rgb surface, Rgb colour);

    // The region at (x, y) of that size; parts outside the surface come out black.
    Raster copy(int x, int y, int width, int height) const;
    void draw(const Raster& picture, int x, int y, CopyMode mode);
    Raster inverted() const;

    // Row-major pixels as 0xFFRRGGBB, for a painter that draws text straight into the surface.
    std::uint32_t* bits() { return m_pixels.data(); }
    const std::uint32_t* bits() const { return m_pixels.data(); }

private:
    int m_width = 0;
    int m_height = 0;
    std::vector<std::uint32_t> m_pixels;
};

} // namespace platform
