#pragma once

#include "tutors/engine/core/Script.h"

#include "platform/core/Colours.h"

#include <functional>

namespace kivopins {

class PinsTutor;

// One leg of a signal path drawn 10 pixels a tick from the tutor's pen to (x, y); the step stays until the pen
// is there, then `arrived` runs and the step moves on.
tutors::Act pathLeg(PinsTutor& tutor, int x, int y, platform::Rgb colour,
                    std::function<void(tutors::LessonEngine&)> arrived = {});

} // namespace kivopins
