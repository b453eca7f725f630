/*
 * Draws the street, the roof-top views and the RAM and ROM maps with the engine's pictures, text
 * and pixels, and moves a dog and a postman. Houses stand 65 pixels apart, which keeps numbers,
 * names, roofs and dashed lines in step across the views. The figures keep their place and frame
 * in members: one call draws one frame and moves on, and the caller repeats it until the walk is
 * over. Page numbers and outlines are drawn over a RAM map that must already be on the canvas.
 */
#include "RamStreet.h"

#include "AddressNumbers.h"

#include "tutors/engine/core/LessonEngine.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace kivoaddress {

using tutors::Paste;

using namespace platform::colours;

namespace {
// Picture names of the hexadecimal digits, indexed by their value from 0 to 15.
constexpr const char* kDigits[16] = {"owe",   "one",  "two", "three", "four", "five", "six", "seven",
                                     "eight", "nine", "aee", "bee",   "cee",  "dee",  "eee", "eff"};
// Left edge of a house: 25 for house 0, 350 for house 5, 545 for house 8.
constexpr int houseX(int house)
{
    return 25 + 65 * house;
}
// The RAM map as the RAM Page lesson draws it, and its page columns.
constexpr int kMapX = 220;
// HighlightPage and outlinePage take no corner and work from these constants, and the x values of
// the page numbers below are absolute. They fit the map only when DrawRAMBox is called with 220,
// 115.
constexpr int kMapY = 115;
constexpr int kColumn = 51;
// The page numbers under the map's columns, drawn once by the map and lit again by HighlightPage at the same places.
constexpr std::pair<const char*, int> kPageLabels[4] = {{"00", 240}, {"01", 290}, {"10", 340}, {"11", 390}};
} // namespace

void RamStreet::DrawHouseNumber(int number, int house)
{
    // A number above 255 would index past the sixteen digit pictures, so values out of range draw
    // nothing.
    if (number < 0 || number > 255 || house < 0 || house >= kHouses) {
        return;
    }
    // The high digit stands on the left. Number 133 on house 5 is 85h: 133 / 16 = 8 goes to x 382
    // and 133 % 16 = 5 to x 387.
    m_engine.PasteNewPicture(kDigits[number / 16], 65 * house + 57, 186, Paste::Copy);
    m_engine.PasteNewPicture(kDigits[number % 16], 65 * house + 62, 186, Paste::Copy);
}

void RamStreet::DrawStreet0()
{
    for (int house = 0; house < kHouses; ++house) {
        const int x = houseX(house);
        // Houses 0 and 7 get a sign on a black plot in place of a house and a number.
        if (house == 0 || house == 7) {
            m_engine.fillRect(x, 150, 84 + 65 * house, 256, Black);
            m_engine.PasteNewPicture(house == 0 ? "tofsr" : "vacant", x, 215, Paste::Copy);
        } else {
            m_engine.PasteNewPicture("house", x, 150, Paste::Copy);
            // In bank 0 the address is the house index itself. The number comes after the house
            // picture, which would otherwise cover it.
            DrawHouseNumber(house, house);
        }
    }
    m_engine.fillRect(13, 125, 616, 144, Black);
    m_engine.font(8, Yellow);
    m_engine.brush(Black);
    static const std::pair<const char*, int> kNames[] = {{"INDF", 41},   {"TMR0", 36}, {"PCL", 45},
                                                         {"STATUS", 29}, {"FSR", 43},  {"PORTA", 34},
                                                         {"PORTB", 35},  {"", 0},      {"EEDATA", 30}};
    for (int house = 0; house < kHouses; ++house) {
        // House 7 has an empty name; its entry is there so that the table can be indexed by house.
        if (*kNames[house].first) {
            m_engine.write(65 * house + kNames[house].second, 130, kNames[house].first);
        }
    }
}

void RamStreet::dashedVertical(int x, int top, int bottom)
{
    for (int y = top; y <= bottom; ++y) {
        // Dashes repeat every nine pixels: offsets 0 to 5 are set and 6 to 8 left out.
        if ((y - top) % 9 < 6) {
            m_engine.canvas().setPixel(x, y, Lime);
        }
    }
}

