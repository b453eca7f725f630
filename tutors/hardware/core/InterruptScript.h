#pragma once

#include "InterruptModels.h"

#include "tutors/engine/core/Script.h"

#include <functional>

// The drawing and loop helpers the four interrupt lessons share.
namespace kivohardware::irq {

// Draws, plays the picture cue and waits.
tutors::Act shown(std::function<void(tutors::LessonEngine&)> draw, int delay = 40);

// The ticks between the redraws of the interrupt lessons' blinks.
constexpr int kBlinkPace = 4;
// Opens the kit's blink loop of `count` redraws, one every `pace` ticks, that Next may cut short.
void blinkSetUp(tutors::LessonEngine& e, int count, int pace = kBlinkPace);
// The loop's step: each redraw gets `LoopCount` before and after its count; after the last the wait `nextWait`.
using Redraw = std::function<void(tutors::LessonEngine&, int before, int after)>;
tutors::Act blinkLoop(Redraw redraw, int nextWait);
// A loop of `count` redraws paced by the tutor's own counter, which Skip does not shorten.
tutors::Act countedLoop(InterruptModels& m, Redraw redraw, int nextWait, int reload);

} // namespace kivohardware::irq
