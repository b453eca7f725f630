#pragma once

#include "tutors/engine/core/LessonEngine.h"

#include <algorithm>
#include <initializer_list>
#include <tuple>
#include <vector>

// The acts the addressing lessons are written with: every act sets the wait of the step after it.
namespace kivoaddress::acts {

using tutors::Act;
using tutors::LessonEngine;

// Narration line 1, 2 or 3 of the box.
inline Act line(int number, int delay, const char* text)
{
    return [=](LessonEngine& e) { e.WriteText(LessonEngine::kLineOffsets[(number - 1) % 3], delay, text); };
}

inline Act box(int delay)
{
    return [=](LessonEngine& e) {
        e.DrawTextBox();
        e.setDelay(delay);
    };
}

// Pictures in copy mode at their top-left corners, then the picture cue.
inline Act pictures(std::initializer_list<std::tuple<const char*, int, int>> list, int delay)
{
    std::vector<std::tuple<const char*, int, int>> all(list);
    return [all, delay](LessonEngine& e) {
        for (const auto& [name, x, y] : all) {
            e.PasteNewPicture(name, x, y, tutors::Paste::Copy);
        }
        e.cue();
        e.setDelay(delay);
    };
}

inline Act stop()
{
    return [](LessonEngine& e) { e.StopAll(); };
}

// Text on the black screen in the given colour and point size.
inline void text(LessonEngine& e, int x, int y, const char* text, platform::Rgb colour, int size = 10)
{
    e.font(size, colour);
    e.brush(platform::colours::Black);
    e.write(x, y, text);
}

} // namespace kivoaddress::acts

namespace kivoaddress::acts {

// Every step from `first` to `last` that has no act waits: the step after each act is its wait. `skipped` are
// steps the script jumps over.
inline void waitsBetweenActs(tutors::Script& script, int first, int last, std::initializer_list<int> skipped = {})
{
    for (int step = first; step <= last; ++step) {
        if (!script.has(step) && std::find(skipped.begin(), skipped.end(), step) == skipped.end()) {
            script.waits({step});
        }
    }
}

inline Act interval(int ms)
{
    return [=](LessonEngine& e) { e.setInterval(ms); };
}

} // namespace kivoaddress::acts
