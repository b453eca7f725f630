#pragma once

#include "AddressTutor.h"
#include "LessonActs.h"

#include <array>

// Scenes that several addressing lessons play: the postman's deliveries, the byte that goes in at the door, and
// the closing scene with the bug.
namespace kivoaddress::scenes {

using acts::Act;
using tutors::LessonEngine;

// A delivery seen from above on bank 0's road at `road` from step `first`: the walk to the target, the knock and
// the wait at the door at 1200 ms a tick, the walk on to `leaveTo`; the last step clears the postman and waits
// 20. `clear` is the rectangle where the postman was last drawn. The lesson sets `WalkFrame` and `PostmanX` before.
// `doorDrop` draws the door frames lower (bank 1's road).
void topDelivery(tutors::Script& script, AddressTutor& tutor, int first, int target, int road, int leaveTo,
                 int doorDrop, const char* const (&doorFrames)[4], std::array<int, 4> clear);

// The W register's byte, captured as the sprite, flies right to x 350 and up to the door from step `first`; the
// door opens, the byte goes in, the door shuts (five steps more, at 500 ms a tick while the door moves).
void byteThroughTheDoor(tutors::Script& script, int first);

// The closing scene from step `first`: the screen cleared, the bug jitters for 40 ticks, three lines, the end.
void bugScene(tutors::Script& script, int first, const char* line1, bool boxWithBug);

} // namespace kivoaddress::scenes
