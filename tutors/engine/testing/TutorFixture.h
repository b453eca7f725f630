#pragma once

#include "tutors/engine/core/LessonEngine.h"
#include "tutors/engine/testing/FakePorts.h"

#include "platform/testing/FakeDesktop.h"

#include <gtest/gtest.h>
#include <memory>

namespace tutors::testing {

// A tutor on fake ports, with every picture of its table (`pictureSizes()`, entries with name, width and height)
// at its size, created and past its first tick. Each tutor's fixture adds the ways its tests play a lesson.
template <typename Tutor, auto pictureSizes> class TutorFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const auto& picture : pictureSizes()) {
            m_pictures.add(picture.name, picture.width, picture.height);
        }
        m_sound.deviceExists = true;
        m_tutor = std::make_unique<Tutor>(EnginePorts{m_text, m_pictures, m_sound});
        engine().FormCreate();
        engine().clock().tick();
    }

    LessonEngine& engine() { return m_tutor->engine(); }
    LessonState& state() { return engine().state(); }
    platform::Rgb pixel(int x, int y) { return engine().canvas().pixel(x, y); }

    void start(int lessonNo)
    {
        engine().ListBoxChange(lessonNo - 1);
        engine().startSBClick();
    }

    void tick(int count = 1)
    {
        for (int i = 0; i < count; ++i) {
            engine().clock().tick();
        }
    }

    // The last text written at (x, y); none when nothing was.
    const FakeTextPainter::Written* lastAt(int x, int y) const
    {
        const FakeTextPainter::Written* last = nullptr;
        for (const FakeTextPainter::Written& written : m_text.written()) {
            if (written.x == x && written.y == y) {
                last = &written;
            }
        }
        return last;
    }

    platform::testing::FakeDesktop m_desktop;
    FakeTextPainter m_text;
    FakePictures m_pictures;
    FakeSound m_sound;
    std::unique_ptr<Tutor> m_tutor;
};

} // namespace tutors::testing
