#pragma once

#include <functional>
#include <initializer_list>
#include <map>
#include <vector>

namespace tutors {

class LessonEngine;

// One step's work, run at one tick of the lesson clock. Unless it moves `LessonStep` itself, holds the step
// (LessonEngine::stay), or stops the lesson, the engine advances to the next step after it.
using Act = std::function<void(LessonEngine&)>;

// A lesson script as data: its steps by number. A step missing from the table is undefined, and a script that
// reaches one is at fault (the lint test plays every script to find such steps).
class Script {
public:
    // What the script's steps count: a lesson's `LessonStep`, or a sub-tutorial's `SubStep` (its waits then
    // count with ResetDelay).
    enum class Counter { LessonStep, SubStep };

    explicit Script(Counter counter = Counter::LessonStep) : m_counter(counter) {}
    Counter counter() const { return m_counter; }

    Script& act(int step, Act act);
    // Wait steps: each lasts `StepDelay` ticks (AnimateDelay).
    Script& waits(std::initializer_list<int> steps);
    // Every even step from `first` to `last` waits.
    Script& evenWaits(int first, int last);
    // Every odd step from `first` to `last` waits.
    Script& oddWaits(int first, int last);

    // Work done at every tick before the step, such as a model that runs beside the narration. It may move
    // `LessonStep`; the step it lands on then runs in the same tick.
    Script& beforeEachStep(Act act);
    const Act* prelude() const { return m_prelude ? &m_prelude : nullptr; }

    const Act* find(int step) const;
    bool has(int step) const { return m_steps.count(step) != 0; }
    std::vector<int> steps() const;

private:
    Counter m_counter;
    std::map<int, Act> m_steps;
    Act m_prelude;
};

} // namespace tutors
