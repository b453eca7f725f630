#include "ArtworkKit.h"

namespace kivopins::art {
namespace {

// The single latch and its gates. A gate is a white bar hinged at its foot: standing across the gap in the data
// line it holds the data back, lying down below the line it lets the data through. The lessons erase one state
// with a black rectangle before they paste the other, so each state keeps to the part of its picture that the
// other state's rectangle clears. In the canvas: the latch at (197, 126); the input gate's hinge at (325..328,
// 220..223), its closed bar at x 326..327 from y 188, its open bar at x 329 and right of it; the output gate's
// hinge and closed bar at x 390..391, its open bar at x 389 and left of it.

const QColor kGate(Qt::white);

// A bar two pixels wide from (x1, y1) down to (x2, y2), one row at a time, so that it stays inside its columns.
void slantedBar(QPainter& p, int x1, int y1, int x2, int y2)
{
    for (int y = y1; y <= y2; ++y) {
        const int x = x1 + (x2 - x1) * (y - y1) / (y2 - y1);
        p.fillRect(x, y, 2, 1, kGate);
    }
}

// Data In from the left up to the input gate's gap (x 118..146), the stored bit's field (x 153..172, left black
// so that the bit can be lifted from it whole), Data Out from x 173, Enable from below, the input gate closed.
void latch(QPainter& p, int w, int h)
{
    p.setPen(QPen(Qt::yellow, 2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(60, 30, 117, 120); // right edge at x 177, clear of the output gate's rectangles
    p.fillRect(0, 78, 118, 3, kOlive);
    p.fillRect(173, 78, w - 173, 3, kOlive);
    p.setPen(QPen(kOlive, 3));
    p.drawLine(100, 150, 100, h - 10);
    p.fillRect(129, 62, 2, 32, kGate); // the input gate, closed
    p.fillRect(128, 94, 4, 4, kGate);  // its hinge
}

// At (318, 184): the input gate's hinge and the gate lying down to the right, below the line.
void inputGateOpen(QPainter& p, int, int)
{
    p.fillRect(7, 36, 4, 4, kGate);
    slantedBar(p, 11, 37, 23, 70);
}

// At (318, 184): the input gate standing across the line on its hinge.
void inputGateClosed(QPainter& p, int, int)
{
    p.fillRect(8, 4, 2, 32, kGate);
    p.fillRect(7, 36, 4, 4, kGate);
}

// At (378, 215): the output gate's hinge and the gate lying down to the left, below the line.
void outputGateOpen(QPainter& p, int, int)
{
    p.fillRect(12, 0, 2, 4, kGate);
    slantedBar(p, 10, 1, 1, 25);
}

// At (390, 190): the output gate standing across the line, down to its hinge.
void outputGateClosed(QPainter& p, int, int)
{
    p.fillRect(0, 2, 2, 27, kGate);
}

} // namespace

std::map<std::string, Painter> latchGateArtwork()
{
    return {
        {"latch", latch},           {"copen", inputGateOpen},     {"mclosd", inputGateClosed},
        {"dbopen", outputGateOpen}, {"dclosd", outputGateClosed},
    };
}

} // namespace kivopins::art
