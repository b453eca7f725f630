/*
 * Draws the parts of the sleep screen and plays its eye animations straight onto the engine's
 * canvas. BlinkEye paints both eyes from a black background every time, so any state can follow
 * any other. The scenes run one tick per call and share SceneTick: prepareToSleep sets it to 0,
 * then fallAsleep is called until it returns true. The caller must set SceneTick back to 0 before
 * the first wakeUp. EyeBlinkCount drives the idle blinking separately and has to be 0 while a
 * scene plays.
 */
#include "SleepScreen.h"

#include "HardwareTutor.h"
#include "Tmr0Circuit.h"

#include "platform/core/Random.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace kivohardware::sleep {

using tutors::Direction;
using tutors::Paste;
using tutors::Show;

using namespace platform::colours;
using tutors::LessonEngine;

namespace {

constexpr int kRightEye = 330; // the right eye's offset from the left one

void closedLid(platform::Raster& bg, int x, int y)
{
    const std::pair<int, int> lid[] = {{0, 38}, {1, 37}, {22, 37}, {23, 36}, {77, 36}, {78, 37}, {97, 37}, {99, 39}};
    for (std::size_t i = 1; i < std::size(lid); ++i) {
        bg.line(x + lid[i - 1].first, y + lid[i - 1].second, x + lid[i].first, y + lid[i].second, Gray);
    }
}

void crystalLeads(LessonEngine& e)
{
    e.fillRect(333, 201, 390, 202, Silver);
    e.fillRect(333, 212, 390, 213, Silver);
}

// Both pupils erased (white over the given places) and drawn at new ones.
void lookAt(LessonEngine& e, int whiteLeft, int pupilLeft)
{
    // The white patch is one pixel larger on each side than the pupil, so whiteLeft must be the
    // old pupil's left edge minus 1. BlinkEye puts the pupil at 100 + 32 = 132, hence the first
    // look passes 131.
    e.fillRect(whiteLeft, 92, whiteLeft + 35, 123, White);
    e.fillRect(whiteLeft + kRightEye, 92, whiteLeft + kRightEye + 35, 123, White);
    e.fillRect(pupilLeft, 93, pupilLeft + 33, 122, Black);
    e.fillRect(pupilLeft + kRightEye, 93, pupilLeft + kRightEye + 33, 122, Black);
}

void bloodshot(LessonEngine& e)
{
    e.PasteNewPicture("bloodshot", kEyeX, kEyeY, Paste::Copy);
    e.PasteNewPicture("bloodshot", kEyeX + kRightEye, kEyeY, Paste::Copy);
}

} // namespace

// A filled ellipse inside (left, top)-(right, bottom), right and bottom excluded; a box given upside down is the
// same box.
void fillEllipse(platform::Raster& bg, int left, int top, int right, int bottom, platform::Rgb colour)
{
    // BlinkEye relies on this swap: with openness 75 it passes y + 75 as top and y as bottom,
    // which becomes the full 75-pixel height. Left and right are not swapped, so a box reversed
    // sideways draws nothing.
    if (top > bottom) {
        std::swap(top, bottom);
    }
    const double centreX = (left + right) / 2.0;
    const double centreY = (top + bottom) / 2.0;
    const double radiusX = (right - left) / 2.0;
    const double radiusY = (bottom - top) / 2.0;
    if (radiusX <= 0 || radiusY <= 0) {
        return;
    }
    for (int y = top; y < bottom; ++y) {
        // Each row is measured at its pixel centre. In a box 11 rows high the first row gives (0.5
        // - 5.5) / 5.5 = -0.91, so it still has some width.
        const double dy = (y + 0.5 - centreY) / radiusY;
        if (std::abs(dy) > 1.0) {
            continue;
        }
        const double half = radiusX * std::sqrt(1.0 - dy * dy);
        const int from = static_cast<int>(std::lround(centreX - half));
        const int to = static_cast<int>(std::lround(centreX + half));
        bg.fillRect(from, y, to, y + 1, colour);
    }
}

