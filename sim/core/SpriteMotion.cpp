/*
 * Walks one sprite along a path laid out in groups of four numbers: start x, start y, direction
 * code and target coordinate. startPath loads a route and places the sprite, move advances it by a
 * tick, and after arrival nextSegment goes on to the next group until kBusPathEnd. While a segment
 * is walked the index rests on its direction code, which is where code and target read.
 */
#include "sim/core/SpriteMotion.h"

#include <algorithm>

namespace kivosim {

namespace {

// The indirect-access marker goes out once the address word, climbing from FSR, is above this point.
constexpr int kFsrClimbX = 152;
constexpr int kFsrClimbLeftY = 255;
constexpr int kAddressUp = 7;

} // namespace

void SpriteMotion::setBusStep(int step)
{
    m_busStep = std::clamp(step, kMinStep, kMaxStep);
}

int SpriteMotion::at(int place) const
{
    if (place < 0 || place >= static_cast<int>(m_path.size())) {
        return kBusPathEnd;
    }
    return m_path[static_cast<std::size_t>(place)];
}

int SpriteMotion::code() const
{
    return m_ended ? 0 : at(m_pathIndex);
}

int SpriteMotion::target() const
{
    return at(m_pathIndex + 1);
}

void SpriteMotion::startPath(int stepCode)
{
    m_path = busPathOf(stepCode);
    m_routeCode = stepCode;
    m_pathIndex = 0;
    m_ended = m_path[0] == kBusPathEnd;
    if (!m_ended) {
        initialiseBusPos();
    }
}

void SpriteMotion::initialiseBusPos()
{
    // The index then stays on the start x, so code and target have no meaning for such a path.
    if (!m_visual) {
        return;
    }
    m_x = at(m_pathIndex);
    m_y = at(m_pathIndex + 1);
    m_previousX = m_x;
    m_previousY = m_y;
    m_pathIndex += 2;
    ++m_segmentSerial;
}

bool SpriteMotion::atTarget() const
{
    const Direction* dir = direction();
    // Without a direction the segment counts as arrived, so the caller goes on instead of waiting
    // for good.
    if (!dir) {
        return true;
    }
    return (dir->axis() == SpriteAxis::LeftRight ? m_x : m_y) == target();
}

bool SpriteMotion::nextSegment()
{
    m_pathIndex += 2;
    if (at(m_pathIndex) == kBusPathEnd) {
        m_ended = true;
        return false;
    }
    initialiseBusPos();
    return true;
}

bool SpriteMotion::move(bool paused, int wigglePhase)
{
    m_previousX = m_x;
    m_previousY = m_y;
    const Direction* dir = direction();
    if (!dir) {
        return false;
    }
    const int code = this->code();
    const bool leftFsr = code == kAddressUp && m_x == kFsrClimbX && m_y < kFsrClimbLeftY;
    if (!paused) {
        const int step = dir->fixedStep ? dir->fixedStep : m_busStep;
        // Clamping to the goal makes the equality test in atTarget come true: from 100 to 110 at
        // step 6 the sprite stands at 106, then at 110.
        const int goal = target();
        if (dir->dx > 0) {
            m_x = std::min(m_x + step, goal);
        } else if (dir->dx < 0) {
            m_x = std::max(m_x - step, goal);
        } else if (dir->dy > 0) {
            m_y = std::min(m_y + step, goal);
        } else {
            m_y = std::max(m_y - step, goal);
        }
    }
    // Phases 1 and 5 take a pixel off and 3 and 7 put it back, so a full round of eight leaves no
    // drift.
    if (dir->bobs) {
        int& across = dir->axis() == SpriteAxis::LeftRight ? m_y : m_x;
        if (wigglePhase == 1 || wigglePhase == 5) {
            --across;
        } else if (wigglePhase == 3 || wigglePhase == 7) {
            ++across;
        }
    }
    return leftFsr;
}

} // namespace kivosim
