#include "SleepArtwork.h"

#include "platform/qt/TextDrawing.h"
#include "tutors/engine/ui/Artwork.h"

namespace kivohardware {
namespace {

const QColor kWireRed(255, 0, 0);
const QColor kLedMaroon(128, 0, 0);
const QColor kLead(192, 192, 192);
const QColor kResistor(210, 180, 140);
const QColor kGround(0, 170, 0);
const QColor kFrame(150, 150, 150);

void text(QPainter& p, QRect box, const char* words, QColor colour, int pixels)
{
    p.setPen(colour);
    p.setFont(tutors::labelFont(pixels));
    platform::drawText(p, box, Qt::AlignCenter, words);
}

void ground(QPainter& p, int x, int y, QColor colour)
{
    p.fillRect(x - 9, y, 19, 2, colour);
    p.fillRect(x - 6, y + 4, 13, 2, colour);
    p.fillRect(x - 3, y + 8, 7, 2, colour);
}

// A pull-up from 5V to the node at (49, 43), from which the signal runs out to the right edge and down to the
// button (rows 62 to 85), whose other side goes to ground. The node's wiring is pure red: a press fills it lime.
void rb0Circuit(QPainter& p)
{
    text(p, QRect(30, 0, 38, 11), "+5V", Qt::white, 9);
    p.fillRect(48, 11, 3, 4, kWireRed);
    p.fillRect(44, 15, 11, 21, kResistor);
    p.fillRect(48, 36, 3, 26, kWireRed);
    p.fillRect(48, 42, 49, 3, kWireRed);
    p.setPen(QPen(kFrame, 2));
    p.setBrush(QColor(60, 60, 60));
    p.drawRect(3, 63, 90, 21);
    text(p, QRect(4, 64, 88, 19), "RB0 IRQ", Qt::white, 11);
    p.fillRect(48, 86, 3, 12, kGround);
    ground(p, 49, 98, kGround);
}

void bloodshotEye(QPainter& p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(0, 0, 99, 74);
    p.setPen(QPen(QColor(220, 30, 30), 1));
    const QLine veins[] = {{4, 37, 20, 33},  {20, 33, 30, 36}, {8, 20, 24, 26},  {12, 56, 28, 46},
                           {96, 37, 80, 40}, {80, 40, 70, 36}, {90, 18, 74, 27}, {88, 58, 72, 48}};
    for (const QLine& vein : veins) {
        p.drawLine(vein);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(200, 40, 40));
    p.drawEllipse(29, 20, 39, 35);
    p.setBrush(Qt::black);
    p.drawEllipse(36, 26, 25, 23);
}

void cross(QPainter& p)
{
    p.setPen(QPen(kWireRed, 5, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(4, 4, 32, 36);
    p.drawLine(32, 4, 4, 36);
}

void intcon(QPainter& p)
{
    p.setPen(QPen(kFrame, 2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(1, 1, 89, 74);
    text(p, QRect(2, 3, 88, 14), "INTCON", Qt::yellow, 11);
    p.setPen(Qt::yellow);
    p.setFont(tutors::labelFont(8));
    const struct {
        int x;
        const char* name;
    } bits[] = {{2, "GIE"}, {26, "INTE"}, {50, "INTF"}};
    for (const auto& b : bits) {
        platform::drawText(p, QRect(b.x, 40, 24, 12), Qt::AlignCenter, b.name);
    }
}

// The lead comes in at row 6 on the left, down to the LED, whose maroon body holds (19, 88), and on to ground.
void led(QPainter& p)
{
    p.fillRect(0, 5, 20, 2, kLead);
    p.fillRect(18, 5, 2, 68, kLead);
    p.setPen(Qt::NoPen);
    p.setBrush(kLedMaroon);
    p.drawEllipse(7, 74, 25, 28);
    p.fillRect(18, 103, 2, 22, kLead);
    ground(p, 19, 125, kLead);
}

} // namespace

void addSleepPictures(tutors::PictureBook& book)
{
    book.add("rb0", 97, 109, rb0Circuit);
    book.add("bloodshot", 100, 75, bloodshotEye);
    book.add("crox", 36, 40, cross);
    book.add("intcon", 92, 77, intcon);
    book.add("led", 32, 140, led);
}

} // namespace kivohardware
