/*
 * Checks that the lessons' narration fits its box when measured with the real Qt painter. One test
 * measures two sample lines; the other plays the scripted lessons through a painter that notes
 * each narration line with its width and passes the drawing on. The widths are compared only after
 * the last lesson, so one run lists every line that is too long.
 */
#include "tutors/hardware/core/HardwareTutor.h"
#include "tutors/hardware/ui/HardwareArtwork.h"

#include "tutors/engine/ui/QtTextPainter.h"

#include "tutors/engine/testing/FakePorts.h"

#include "platform/testing/FakeDesktop.h"

#include <gtest/gtest.h>

using namespace kivohardware;

namespace {

// The tutors' painter, noting every narration line (the text written inside the narration box).
class NarrationRecorder final : public tutors::TextPainter {
public:
    void text(platform::Raster& canvas, int x, int y, const std::string& text, const tutors::TextStyle& style) override
    {
        // The height alone decides what counts as narration: text drawn at y 390 or below is
        // measured in the style it is drawn with.
        if (y >= 390) {
            m_lines.emplace_back(text, m_painter.width(text, style));
        }
        m_painter.text(canvas, x, y, text, style);
    }
    void wrapped(platform::Raster& canvas, int left, int top, int right, int bottom, const std::string& text,
                 const tutors::TextStyle& style) override
    {
        m_painter.wrapped(canvas, left, top, right, bottom, text, style);
    }
    int width(const std::string& text, const tutors::TextStyle& style) override { return m_painter.width(text, style); }
    int height(const tutors::TextStyle& style) override { return m_painter.height(style); }

    std::vector<std::pair<std::string, int>> m_lines;

private:
    tutors::QtTextPainter m_painter;
};

// A line starts 10 pixels inside the box and must end before its right border.
constexpr int kNarrationRoom = 614 - 10 - 1;

} // namespace

TEST(NarrationFit, ANinetyTwoCharacterLineFitsTheBoxInTheSuitesFont)
{
    tutors::QtTextPainter painter;
    const tutors::TextStyle narration{10, true, 0, {}};
    const std::string longest =
        "The prescaler, once given to TMR0, divides the instruction clock before the timer counts it.";
    // Guards the sample itself: an edit that shortened it would make the width check easier to
    // pass.
    ASSERT_EQ(longest.size(), 92u);
    EXPECT_LE(painter.width(longest, narration), kNarrationRoom);
    EXPECT_LE(painter.width("If the clock frequency is 4 Mega Hertz (4MHz), then the PIC will process each instruction",
                            narration),
              kNarrationRoom);
    // Widths hold for one font only, so the measurements above count only if this family is in
    // use.
    EXPECT_EQ(tutors::QtTextPainter::fontFamily(), "Liberation Sans");
}

TEST(NarrationFit, EveryLineTheLessonsNarrateFitsTheBox)
{
    platform::testing::FakeDesktop desktop;
    // Declared before the tutor that draws through it, so it outlives the tutor, and its lines can
    // be read after the run.
    NarrationRecorder recorder;
    tutors::PictureBook pictures;
    addHardwarePictures(pictures);
    tutors::testing::FakeSound sound;
    HardwareTutor tutor(tutors::EnginePorts{recorder, pictures, sound});
    tutors::LessonEngine& engine = tutor.engine();
    engine.FormCreate();
    engine.clock().tick();
    for (int lessonNo = 1; lessonNo <= HardwareTutor::kLessonCount; ++lessonNo) {
        // Lessons without a script have nothing to play.
        if (!engine.lesson(lessonNo)->script) {
            continue;
        }
        engine.ListBoxChange(lessonNo - 1);
        engine.startSBClick();
        // The Reset menu's five choices, one after the other, by the places of their boxes.
        const std::pair<int, int> resetChoices[] = {{100, 120}, {150, 200}, {120, 300}, {500, 120}, {480, 200}};
        std::size_t nextChoice = 0;
        // The limit keeps a lesson that never becomes idle from hanging the test.
        for (int ticks = 0; ticks < 40000 && !engine.state().LessonIdle; ++ticks) {
            if (ticks > 0 && ticks % 500 == 0 && tutor.StopButton.visible) {
                tutor.StopButtonClick();
            }
            if (tutor.ResetMenuOn && engine.state().LessonStep == 105) {
                // Each return to the menu takes the next box; after the fifth the lesson is
                // stopped, as it would otherwise wait in the menu.
                if (nextChoice == std::size(resetChoices)) {
                    engine.stopSBClick();
                    break;
                }
                const auto [x, y] = resetChoices[nextChoice++];
                // The move selects the box and the release opens it, in that order.
                tutor.BgMouseMove(x, y);
                tutor.BgMouseUp(x, y);
            }
            engine.clock().tick();
        }
    }
    // Without any recorded line the loop below would pass without checking anything.
    ASSERT_FALSE(recorder.m_lines.empty());
    for (const auto& [text, width] : recorder.m_lines) {
        EXPECT_LE(width, kNarrationRoom) << text;
    }
}
