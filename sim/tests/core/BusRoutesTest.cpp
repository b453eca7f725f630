/*
 * Checks bus routes first as geometry, then in motion. The geometry tests take the box a segment's
 * sprite covers at its start and at its end, and require neighbouring segments to meet and the
 * outer ones to reach their panels; selected rows and the flattened path are compared number by
 * number. The motion tests load a path with startPath, call move until atTarget, then nextSegment
 * until ended. Both halves rest on the same coordinates, so changing a route's row can fail tests
 * in either.
 */
#include "sim/core/BusRoutes.h"
#include "sim/core/SpriteMotion.h"

#include <gtest/gtest.h>

#include <optional>

using namespace kivosim;

namespace {

struct Box {
    int x, y, w, h;
};

// Picture coordinates of the panels the routes join (the picture starts 4 pixels right of the window's edge).
Box panelAt(int windowX, int windowY, int w = 50, int h = 21)
{
    return {windowX - 4, windowY, w, h};
}

// Given directly in picture coordinates, so it skips the 4 pixel shift that panelAt applies; kPc,
// for example, goes from window x 186 to 182.
const Box kAlu{109, 360, 70, 52};
const Box kPc = panelAt(186, 76);
const Box kStack = panelAt(284, 76);
const Box kCode = panelAt(20, 147, 224);
const Box kRamAddress = panelAt(193, 213);
const Box kFsr = panelAt(133, 281);
const Box kW = panelAt(21, 392);

// True when the boxes overlap or lie at most slack pixels apart on both axes. With the default 6,
// a box ending at x 10 is near one starting at 16 but not at 17; with slack 0 the edges must at
// least touch.
bool near(const Box& a, const Box& b, int slack = 6)
{
    return a.x <= b.x + b.w + slack && b.x <= a.x + a.w + slack && a.y <= b.y + b.h + slack && b.y <= a.y + a.h + slack;
}

Box spriteAt(int x, int y, int code)
{
    // The code must be one directionOf knows, because its result is dereferenced at once.
    const Direction* dir = directionOf(code);
    return {x, y, dir->width, dir->height};
}

Box startOf(const BusSegment& s)
{
    return spriteAt(s.x, s.y, s.code);
}

// A segment moves along one axis, so target replaces x for a left-right sprite and y otherwise.
// {130, 393, 1, 193} ends at (193, 393), while {212, 365, 3, 324} ends at (212, 324).
Box endOf(const BusSegment& s)
{
    const bool lr = directionOf(s.code)->axis() == SpriteAxis::LeftRight;
    return spriteAt(lr ? s.target : s.x, lr ? s.y : s.target, s.code);
}

struct RouteCase {
    int code;
    // Empty when the route has no source panel to check, as for route 2.
    std::optional<Box> from;
    Box to;
    std::vector<int> directions;
};

} // namespace

