/*
 * Recolours a connected area in place, using its own stack of points instead of recursion and
 * filling a whole horizontal run for each point taken off.
 */
#include "FloodFill.h"

#include <vector>

namespace kivoask {

void floodFill(QImage& image, QPoint seed, QColor target, QColor fill)
{
    const QRgb from = target.rgb();
    const QRgb to = fill.rgb();
    // Equal colours must leave here: filled pixels would still match and the loop would never end.
    if (!image.rect().contains(seed) || image.pixel(seed) != from || from == to) {
        return;
    }
    std::vector<QPoint> pending{seed};
    while (!pending.empty()) {
        const QPoint p = pending.back();
        pending.pop_back();
        // Neighbours are pushed unchecked, so a point may lie outside the image or be filled
        // already.
        if (!image.rect().contains(p) || image.pixel(p) != from) {
            continue;
        }
        int left = p.x();
        while (left > 0 && image.pixel(left - 1, p.y()) == from) {
            --left;
        }
        int right = p.x();
        while (right + 1 < image.width() && image.pixel(right + 1, p.y()) == from) {
            ++right;
        }
        for (int x = left; x <= right; ++x) {
            image.setPixel(x, p.y(), to);
            pending.emplace_back(x, p.y() - 1);
            pending.emplace_back(x, p.y() + 1);
        }
    }
}

} // namespace kivoask
