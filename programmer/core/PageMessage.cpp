/*
 * Cuts a message to kPageMessageLength characters, draws it centred on black and returns the cut
 * text.
 */
#include "PageMessage.h"

namespace kivoburner {

std::string drawPageMessage(Canvas& canvas, const std::string& text, Colour colour)
{
    std::string shown = text.substr(0, kPageMessageLength);
    canvas.textCentred(60, 68, 580, 88, shown, Font::PageMessage, colour, Colour::Black);
    return shown;
}

} // namespace kivoburner