void BlinkEye(LessonEngine& e, int x, int y, int openness)
{
    const bool pupils = x != kNoPupils;
    if (!pupils) {
        x = kEyeX;
    }
    platform::Raster& bg = e.canvas();
    // Wipes five pixels beyond each eye, which removes whatever the last state left there, the
    // bloodshot pictures' overlap included.
    bg.fillRect(x - 5, y - 5, x + 105, y + 80, Black);
    bg.fillRect(x + kRightEye - 5, y - 5, x + kRightEye + 105, y + 80, Black);
    // Openness 0 needs its own branch: the ellipse code would give it the box y to y + 75, the
    // same as wide open.
    if (openness == 0) {
        closedLid(bg, x, y);
        closedLid(bg, x + kRightEye, y);
        return;
    }
    // The white loses openness rows at the top and at the bottom: 9 leaves 57 rows, 18 leaves 39,
    // 25 leaves 25 and 32 leaves 11.
    fillEllipse(bg, x, y + openness, x + 100, y + 75 - openness, White);
    fillEllipse(bg, x + kRightEye, y + openness, x + kRightEye + 100, y + 75 - openness, White);
    if (pupils) {
        // The pupil keeps its full height even when the eye is narrow. Its ends then fall on the
        // black background and do not show.
        bg.fillRect(x + 32, y + 23, x + 65, y + 52, Black);
        bg.fillRect(x + kRightEye + 32, y + 23, x + kRightEye + 65, y + 52, Black);
    }
}

void drawWatchdog(LessonEngine& e)
{
    e.PasteNewPicture("wdt", 50, 246, Paste::Copy);
    e.PasteNewPicture("wdte", 44, 190, Paste::Copy);
    tmr0::digits(e, 77, 210, "SET", Aqua);
}

void drawStatus(LessonEngine& e)
{
    e.PasteNewPicture("status", 278, 317, Paste::Copy);
    platform::Raster& bg = e.canvas();
    // Two bent leads join the bits to their names: the right one runs to PD, the left one to TO.
    bg.line(322, 362, 322, 371, Yellow);
    bg.line(322, 371, 332, 371, Yellow);
    bg.line(314, 362, 314, 371, Yellow);
    bg.line(314, 371, 304, 371, Yellow);
    tmr0::label(e, 337, 366, "PD", Yellow);
    tmr0::label(e, 283, 366, "TO", Yellow);
}

void drawCrystal(LessonEngine& e)
{
    e.PasteNewPicture("crystal", 390, 176, Paste::Or);
    crystalLeads(e);
}

void drawRb0Circuit(LessonEngine& e)
{
    e.PasteNewPicture("rb0", 164, 188, Paste::Or);
    e.fillRect(260, 231, 299, 232, Red);
}

void DrawSleepScreen(HardwareTutor& tutor, int kind)
{
    LessonEngine& e = tutor.engine();
    tutor.OKButton.hide();
    tutor.StopButton.hide();
    // A zero count keeps the eyes shut, as drawn below, until a lesson step starts the blinking.
    tutor.sleepModel.EyeBlinkCount = 0;
    tutor.sleepModel.SleepWdtRunning = false;
    tutor.WdtRunning = false;
    if (kind == 3) {
        e.DrawTextBox();
    }
    e.PasteNewPicture("pic", 300, 175, Paste::Or);
    if (kind == 1 || kind == 3) {
        drawWatchdog(e);
    }
    if (kind != 0) {
        drawStatus(e);
    }
    if (kind == 3) {
        statusBits(e, "10", Aqua); // the menu's STATUS as the lesson first showed it, after SLEEP
    }
    drawCrystal(e);
    if (kind != 1) {
        drawRb0Circuit(e);
    }
    BlinkEye(e, kEyeX, kEyeY, 0);
}

