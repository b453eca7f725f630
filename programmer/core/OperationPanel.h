#pragma once

#include "Canvas.h"

namespace kivoburner {

// The lamps and the progress bar of the programmer page while a board operation runs.
class OperationPanel {
public:
    explicit OperationPanel(Canvas& canvas) : m_canvas(canvas) {}

    // Lights the named lamp ("progon", "vhi", ...); "bar" empties the progress bar.
    void lamp(const char* name);
    // The bar at `length` pixels, painted only when that differs from what it shows.
    void progress(int length);
    // The next operation's bar starts from nothing, whatever the last one left.
    void clearProgress() { m_barLength = 0; }
    // Every lamp out and the bar empty; the voltage lamp only where the image has one.
    void reset(bool withVoltage);

private:
    Canvas& m_canvas;
    int m_barLength = 0;
};

} // namespace kivoburner
