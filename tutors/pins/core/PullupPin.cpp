/*
 * Works out line colours from the three flags alone and stores nothing, so a caller can compare a
 * pin before and after a change.
 */
#include "PullupPin.h"

namespace kivopins {

using namespace platform::colours;

platform::Rgb PullupPin::pinLine() const
{
    if (!input || keyDown) {
        return Lime;
    }
    return pulledUp() ? Red : Teal;
}

platform::Rgb PullupPin::pullupSegment() const
{
    if (rbpu) {
        return Teal;
    }
    return pulledUp() ? pinLine() : Red;
}

platform::Rgb PullupPin::inputLine() const
{
    return inputLevel() ? Red : Lime;
}

} // namespace kivopins
