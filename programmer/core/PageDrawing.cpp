/*
 * Paints the black ground of the pages and their message band.
 */
#include "PageDrawing.h"

namespace kivoburner {

void drawBlankWindow(Canvas& canvas)
{
    canvas.fill(0, 0, 633, 451, Colour::Black);
}

void drawBlankPage(Canvas& canvas)
{
    // Starting at x = 55 leaves the binder strip on the left untouched.
    canvas.fill(55, 0, 633, 451, Colour::Black);
    canvas.paste("help", 599, 415);
}

std::string drawPageMessage(Canvas& canvas, const std::string& text, Colour colour)
{
    // The cut text is what the caller gets back.
    std::string shown = text.substr(0, kPageMessageLength);
    canvas.textCentred(60, 68, 580, 88, shown, Font::PageMessage, colour, Colour::Black);
    return shown;
}

} // namespace kivoburner
