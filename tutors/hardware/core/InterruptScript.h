#pragma once

#include "InterruptModels.h"

#include "tutors/engine/core/Script.h"

#include <functional>

// The drawing and loop helpers the four interrupt lessons share.
namespace kivohardware::irq {

// Draws, plays the picture cue and waits.
tutors::Act shown(std::function<void(tutors::LessonEngine&)> draw, int delay = 40);

// Sets up a loop of `count` redraws that Skip may cut short.
void blinkSetUp(tutors::LessonEngine& e, InterruptModels& m, int count, int reload = 4);
// One tick of such a loop: every `reload` ticks `LoopCount` goes down and `redraw` gets its values before and
// after; at 0 the loop ends with the wait `nextWait`.
using Redraw = std::function<void(tutors::LessonEngine&, int before, int after)>;
tutors::Act blinkLoop(InterruptModels& m, Redraw redraw, int nextWait, int reload = 4);
// A loop of `count` redraws paced by the tutor's own counter, which Skip does not shorten.
tutors::Act countedLoop(InterruptModels& m, Redraw redraw, int nextWait, int reload);

} // namespace kivohardware::irq