TEST(BusRoutes, EveryRouteJoinsItsPanelsWithTheListedDirections)
{
    const RouteCase cases[] = {
        {0, kPc, kStack, {13}},
        {1, kStack, kPc, {14}},
        {2, std::nullopt, kPc, {13}},
        {3, kAlu, panelAt(148, 18), {1, 3, 1, 3, 2}},
        {4, kAlu, panelAt(415, 18), {1, 3, 1, 3, 1}},
        {5, kAlu, panelAt(224, 18), {1, 3, 1, 3, 2}},
        {6, kAlu, panelAt(415, 114), {1, 3, 1, 3, 1}},
        {7, kAlu, panelAt(415, 147), {1, 3, 1, 3, 1}},
        {8, kAlu, panelAt(274, 147), {1, 3, 1, 3, 2}},
        {9, kAlu, panelAt(260, 213), {1, 3, 1, 3, 2}},
        {10, kAlu, panelAt(415, 213), {1, 3, 1, 3, 1}},
        {11, kAlu, panelAt(260, 281), {1, 3, 1, 3, 2}},
        {12, kAlu, panelAt(415, 279), {1, 3, 1, 3, 1}},
        {13, kAlu, panelAt(415, 326), {1, 3, 1}},
        {14, kAlu, panelAt(269, 392), {1}},
        {15, kAlu, panelAt(415, 392), {1, 3, 1, 4, 1}},
        {16, kAlu, kFsr, {1, 3, 2, 3}},
        {17, kFsr, kAlu, {4}},
        {18, panelAt(148, 18), kAlu, {1, 4, 2, 4}},
        {19, panelAt(415, 18), kAlu, {2, 4, 2, 4}},
        {20, panelAt(224, 18), kAlu, {1, 4, 2, 4}},
        {21, panelAt(415, 114), kAlu, {2, 4, 2, 4}},
        {22, panelAt(415, 147), kAlu, {2, 4, 2, 4}},
        {23, panelAt(415, 246), kAlu, {2, 4, 2, 4}},
        {24, panelAt(415, 279), kAlu, {2, 4, 2, 4}},
        {25, panelAt(274, 147), kAlu, {1, 4, 2, 4}},
        {26, panelAt(260, 213), kAlu, {1, 4, 2, 4}},
        {27, panelAt(260, 281), kAlu, {1, 4, 2, 4}},
        {28, panelAt(415, 359), kAlu, {2, 3, 2, 4}},
        {29, panelAt(415, 392), kAlu, {2, 3, 2, 4}},
        {30, panelAt(269, 392), kAlu, {2}},
        {31, kCode, kRamAddress, {8, 5, 7, 5}},
        {32, kCode, kAlu, {11, 9, 11}},
        {33, kCode, kRamAddress, {8, 5}},
        {35, kAlu, kW, {2}},
        {36, kW, kAlu, {3, 1, 4}},
        {64, panelAt(224, 18), kPc, {12}},
        {70, panelAt(415, 81), kAlu, {2, 4, 2, 4}},
        {71, kAlu, panelAt(415, 81), {1, 3, 1, 3, 1}},
        {74, kCode, Box{0, 400, 537, 41}, {16, 17}},
    };
    for (const RouteCase& t : cases) {
        SCOPED_TRACE(routeName(t.code));
        const auto route = routeOf(t.code);
        // Must stay an ASSERT: the loop below indexes directions by the route's size, and front()
        // and back() need a route that is not empty, which holds because each row lists at least
        // one direction.
        ASSERT_EQ(route.size(), t.directions.size());
        for (std::size_t i = 0; i < route.size(); ++i) {
            EXPECT_EQ(route[i].code, t.directions[i]) << "segment " << i;
            if (i > 0) {
                // Slack 0 is stricter than the panel checks: the sprite's box at the end of one
                // segment must touch or overlap its box at the start of the next.
                EXPECT_TRUE(near(endOf(route[i - 1]), startOf(route[i]), 0)) << "segment " << i << " leaves a gap";
            }
        }
        if (t.from) {
            EXPECT_TRUE(near(startOf(route.front()), *t.from)) << "does not start at its panel";
        }
        EXPECT_TRUE(near(endOf(route.back()), t.to)) << "does not reach its panel";
    }
    // Codes without a route give an empty result, which SpriteMotion treats as a path that has
    // already ended.
    EXPECT_TRUE(routeOf(34).empty());
    EXPECT_TRUE(routeOf(37).empty());
    EXPECT_TRUE(routeOf(56).empty());
}

