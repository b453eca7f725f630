/*
 * Plays the one lesson whose number DUMP_LESSON gives and saves a picture of the window each time
 * the script's step or sub-step changes. Without that variable it returns at once, and it asserts
 * nothing in either case. Further variables add clicks and tick-by-tick pictures.
 */
#include "platform/testing/FakeDesktop.h"
#include "tutors/hardware/ui/HardwareWindow.h"
#include <QPixmap>
#include <gtest/gtest.h>
using namespace kivohardware;
TEST(ZzDump, Dump)
{
    const char* l = std::getenv("DUMP_LESSON");
    if (!l)
        return;
    platform::testing::FakeDesktop desktop;
    HardwareWindow window;
    window.show();
    HardwareTutor& tutor = window.tutor();
    tutors::LessonEngine& engine = tutor.engine();
    engine.clock().tick();
    int lessonNo = std::atoi(l);
    engine.ListBoxChange(lessonNo - 1);
    engine.startSBClick();
    int shown = -1, sub = -1;
    for (int ticks = 0; ticks < 20000 && !engine.state().LessonIdle; ++ticks) {
        if (ticks > 0 && ticks % 2000 == 0) {
            if (tutor.StopButton.visible)
                tutor.StopButtonClick();
            if (tutor.OKButton.visible && tutor.OKButton.enabled)
                tutor.OKButtonClick();
        }
        // DUMP_CLICK holds "x,y" and needs DUMP_AT beside it: the click is repeated on every tick
        // that finds the lesson at that step.
        if (std::getenv("DUMP_CLICK") && engine.state().LessonStep == std::atoi(std::getenv("DUMP_AT"))) {
            int x, y;
            sscanf(std::getenv("DUMP_CLICK"), "%d,%d", &x, &y);
            tutor.BgMouseMove(x, y);
            tutor.BgMouseUp(x, y);
        }
        if (tutor.EepEdit.visible && !engine.clock().enabled()) { tutor.EepEdit.caption = "3"; tutor.StopButtonClick(); }
        engine.clock().tick();
        // DUMP_ALL names the first of twenty steps: 40 saves a picture per tick for steps 40 to
        // 59.
        if (std::getenv("DUMP_ALL") && engine.state().LessonStep >= std::atoi(std::getenv("DUMP_ALL")) && engine.state().LessonStep < std::atoi(std::getenv("DUMP_ALL")) + 20) window.grab().save(QString("/tmp/x/t%1.png").arg(ticks, 6, 10, QChar('0')));
        if (engine.state().LessonStep != shown || engine.state().SubStep != sub) {
            shown = engine.state().LessonStep;
            sub = engine.state().SubStep;
            // Lesson 7, step 5, sub-step 12 gives 7-005-012.png; a scene seen again overwrites its
            // earlier picture.
            window.grab().save(
                QString("/tmp/x/%1-%2-%3.png").arg(lessonNo).arg(shown, 3, 10, QChar('0')).arg(sub, 3, 10, QChar('0')));
        }
    }
}
