#pragma once

#include "tutors/pins/core/PinsPictures.h"
#include "tutors/pins/core/PinsTutor.h"

#include "tutors/engine/testing/FakePorts.h"

#include "platform/testing/FakeDesktop.h"

#include <gtest/gtest.h>
#include <memory>

namespace kivopins::testing {

// KivoPins's tutor on fake ports, with every picture at its size, created and past its first tick.
class PinsFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const PictureSize& picture : pinsPictureSizes()) {
            m_pictures.add(picture.name, picture.width, picture.height);
        }
        m_sound.deviceExists = true;
        m_tutor = std::make_unique<PinsTutor>(tutors::EnginePorts{m_text, m_pictures, m_sound});
        engine().FormCreate();
        engine().clock().tick();
    }

    tutors::LessonEngine& engine() { return m_tutor->engine(); }
    tutors::LessonState& state() { return engine().state(); }
    platform::Rgb pixel(int x, int y) { return engine().canvas().pixel(x, y); }

    void start(int lessonNo)
    {
        engine().ListBoxChange(lessonNo - 1);
        engine().startSBClick();
    }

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

    void tick(int count = 1)
    {
        for (int i = 0; i < count; ++i) {
            engine().clock().tick();
        }
    }

    // The last text written at (x, y).
    std::string textAt(int x, int y) const
    {
        std::string found;
        for (const auto& written : m_text.written()) {
            if (written.x == x && written.y == y) {
                found = written.text;
            }
        }
        return found;
    }
    platform::Rgb colourAt(int x, int y) const
    {
        platform::Rgb found = 0;
        for (const auto& written : m_text.written()) {
            if (written.x == x && written.y == y) {
                found = written.style.colour;
            }
        }
        return found;
    }

    platform::testing::FakeDesktop m_desktop;
    tutors::testing::FakeTextPainter m_text;
    tutors::testing::FakePictures m_pictures;
    tutors::testing::FakeSound m_sound;
    std::unique_ptr<PinsTutor> m_tutor;
};

} // namespace kivopins::testing
