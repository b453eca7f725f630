/*
 * Draws the circuit pictures, register diagrams, graphs and moving traces that the lessons share,
 * all onto the engine's canvas at fixed pixel positions. Much of it works by changing what is
 * already there: a wire or segment is refilled from a seed point, so a caller has to know the
 * colour now on screen. The pen, the trace and the arrow keep their positions in members between
 * calls, which lets a lesson advance them a little on each tick.
 */
#include "PinsTutor.h"

#include "tutors/engine/core/LessonKit.h"

#include <algorithm>
#include <vector>

namespace kivopins {

using tutors::Direction;
using tutors::Paste;
using tutors::Show;

using namespace platform::colours;

namespace {

// The seed of each segment, bit 0 (a) to bit 7 (the point); display 1 has no point.
struct Seed {
    int x;
    int y;
};
constexpr Seed kSegments[2][8] = {
    {{543, 274}, {555, 282}, {555, 300}, {543, 310}, {534, 300}, {534, 282}, {543, 292}, {562, 311}},
    {{260, 267}, {270, 275}, {270, 295}, {260, 304}, {249, 295}, {249, 275}, {260, 285}, {-1, -1}},
};

} // namespace

void PinsTutor::text(int x, int y, int size, platform::Rgb colour, const std::string& words)
{
    tutors::kit::text(*m_engine, x, y, words, colour, size);
}

void PinsTutor::recolour(int x, int y, platform::Rgb from, platform::Rgb to)
{
    // Both colours matter: the fill starts at this seed and works on the old colour, so a picture
    // must be in the state the caller names.
    m_engine->canvas().floodFillSurface(x, y, from, to);
}

// Moves each axis by at most step and clamps it at the target, so it never overshoots: from 10
// towards 25 by 10 the pen goes to 20, then 25. The axes move independently, so the shorter one
// arrives first and the path bends. Returns true once both have arrived; step must be above 0 to
// get there.
bool PinsTutor::drawToward(int x, int y, int step, platform::Rgb colour)
{
    const int nextX = PenX < x ? std::min(PenX + step, x) : std::max(PenX - step, x);
    const int nextY = PenY < y ? std::min(PenY + step, y) : std::max(PenY - step, y);
    m_engine->canvas().line(PenX, PenY, nextX, nextY, colour);
    PenX = nextX;
    PenY = nextY;
    return PenX == x && PenY == y;
}

void PinsTutor::DrawALatch()
{
    m_engine->cue();
    m_engine->PasteNewPicture("latch", 197, 126, Paste::Or);
    text(350, 190, 14, Aqua, "1");
    text(170, 235, 10, Yellow, "Data In");
    text(425, 235, 10, Yellow, "Data Out");
    text(247, 330, 10, Yellow, "Latch Enable");
    // This drawing and DrawMultiLatch advance the lesson step themselves, unlike the other
    // drawings here, so a caller must not count the step again.
    ++m_engine->state().LessonStep;
}

void PinsTutor::DrawMultiLatch(bool labels)
{
    m_engine->PasteNewPicture("latall", 115, 120, Paste::Copy);
    if (labels) {
        text(225, 130, 14, Lime, "1");
        text(225, 209, 14, Yellow, "1");
        text(225, 284, 14, Aqua, "0");
        text(420, 140, 10, Lime, "RB0");
    }
    m_engine->setDelay(20);
    ++m_engine->state().LessonStep;
}

void PinsTutor::DrawStatus(int x, int y)
{
    platform::Raster& canvas = m_engine->canvas();
    canvas.frameRect(x, y, x + 78, y + 22, Yellow);
    text(x + 6, y + 3, 10, Green, "00011000");
    text(x + 22, y + 3, 10, White, "0");
    text(x + 9, y - 20, 10, Yellow, "STATUS");
    text(x - 30, y + 45, 8, Yellow, "RP0");
    m_engine->font(10, Yellow);
    canvas.line(x + 25, y + 24, x + 25, y + 51, Yellow);
    canvas.line(x + 25, y + 51, x, y + 51, Yellow);
}

void PinsTutor::DrawOption(int x, int y, bool intEdge)
{
    platform::Raster& canvas = m_engine->canvas();
    m_engine->PasteNewPicture("option", x, y, Paste::Copy);
    if (intEdge) {
        // Digits are 8 pixels apart, so this lead at x + 18 belongs to the digit left of the two
        // at x + 26 and x + 34 below.
        canvas.line(x + 18, y + 45, x + 18, y + 60, Lime);
        canvas.line(x + 18, y + 60, x + 40, y + 60, Lime);
        text(x + 43, y + 53, 10, Lime, "INTEDG");
        text(x + 15, y + 22, 10, Aqua, "0");
        return;
    }
    // The left digit takes the longer lead, down to y + 85, so that it passes below the right
    // digit's label instead of through it.
    canvas.line(x + 26, y + 45, x + 26, y + 85, Lime);
    canvas.line(x + 26, y + 85, x + 40, y + 85, Lime);
    canvas.line(x + 34, y + 45, x + 34, y + 60, Lime);
    canvas.line(x + 34, y + 60, x + 40, y + 60, Lime);
    text(x + 43, y + 53, 10, Lime, "T0SE");
    text(x + 43, y + 78, 10, Lime, "T0CS");
    text(x + 23, y + 22, 10, Aqua, "00");
}

// Sets each segment from its bit, whichever way it was before: 0x3F lights bits 0 to 5 and darkens
// bit 6 and the point. The display index must be 0 or 1.
void PinsTutor::Draw7Segment(int value, int display)
{
    for (int bit = 7; bit >= 0; --bit) {
        const Seed seed = kSegments[display][bit];
        if (seed.x < 0) {
            continue;
        }
        if (value & (1 << bit)) {
            recolour(seed.x, seed.y, Silver, Lime);
        } else {
            recolour(seed.x, seed.y, Lime, Silver);
        }
    }
}

// Mirror image of FloatGreenOn: each moves both switch bars 3 pixels sideways and refills the pin
// from the other's colour, so the two are meant to alternate.
void PinsTutor::FloatRedOn()
{
    text(400, 220, 10, Red, "1");
    m_engine->fillRect(361, 245, 364, 260, Black);
    m_engine->fillRect(358, 245, 361, 260, Lime);
    m_engine->fillRect(358, 197, 361, 211, Black);
    m_engine->fillRect(361, 197, 364, 211, Red);
    recolour(365, 227, Lime, Red);
}

void PinsTutor::FloatGreenOn()
{
    text(400, 220, 10, Lime, "0");
    m_engine->fillRect(361, 197, 364, 211, Black);
    m_engine->fillRect(358, 197, 361, 211, Red);
    m_engine->fillRect(358, 245, 361, 260, Black);
    m_engine->fillRect(361, 245, 364, 260, Lime);
    recolour(365, 227, Red, Lime);
}

void PinsTutor::DrawSlider(int y)
{
    // Pasting the whole track first wipes the slider's last position.
    m_engine->PasteNewPicture("pot", 210, 185, Paste::Copy);
    m_engine->PasteNewPicture("slider", 210, y, Paste::Copy);
}

void PinsTutor::DrawGraph(int x, int y, int kind)
{
    platform::Raster& canvas = m_engine->canvas();
    canvas.fillRect(x, y, x + 200, y + 83, White);
    canvas.frameRect(x, y, x + 200, y + 83, Red, 4);
    std::vector<int> levels{y + 10, y + 70};
    // Kind 0 adds the two thresholds between the supply levels; kind 2 keeps only the voltage
    // labels, and other kinds have two bare lines.
    if (kind == 0) {
        levels.insert(levels.end(), {y + 30, y + 50});
    }
    for (int level : levels) {
        for (int dotX = x + 4; dotX <= x + 195; dotX += 2) {
            canvas.setPixel(dotX, level, Silver);
        }
    }
    if (kind == 0 || kind == 2) {
        text(x - 23, y + 3, 8, Red, "5V");
        text(x - 23, y + 63, 8, Lime, "0V");
    }
    if (kind == 0) {
        text(x - 20, y + 25, 8, Yellow, "U");
        text(x - 20, y + 45, 8, Yellow, "L");
    }
}

void PinsTutor::DrawSquareWave()
{
    platform::Raster& canvas = m_engine->canvas();
    // Extends the trace by one pixel at the old level before looking for an edge. With TraceX 100,
    // level 255 and TraceHigh set, it draws to 101, then a vertical line there up to 195, where
    // the next call goes on. TraceLevel has to start at 195 or 255, or no edge is ever drawn.
    canvas.line(TraceX, TraceLevel, TraceX + 1, TraceLevel, Black);
    ++TraceX;
    if (TraceHigh && TraceLevel == 255) {
        TraceLevel = 195;
        canvas.line(TraceX, 255, TraceX, 195, Black);
    } else if (!TraceHigh && TraceLevel == 195) {
        TraceLevel = 255;
        canvas.line(TraceX, 195, TraceX, 255, Black);
    }
}

void PinsTutor::Arrow(int x, int y, Show show, Direction direction)
{
    if (show == Show::Draw) {
        m_engine->PasteNewPicture(direction == Direction::Left ? "arrowl" : "arrow", x, y, Paste::Copy);
    } else {
        m_engine->fillRect(x, y, x + 20, y + 17, Black);
    }
    // The position is kept after erasing too, so it tells where the arrow last was, not that it is
    // showing.
    ArrowX = x;
    ArrowY = y;
}

} // namespace kivopins
