#include "tutors/address/core/AddressPictures.h"
#include "tutors/address/core/AddressTutor.h"
#include "tutors/hardware/core/HardwarePictures.h"
#include "tutors/hardware/core/HardwareTutor.h"
#include "tutors/pins/core/PinsPictures.h"
#include "tutors/pins/core/PinsTutor.h"

#include "tutors/engine/testing/FakePorts.h"

#include "platform/testing/FakeDesktop.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// The longest narration line a box holds: 92 characters of the tutors' font fit its 604 pixels.
constexpr std::size_t kLongestNarration = 92;
// The user presses Stop when a lesson rests this long on one step, or plays this long without ending.
constexpr int kRest = 2000;
constexpr int kPatience = 10000;

// Plays one lesson from Start with no input but Stop: pressed when the lesson waits with its clock stopped,
// rests long on one step, or plays on and on. A lesson with a closing scene after Stop plays it to the end.
void playWithStopOnly(tutors::LessonEngine& engine, int lessonNo)
{
    engine.ListBoxChange(lessonNo - 1);
    engine.startSBClick();
    int resting = 0;
    int last = -1;
    for (int ticks = 1; ticks < 6 * kPatience && !engine.state().LessonIdle; ++ticks) {
        if (engine.state().LessonStep != last) {
            last = engine.state().LessonStep;
            resting = 0;
        }
        if (!engine.clock().enabled() || ++resting == kRest || ticks % kPatience == 0) {
            engine.stopSBClick();
            continue;
        }
        engine.clock().tick();
    }
}

// Lints every lesson of one tutor's table, on its own pictures; returns the number of lessons in the table.
template <typename Tutor, typename Sizes> int lintTutor(const std::string& tutor, const Sizes& sizes)
{
    tutors::testing::FakeTextPainter text;
    tutors::testing::FakePictures pictures;
    tutors::testing::FakeSound sound;
    for (const auto& size : sizes) {
        pictures.add(size.name, size.width, size.height);
    }
    sound.deviceExists = true;
    Tutor program(tutors::EnginePorts{text, pictures, sound});
    tutors::LessonEngine& engine = program.engine();
    engine.FormCreate();
    engine.clock().tick();
    for (int lessonNo = 1; lessonNo <= engine.lessonCount(); ++lessonNo) {
        const tutors::LessonEntry* lesson = engine.lesson(lessonNo);
        SCOPED_TRACE(tutor + ": " + lesson->listText);
        if (!lesson->script) {
            ADD_FAILURE() << "listed, but it has no script";
            continue;
        }
        text.clear();
        playWithStopOnly(engine, lessonNo);
        EXPECT_TRUE(engine.state().LessonIdle) << "still at step " << engine.state().LessonStep;
        for (const auto& written : text.written()) {
            if (written.y >= 390) {
                EXPECT_LE(written.text.size(), kLongestNarration) << written.text;
            }
        }
    }
    for (const std::string& fault : engine.faults()) {
        ADD_FAILURE() << tutor << ": " << fault;
    }
    return engine.lessonCount();
}

} // namespace

// Every lesson of the three tutors' tables, 43 in all: each plays to its full stop, reaching no undefined step,
// jumping to no missing one and drawing only pictures it has, and its narration fits the box.
TEST(LessonTablesLint, EveryListedLessonOfTheThreeTutorsPlaysToItsEnd)
{
    platform::testing::FakeDesktop desktop;
    const int lessons = lintTutor<kivohardware::HardwareTutor>("KivoHardware", kivohardware::hardwarePictureSizes()) +
                        lintTutor<kivoaddress::AddressTutor>("KivoAddress", kivoaddress::addressPictureSizes()) +
                        lintTutor<kivopins::PinsTutor>("KivoPins", kivopins::pinsPictureSizes());
    EXPECT_EQ(lessons, 43);
}