TEST(BusRoutes, TheFixedRowsKeepTheirNumbers)
{
    // Returns a copy of the segment, so it does not depend on how long the result of routeOf
    // lives. The index must be within the route.
    const auto seg = [](int code, std::size_t i) { return routeOf(code)[i]; };
    const auto same = [](BusSegment a, BusSegment b) {
        return a.x == b.x && a.y == b.y && a.code == b.code && a.target == b.target;
    };
    EXPECT_TRUE(same(seg(9, 0), {130, 393, 1, 193}));
    EXPECT_TRUE(same(seg(9, 1), {212, 365, 3, 324}));
    EXPECT_TRUE(same(seg(9, 2), {216, 327, 1, 340}));
    EXPECT_TRUE(same(seg(9, 3), {355, 305, 3, 215}));
    EXPECT_TRUE(same(seg(9, 4), {355, 215, 2, 275}));
    EXPECT_TRUE(same(seg(4, 3), {355, 305, 3, 15}));
    EXPECT_TRUE(same(seg(4, 4), {355, 20, 1, 420}));
    EXPECT_TRUE(same(seg(26, 0), {265, 215, 1, 340}));
    EXPECT_TRUE(same(seg(26, 1), {361, 195, 4, 312}));
    EXPECT_TRUE(same(seg(26, 2), {350, 327, 2, 148}));
    EXPECT_TRUE(same(seg(26, 3), {158, 324, 4, 370}));
    EXPECT_TRUE(same(seg(33, 0), {82, 145, 8, 195}));
    EXPECT_TRUE(same(seg(33, 1), {85, 215, 5, 195}));
    EXPECT_TRUE(same(seg(35, 0), {120, 393, 2, 35}));
    EXPECT_TRUE(same(seg(0, 0), {185, 84, 13, 295}));
    EXPECT_TRUE(same(seg(64, 0), {189, 20, 12, 80}));
    EXPECT_TRUE(same(seg(74, 0), {90, 150, 16, 400}));
    EXPECT_TRUE(same(seg(74, 1), {80, 417, 17, 420}));
    // These routes share their way into the ALU: down to y 312, left along y 327 to x 148, then
    // down to 370. Route 26 ends the same way but is spelled out above.
    for (int code : {18, 19, 20, 21, 22, 23, 24, 25, 27, 70}) {
        SCOPED_TRACE(routeName(code));
        EXPECT_EQ(seg(code, 1).code, 4);
        EXPECT_EQ(seg(code, 1).target, 312);
        EXPECT_TRUE(same(seg(code, 2), {350, 327, 2, 148}));
        EXPECT_TRUE(same(seg(code, 3), {158, 324, 4, 370}));
    }
}

TEST(BusRoutes, BusPathEndsWithTheMarker)
{
    const BusPath path = busPathOf(33);
    // Each segment takes four places, x, y, code and target, so the two segments of route 33 fill
    // places 0 to 7 and the marker stands at 8.
    EXPECT_EQ((std::vector<int>(path.begin(), path.begin() + 9)),
              (std::vector<int>{82, 145, 8, 195, 85, 215, 5, 195, kBusPathEnd}));
    EXPECT_EQ(busPathOf(15)[20], kBusPathEnd); // five segments fill places 0..19
    EXPECT_EQ(busPathOf(37)[0], kBusPathEnd);
}

namespace {

// Walks a path as the animation tick does, returning the ticks it took.
int walk(SpriteMotion& motion, int code, int maxTicks = 1000)
{
    motion.startPath(code);
    int ticks = 0;
    int phase = 0;
    while (!motion.ended() && ticks < maxTicks) {
        // Phases run from 1 to 8 and then start again at 1.
        phase = phase % 8 + 1;
        // Going on to the next segment uses up a tick of its own, without any movement.
        if (motion.atTarget()) {
            motion.nextSegment();
        } else {
            motion.move(false, phase);
        }
        ++ticks;
    }
    return ticks;
}

} // namespace

TEST(SpriteMotion, LandsExactlyOnTheTargetWhateverTheStep)
{
    SpriteMotion motion;
    for (int step : {2, 6, 7, 20}) {
        SCOPED_TRACE(step);
        motion.setBusStep(step);
        motion.startPath(35); // 120 -> 35 leftwards
        int ticks = 0;
        while (!motion.atTarget()) {
            motion.move(false, 2);
            ++ticks;
        }
        EXPECT_EQ(motion.x(), 35);
        // This is 85 pixels divided by the step, rounded up, because the last move is cut short at
        // the target. Step 7 needs 13 ticks: twelve cover 84 pixels and the last covers 1.
        EXPECT_EQ(ticks, (85 + step - 1) / step);
    }
}

TEST(SpriteMotion, AShortSegmentTakesOneTickAtTopSpeed)
{
    SpriteMotion motion;
    motion.setBusStep(20);
    motion.startPath(74);
    motion.nextSegment(); // the crash picture: 417 -> 420 at its own 3 pixels
    ASSERT_FALSE(motion.atTarget());
    motion.move(false, 1);
    EXPECT_TRUE(motion.atTarget());
    EXPECT_EQ(motion.y(), 420);
}

