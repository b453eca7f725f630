/*
 * Counts ticks to time the pull-up mark's flash and beep, and tells the caller when to redraw.
 */
#include "ModulePullup.h"

#include "platform/core/Desktop.h"

namespace kivosim {

bool ModulePullup::tick(bool pullupOn, bool soundOn)
{
    if (!pullupOn) {
        return false;
    }
    // The count starts at 50, so the first flash follows 101 other ticks.
    const int before = m_ticks++;
    switch (before) {
    case 0:
        m_flash = true;
        return true;
    case 2:
        if (soundOn) {
            platform::playWave("bp.wav");
        }
        return false;
    case 6:
        m_flash = false;
        return true;
    case 150:
        m_ticks = 0;
        return false;
    default:
        return false;
    }
}

} // namespace kivosim
