/*
 * Paints the boxes, arrows and contacts of a timer diagram and registers them by name and pixel
 * size. Two framing helpers, box and registerBits, carry the plain blocks, and the others add
 * symbols or words. Frames are left unfilled, and pens and fonts stay set after a helper returns,
 * so later strokes choose their own.
 */
#include "Tmr0Artwork.h"

#include "platform/qt/TextDrawing.h"
#include "tutors/engine/ui/Artwork.h"

#include <QPolygon>

namespace kivohardware {
namespace {

const QColor kFrame(170, 170, 170);
const QColor kText(235, 235, 235);

void box(QPainter& p, int w, int h, const char* text, int pixels = 10)
{
    p.setPen(QPen(kFrame, 2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(1, 1, w - 3, h - 3);
    p.setPen(kText);
    p.setFont(tutors::labelFont(pixels));
    // Callers that place their own symbols or words pass an empty string and get the bare frame.
    if (*text != '\0') {
        platform::drawText(p, QRect(2, 2, w - 4, h - 4), Qt::AlignCenter | Qt::TextWordWrap, text);
    }
}

// A pulse with an arrow on the edge the selector counts.
void edgeSelector(QPainter& p, bool falling)
{
    box(p, 50, 50, "");
    p.setPen(QPen(kText, 2));
    // Rows grow downwards, so the high level has the smaller number.
    const int high = 14;
    const int low = 36;
    p.drawLine(8, falling ? high : low, 25, falling ? high : low);
    p.drawLine(25, high, 25, low);
    p.drawLine(25, falling ? low : high, 42, falling ? low : high);
    // Both arrowheads start at row 25, the middle of the edge: the falling one runs down to its
    // tip at 30, the rising one up to 20.
    const int tip = falling ? 30 : 20;
    p.drawLine(21, tip + (falling ? -5 : 5), 25, tip);
    p.drawLine(29, tip + (falling ? -5 : 5), 25, tip);
}

// The lessons paste the dog at (25, 28) in this box, 32 x 28: "Watch" above it and "Timer" below it stay whole,
// and the dog takes the place of "Dog".
void watchdogBox(QPainter& p)
{
    box(p, 82, 82, "");
    p.setPen(kText);
    p.setFont(tutors::labelFont(10));
    platform::drawText(p, QRect(2, 8, 78, 16), Qt::AlignCenter, "Watch");
    // The pasted dog covers rows 28 to 55, which holds this word's rows 34 to 49 but misses
    // "Watch", ending at 23, and "Timer", starting at 58.
    platform::drawText(p, QRect(2, 34, 78, 16), Qt::AlignCenter, "Dog");
    platform::drawText(p, QRect(2, 58, 78, 16), Qt::AlignCenter, "Timer");
}

// The switch's contacts; the lever between them is the lessons' to draw.
void switchBox(QPainter& p)
{
    p.setPen(QPen(kFrame, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(3, 0, 33, 38);
    p.setBrush(kText);
    p.setPen(Qt::NoPen);
    p.drawEllipse(3, 3, 4, 4);
    p.drawEllipse(3, 31, 4, 4);
    // The single right-hand contact lies halfway between the two on the left, at row 17 between 3
    // and 31.
    p.drawEllipse(32, 17, 4, 4);
}

// The name keeps to the top 16 rows, so the space under it stays free; an empty name gives the
// frame alone.
void registerBits(QPainter& p, int w, int h, const char* name)
{
    p.setPen(QPen(kFrame, 2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(1, 1, w - 3, h - 3);
    p.setPen(Qt::yellow);
    p.setFont(tutors::labelFont(11));
    if (*name != '\0') {
        platform::drawText(p, QRect(2, 2, w - 4, 16), Qt::AlignCenter, name);
    }
}

} // namespace

void addTmr0Pictures(tutors::PictureBook& book)
{
    book.add("pictmr0", 33, 93, [](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(40, 40, 40));
        p.drawRect(0, 0, 27, 93);
        p.setBrush(Qt::lightGray);
        for (int i = 0; i < 9; ++i) {
            p.drawRect(27, i * 10 + 3, 6, 4);
        }
    });
    book.add("fosc", 62, 20, [](QPainter& p) { box(p, 62, 20, "Fosc/4", 9); });
    book.add("tmrhl", 50, 50, [](QPainter& p) { edgeSelector(p, true); });
    book.add("tmrlh", 50, 50, [](QPainter& p) { edgeSelector(p, false); });
    // Two names for the same drawing, so that two switches can be addressed separately.
    book.add("swc", 40, 39, [](QPainter& p) { switchBox(p); });
    book.add("swd", 40, 39, [](QPainter& p) { switchBox(p); });
    book.add("sink", 60, 60, [](QPainter& p) { box(p, 60, 60, "Sync\n2 cycles"); });
    book.add("irq", 94, 37, [](QPainter& p) {
        registerBits(p, 94, 37, "");
        p.setPen(kText);
        p.setFont(tutors::labelFont(8));
        platform::drawText(p, QPoint(8, 30), "GIE");
        platform::drawText(p, QPoint(30, 30), "T0IE");
        platform::drawText(p, QPoint(56, 30), "T0IF");
    });
    book.add("wdtb", 82, 82, [](QPainter& p) { watchdogBox(p); });
    book.add("option", 81, 43, [](QPainter& p) { registerBits(p, 81, 43, "OPTION"); });
    book.add("wdtto", 136, 20, [](QPainter& p) { box(p, 136, 20, "WDT Time-Out", 9); });
    // Highlighted twin of wdtto, with the same size and words, so one can be pasted over the
    // other.
    book.add("wdttob", 136, 20, [](QPainter& p) {
        p.fillRect(0, 0, 136, 20, QColor(255, 200, 0));
        p.setPen(Qt::black);
        p.setFont(tutors::labelFont(9));
        platform::drawText(p, QRect(0, 0, 136, 20), Qt::AlignCenter, "WDT Time-Out");
    });
    book.add("PSAS", 38, 21, [](QPainter& p) {
        p.setPen(QPen(kText, 2));
        // One stroke makes the shaft and the upper barb of an arrow pointing left; the line after
        // it adds the lower barb.
        p.drawPolyline(QPolygon({QPoint(36, 10), QPoint(4, 10), QPoint(10, 4)}));
        p.drawLine(4, 10, 10, 16);
    });
}

} // namespace kivohardware
