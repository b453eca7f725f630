#pragma once

#include "AddressTutor.h"

#include "tutors/engine/core/LessonKit.h"
#include "tutors/engine/core/TutorNumbers.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

// Acts of the lessons that step through a program with OK: register bits, blinking texts and the moves that carry
// an address from one register to another.
namespace kivoaddress {

using tutors::Act;
using tutors::LessonEngine;

// The value's binary digits, as many as the width (5, 8, 11 or 13).
inline std::string bits(int value, int width)
{
    return tutors::DecToBinary(std::to_string(value), width);
}

struct Blinking {
    int x;
    int y;
    std::string text;
    platform::Rgb odd;  // the colour of the 1st, 3rd, ... change
    platform::Rgb even; // and of the 2nd, 4th, ... 10th, the last
};

inline Act blinkTexts(std::vector<Blinking> texts, int after, int size = 10)
{
    return tutors::kit::blink(
        [texts, size](LessonEngine& e, bool lit) {
            for (const Blinking& t : texts) {
                tutors::kit::text(e, t.x, t.y, t.text, lit ? t.even : t.odd, size);
            }
        },
        tutors::kit::thenWait(after));
}

// The program counter counting: every fifth tick the 8 bits of `LoopCount` at the places, until it reaches `end`.
// It keeps its own pace, so Skip does not shorten it.
inline Act countUp(AddressTutor& tutor, std::vector<std::pair<int, int>> places, int end)
{
    return [&tutor, places, end](LessonEngine& e) {
        tutors::LessonState& s = e.state();
        if (--tutor.values().pace > 0) {
            e.stay();
            return;
        }
        tutor.values().pace = kBlinkPace;
        for (const auto& [x, y] : places) {
            tutors::kit::text(e, x, y, bits(s.LoopCount, 8), platform::colours::Aqua);
        }
        if (++s.LoopCount < end) {
            e.stay();
            return;
        }
        e.setDelay(20);
    };
}

// The step the OK button moves on.
inline Act waitForOk(AddressTutor& tutor)
{
    return [&tutor](LessonEngine& e) {
        tutor.awaitOk();
        e.stay();
    };
}

} // namespace kivoaddress