void RamStreet::dashedHorizontal(int left, int right, int y)
{
    for (int x = left; x <= right; ++x) {
        if ((x - left) % 9 < 6) {
            m_engine.canvas().setPixel(x, y, Lime);
        }
    }
}

void RamStreet::names(int y, std::initializer_list<std::pair<const char*, int>> list)
{
    m_engine.font(8, Yellow);
    m_engine.brush(Black);
    for (const auto& [name, x] : list) {
        m_engine.write(x, y, name);
    }
}

void RamStreet::DrawRoofTops0(int o)
{
    // The offset `o` moves plots, roofs and names down together, while the two street pictures at
    // 65 and 68 stay where they are.
    m_engine.fillRect(14, o + 99, 612, o + 350, Black);
    m_engine.PasteNewPicture("ramst0", 21, 65, Paste::Copy);
    m_engine.PasteNewPicture("ramst1", 110, 68, Paste::Copy);
    m_engine.PasteNewPicture("ramst0", 21, o == 0 ? 355 : o + 385, Paste::Copy);
    m_engine.PasteNewPicture("topsign", 25, o + 320, Paste::Copy);
    m_engine.PasteNewPicture("topsign", 480, o + 320, Paste::Copy);
    for (int house : {1, 2, 3, 4, 5, 6, 8}) {
        m_engine.PasteNewPicture("roof0", houseX(house), o + 255, Paste::Copy);
    }
    // These houses hold a different register in each bank, so they alone get a second roof and,
    // below, a dashed line across the plot. In that later loop, line i belongs to house i + 1.
    for (int house : {1, 5, 6, 8}) {
        m_engine.PasteNewPicture("roof1", houseX(house), o + 102, Paste::Copy);
    }
    dashedVertical(21, o + 102, o + 350);
    dashedVertical(607, o + 102, o + 350);
    for (int i = 0; i < 8; ++i) {
        dashedVertical(86 + 65 * i, o + 102, o + 350);
    }
    for (int i : {0, 4, 5, 7}) {
        dashedHorizontal(86 + 65 * i, 151 + 65 * i, o + 223);
    }
    // Names shared by both banks go in the middle of the plot. On the divided plots the line is at
    // 223, with the bank 1 name above it at 204 and the bank 0 name below it at 229.
    names(o + 219, {{"INDF", 42}, {"PCL", 173}, {"STATUS", 224}, {"FSR", 300}, {"VACANT", 484}});
    names(o + 204, {{"OPTION", 95}, {"TRISA", 360}, {"TRISB", 425}, {"EECON1", 550}});
    names(o + 229, {{"TMR0", 101}, {"PORTA", 358}, {"PORTB", 423}, {"EEDATA", 550}});
}

void RamStreet::DrawRoofTops1(int o)
{
    m_engine.fillRect(14, o + 99, 612, o + 350, Black);
    for (int house = 0; house < kHouses; ++house) {
        m_engine.PasteNewPicture("roof0", houseX(house), o + 255, Paste::Copy);
    }
    // House 0 is the one divided plot in this view, hence a single upper roof here and a single
    // dashed line from 21 to 86.
    m_engine.PasteNewPicture("roof1", houseX(0), o + 102, Paste::Copy);
    dashedVertical(21, o + 102, o + 350);
    dashedVertical(607, o + 102, o + 350);
    for (int i = 0; i < 8; ++i) {
        dashedVertical(86 + 65 * i, o + 102, o + 350);
    }
    dashedHorizontal(21, 86, o + 223);
    names(o + 204, {{"EECON2", 29}});
    names(o + 229, {{"EEADR", 34}});
    names(o + 216, {{"PCLATH", 94}, {"INTCON", 159}});
    for (int house = 3; house < kHouses; ++house) {
        // Relies on the font and brush that names has just set. House 3 shows 0C and house 8 shows
        // 11.
        m_engine.write(45 + 65 * house, o + 216, DecToHex(0x0C + house - 3, 2));
    }
}

