#pragma once

#include <cstdint>
#include <string>

namespace kivoburner {

// The colours the programmer draws with, as RGB; the flood fills depend on maroon and red surfaces.
enum class Colour : std::uint32_t {
    Black = 0x000000,
    Blue = 0x0000FF,
    Red = 0xFF0000,
    Maroon = 0x800000,
    Lime = 0x00FF00,
    Aqua = 0x00FFFF,
    White = 0xFFFFFF,
    Fuchsia = 0xFF00FF,
    Yellow = 0xFFFF00,
    Silver = 0xC0C0C0,
};

enum class Font {
    List,        // the list font: a fixed-pitch 11-pixel face
    Heading,     // 8-point sans for the heading line
    IconCaption, // 10-point sans
    PageText,    // the link labels of the board pages, list size in a sans face
    PageMessage, // bold 12-point sans
};

// The one image the programmer's window draws everything on (634 x 452). Rectangles are inclusive corners, as
// the window's pixel places are written.
class Canvas {
public:
    virtual ~Canvas() = default;
    // A named picture with its top-left corner at (x, y), copied as it is.
    virtual void paste(const std::string& name, int x, int y) = 0;
    virtual void fill(int left, int top, int right, int bottom, Colour colour) = 0;
    // A rectangle outline drawn with a pen of that width centred on its edges.
    virtual void frame(int left, int top, int right, int bottom, Colour pen, int width) = 0;
    virtual void text(int x, int y, const std::string& text, Font font, Colour colour, Colour background) = 0;
    virtual void textCentred(int left, int top, int right, int bottom, const std::string& text, Font font,
                             Colour colour, Colour background) = 0;
    // Fills the connected surface of colour `surface` around (x, y) with `colour`.
    virtual void floodFill(int x, int y, Colour colour, Colour surface) = 0;
};

} // namespace kivoburner
