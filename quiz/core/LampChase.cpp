/*
 * Walks two points around an answer frame, one step per tick, and lights a lamp under each. start
 * places them first; tick returns true on its 18th call (1 + 12 + 5), when the caller has to stop
 * ticking.
 */
#include "LampChase.h"

#include <algorithm>
#include <array>

namespace kivoask {
namespace {

constexpr int kStep = 13;
constexpr int kRowTicks = 12;
constexpr int kColumnTicks = 5;
constexpr std::array<std::array<int, 2>, 3> kStartX{{{32, 187}, {236, 392}, {441, 597}}};

} // namespace

void LampChase::start(int frame)
{
    const auto& x = kStartX[static_cast<std::size_t>(std::clamp(frame, 1, 3) - 1)];
    m_x1 = x[0];
    m_x2 = x[1];
    m_y1 = 382;
    m_y2 = 435;
    m_phase = 0;
    m_ticks = 0;
}

bool LampChase::tick(const LightLamp& lightLamp)
{
    bool last = false;
    switch (m_phase) {
    case 0:
        m_phase = 1;
        break;
    case 1:
        m_x1 += kStep;
        m_x2 -= kStep;
        // For frame 2, 12 steps of 13 carry x1 from 236 to 392 and x2 back to 236.
        if (++m_ticks == kRowTicks) {
            m_phase = 2;
            m_ticks = 0;
        }
        break;
    default:
        m_y1 += kStep;
        m_y2 -= kStep;
        last = ++m_ticks == kColumnTicks;
        break;
    }
    lightLamp(m_x1, m_y1);
    lightLamp(m_x2, m_y2);
    return last;
}

} // namespace kivoask
