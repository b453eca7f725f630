#pragma once

#include "AddressTutor.h"

#include "tutors/engine/core/LessonKit.h"
#include <array>
#include <functional>

// Scenes that several addressing lessons play: the postman's deliveries, the byte that goes in at the door, and
// the closing scene with the bug.
namespace kivoaddress::scenes {

using tutors::Act;
using tutors::LessonEngine;

// Where a delivery seen from above goes: the road's y, the door's x, where the postman walks on to, and the
// rectangle where he is last drawn, cleared at the end.
struct Route {
    int target;
    int road;
    int leaveTo;
    std::array<int, 4> clear;
};

// A delivery seen from above from step `first`: the walk to the door, the knock and the wait at the door at
// 1200 ms a tick, the walk on; the last step clears the postman and waits 20. `doorDrop` draws the door frames
// lower (bank 1's road). The route is asked for at each step, so that a lesson may choose it as it plays; the
// lesson sets `WalkFrame` and `PostmanX` before.
void topDelivery(tutors::Script& script, AddressTutor& tutor, int first, std::function<Route()> route, int doorDrop,
                 const char* const (&doorFrames)[4]);

// The W register's byte, captured as the sprite, flies right to x 350 and up to the door from step `first`; the
// door opens, the byte goes in, the door shuts (five steps more, at 500 ms a tick while the door moves).
void byteThroughTheDoor(tutors::Script& script, int first);

// RAM street 0 seen from the front, with its sign and the road's edge below it; the cue sounds and the lesson
// waits 20.
Act streetZero(RamStreet& street);

// The closing scene from step `first`: the screen cleared and the bug jittering for 40 ticks; the lesson's closing
// lines follow from step `first` + 6.
void bugScene(tutors::Script& script, int first, bool boxWithBug);

// The closing lines of the direct-addressing lessons from step `first`, then the end.
void rp0Warning(tutors::Script& script, int first, const char* line1);

} // namespace kivoaddress::scenes
