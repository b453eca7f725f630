/*
 * Builds the step functions the interrupt lessons share: one draws once and waits, the others
 * redraw over several ticks and hold their step until the count runs out.
 */
#include "InterruptScript.h"

#include "tutors/engine/core/LessonEngine.h"
#include "tutors/engine/core/LessonKit.h"

namespace kivohardware::irq {

using namespace tutors::kit;

tutors::Act shown(std::function<void(LessonEngine&)> draw, int delay)
{
    return [=](LessonEngine& e) {
        draw(e);
        e.cue();
        e.setDelay(delay);
    };
}

void blinkSetUp(LessonEngine& e, int count, int pace)
{
    loop(e, count, pace);
}

tutors::Act blinkLoop(Redraw redraw, int nextWait)
{
    return blink(
        [redraw](LessonEngine& e, bool) {
            const int after = e.state().LoopCount;
            redraw(e, after + 1, after);
        },
        thenWait(nextWait));
}

tutors::Act countedLoop(InterruptModels& m, Redraw redraw, int nextWait, int reload)
{
    return [&m, redraw, nextWait, reload](LessonEngine& e) {
        // The caller sets both counters first. With TickCounter 0, BlinkCount 3 and reload 4,
        // redraws fall on ticks 1, 5 and 9; the last gets 1 and 0 and releases the step.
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
