#include "InterruptScript.h"

#include "tutors/engine/core/LessonEngine.h"
#include "tutors/engine/core/LessonKit.h"

namespace kivohardware::irq {

using namespace tutors::kit;
using tutors::LessonEngine;

tutors::Act shown(std::function<void(LessonEngine&)> draw, int delay)
{
    return [=](LessonEngine& e) {
        draw(e);
        e.cue();
        e.setDelay(delay);
    };
}

void blinkSetUp(LessonEngine& e, InterruptModels& m, int count, int reload)
{
    e.state().LoopCount = count;
    e.state().InLoop = true;
    m.TickCounter = reload;
}

tutors::Act blinkLoop(InterruptModels& m, Redraw redraw, int nextWait, int reload)
{
    return [&m, redraw, nextWait, reload](LessonEngine& e) {
        tutors::LessonState& s = e.state();
        if (--m.TickCounter <= 0) {
            m.TickCounter = reload;
            const int before = s.LoopCount--;
            redraw(e, before, s.LoopCount);
            if (s.LoopCount <= 0) {
                s.InLoop = false;
                e.setDelay(nextWait);
                return;
            }
        }
        e.stay();
    };
}

tutors::Act countedLoop(InterruptModels& m, Redraw redraw, int nextWait, int reload)
{
    return [&m, redraw, nextWait, reload](LessonEngine& e) {
        if (--m.TickCounter <= 0) {
            m.TickCounter = reload;
            const int before = m.BlinkCount--;
            redraw(e, before, m.BlinkCount);
            if (m.BlinkCount <= 0) {
                e.setDelay(nextWait);
                return;
            }
        }
        e.stay();
    };
}

} // namespace kivohardware::irq
