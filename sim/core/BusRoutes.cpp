/*
 * Turns a step code into the straight runs that a sprite makes over the chip picture. entryOf
 * finds the code's row, routeOf hands out its segments, and busPathOf flattens them into one array
 * of integers. Each segment carries a direction code, which directionOf turns into the sprite, its
 * size and its speed. The tables are constant and live as long as the program, so the pointers and
 * spans handed out stay valid.
 */
#include "sim/core/BusRoutes.h"

#include <initializer_list>

namespace kivosim {

namespace {

// The index is the direction code itself, so the rows must keep their order, and row 0 only fills
// the place that directionOf refuses. Codes 1 to 11 have a fixed step of 0 and bob; codes 12 to 17
// bring their own step and do not.
constexpr std::array<Direction, 18> kDirections{{
    {0, 0, 0, SpriteKind::DataRight, 0, 0, false}, // 0: not a direction
    {1, 0, 0, SpriteKind::DataRight, 41, 15, true},
    {-1, 0, 0, SpriteKind::DataLeft, 41, 15, true},
    {0, -1, 0, SpriteKind::DataUp, 15, 41, true},
    {0, 1, 0, SpriteKind::DataDown, 15, 41, true},
    {1, 0, 0, SpriteKind::AddressRight, 41, 15, true},
    {-1, 0, 0, SpriteKind::AddressLeft, 41, 15, true},
    {0, -1, 0, SpriteKind::AddressUp, 15, 41, true},
    {0, 1, 0, SpriteKind::AddressDown, 15, 41, true},
    {1, 0, 0, SpriteKind::ProgramRight, 41, 15, true},
    {-1, 0, 0, SpriteKind::ProgramLeft, 41, 15, true},
    {0, 1, 0, SpriteKind::ProgramDown, 15, 41, true},
    {0, 1, 3, SpriteKind::PcDown, 52, 13, false},
    {1, 0, 3, SpriteKind::ArrowRight, 44, 6, false},
    {-1, 0, 3, SpriteKind::ArrowLeft, 44, 6, false},
    {0, 1, 3, SpriteKind::EepromDot, 6, 6, false},
    {0, 1, 9, SpriteKind::ProgramFalling, 15, 41, false},
    {0, 1, 3, SpriteKind::Crash, 33, 20, false},
}};

using S = BusSegment;

// Writes leave the ALU to the right, climb to the lower bus, run right to the data bus and climb it to the
// height of their register (the last target).
constexpr S kWriteStart1{130, 393, 1, 193};
// A run need not start where the one before it ended: the first stops at (193, 393) as a 41 by 15
// sprite, and this one starts at (212, 365) as a 15 by 41 sprite.
constexpr S kWriteStart2{212, 365, 3, 324};
constexpr S kWriteStart3{216, 327, 1, 340};
// Only the end height differs between the writes that use this climb. writeClimb(37) runs up from
// Y 305 to 37, and the target must be less than 305 because code 3 only lowers Y.
constexpr S writeClimb(int target)
{
    return {355, 305, 3, target};
}

// Reads come down the data bus to the lower bus, run left along it and drop into the ALU.
constexpr S kReadEnd3{350, 327, 2, 148};
constexpr S kReadEnd4{158, 324, 4, 370};
// y is where the run starts, not where it ends: readDescent(22) goes down from 22 to 312, so y
// must be less than 312.
constexpr S readDescent(int y)
{
    return {361, y, 4, 312};
}

template <std::size_t N> using R = std::array<S, N>;

constexpr R<1> kToCallArrow{{{185, 84, 13, 295}}};
constexpr R<1> kFromCallArrow{{{295, 90, 14, 185}}};
constexpr R<1> kToPcArrow{{{120, 84, 13, 145}}};
constexpr R<5> kWritePclath{{kWriteStart1, kWriteStart2, kWriteStart3, writeClimb(37), {355, 42, 2, 150}}};
constexpr R<5> kWriteRTCC{{kWriteStart1, kWriteStart2, kWriteStart3, writeClimb(15), {355, 20, 1, 420}}};
constexpr R<5> kWritePCL{{kWriteStart1, kWriteStart2, kWriteStart3, writeClimb(15), {355, 20, 2, 235}}};
constexpr R<5> kWriteEEdata{{kWriteStart1, kWriteStart2, kWriteStart3, writeClimb(111), {355, 116, 1, 420}}};
constexpr R<5> kWriteEEadr{{kWriteStart1, kWriteStart2, kWriteStart3, writeClimb(144), {355, 149, 1, 420}}};
constexpr R<5> kWriteINTCON{{kWriteStart1, kWriteStart2, kWriteStart3, writeClimb(144), {355, 149, 2, 289}}};
constexpr R<5> kWriteRAMdata{{kWriteStart1, kWriteStart2, kWriteStart3, writeClimb(215), {355, 215, 2, 275}}};
constexpr R<5> kWritePortAout{{kWriteStart1, kWriteStart2, kWriteStart3, writeClimb(210), {355, 215, 1, 420}}};
constexpr R<5> kWriteOption{{kWriteStart1, kWriteStart2, kWriteStart3, writeClimb(278), {355, 283, 2, 275}}};
constexpr R<5> kWriteTrisA{{kWriteStart1, kWriteStart2, kWriteStart3, writeClimb(276), {355, 281, 1, 420}}};
// The third run keeps the lower bus's Y of 327 and goes on to X 420 instead of stopping at 340
// like kWriteStart3, so no climb follows.
constexpr R<3> kWritePortBout{{kWriteStart1, kWriteStart2, {216, 327, 1, 420}}};
constexpr R<1> kWriteStatus{{{130, 393, 1, 232}}};
constexpr R<5> kWritePortBTris{{kWriteStart1, kWriteStart2, kWriteStart3, {355, 335, 4, 380}, {365, 394, 1, 420}}};
constexpr R<4> kWriteFSR{{kWriteStart1, kWriteStart2, {205, 327, 2, 160}, {152, 320, 3, 285}}};
constexpr R<1> kReadFSR{{{158, 300, 4, 370}}};
constexpr R<4> kReadPclath{{{150, 42, 1, 340}, readDescent(22), kReadEnd3, kReadEnd4}};
constexpr R<4> kReadRTCC{{{415, 20, 2, 350}, readDescent(5), kReadEnd3, kReadEnd4}};
constexpr R<4> kReadPCL{{{226, 20, 1, 340}, readDescent(5), kReadEnd3, kReadEnd4}};
constexpr R<4> kReadEEdata{{{415, 116, 2, 350}, readDescent(96), kReadEnd3, kReadEnd4}};
constexpr R<4> kReadEEadr{{{415, 149, 2, 350}, readDescent(129), kReadEnd3, kReadEnd4}};
constexpr R<4> kReadPortAin{{{415, 248, 2, 350}, readDescent(228), kReadEnd3, kReadEnd4}};
constexpr R<4> kReadTrisA{{{415, 281, 2, 350}, readDescent(261), kReadEnd3, kReadEnd4}};
constexpr R<4> kReadINTCON{{{289, 149, 1, 340}, readDescent(129), kReadEnd3, kReadEnd4}};
constexpr R<4> kReadRAMdata{{{265, 215, 1, 340}, readDescent(195), kReadEnd3, kReadEnd4}};
constexpr R<4> kReadOption{{{275, 283, 1, 340}, readDescent(263), kReadEnd3, kReadEnd4}};
// Y 361 is below the lower bus, so readDescent cannot serve: the second run climbs from 345 to 312
// with code 3 before the two shared last runs.
constexpr R<4> kReadPortBin{{{415, 361, 2, 350}, {361, 345, 3, 312}, kReadEnd3, kReadEnd4}};
constexpr R<4> kReadPortBTris{{{415, 394, 2, 350}, {361, 378, 3, 312}, kReadEnd3, kReadEnd4}};
constexpr R<1> kReadStatus{{{262, 398, 2, 130}}};
// Codes 5 to 8 show the address sprites: down to Y 250, right to X 125, up to Y 200 and right to X
// 195. kProgToRAM has the same start but goes right at Y 215 straight away.
constexpr R<4> kProgToFsrToRam{{{82, 145, 8, 250}, {85, 284, 5, 125}, {152, 262, 7, 200}, {160, 215, 5, 195}}};
constexpr R<3> kProgToALU{{{100, 168, 11, 262}, {103, 300, 9, 125}, {140, 305, 11, 370}}};
constexpr R<2> kProgToRAM{{{82, 145, 8, 195}, {85, 215, 5, 195}}};
constexpr R<1> kALUtoWReg{{{120, 393, 2, 35}}};
constexpr R<3> kWRegtoALU{{{30, 360, 3, 330}, {33, 335, 1, 110}, {120, 335, 4, 370}}};
constexpr R<1> kPcUpdate{{{189, 20, 12, 80}}};
constexpr R<4> kReadEEcon{{{415, 83, 2, 350}, readDescent(63), kReadEnd3, kReadEnd4}};
constexpr R<5> kWriteEEcon{{kWriteStart1, kWriteStart2, kWriteStart3, writeClimb(78), {355, 83, 1, 420}}};
constexpr R<2> kCrashBus{{{90, 150, 16, 400}, {80, 417, 17, 420}}};

struct RouteEntry {
    int code;
    const char* name;
    std::span<const BusSegment> segments;
};

const RouteEntry kRoutes[] = {
    {0, "ToCallArrow", kToCallArrow},
    {1, "FromCallArrow", kFromCallArrow},
    {2, "ToPcArrow", kToPcArrow},
    {3, "WritePclath", kWritePclath},
    {4, "WriteRTCC", kWriteRTCC},
    {5, "WritePCL", kWritePCL},
    {6, "WriteEEdata", kWriteEEdata},
    {7, "WriteEEadr", kWriteEEadr},
    {8, "WriteINTCON", kWriteINTCON},
    {9, "WriteRAMdata", kWriteRAMdata},
    {10, "WritePortAout", kWritePortAout},
    {11, "WriteOption", kWriteOption},
    {12, "WriteTrisA", kWriteTrisA},
    {13, "WritePortBout", kWritePortBout},
    {14, "WriteStatus", kWriteStatus},
    {15, "WritePortBTris", kWritePortBTris},
    {16, "WriteFSR", kWriteFSR},
    {17, "ReadFSR", kReadFSR},
    {18, "ReadPclath", kReadPclath},
    {19, "ReadRTCC", kReadRTCC},
    {20, "ReadPCL", kReadPCL},
    {21, "ReadEEdata", kReadEEdata},
    {22, "ReadEEadr", kReadEEadr},
    {23, "ReadPortAin", kReadPortAin},
    {24, "ReadTrisA", kReadTrisA},
    {25, "ReadINTCON", kReadINTCON},
    {26, "ReadRAMdata", kReadRAMdata},
    {27, "ReadOption", kReadOption},
    {28, "ReadPortBin", kReadPortBin},
    {29, "ReadPortBTris", kReadPortBTris},
    {30, "ReadStatus", kReadStatus},
    {31, "ProgToFsrToRam", kProgToFsrToRam},
    {32, "ProgToALU", kProgToALU},
    {33, "ProgToRAM", kProgToRAM},
    {35, "ALUtoWReg", kALUtoWReg},
    {36, "WRegtoALU", kWRegtoALU},
    {kRoutePcUpdate, "PcUpdate", kPcUpdate},
    {kRouteReadEecon, "ReadEEcon", kReadEEcon},
    {kRouteWriteEecon, "WriteEEcon", kWriteEEcon},
    {kRouteCrash, "CrashBus", kCrashBus},
};

// The codes have gaps, so a row is found by its code and not by its place; a code listed twice
// would reach only its first row.
const RouteEntry* entryOf(int stepCode)
{
    for (const RouteEntry& entry : kRoutes) {
        if (entry.code == stepCode) {
            return &entry;
        }
    }
    return nullptr;
}

} // namespace

const Direction* directionOf(int code)
{
    if (code < 1 || code >= static_cast<int>(kDirections.size())) {
        return nullptr;
    }
    return &kDirections[static_cast<std::size_t>(code)];
}

std::span<const BusSegment> routeOf(int stepCode)
{
    const RouteEntry* entry = entryOf(stepCode);
    return entry ? entry->segments : std::span<const BusSegment>{};
}

const char* routeName(int stepCode)
{
    const RouteEntry* entry = entryOf(stepCode);
    return entry ? entry->name : "";
}

BusPath busPathOf(int stepCode)
{
    BusPath path{};
    path.fill(0);
    std::size_t place = 0;
    for (const BusSegment& segment : routeOf(stepCode)) {
        for (int value : {segment.x, segment.y, segment.code, segment.target}) {
            path[place++] = value;
        }
    }
    // Four values per segment put the marker in a start X place: WriteStatus gives 130, 393, 1,
    // 232, 500, and a code without a route gives 500 at once. The 41 places hold at most ten
    // segments and the marker; the longest route here has five. No segment may start at X 500, or
    // a reader would stop there.
    path[place] = kBusPathEnd;
    return path;
}

} // namespace kivosim
