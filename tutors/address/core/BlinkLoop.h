#pragma once

#include "AddressTutor.h"
#include "LessonActs.h"

#include <algorithm>
#include <functional>

// A blink loop: a narration line opens it, then after the line's wait the loop step draws ten frames, one every
// five ticks, odd and even by `LoopCount` after its decrement, the last one even; then a wait (20 unless the lesson
// says). Skip during the loop (or the wait before it) makes the next frame the last.
namespace kivoaddress::acts {

constexpr int kLoopFrames = 10;
constexpr int kLoopPace = 5;

// A blink loop opened by a step that writes no narration line.
inline void loopSetUp(AddressTutor& tutor, LessonEngine& e)
{
    e.state().LoopCount = kLoopFrames;
    e.state().InLoop = true;
    tutor.values().pace = kLoopPace;
}

inline Act openLoop(AddressTutor& tutor, int number, int delay, const char* text)
{
    return [&tutor, number, delay, text](LessonEngine& e) {
        line(number, delay, text)(e);
        loopSetUp(tutor, e);
    };
}

// `everyTick` runs on each tick of the loop step, before any frame; `after` is the wait once the loop is done.
inline Act blink(AddressTutor& tutor, std::function<void(LessonEngine&, bool odd)> frame,
                 std::function<void(LessonEngine&)> everyTick = {}, int after = 20)
{
    return [&tutor, frame = std::move(frame), everyTick = std::move(everyTick), after](LessonEngine& e) {
        tutors::LessonState& s = e.state();
        if (everyTick) {
            everyTick(e);
        }
        if (--tutor.values().pace > 0) {
            e.stay();
            return;
        }
        tutor.values().pace = kLoopPace;
        s.LoopCount = std::max(s.LoopCount - 1, 0);
        frame(e, s.LoopCount % 2 == 1);
        if (s.LoopCount > 0) {
            e.stay();
            return;
        }
        s.InLoop = false;
        e.setDelay(after);
    };
}

// The wait of the step before, then a narration line in the same tick.
inline Act lineAfterWait(int number, int delay, const char* text)
{
    return [=](LessonEngine& e) {
        if (e.state().StepDelay-- > 1) {
            e.stay();
            return;
        }
        line(number, delay, text)(e);
    };
}

} // namespace kivoaddress::acts
