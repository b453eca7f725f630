#pragma once

#include <array>
#include <cstddef>
#include <span>

// The routes a sprite takes over the buses of the chip picture. Coordinates are pixels on the 537 x 441
// picture, a sprite's top left corner; each segment starts at (x, y) and runs in its direction until the
// coordinate along its axis equals the target.
namespace kivosim {

struct BusSegment {
    int x;
    int y;
    int code;   // direction code, 1..17
    int target; // an X for left/right codes, a Y for up/down codes
};

// The picture of each sprite family, chosen by a segment's direction code.
enum class SpriteKind {
    DataRight,
    DataLeft,
    DataUp,
    DataDown,
    AddressRight,
    AddressLeft,
    AddressUp,
    AddressDown,
    ProgramRight,
    ProgramLeft,
    ProgramDown,
    PcDown,
    ArrowRight,
    ArrowLeft,
    EepromDot,
    ProgramFalling,
    Crash,
};

enum class SpriteAxis { LeftRight, UpDown };

struct Direction {
    int dx;        // -1, 0, +1
    int dy;        // -1, 0, +1
    int fixedStep; // pixels per tick; 0 means the speed bar's BusStep
    SpriteKind sprite;
    int width;
    int height;
    bool bobs; // the sprite wiggles across its axis while it moves
    SpriteAxis axis() const { return dx != 0 ? SpriteAxis::LeftRight : SpriteAxis::UpDown; }
};

// Direction codes 1..17; anything else moves nothing.
const Direction* directionOf(int code);

// Route step codes that are not bus numbers of their own but effects starting a path.
inline constexpr int kRoutePcUpdate = 64;
inline constexpr int kRouteReadEecon = 70;
inline constexpr int kRouteWriteEecon = 71;
inline constexpr int kRouteCrash = 74;

// The route a step code starts: 0..37 (34 and 37 have none), 64, 70, 71, 74. Empty for any other code.
std::span<const BusSegment> routeOf(int stepCode);

// The builder's name of a route, as the chip's designers called it (for messages and tests).
const char* routeName(int stepCode);

// BusPath: the route as 41 integers, four per segment, 500 in a start X place ending it.
inline constexpr int kBusPathEnd = 500;
using BusPath = std::array<int, 41>;
BusPath busPathOf(int stepCode);

} // namespace kivosim
