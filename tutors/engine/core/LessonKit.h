#pragma once

#include "DrawingArgs.h"
#include "LessonEngine.h"
#include "Script.h"

#include "platform/core/Raster.h"

#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

// The acts every tutor's lessons are written in: narration boxes and lines, pictures, blink loops, waits and the
// end of a lesson. An act is one step's work; the step after an act is usually its wait.
namespace tutors::kit {

// A lesson file says `using namespace tutors::kit;` and has the engine, the drawing arguments and the colours too.
using tutors::Act;
using tutors::Direction;
using tutors::LessonEngine;
using tutors::Paste;
using tutors::Show;
using namespace platform::colours;

// What a step does once its own work is done, such as setting the wait that follows.
using Then = std::function<void(LessonEngine&)>;

// A fresh narration box, then a wait.
Act box(int delay);

// Narration line 1, 2 or 3 of the box, then a wait.
Act say(int line, int delay, std::string text);

// Several narration lines in one step: all but the last are written without a wait, the last with `delay`.
Act say(std::vector<std::pair<int, std::string>> lines, int delay);

// The wait of the step before, then a narration line in the same tick.
Act sayAfterWait(int line, int delay, std::string text);

// A narration line, then `then` (the loop or interval the step sets up).
Act sayThen(int line, int delay, std::string text, Then then);

// The wait that follows; a non-zero `interval` also sets the lesson clock (ms).
Then thenWait(int delay, int interval = 0);

Act interval(int ms);

// The lesson ends: the engine's stop, as the Stop button does it.
Act stop();

struct Picture {
    std::string name;
    int x;
    int y;
    Paste mode = Paste::Copy;
};

// Pictures at their top-left corners, then the picture cue and a wait.
Act pictures(std::vector<Picture> list, int delay);

// Text on the black screen in the given colour and point size.
void text(LessonEngine& e, int x, int y, const std::string& text, platform::Rgb colour, int size = 10);

// The canvas cell at (x, y) becomes the sprite, standing where it was.
void liftSprite(LessonEngine& e, int x, int y, int width, int height);

// The sprite moves `step` pixels a tick towards `limit`; the step holds until it arrives, then `arrived` runs.
Act moveSprite(int limit, int width, int height, int step, Direction direction, Then arrived = {});

// The bug alert that closes a lesson's warning: the narration sound, the bug and its caption, and the bug's walk
// of 40 rounds from (70, 110) set up.
void bugAlert(LessonEngine& e);

// Every step from `first` to `last` that has no act waits: the step after each act is its wait. `skipped` are
// steps the script jumps over.
void waitsBetweenActs(Script& script, int first, int last, std::initializer_list<int> skipped = {});

// A blink loop of `frames` frames, one every `pace` ticks. It is opened before the loop step (usually with the
// narration line before it), so that Next during that line's wait already makes the next frame the last; an
// uncut loop plays all its frames whatever Next does.
void loop(LessonEngine& e, int frames, int pace = 1);
void uncutLoop(LessonEngine& e, int frames, int pace = 1);

// A narration line that opens a blink loop.
Act sayThenLoop(int line, int delay, std::string text, int frames, int pace = 1);

// One frame of a blink. `lit` holds on the last frame and on every second one before it, so a blink ends lit.
using Frame = std::function<void(LessonEngine&, bool lit)>;

// The loop step of the open loop: it holds the step, draws a frame every `pace` ticks, and after the last frame
// closes the loop and runs `done` (it sets the wait that follows). `everyTick` runs at each tick of the loop
// step, before any frame.
Act blink(Frame frame, Then done, Then everyTick = {});

} // namespace tutors::kit
