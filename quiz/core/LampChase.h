#pragma once

#include <functional>

namespace kivoask {

// The chase of lit lamps around an answer frame after a right answer: two points run along the frame's top and
// bottom lamp rows in opposite directions, then up and down its side columns, lighting the lamps they land on.
class LampChase {
public:
    using LightLamp = std::function<void(int x, int y)>;

    void start(int frame); // 1..3
    // One tick of the 90 ms clock; true on the last tick.
    bool tick(const LightLamp& lightLamp);

    int x1() const { return m_x1; }
    int y1() const { return m_y1; }
    int x2() const { return m_x2; }
    int y2() const { return m_y2; }

private:
    int m_phase = 0;
    int m_ticks = 0;
    int m_x1 = 0;
    int m_y1 = 0;
    int m_x2 = 0;
    int m_y2 = 0;
};

} // namespace kivoask
