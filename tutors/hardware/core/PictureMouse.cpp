#include "HardwareTutor.h"

// The mouse on the picture: the SLEEP and Reset menus and the SLEEP lesson's drawn RB0 button.
namespace kivohardware {

using namespace platform::colours;

namespace {

constexpr int kMenuWaitStep = HardwareTutor::kSleepMenuStep + 1;

// The RB0 wiring of the sleep screen's push-button circuit, which a press grounds.
constexpr int kRb0WireX = 213;
constexpr int kRb0WireY = 231;
// The same circuit as Interrupts - D's push button.
constexpr int kButtonWireX = 51;
constexpr int kButtonWireY = 246;

bool inside(int x, int y, int left, int right, int top, int bottom)
{
    return x >= left && x <= right && y >= top && y <= bottom;
}

} // namespace

void HardwareTutor::menuPrompt(const char* text, std::size_t width)
{
    std::string line = text;
    if (line.size() < width) {
        line.append(width - line.size(), ' ');
    }
    const int delay = m_engine->state().StepDelay;
    m_engine->WriteText(37, 0, line);
    m_engine->state().StepDelay = delay;
}

void HardwareTutor::BgMouseMove(int x, int y)
{
    if (SleepMenuOn) {
        sleepMenuMove(x, y);
    } else if (ResetMenuOn) {
        resetMenuMove(x, y);
    }
}

void HardwareTutor::BgMouseDown(int x, int y)
{
    if (InterruptButtonArmed && inside(x, y, 4, 97, 265, 287)) {
        m_engine->canvas().floodFillSurface(kButtonWireX, kButtonWireY, Red, Lime);
        InterruptButtonDown = true;
    } else if (Rb0ButtonArmed && inside(x, y, 166, 258, 250, 274)) {
        m_engine->canvas().floodFillSurface(kRb0WireX, kRb0WireY, Red, Lime);
        Rb0ButtonDown = true;
    }
}

void HardwareTutor::BgMouseUp(int, int)
{
    tutors::LessonState& s = m_engine->state();
    if (InterruptButtonDown) {
        m_engine->canvas().floodFillSurface(kButtonWireX, kButtonWireY, Lime, Red);
        InterruptButtonDown = false;
        InterruptButtonArmed = false;
        // Only a step that waits for the button moves on, so a late release cannot push the lesson on.
        if (s.LessonNo == kInterruptsDLesson) {
            for (int step : kInterruptButtonWaits) {
                if (m_engine->advanceFrom(step)) {
                    break;
                }
            }
        }
    } else if (Rb0ButtonDown) {
        m_engine->canvas().floodFillSurface(kRb0WireX, kRb0WireY, Lime, Red);
        Rb0ButtonDown = false;
        Rb0ButtonArmed = false;
        // The release wakes the chip only while the sub-tutorial sleeps waiting for it.
        if (s.LessonStep == kSleepSubTutorialStep && SubChoice == 1 && s.SubStep == kRb0ButtonWait) {
            s.SubStep = 200;
            m_engine->playIfOn("Buzzer");
        }
    } else if (SleepMenuOn) {
        sleepMenuClick();
    } else if (ResetMenuOn) {
        resetMenuClick();
    }
}

void HardwareTutor::sleepMenuMove(int x, int y)
{
    if (inside(x, y, 160, 265, 180, 366)) {
        if (SubChoice != 1) {
            SubChoice = 1;
            menuPrompt("Click now for an Interrupt Sleep Tutorial.", 57);
        }
    } else if (inside(x, y, 28, 146, 180, 366) && SubChoice != 2) {
        SubChoice = 2;
        menuPrompt("Click now for a WDT Sleep Tutorial.", 67);
    }
}

void HardwareTutor::sleepMenuClick()
{
    if (SubChoice != 1 && SubChoice != 2) {
        return;
    }
    // Only the menu's waiting step moves on, so a second quick click cannot push the sub-tutorial on.
    if (!m_engine->advanceFrom(kMenuWaitStep)) {
        return;
    }
    tutors::LessonState& s = m_engine->state();
    SleepMenuOn = false;
    s.SubStep = 0;
    m_engine->canvas().fill(Black);
    m_engine->font(14, Fuchsia);
    m_engine->brush(Black);
    if (SubChoice == 1) {
        s.StepDelay = 40;
        m_engine->write(245, 60, "SLEEP - IRQ");
    } else {
        m_engine->write(245, 60, "SLEEP - WDT");
        sleep::DrawSleepScreen(*this, 1);
    }
    m_engine->DrawTextBox();
}

} // namespace kivohardware