void RamStreet::DrawRoofTops2(int start, int o)
{
    m_engine.fillRect(14, o + 99, 612, o + 350, Black);
    dashedVertical(21, o + 102, o + 350);
    // The last view starts at 126 and has two addresses left, 7E and 7F, so only two plots are
    // marked off.
    if (start == 126) {
        dashedVertical(86, o + 102, o + 350);
        dashedVertical(151, o + 102, o + 350);
    } else {
        dashedVertical(607, o + 102, o + 350);
        for (int i = 0; i < 8; ++i) {
            dashedVertical(86 + 65 * i, o + 102, o + 350);
        }
    }
    m_engine.font(8, Yellow);
    m_engine.brush(Black);
    for (int house = 0; house < kHouses; ++house) {
        const int address = start + house;
        // Addresses from 50h to 7Fh get a number but no roof, and those from 80h on get neither.
        // In the view that starts at 72, house 7 is 4F with a roof and house 8 is 50 without one.
        if (address < 0x50) {
            m_engine.PasteNewPicture("roof0", houseX(house), o + 255, Paste::Copy);
        }
        if (address < 0x80) {
            m_engine.write(45 + 65 * house, o + 216, DecToHex(address, 2));
        }
    }
}

void RamStreet::drawView(int view, int offset)
{
    if (view == 0) {
        DrawRoofTops0(offset);
    } else if (view == 1) {
        DrawRoofTops1(offset);
    } else if (view >= 2 && view <= kLastView) {
        // View 2 starts at 18, which is 12h and follows the 11h that ends view 1. Each further
        // view moves on by nine, so view 14 starts at 126. Other view numbers draw nothing.
        DrawRoofTops2(18 + 9 * (view - 2), offset);
    }
}

void RamStreet::DrawRAMBox(int x, int y)
{
    platform::Raster& bg = m_engine.canvas();
    for (int k = 0; k < 4; ++k) {
        // The four boxes share their left edge and end at x + 205, 154, 103 and 52. Each narrower
        // one covers part of the one before, which leaves four framed columns; drawn in the other
        // order, the widest would hide the rest.
        bg.fillRect(x, y, x + 205 - kColumn * k, y + 228, Black);
        bg.frameRect(x, y, x + 205 - kColumn * k, y + 228, Yellow);
    }
    // The two points lie in the third and fourth columns, and the fill stops at the yellow frames,
    // so pages 2 and 3 turn green as a whole.
    bg.floodFillSurface(x + 110, y + 10, Black, Green);
    bg.floodFillSurface(x + 160, y + 10, Black, Green);
    bg.fillRect(x + 1, y + 131, x + 51, y + 227, Green);
    bg.fillRect(x + 52, y + 131, x + 102, y + 227, Green);
    bg.fillRect(x + 20, y + 255, x + 30, y + 265, Green);
    bg.fillRect(x + 1, y + 15, x + 51, y + 17, Green);
    bg.fillRect(x + 52, y + 15, x + 102, y + 17, Green);
    m_engine.font(8, Lime);
    m_engine.brush(Black);
    m_engine.write(x + 35, y + 253, "= Not available on 16F84");
    m_engine.write(x - 17, y + 1, "00");
    m_engine.write(x - 17, y + 131, "4F");
    m_engine.write(x - 17, y + 216, "7F");
    m_engine.write(x + 209, y + 1, "180");
    m_engine.write(x + 209, y + 131, "1CF");
    m_engine.write(x + 209, y + 216, "1FF");
    for (const auto& [label, labelX] : kPageLabels) {
        m_engine.write(labelX, y + 230, label);
    }
}

void RamStreet::DrawROMBox(int x, int y)
{
    platform::Raster& bg = m_engine.canvas();
    for (int k = 0; k < 4; ++k) {
        // Nested from wide to narrow as in the RAM map, but green throughout, so only the usable
        // part has to be painted black afterwards.
        bg.fillRect(x, y, x + 205 - kColumn * k, y + 227, Green);
        bg.frameRect(x, y, x + 205 - kColumn * k, y + 227, Yellow);
    }
    bg.fillRect(x + 20, y + 255, x + 30, y + 265, Green);
    bg.fillRect(x + 1, y + 1, x + 51, y + 114, Black); // the 1K words the chip has
    m_engine.font(8, Lime);
    m_engine.brush(Black);
    m_engine.write(x - 33, y + 1, "0000");
    m_engine.write(x - 33, y + 101, "03FF");
    m_engine.write(x - 33, y + 215, "07FF");
    m_engine.write(x + 209, y + 1, "1800");
    m_engine.write(x + 209, y + 101, "1BFF");
    m_engine.write(x + 209, y + 215, "1FFF");
    m_engine.write(x + 35, y + 253, "= Not available on 16F84");
}

