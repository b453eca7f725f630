/*
 * Draws the board set-up pages at fixed pixel places on a shared canvas, then changes parts of
 * them as the work moves on. drawBoardPage lays down a whole page, with the pictures first and the
 * link labels after them. The smaller functions repaint only a message band, a label or one
 * surface of a board picture, so they count on the right page being drawn already. The flood fills
 * go by the colour they find, which makes the order of the steps part of their result.
 */
#include "BoardPageDrawing.h"

#include "PageHits.h"

#include <initializer_list>
#include <utility>

namespace kivoburner {
namespace {

struct LinkLabel {
    const char* text;
    int x, y;
};

void drawLinkLabels(Canvas& canvas, std::initializer_list<LinkLabel> labels)
{
    for (const LinkLabel& label : labels) {
        canvas.text(label.x, label.y, label.text, Font::PageText, Colour::Lime, Colour::Black);
    }
}

void drawBootPage(Canvas& canvas)
{
    canvas.frame(100, 100, 480, 410, Colour::Red, 2);
    canvas.paste("btitle", 160, 16);
    canvas.paste("programmer", 275, 15);
    canvas.paste("tab", 584, 0);
    canvas.paste("boot", 135, 160);
    canvas.paste("picff", 290, 115);
    canvas.paste("btprog", 161, 320);
    canvas.paste("buttup", 164, 345);
    canvas.paste("btpcb", 302, 230);
    drawLinkLabels(canvas, {{"LK1  1 - 2", 251, 283},
                            {"LK2  OUT", 251, 338},
                            {"LK3  IN", 449, 434},
                            {"C13 LINK", 576, 227},
                            {"LK4  1 - 2", 576, 270},
                            {"LK5  2 - 3", 576, 339},
                            {"LK6  2 - 3", 576, 382},
                            {"XTAL CCT OUT", 500, 206},
                            {"XTAL CCT OUT", 230, 369},
                            {"PCB LINKS", 576, 311}});
}

void drawSystemPage(Canvas& canvas, const std::string& bootChipLabel)
{
    canvas.frame(100, 100, 480, 410, Colour::Red, 2);
    canvas.paste("stitle", 140, 16);
    canvas.paste("programmer", 295, 15);
    canvas.paste("tab", 584, 0);
    canvas.paste("pic74", 115, 210);
    canvas.paste("pic45", 230, 110);
    canvas.paste("btprog", 147, 115);
    canvas.paste("buttup", 150, 140);
    canvas.paste("sypcb", 303, 208);
    // One pixel wide and 14 rows high, in the frame's red beside its right edge at x 480; drawn
    // after the pictures so that none covers it.
    canvas.fill(479, 395, 479, 408, Colour::Red);
    // Only link 2 stands as on the boot page; the other five settings differ, so the two lists
    // cannot be shared.
    drawLinkLabels(canvas, {{"LK1  2 - 3", 252, 262},
                            {"LK2  OUT", 252, 316},
                            {"LK3  OUT", 444, 412},
                            {"4MHz XTAL CCT IN", 486, 189},
                            {"LK4  2 - 3", 576, 247},
                            {"LK5  1 - 2", 576, 318},
                            {"LK6  1 - 2", 576, 361},
                            {"C6 LINK", 259, 346},
                            {"LINKS", 576, 289}});
    canvas.text(247, 419, bootChipLabel, Font::PageMessage, Colour::Aqua, Colour::Black);
}

void drawLayoutPage(Canvas& canvas)
{
    canvas.paste("nrpcb", 158, 120);
    canvas.paste("pcbtit", 220, 16);
    canvas.paste("buttup", 327, 343);
    canvas.paste("pcbexit", 336, 385);
    drawLinkLabels(canvas, {{"LK1  1 - 2", 105, 174},
                            {"LK2  OUT", 105, 228},
                            {"LK3  OUT", 301, 312},
                            {"XTAL CCT OUT", 353, 104},
                            {"LK4  1 - 2", 433, 157},
                            {"LK5  1 - 2", 433, 230},
                            {"LK6  1 - 2", 433, 273},
                            {"16MHz XTAL CCT IN", 180, 312},
                            {"REMOVE THESE TWO LINKS", 433, 201},
                            {"C13 LINK", 433, 115}});
    canvas.text(135, 417, "This is the layout for the normal programmer board", Font::PageMessage, Colour::Fuchsia,
                Colour::Black);
}

// The link 2 label turned: the old text blacked out, the new one in lime.
void relabelLinkTwo(Canvas& canvas, const char* from, const char* to)
{
    // Without this the end of the longer OUT could remain beside IN. The old text has to match
    // what is on the canvas, and the place is that of the boot page's LK2 label.
    canvas.text(251, 338, from, Font::PageText, Colour::Black, Colour::Black);
    canvas.text(251, 338, to, Font::PageText, Colour::Lime, Colour::Black);
}

} // namespace

void drawBoardPage(Canvas& canvas, const BoardPageView& view)
{
    canvas.paste("tab", 584, 0);
    switch (view.page) {
    case BootPage:
        drawBootPage(canvas);
        break;
    case SystemPage:
        drawSystemPage(canvas, view.bootChipLabel);
        break;
    case LayoutPage:
        drawLayoutPage(canvas);
        break;
    default:
        break;
    }
}

void clearBlinkingMessage(Canvas& canvas)
{
    // Corners are inclusive, so rows 67 to 90 make 24 rows, ending above the frame at y 100.
    canvas.fill(80, 67, 600, 90, Colour::Black);
}

void drawLinkTwoAsked(Canvas& canvas)
{
    canvas.fill(383, 325, 390, 339, Colour::Aqua);
    relabelLinkTwo(canvas, "LK2  OUT", "LK2  IN");
    // The new colour comes first, then the one replaced: the maroon surface around (419, 239)
    // turns red.
    canvas.floodFill(419, 239, Colour::Red, Colour::Maroon);
}

void clearBootMessage(Canvas& canvas)
{
    canvas.fill(130, 67, 600, 90, Colour::Black);
}

void drawBootLocation(Canvas& canvas, int location)
{
    canvas.text(226, 68, "Programming Location  " + std::to_string(location), Font::PageMessage, Colour::Lime,
                Colour::Black);
}

void drawBootDone(Canvas& canvas)
{
    // The fresh picture has to precede the fills, as it would copy over them.
    canvas.paste("btpcb", 302, 230);
    relabelLinkTwo(canvas, "LK2  IN", "LK2  OUT");
    canvas.text(230, 369, "XTAL CCT OUT", Font::PageText, Colour::Lime, Colour::Black);
    for (const auto& [x, y] : {std::pair{419, 239}, std::pair{467, 239}, std::pair{383, 291}}) {
        // The reverse of the fill in drawLinkTwoAsked: red around each of the three points becomes
        // maroon.
        canvas.floodFill(x, y, Colour::Maroon, Colour::Red);
    }
}

void drawLoaderLamp(Canvas& canvas, Colour colour, Colour surface)
{
    // The surface passed is the lamp's present colour: red over maroon lights it, maroon over red
    // puts it out.
    canvas.floodFill(443, 217, colour, surface);
}

} // namespace kivoburner
