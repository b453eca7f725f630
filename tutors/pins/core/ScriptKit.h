#pragma once

#include "tutors/engine/core/LessonEngine.h"
#include "tutors/engine/core/Script.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

// The acts KivoPins's scripts are written in: narration boxes and lines, blinks and waits.
namespace kivopins::kit {

using tutors::Act;
using tutors::LessonEngine;

// A fresh narration box, then a wait.
inline Act box(int delay)
{
    return [delay](LessonEngine& e) {
        e.DrawTextBox();
        e.setDelay(delay);
    };
}

// Narration lines 1 to 3; all but the last are written without a wait, the last with `delay`.
inline Act say(std::vector<std::pair<int, std::string>> lines, int delay)
{
    return [lines = std::move(lines), delay](LessonEngine& e) {
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const int offset = LessonEngine::kLineOffsets[lines[i].first - 1];
            e.WriteText(offset, i + 1 == lines.size() ? delay : 0, lines[i].second);
        }
    };
}

inline Act say(int line, int delay, std::string text)
{
    return say({{line, std::move(text)}}, delay);
}

// A line, then `then` (the loop or interval the step sets up).
inline Act sayThen(int line, int delay, std::string text, std::function<void(LessonEngine&)> then)
{
    return [line, delay, text = std::move(text), then](LessonEngine& e) {
        e.WriteText(LessonEngine::kLineOffsets[line - 1], delay, text);
        then(e);
    };
}

// The bug alert that closes a lesson's warning: the narration sound, the bug and its caption, and the bug's walk
// of 40 rounds from (70, 110) set up.
inline void bugAlert(LessonEngine& e)
{
    e.playIfOn("MediaPlayer1");
    e.PasteNewPicture("bug", 70, 110, tutors::Paste::Copy);
    e.PasteNewPicture("bugal", 50, 60, tutors::Paste::Copy);
    e.state().SpriteX = 70;
    e.state().SpriteY = 110;
    e.state().LoopCount = 40;
}

// A loop of LoopCount rounds; `InLoop` lets Skip cut it short.
inline void loop(LessonEngine& e, int count, bool skippable = true)
{
    e.state().LoopCount = count;
    e.state().InLoop = skippable;
}

// One round per tick, counting LoopCount down: `round` gets whether LoopCount was odd before the count. After the
// last round the loop ends and `done` runs (it sets the wait that follows).
inline Act rounds(std::function<void(LessonEngine&, bool odd)> round, std::function<void(LessonEngine&)> done)
{
    return [round = std::move(round), done = std::move(done)](LessonEngine& e) {
        tutors::LessonState& s = e.state();
        round(e, s.LoopCount % 2 != 0);
        if (--s.LoopCount <= 0) {
            s.InLoop = false;
            if (done) {
                done(e);
            }
        } else {
            e.stay();
        }
    };
}

// The wait that follows, and the clock back at 100 ms.
inline std::function<void(LessonEngine&)> thenWait(int delay, int interval = 0)
{
    return [delay, interval](LessonEngine& e) {
        e.setDelay(delay);
        if (interval) {
            e.setInterval(interval);
        }
    };
}

inline Act stopAll()
{
    return [](LessonEngine& e) { e.StopAll(); };
}

} // namespace kivopins::kit
