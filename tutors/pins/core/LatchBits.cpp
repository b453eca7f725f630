#include "LatchBits.h"

#include "PinsTutor.h"

namespace kivopins {

using namespace platform::colours;

void launchBit(PinsTutor& t, const std::string& digit)
{
    tutors::LessonEngine& e = t.engine();
    t.text(150, 190, 14, Lime, digit);
    e.CreateImage(30, 20, 150, 190);
    e.state().SpriteX = 150;
    e.state().SpriteY = 190;
    e.SpriteBackFrom(0, 60);
}

void eraseBitAt(PinsTutor& t, int x)
{
    t.engine().fillRect(x, 190, x + 20, 220, Black);
}

} // namespace kivopins