void RamStreet::HighlightPage(int mask)
{
    m_engine.brush(Black);
    // All four numbers go back to Green first, so the mask gives the whole result and no earlier
    // call has to be undone: 3 lights 00 and 01, 0 lights none.
    m_engine.font(8, Green);
    for (const auto& [label, x] : kPageLabels) {
        m_engine.write(x, kMapY + 230, label);
    }
    m_engine.font(8, Lime);
    for (int page = 0; page < 4; ++page) {
        if (mask & (1 << page)) {
            m_engine.write(kPageLabels[page].second, kMapY + 230, kPageLabels[page].first);
        }
    }
}

void RamStreet::outlinePage(int page, unsigned colour, bool wide)
{
    if (page < 0 || page > 3) {
        return;
    }
    const int left = kMapX + kColumn * page;
    // Page 1 runs from x 271 to 322. With `wide`, page 0 runs from 220 to 322 and the line between
    // the two pages is left alone.
    const int right = left + kColumn * (wide ? 2 : 1);
    const int top = kMapY;
    const int bottom = kMapY + 227;
    platform::Raster& bg = m_engine.canvas();
    bg.line(left, top, left, bottom, colour);
    bg.line(left, bottom, right, bottom, colour);
    bg.line(right, bottom, right, top, colour);
    bg.line(right, top, left, top, colour);
}

void RamStreet::bank1Names(platform::Rgb shared, platform::Rgb own)
{
    m_engine.brush(Black);
    m_engine.font(8, shared);
    // The first pair is written out in full so that the type of the list can be deduced from it.
    for (const auto& [name, x] : {std::pair{"INDF", 41}, {"PCL", 175}, {"STATUS", 224}, {"FSR", 303}}) {
        m_engine.write(x, 130, name);
    }
    m_engine.font(8, own);
    for (const auto& [name, x] : {std::pair{"OPTION", 95}, {"TRISA", 359}, {"TRISB", 425}, {"EECON1", 550}}) {
        m_engine.write(x, 130, name);
    }
}

void RamStreet::bank1Front(platform::Rgb shared, platform::Rgb own)
{
    // The old names are wiped first because the new ones differ in place and width: TMR0 stood at
    // 101, OPTION goes to 95.
    m_engine.fillRect(13, 125, 616, 144, Black);
    for (int house : {1, 2, 3, 4, 5, 6, 8}) {
        // Bank 1 begins at 80h, so house 5 gets 133, shown as 85. Houses 0 and 7 carry no number
        // in either bank.
        DrawHouseNumber(house + 128, house);
    }
    bank1Names(shared, own);
}

void RamStreet::dotted(int x1, int y1, int x2, int y2)
{
    // The longer distance sets the count, so slanted lines have no large gaps. From 374, 350 to
    // 374, 280 it is 70, which gives 36 pixels, one at every second y. When both ends are equal it
    // is 0, and the tests in the loop then avoid a division by zero.
    const int steps = std::max(std::abs(x2 - x1), std::abs(y2 - y1));
    for (int i = 0; i <= steps; i += 2) {
        const int x = steps ? x1 + (x2 - x1) * i / steps : x1;
        const int y = steps ? y1 + (y2 - y1) * i / steps : y1;
        m_engine.canvas().setPixel(x, y, Gray);
    }
}

void RamStreet::DrawDataBus()
{
    // The upper edge is broken between 374 and 394, where the bus branches upwards to 280; the
    // lower edge at 370 runs straight through.
    dotted(138, 350, 374, 350);
    dotted(374, 350, 374, 280);
    dotted(138, 370, 499, 370);
    dotted(394, 350, 499, 350);
    dotted(394, 350, 394, 280);
    m_engine.font(10, Silver);
    m_engine.brush(Black);
    m_engine.write(350, 353, "DATA BUS");
}

