#pragma once

#include <QRect>
#include <vector>

namespace kivosim {

// A side window to the left of the one being placed: its frame, and whether it shows now.
struct PlacedSideWindow {
    QRect frame;
    bool shown = false;
};

// Where a side window first opens: right of the main window, past the side windows to its left. Where that row
// runs past the screen's right edge, the window stands at the edge, below the shown side windows it would cover;
// it never opens outside the screen.
QRect sideWindowPlace(const QRect& mainFrame, const QSize& size, const std::vector<PlacedSideWindow>& leftOfIt,
                      const QRect& screen, int gap);

} // namespace kivosim
