/*
 * Paints the buses onto a picture as the tracks the sprites will run along. Each listed step code
 * yields its route, each route its segments, and each segment one filled bar whose place and
 * thickness come from the sprite's size. Because the bars use the same route data as the moves,
 * they follow the routes when those change. Where bars cross, the later one covers the earlier.
 */
#include "sim/ui/BusOverlay.h"

#include "sim/core/BusRoutes.h"

#include <QPainter>

namespace kivosim {

namespace {

// Every step code that starts a route.
constexpr int kRouteCodes[] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19,
                               20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 35, 36, 64, 70, 71, 74};

QColor trackColour(SpriteKind kind)
{
    switch (kind) {
    case SpriteKind::AddressRight:
    case SpriteKind::AddressLeft:
    case SpriteKind::AddressUp:
    case SpriteKind::AddressDown:
        return {40, 70, 150};
    case SpriteKind::ProgramRight:
    case SpriteKind::ProgramLeft:
    case SpriteKind::ProgramDown:
    case SpriteKind::ProgramFalling:
    case SpriteKind::PcDown:
        return {150, 90, 30};
    case SpriteKind::ArrowRight:
    case SpriteKind::ArrowLeft:
        return {140, 140, 40};
    default:
        return {60, 110, 60};
    }
}

void drawTrack(QPainter& p, const BusSegment& segment)
{
    const Direction* dir = directionOf(segment.code);
    if (!dir || dir->sprite == SpriteKind::Crash || dir->sprite == SpriteKind::ProgramFalling) {
        return; // the crash falls through the picture, not along a bus
    }
    const bool across = dir->axis() == SpriteAxis::LeftRight;
    // Half the sprite's shorter side plus one, so the moving sprite overlaps its track: a 20 by 12
    // sprite gets a 7 pixel track.
    const int thickness = std::min(dir->width, dir->height) / 2 + 1;
    QRect track;
    if (across) {
        const int from = std::min(segment.x, segment.target);
        // Positions name the sprite's left edge, so its width is added to reach the far end.
        // Moving a 20 pixel wide sprite from x 100 to 40 gives a track from 40 to 120; min and max
        // make the direction irrelevant.
        const int to = std::max(segment.x, segment.target) + dir->width;
        track = QRect(from, segment.y + (dir->height - thickness) / 2, to - from, thickness);
    } else {
        const int from = std::min(segment.y, segment.target);
        const int to = std::max(segment.y, segment.target) + dir->height;
        // The track is centred across the sprite: for a width of 12 and a thickness of 7 it starts
        // 2 pixels in.
        track = QRect(segment.x + (dir->width - thickness) / 2, from, thickness, to - from);
    }
    p.fillRect(track, trackColour(dir->sprite));
}

} // namespace

// Changes the given picture in place, so a caller that still needs it without buses has to pass a
// copy.
void drawBusOverlay(QImage& picture)
{
    QPainter p(&picture);
    for (int code : kRouteCodes) {
        for (const BusSegment& segment : routeOf(code)) {
            drawTrack(p, segment);
        }
    }
}

} // namespace kivosim
