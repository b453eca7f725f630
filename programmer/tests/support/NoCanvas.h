#pragma once

#include "programmer/core/Canvas.h"

#include <string>

namespace kivoburner::testing {

// A canvas that draws nothing, for runs that judge the screen's state rather than its pictures. A recorder of one
// kind of drawing derives from it and keeps that kind.
class NoCanvas : public Canvas {
public:
    void paste(const std::string&, int, int) override {}
    void fill(int, int, int, int, Colour) override {}
    void frame(int, int, int, int, Colour, int) override {}
    void text(int, int, const std::string&, Font, Colour, Colour) override {}
    void textCentred(int, int, int, int, const std::string&, Font, Colour, Colour) override {}
    void floodFill(int, int, Colour, Colour) override {}
};

} // namespace kivoburner::testing
