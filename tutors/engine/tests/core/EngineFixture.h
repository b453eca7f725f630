#pragma once

#include "tutors/engine/core/LessonEngine.h"
#include "tutors/engine/testing/FakePorts.h"

#include "platform/testing/FakeDesktop.h"

#include <gtest/gtest.h>
#include <memory>

namespace tutors::testing {

// An engine with one test lesson (a script the test writes), fake ports and the first tick done.
class EngineFixture : public ::testing::Test {
protected:
    void make(TutorSettings settings, bool sound = false)
    {
        m_sound.deviceExists = sound;
        for (const char* name : {"blank", "multy", "bug", "teach1", "teach2", "teach3", "teach4", "teach5", "tick",
                                 "cross", "bbdup", "bbddn"}) {
            m_pictures.add(name, 10, 10);
        }
        m_pictures.add("arrow", 20, 17);
        m_engine = std::make_unique<LessonEngine>(std::move(settings), EnginePorts{m_text, m_pictures, m_sound});
        m_engine->FormCreate();
        m_engine->clock().tick(); // the first tick draws the title screen and stops the clock
    }

    static TutorSettings withScript(const Script& script)
    {
        TutorSettings settings;
        settings.programName = "Tutor";
        settings.lessons = {{"Lesson", "Lesson", 100, 2, 10, &script}};
        settings.returnSteps = {{1, 50}};
        settings.skipRules = {{1, 30, 40}};
        return settings;
    }

    void startLesson()
    {
        m_engine->ListBoxChange(0);
        m_engine->startSBClick();
    }

    // Ticks until the lesson ends or `limit` ticks have passed; returns the ticks taken.
    int playToEnd(int limit = 10000)
    {
        int ticks = 0;
        while (!m_engine->state().LessonIdle && ticks < limit) {
            m_engine->clock().tick();
            ++ticks;
        }
        return ticks;
    }

    void ticks(int count)
    {
        for (int i = 0; i < count; ++i) {
            m_engine->clock().tick();
        }
    }

    LessonState& state() { return m_engine->state(); }

    platform::testing::FakeDesktop m_desktop;
    FakeTextPainter m_text;
    FakePictures m_pictures;
    FakeSound m_sound;
    std::unique_ptr<LessonEngine> m_engine;
};

} // namespace tutors::testing