void RamStreet::WalkTheDog()
{
    constexpr int kY = 270;
    // Frame 5 sets DogPause to 10, so nine calls return here and the tenth goes on. The 2 set
    // after that is a second countdown, read at frame 8.
    if (DogFrame == 7) {
        if (--DogPause > 0) {
            return;
        }
        DogPause = 2;
    }
    // DogFrame is changed below, while the later tests still need the frame that was just drawn.
    const int frame = DogFrame;
    const auto draw = [this](const char* name) { m_engine.PasteNewPicture(name, DogX, kY, Paste::Copy); };
    switch (frame) {
    case 0:
    case 4:
        draw("dg1");
        break;
    case 1:
    case 3:
        draw("dg2");
        break;
    case 2:
        draw("dg3");
        break;
    case 5:
        draw("dg4");
        DogPause = 10;
        break;
    case 7:
    case 11:
        draw("dg5");
        break;
    case 8:
    case 10:
        draw("dg6");
        break;
    case 9:
        draw("dg7");
        break;
    case 12:
        DogWalking = false;
        break;
    default:
        break;
    }
    // Going back by 4 gives 0, and the increment at the end makes it 1, so with DogLaps starting
    // at 0 frames 1 to 4 run six times. The sixth time DogLaps returns to 0 for the second loop
    // and frame 5 follows.
    if (frame == 4) {
        DogFrame = ++DogLaps < 6 ? DogFrame - 4 : DogFrame;
        DogLaps = DogLaps < 6 ? DogLaps : 0;
    } else if (frame == 8 && --DogPause == 0) {
        // Drawn on the second pass through frame 8, when the 2 from frame 7 reaches 0; on later
        // passes the count is below zero and does not match again.
        m_engine.fillRect(59, 276, 61, 278, Olive);
    } else if (frame == 11) {
        // Frames 8 to 11 run nine times in the same manner, and then frame 12 ends the walk.
        DogFrame = ++DogLaps < 9 ? DogFrame - 4 : DogFrame;
        DogLaps = DogLaps < 9 ? DogLaps : 0;
    }
    if (frame < 5) {
        // Frames 0 to 4 move right, 5 and 6 stand still, and the rest move left: over a whole walk
        // 25 moves or 50 pixels right, then 38 moves or 76 pixels left.
        DogX += 2;
    } else if (frame > 6) {
        DogX -= 2;
    }
    ++DogFrame;
}

void RamStreet::walk(const char* const (&frames)[8], int step, int target, int y)
{
    // The frame is pasted before the move, so the last one seen stands one step short of the final
    // PostmanX.
    m_engine.PasteNewPicture(frames[WalkFrame & 7], PostmanX, y, Paste::Copy);
    WalkFrame = (WalkFrame + 1) & 7;
    PostmanX += step;
    // The target has to be passed, not just reached, so a walk that lands exactly on it takes one
    // more call.
    const bool passed = step > 0 ? PostmanX > target : PostmanX < target;
    if (passed) {
        // stay below holds the script on the same step, so the act is called again for the next
        // frame. Adding to LessonStep by hand is what ends the walk and leads straight into the
        // next step.
        ++m_engine.state().LessonStep;
    }
    m_engine.stay();
}

void RamStreet::PostmanWalk(int target)
{
    static const char* const kFrames[8] = {"man1", "man4", "man2", "man4", "man1", "man5", "man3", "man5"};
    // The target must lie to the right of PostmanX, or the very first call already ends the walk.
    walk(kFrames, 3, target, 258);
}

void RamStreet::PostmanWalkLeft(int target)
{
    static const char* const kFrames[8] = {"indman6", "indman7", "indman8",  "indman7",
                                           "indman6", "indman9", "indman10", "indman9"};
    walk(kFrames, -3, target, 258);
}

void RamStreet::TopPostmanWalk(int target, int y)
{
    static const char* const kFrames[8] = {"tman1", "tman2", "tman3", "tman2", "tman1", "tman4", "tman5", "tman4"};
    walk(kFrames, 3, target, y);
}

void RamStreet::TopPostmanWalkLeft(int target, int y)
{
    static const char* const kFrames[8] = {"tman14", "tman15", "tman16", "tman15",
                                           "tman14", "tman17", "tman18", "tman17"};
    // The negative step turns the test for the target round: from 445 to a target of 350 the walk
    // takes 32 calls and ends at 349.
    walk(kFrames, -3, target, y);
}

} // namespace kivoaddress
