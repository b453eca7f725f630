#include "LatchBits.h"

#include "PinsTutor.h"

namespace kivopins {

using namespace platform::colours;

namespace {
// Where the Data In line ends at the input gate's gap; the stored bit's field beyond it has no line.
constexpr int kInputGateLeft = 315;
} // namespace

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
    if (x + 20 <= kInputGateLeft) {
        t.engine().fillRect(x, 204, x + 20, 207, Olive); // the Data In line the bit waited on
    }
}

} // namespace kivopins
