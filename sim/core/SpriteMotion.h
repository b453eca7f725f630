#pragma once

#include "sim/core/BusRoutes.h"

#include <cstdint>

namespace kivosim {

// The one sprite of the animation and its walk along a BusPath, a tick at a time. Plain state: the window
// draws the sprite where this says it stands and redraws the picture whenever a new segment starts.
class SpriteMotion {
public:
    static constexpr int kMinStep = 2;
    static constexpr int kMaxStep = 20;
    static constexpr int kStartStep = 6;

    // BusStep, the pixels per tick of the speed bar's directions; the speed bar gives 2..20.
    void setBusStep(int step);
    int busStep() const { return m_busStep; }

    // In non-visual running a path is written but never walked.
    void setVisual(bool visual) { m_visual = visual; }
    bool visual() const { return m_visual; }

    // A path builder: writes the route of a step code into the path and starts its first segment.
    void startPath(int stepCode);
    // The route has no segment left to walk (or had none).
    bool ended() const { return m_ended; }
    // The sprite stands on the target of its segment.
    bool atTarget() const;
    // After arrival: the next segment starts; false when that was the path's last segment.
    bool nextSegment();
    // MoveBus: one tick of motion. While paused the sprite keeps its place but still bobs. Returns true when the
    // address word has just climbed out of FSR (the indirect-access marker goes out then).
    bool move(bool paused, int wigglePhase);

    int x() const { return m_x; }
    int y() const { return m_y; }
    int previousX() const { return m_previousX; }
    int previousY() const { return m_previousY; }
    const Direction* direction() const { return directionOf(code()); }
    int code() const;
    int target() const;
    const BusPath& path() const { return m_path; }
    int pathIndex() const { return m_pathIndex; }
    int routeCode() const { return m_routeCode; }
    // Counts every segment start, so a window knows when to lay the whole picture down afresh.
    std::uint64_t segmentSerial() const { return m_segmentSerial; }

private:
    void initialiseBusPos();
    int at(int place) const;

    BusPath m_path{};
    int m_pathIndex = 0;
    int m_routeCode = -1;
    int m_x = 100;
    int m_y = 100;
    int m_previousX = 100;
    int m_previousY = 100;
    int m_busStep = kStartStep;
    bool m_visual = true;
    bool m_ended = true;
    std::uint64_t m_segmentSerial = 0;
};

} // namespace kivosim
