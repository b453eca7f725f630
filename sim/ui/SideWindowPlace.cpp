/*
 * Works out a side window's opening rectangle purely from the frames it is given; hidden windows
 * still take up width in the row.
 */
#include "sim/ui/SideWindowPlace.h"

#include <algorithm>

namespace kivosim {

QRect sideWindowPlace(const QRect& mainFrame, const QSize& size, const std::vector<PlacedSideWindow>& leftOfIt,
                      const QRect& screen, int gap)
{
    int x = mainFrame.right() + gap;
    for (const PlacedSideWindow& other : leftOfIt) {
        x += other.frame.width() + gap;
    }
    QRect place(QPoint(x, mainFrame.top()), size);
    if (place.right() > screen.right()) {
        place.moveRight(screen.right());
        for (const PlacedSideWindow& other : leftOfIt) {
            if (other.shown && place.intersects(other.frame)) {
                place.moveTop(other.frame.bottom() + gap);
            }
        }
    }
    // The bottom is limited before the top, so a window taller than the screen keeps its top edge
    // in view and overruns below.
    place.moveBottom(std::min(place.bottom(), screen.bottom()));
    place.moveLeft(std::max(place.left(), screen.left()));
    place.moveTop(std::max(place.top(), screen.top()));
    return place;
}

} // namespace kivosim
