#pragma once

#include "tutors/pins/core/PinsPictures.h"
#include "tutors/pins/core/PinsTutor.h"

#include "tutors/engine/testing/TutorFixture.h"

#include <string>

namespace kivopins::testing {

// KivoPins's tutor on fake ports, with every picture at its size, created and past its first tick.
class PinsFixture : public tutors::testing::TutorFixture<PinsTutor, pinsPictureSizes> {
protected:
    // Plays until the lesson ends or waits with its clock stopped, at most `limit` ticks; returns the
    // milliseconds played.
    long play(int limit = 20000)
    {
        long elapsed = 0;
        for (int ticks = 0; ticks < limit && !state().LessonIdle && engine().clock().enabled(); ++ticks) {
            elapsed += engine().clock().interval();
            engine().clock().tick();
        }
        return elapsed;
    }

    // Plays until the lesson reaches `step` (before that step runs).
    void playTo(int step, int limit = 20000)
    {
        for (int ticks = 0; ticks < limit && state().LessonStep != step && !state().LessonIdle; ++ticks) {
            engine().clock().tick();
        }
        ASSERT_EQ(state().LessonStep, step);
    }

    // The last text written at (x, y), and its colour; empty and black when none was.
    std::string textAt(int x, int y) const
    {
        const auto* last = lastAt(x, y);
        return last ? last->text : std::string{};
    }
    platform::Rgb colourAt(int x, int y) const
    {
        const auto* last = lastAt(x, y);
        return last ? last->style.colour : 0;
    }
};

} // namespace kivopins::testing
