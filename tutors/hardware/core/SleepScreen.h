#pragma once

#include "tutors/engine/core/DrawingArgs.h"

#include "platform/core/Raster.h"

#include <string>

namespace tutors {
class LessonEngine;
}

namespace kivohardware {
class HardwareTutor;
}

namespace kivohardware::sleep {

// The SLEEP lesson's eyes and the state its two sub-tutorials keep: the watchdog sub-tutorial's counter model and
// the interrupt sub-tutorial's delay count.
struct SleepModel {
    int EyeBlinkCount = 0; // ticks to the next blink; 0: the eyes do not blink
    int SceneTick = 0;
    int PupilTop = 0;
    bool SleepWdtRunning = false;
    int WdtTickCountdown = 4;
    int DogPhase = 0;
    int WdtCount = 0;
    int WdtIncrement = 1;
    int DelayCount = 0;
};

constexpr int kEyeX = 100;
constexpr int kEyeY = 70;
constexpr int kNoPupils = -100; // as the x of BlinkEye: the eyes at kEyeX, drawn without pupils

// The two eyes: closed for openness 0, else white ellipses narrowed by the openness (75 is wide open).
void BlinkEye(tutors::LessonEngine& e, int x, int y, int openness);
// A filled ellipse inside (left, top)-(right, bottom), right and bottom excluded; a box given upside down is the
// same box.
void fillEllipse(platform::Raster& bg, int left, int top, int right, int bottom, platform::Rgb colour);
// The sleep screen's parts.
void drawWatchdog(tutors::LessonEngine& e);
void drawStatus(tutors::LessonEngine& e);
void drawCrystal(tutors::LessonEngine& e);
void drawRb0Circuit(tutors::LessonEngine& e);
// STATUS's TO and PD bits, in that order.
void statusBits(tutors::LessonEngine& e, const char* toPd, unsigned colour);
// Kind 1: the watchdog sub-tutorial's screen; 2: the interrupt sub-tutorial's; 3: the menu screen with everything.
void DrawSleepScreen(HardwareTutor& tutor, int kind);
// The eyes blink for three ticks every 100 to 199 ticks while the count runs.
void blinkEyes(tutors::LessonEngine& e, SleepModel& m);

// The step before falling asleep: eyes open unless a blink has them shut, blinking stopped.
void prepareToSleep(tutors::LessonEngine& e, SleepModel& m);
// One tick of the eyes closing, "zzz" and the crossed-out crystal; true on the last tick, which sets the wait.
bool fallAsleep(tutors::LessonEngine& e, SleepModel& m);
// One tick of waking: bloodshot eyes, blinks, a look round; true on the last tick, which sets the wait.
bool wakeUp(tutors::LessonEngine& e, SleepModel& m);

// The code arrow of a sub-tutorial moved down its column: the cell at `fromY` erased, the arrow drawn at `toY`.
void moveArrow(tutors::LessonEngine& e, int x, int fromY, int toY, tutors::Direction direction);
// Code listings: yellow 8 pt on black.
void code(tutors::LessonEngine& e, int x, int y, const std::string& text, unsigned colour);

} // namespace kivohardware::sleep
