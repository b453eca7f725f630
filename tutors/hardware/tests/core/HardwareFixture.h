#pragma once

#include "tutors/hardware/core/HardwarePictures.h"
#include "tutors/hardware/core/HardwareTutor.h"

#include "tutors/engine/testing/FakePorts.h"

#include "platform/testing/FakeDesktop.h"

#include <gtest/gtest.h>
#include <memory>

namespace kivohardware::testing {

// KivoHardware's tutor on fake ports, with every picture at its size, created and past its first tick.
class HardwareFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const PictureSize& picture : hardwarePictureSizes()) {
            m_pictures.add(picture.name, picture.width, picture.height);
        }
        m_sound.deviceExists = true;
        m_tutor = std::make_unique<HardwareTutor>(tutors::EnginePorts{m_text, m_pictures, m_sound});
        engine().FormCreate();
        engine().clock().tick();
    }

    tutors::LessonEngine& engine() { return m_tutor->engine(); }
    tutors::LessonState& state() { return engine().state(); }

    void start(int lessonNo)
    {
        engine().ListBoxChange(lessonNo - 1);
        engine().startSBClick();
    }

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

    void tick(int count = 1)
    {
        for (int i = 0; i < count; ++i) {
            engine().clock().tick();
        }
    }

    platform::testing::FakeDesktop m_desktop;
    tutors::testing::FakeTextPainter m_text;
    tutors::testing::FakePictures m_pictures;
    tutors::testing::FakeSound m_sound;
    std::unique_ptr<HardwareTutor> m_tutor;
};

} // namespace kivohardware::testing
