/*
 * Wraps the tutor's drawToward in a step action that keeps the target and colour by value but the
 * tutor by reference, so the tutor must outlive the script.
 */
#include "PathLeg.h"

#include "PinsTutor.h"

namespace kivopins {

tutors::Act pathLeg(PinsTutor& t, int x, int y, platform::Rgb colour,
                    std::function<void(tutors::LessonEngine&)> arrived)
{
    return [&t, x, y, colour, arrived = std::move(arrived)](tutors::LessonEngine& e) {
        if (!t.drawToward(x, y, 10, colour)) {
            e.stay();
        } else if (arrived) {
            arrived(e);
        }
    };
}

} // namespace kivopins