void statusBits(LessonEngine& e, const char* toPd, unsigned colour)
{
    tmr0::digits(e, 310, 340, toPd, colour);
}

void blinkEyes(LessonEngine& e, SleepModel& m)
{
    if (m.EyeBlinkCount == 0) {
        return;
    }
    // Started at 50, the count shuts the eyes on the 46th call and opens them on the 49th. The
    // reload happens at 1, so a running count does not fall to 0 by itself.
    --m.EyeBlinkCount;
    if (m.EyeBlinkCount == 4) {
        BlinkEye(e, kEyeX, kEyeY, 0);
    } else if (m.EyeBlinkCount == 1) {
        BlinkEye(e, kEyeX, kEyeY, 75);
        m.EyeBlinkCount = 100 + platform::Random::program().below(100);
    }
}

void prepareToSleep(LessonEngine& e, SleepModel& m)
{
    m.SceneTick = 0;
    // At 2 or 3 a blink is under way, and at 0 the eyes may never have been opened, so they are
    // drawn open before the closing starts.
    if (m.EyeBlinkCount < 4) {
        BlinkEye(e, kEyeX, kEyeY, 75);
    }
    // Left running, the count would throw the eyes wide open in the middle of the sleep.
    m.EyeBlinkCount = 0;
}

bool fallAsleep(LessonEngine& e, SleepModel& m)
{
    // The tick is tested before it is raised, so the 20th call is tick 19 and returns true. Later
    // calls would return false, so the caller must move on at once.
    switch (m.SceneTick++) {
    case 3:
        BlinkEye(e, kEyeX, kEyeY, 9);
        break;
    case 7:
        BlinkEye(e, kEyeX, kEyeY, 18);
        break;
    case 11:
        BlinkEye(e, kEyeX, kEyeY, 25);
        break;
    case 15:
        BlinkEye(e, kEyeX, kEyeY, 32);
        break;
    case 19:
        BlinkEye(e, kEyeX, kEyeY, 0);
        // This picture lies between the two eye boxes, where BlinkEye does not wipe; the caller
        // has to erase it on waking.
        e.PasteNewPicture("zzz", 312, 110, Paste::Or);
        e.PasteNewPicture("crox", 348, 185, Paste::Copy);
        e.playIfOn("MediaPlayer3");
        e.setDelay(10);
        return true;
    default:
        break;
    }
    return false;
}

bool wakeUp(LessonEngine& e, SleepModel& m)
{
    switch (m.SceneTick++) {
    case 9:
    case 19:
    case 26:
        BlinkEye(e, kEyeX, kEyeY, 0);
        break;
    case 11:
        bloodshot(e);
        break;
    case 23:
    case 29:
        BlinkEye(e, kEyeX, kEyeY, 75);
        break;
    case 36:
        // Each look erases the pupil where the one before drew it: 132 moves to 112, then to 152,
        // then back to 132. Changing one position means changing the next call's white edge too.
        lookAt(e, 131, 112);
        break;
    case 43:
        lookAt(e, 111, 152);
        break;
    case 48:
        lookAt(e, 151, 132);
        // Removes the cross that fallAsleep pasted over the crystal's leads. The wipe cuts the
        // leads as well, so they are drawn again after it.
        e.fillRect(345, 182, 385, 226, Black);
        crystalLeads(e);
        e.setDelay(10);
        return true;
    default:
        break;
    }
    return false;
}

void moveArrow(LessonEngine& e, int x, int fromY, int toY, Direction direction)
{
    // Erasing comes first, so that an arrow moved to its own place stays visible.
    e.Arrow(x, fromY, Show::Erase, direction);
    e.Arrow(x, toY, Show::Draw, direction);
}

void code(LessonEngine& e, int x, int y, const std::string& text, unsigned colour)
{
    tmr0::label(e, x, y, text, colour);
}

} // namespace kivohardware::sleep
