#pragma once

#include "tutors/hardware/core/HardwarePictures.h"
#include "tutors/hardware/core/HardwareTutor.h"

#include "tutors/engine/testing/TutorFixture.h"

namespace kivohardware::testing {

// KivoHardware's tutor on fake ports, with every picture at its size, created and past its first tick.
class HardwareFixture : public tutors::testing::TutorFixture<HardwareTutor, hardwarePictureSizes> {
protected:
    // Plays until the lesson ends, at most `limit` ticks; returns the lesson's length in milliseconds.
    long playToEnd(int limit = 20000)
    {
        long elapsed = 0;
        for (int ticks = 0; ticks < limit && !state().LessonIdle; ++ticks) {
            elapsed += engine().clock().interval();
            engine().clock().tick();
        }
        return elapsed;
    }
};

} // namespace kivohardware::testing
