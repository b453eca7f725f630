/*
 * Builds a lesson script as a map from step number to act. The building calls return the script
 * itself so that they chain, a later call for the same step replaces the earlier act, and the
 * script's counter picks which delay call its waits make.
 */
#include "Script.h"

#include "LessonEngine.h"

namespace tutors {
namespace {
const Act kWait = [](LessonEngine& engine) { engine.AnimateDelay(); };
const Act kSubWait = [](LessonEngine& engine) { engine.ResetDelay(); };
} // namespace

Script& Script::act(int step, Act act)
{
    m_steps[step] = std::move(act);
    return *this;
}

Script& Script::waits(std::initializer_list<int> steps)
{
    for (int step : steps) {
        m_steps[step] = m_counter == Counter::SubStep ? kSubWait : kWait;
    }
    return *this;
}

Script& Script::evenWaits(int first, int last)
{
    // An odd `first` moves up to the next even number: 3 starts at 4, 0 stays 0.
    for (int step = first + (first & 1); step <= last; step += 2) {
        m_steps[step] = m_counter == Counter::SubStep ? kSubWait : kWait;
    }
    return *this;
}

Script& Script::oddWaits(int first, int last)
{
    // An even `first` moves up by one: 4 starts at 5.
    for (int step = first | 1; step <= last; step += 2) {
        m_steps[step] = m_counter == Counter::SubStep ? kSubWait : kWait;
    }
    return *this;
}

Script& Script::beforeEachStep(Act act)
{
    m_prelude = std::move(act);
    return *this;
}

const Act* Script::find(int step) const
{
    const auto it = m_steps.find(step);
    return it == m_steps.end() ? nullptr : &it->second;
}

std::vector<int> Script::steps() const
{
    std::vector<int> numbers;
    for (const auto& [step, act] : m_steps) {
        numbers.push_back(step);
    }
    return numbers;
}

} // namespace tutors
