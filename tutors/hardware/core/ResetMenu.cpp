/*
 * Turns mouse positions over the reset diagram into a choice of sub-tutorial, and animates a fly
 * by timer while the menu waits. Moving the mouse stores the choice in SubChoice and shows its
 * prompt; a click then moves the lesson on from its waiting step and leaves a black screen with
 * the chosen title. The fly is armed first, appears after one long interval, and then follows a
 * table of small moves with one entry for each tick.
 */
#include "HardwareTutor.h"

#include <string>

// The Reset lesson's mouse menu over the reset block diagram, and the fly that visits the watch dog meanwhile.
namespace kivohardware {

using tutors::Paste;

using namespace platform::colours;

namespace {

struct MenuBox {
    int left, right, top, bottom; // inclusive
    int choice;
    const char* prompt;
    const char* title;
    int titleX;
};

// The boxes do not overlap, so their order does not affect which one a point hits. The choice
// numbers skip 2 and have to agree with those that subTutorial accepts.
constexpr MenuBox kResetMenu[] = {
    {69, 190, 96, 143, 1, "Click now for a MCLR Tutorial.", "MCLR", 290},
    {111, 189, 163, 242, 3, "Click now for a Watch Dog Timer Reset Tutorial.", "WDT Reset", 264},
    {70, 177, 267, 377, 4, "Click now for a Power On Reset Tutorial.", "POR", 295},
    {416, 577, 97, 156, 5, "Click now for a Oscillator Start Up Timer Tutorial.", "OST", 295},
    {418, 538, 161, 293, 6, "Click now for a Power Up Timer Tutorial.", "PWRT", 290},
};

// Must equal the number of the holding step in resetScript; if that step is renumbered and this is
// not, clicks are ignored.
constexpr int kResetMenuStep = 105;

// A fly's move: pixels right and down, and the picture drawn with it.
struct FlyMove {
    int dx, dy;
    const char* picture;
};

constexpr FlyMove kFlyPath[] = {
    {2, 0, "deyes1"}, {0, 2, nullptr},   {0, 1, nullptr},   {2, 0, nullptr},  {2, 0, nullptr},   {0, 2, nullptr},
    {0, 2, nullptr},  {1, 0, nullptr},   {2, 0, nullptr},   {1, 0, "deyes4"}, {0, -2, nullptr},  {2, 0, nullptr},
    {0, -2, nullptr}, {2, 0, nullptr},   {0, 2, nullptr},   {0, 2, "deyes5"}, {2, 0, nullptr},   {0, 2, nullptr},
    {0, 2, nullptr},  {2, 0, nullptr},   {0, -2, "deyes6"}, {2, 0, nullptr},  {2, 0, nullptr},   {0, 2, nullptr},
    {2, 0, nullptr},  {0, -2, "deyes8"}, {0, -2, nullptr},  {-2, 0, nullptr}, {0, -2, nullptr},  {-2, 0, nullptr},
    {0, -2, nullptr}, {-2, 0, nullptr},  {0, 2, "wdt"},     {-2, 0, nullptr}, {0, 2, nullptr},   {0, -2, nullptr},
    {2, 0, nullptr},  {0, 2, nullptr},   {0, -2, nullptr},  {2, 0, nullptr},  {-2, 0, "deyes2"}, {-2, 0, nullptr},
    {0, -2, nullptr}, {0, -2, nullptr},  {-2, 0, nullptr},  {0, -2, nullptr}, {-2, 0, nullptr},  {0, 2, "deyes1"},
    {0, 2, nullptr},  {-2, 0, nullptr},  {0, -2, nullptr},  {-2, 0, nullptr}, {0, 2, nullptr},   {-2, 0, nullptr},
    {0, 2, nullptr},  {0, -2, nullptr},  {2, 0, nullptr},   {0, 2, nullptr},  {0, 2, nullptr},   {2, 0, nullptr},
    {0, 2, "deyes4"}, {2, 0, nullptr},   {0, 2, nullptr},   {2, 0, nullptr},  {0, -2, nullptr},  {0, 2, "deyes5"},
    {2, 0, nullptr},  {0, 2, nullptr},   {0, -2, nullptr},  {2, 0, nullptr},
};
// Comes to 70, and the timer's landing step is the literal 70, the first index past the table.
// Adding or removing moves means shifting 70, 80 and 85 as well.
constexpr int kFlyPathLength = static_cast<int>(sizeof kFlyPath / sizeof kFlyPath[0]);

} // namespace

void HardwareTutor::resetMenuMove(int x, int y)
{
    for (const MenuBox& box : kResetMenu) {
        if (x >= box.left && x <= box.right && y >= box.top && y <= box.bottom) {
            // Redraws the prompt only when the choice changes, not on each mouse move inside a
            // box. Outside the boxes the last choice is kept, so a click there still selects it.
            if (SubChoice != box.choice) {
                SubChoice = box.choice;
                menuPrompt(box.prompt, 62);
            }
            return;
        }
    }
}

void HardwareTutor::resetMenuClick()
{
    if (SubChoice == 0) {
        return;
    }
    // Only the menu's waiting step is moved on, so a late release cannot push the lesson past it.
    if (!m_engine->advanceFrom(kResetMenuStep)) {
        return;
    }
    ResetMenuOn = false;
    // The sub-tutorial counts its own steps in SubStep, so it must start from 0 and not where an
    // earlier one stopped.
    m_engine->state().SubStep = 0;
    m_engine->canvas().fill(Black);
    for (const MenuBox& box : kResetMenu) {
        if (box.choice == SubChoice) {
            m_engine->font(14, Fuchsia);
            m_engine->brush(Black);
            m_engine->write(box.titleX, 60, box.title);
        }
    }
}

void HardwareTutor::armFly()
{
    // A click can stop the timer partway along the path, so the whole state is reset before the
    // timer is enabled again.
    FlyStarted = false;
    FlyVisible = true;
    FlyStep = 0;
    FlyTimer.setInterval(8000);
    FlyTimer.setEnabled(true);
}

void HardwareTutor::FlyTimerTimer()
{
    tutors::LessonEngine& e = *m_engine;
    if (!FlyStarted) {
        FlyTimer.setInterval(100);
        FlyX = 133;
        FlyY = 174;
        FlyImageX = FlyX;
        FlyImageY = FlyY;
        FlyStarted = true;
        e.loadIfOn("Moz", "moz.wav");
        e.playIfOn("Moz");
        return;
    }
    if (FlyStep < kFlyPathLength) {
        const FlyMove& move = kFlyPath[FlyStep];
        FlyX += move.dx;
        FlyY += move.dy;
        if (move.picture) {
            // Compares the text, not the pointers. The full wdt picture has its own corner; the
            // eye pictures go 34 pixels right and down from it.
            const bool dog = std::string(move.picture) == "wdt";
            e.PasteNewPicture(move.picture, dog ? 110 : 144, dog ? 143 : 177, Paste::Copy);
        }
    } else if (FlyStep == 70) {
        e.PasteNewPicture("deyes7", 144, 177, Paste::Copy);
        FlyX = 150; // the fly lands on the dog
        FlyY = 182;
        // Together with the increment below, this takes FlyStep from 70 to 72. Steps 72 to 79 only
        // pass time, which leaves the fly resting before the bark at 80.
        ++FlyStep;
        e.loadIfOn("Moz", "bark.wav");
    } else if (FlyStep == 80) {
        FlyImageX = kFlyParkedX;
        // With this false, the steps from 81 to 85 no longer copy FlyX over the parked position.
        FlyVisible = false;
        e.playIfOn("Moz");
        e.PasteNewPicture("dogb", 135, 171, Paste::Copy);
        ++FlyStep;
        return;
    } else if (FlyStep == 85) {
        e.PasteNewPicture("wdt", 110, 143, Paste::Copy);
        FlyTimer.setEnabled(false);
    }
    ++FlyStep;
    if (FlyVisible) {
        FlyImageX = FlyX;
        FlyImageY = FlyY;
    }
}

} // namespace kivohardware