TEST(SpriteMotion, ASpriteMovingRightBobsButStillArrives)
{
    SpriteMotion motion;
    motion.setBusStep(10);
    motion.startPath(14); // 130 -> 232 at y = 393
    std::vector<int> ys;
    // Eight ticks of 10 pixels bring x from 130 to 210, short of 232, so the whole bob is seen
    // before arrival. Phases 1, 2, 5 and 6 lift the sprite one pixel above its row.
    for (int phase = 1; phase <= 8; ++phase) {
        motion.move(false, phase);
        ys.push_back(motion.y());
    }
    EXPECT_EQ(ys, (std::vector<int>{392, 392, 393, 393, 392, 392, 393, 393}));
    while (!motion.atTarget()) {
        motion.move(false, 1);
    }
    EXPECT_EQ(motion.x(), 232);
}

TEST(SpriteMotion, FixedSpeedSpritesIgnoreTheSpeedBarAndDoNotBob)
{
    SpriteMotion motion;
    motion.setBusStep(20);
    motion.startPath(0); // arrow, 3 pixels a tick
    // Phase 1 would lift a bobbing sprite, so y staying at 84 shows that the arrow does not bob.
    motion.move(false, 1);
    EXPECT_EQ(motion.x(), 188);
    EXPECT_EQ(motion.y(), 84);
    motion.startPath(74); // program word falling, 9 pixels a tick
    motion.move(false, 1);
    EXPECT_EQ(motion.y(), 159);
    EXPECT_EQ(motion.x(), 90);
}

TEST(SpriteMotion, PausedSpriteStandsStillAndGoesOnFromThere)
{
    SpriteMotion motion;
    motion.startPath(35);
    motion.move(false, 2);
    const int x = motion.x();
    // The phase changes between the paused calls, as it would while the animation keeps ticking.
    motion.move(true, 2);
    motion.move(true, 4);
    EXPECT_EQ(motion.x(), x);
    motion.move(false, 2);
    EXPECT_EQ(motion.x(), x - SpriteMotion::kStartStep);
}

TEST(SpriteMotion, ANewStepTakesEffectOnTheNextTick)
{
    SpriteMotion motion;
    motion.startPath(35);
    motion.move(false, 2);
    EXPECT_EQ(motion.x(), 114);
    motion.setBusStep(20);
    motion.move(false, 2);
    EXPECT_EQ(motion.x(), 94);
    // The step is held between 2 and 20: 99 leaves it at 20, and 0 reads back as 2.
    motion.setBusStep(99);
    EXPECT_EQ(motion.busStep(), 20);
    motion.setBusStep(0);
    EXPECT_EQ(motion.busStep(), 2);
}

TEST(SpriteMotion, EverySegmentStartIsCountedAndThePathEnds)
{
    SpriteMotion motion;
    const auto before = motion.segmentSerial();
    walk(motion, 9);
    EXPECT_TRUE(motion.ended());
    // startPath counts the first segment and nextSegment the other four; the last nextSegment,
    // which ends the path, adds nothing.
    EXPECT_EQ(motion.segmentSerial() - before, 5u);
    EXPECT_EQ(motion.x(), 275);
    EXPECT_EQ(walk(motion, 37), 0);
}

TEST(SpriteMotion, TheAddressWordLeavingFsrIsReported)
{
    SpriteMotion motion;
    motion.startPath(31);
    bool reported = false;
    int phase = 0;
    while (!motion.ended()) {
        phase = phase % 8 + 1;
        if (motion.atTarget()) {
            motion.nextSegment();
        } else {
            // The loop is written out here because walk discards what move returns. The report may
            // come only during the segment with code 7, the third of route 31.
            const bool leftFsr = motion.move(false, phase);
            if (leftFsr) {
                EXPECT_EQ(motion.code(), 7);
            }
            reported = reported || leftFsr;
        }
    }
    EXPECT_TRUE(reported);
}

TEST(SpriteMotion, NonVisualPathsAreWrittenButNotWalked)
{
    SpriteMotion motion;
    // Must come before startPath, which then fills the path but starts no segment, so the serial
    // stays as it was.
    motion.setVisual(false);
    const auto serial = motion.segmentSerial();
    motion.startPath(26);
    EXPECT_EQ(motion.path()[0], 265);
    EXPECT_EQ(motion.pathIndex(), 0);
    EXPECT_EQ(motion.segmentSerial(), serial);
}
