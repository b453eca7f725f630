/*
 * Paints small diagram parts in code and registers them in a picture book, with a short name, a
 * pixel size and a painting callback for each. The helper painters hold the shapes, while
 * addResetPictures supplies sizes, colours, captions and poses. Coordinates count from the top
 * left corner of the picture being painted. Several helpers leave their pen, brush or font set on
 * the painter, so a callback that mixes them must set what it needs before its own strokes.
 */
#include "ResetArtwork.h"

#include "HardwareArtwork.h"

#include "platform/qt/TextDrawing.h"
#include "tutors/engine/ui/Artwork.h"

#include <QPolygon>

namespace kivohardware {
namespace {

// Shades near the wire colours, which no flood fill of the lessons replaces.
const QColor kPinYellow(204, 204, 0);
const QColor kPinRed(204, 0, 0);
const QColor kPinGreen(0, 204, 0);
const QColor kPinAqua(0, 204, 204);
const QColor kFrame(150, 150, 150);
const QColor kResetRed(230, 40, 40);
const QColor kRunGreen(40, 200, 40);
// The wires use full or half strength where the pins use 204, so an exact colour match tells (255,
// 0, 0) from kPinRed's (204, 0, 0).
const QColor kWireRed(255, 0, 0);
const QColor kWireLime(0, 255, 0);
const QColor kWireOlive(128, 128, 0);
const QColor kBrown(160, 110, 60);

void text(QPainter& p, QRect box, const QString& words, QColor colour, int pixels = 10)
{
    p.setPen(colour);
    p.setFont(tutors::labelFont(pixels));
    platform::drawText(p, box, Qt::AlignCenter | Qt::TextWordWrap, words);
}

// The inset leaves room for the 2-pixel pen: at w = 82 the side lines lie at x 2 and 79, inside
// the columns 0 to 81. The interior is not filled, so a caption or wire can be drawn before or
// after the frame.
void frame(QPainter& p, int w, int h, QColor colour)
{
    p.setPen(QPen(colour, 2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(2, 2, w - 5, h - 5);
}

// A wire of the wire colours, as the diagram's lines: a filled run of pixels.
void wire(QPainter& p, QRect run, QColor colour)
{
    p.fillRect(run, colour);
}

// In the 11 x 30 pin pictures this fills columns 0 to 9 and rows 2 to 27, which leaves a margin at
// the top, bottom and right.
void pin(QPainter& p, QColor colour)
{
    p.fillRect(0, 2, 10, 26, colour);
}

// The caption takes the frame's colour, except with the grey kFrame, where it turns white to stay
// readable.
void resetBlock(QPainter& p, int w, int h, QColor colour, const char* caption)
{
    frame(p, w, h, colour);
    text(p, QRect(4, 4, w - 8, h - 8), caption, colour == kFrame ? Qt::white : colour, 11);
}

// The face of the "wdt" dog, so that it replaces the face in place: ear tips when the ears are up, the nose
// opened to a mouth for a bark.
void dog(QPainter& p, int mouth, int ears)
{
    // The head is painted in the coordinates of the whole watchdog box, so the shift brings the
    // box's point (25, 28) to this picture's origin. The reset afterwards puts the ears and mouth
    // back in the picture's own 32 x 28 coordinates.
    p.translate(-25, -28);
    drawWatchDogHead(p);
    p.resetTransform();
    p.setBrush(QColor(110, 70, 30));
    // The ear ellipses start at row -8 and are 16 high, so the picture's edge cuts them and the
    // tips show in rows 0 to 7.
    if (ears) {
        p.drawEllipse(-3, -8, 9, 16);
        p.drawEllipse(26, -8, 9, 16);
    }
    // The red opening hangs from the bottom edge: mouth 8 starts it at row 20, mouth 5 at row 23.
    // The black nose comes last so that it stays on top. With mouth 0 the head keeps the face it
    // was drawn with.
    if (mouth > 0) {
        p.setBrush(kBrown);
        p.drawRect(10, 21, 12, 7);
        p.setBrush(QColor(200, 60, 60));
        p.drawEllipse(10, 28 - mouth, 12, mouth);
        p.setBrush(Qt::black);
        p.drawEllipse(12, 17, 8, 5);
    }
}

// dx and dy move the pupils from the middle of the eyes. A pupil is 2 wide in a 6-wide eye, so
// offsets from -1 to 1 keep it inside the white.
void eyes(QPainter& p, int dx, int dy, bool closed)
{
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(0, 0, 6, 6);
    p.drawEllipse(8, 0, 6, 6);
    // A brown bar across both eyes stands for the lids, and the return skips the pupils, so dx and
    // dy have no effect here.
    if (closed) {
        p.fillRect(0, 2, 14, 3, kBrown);
        return;
    }
    p.setBrush(Qt::black);
    p.drawEllipse(2 + dx, 2 + dy, 2, 2);
    p.drawEllipse(10 + dx, 2 + dy, 2, 2);
}

void chip(QPainter& p, int w, int h)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 40, 40));
    p.drawRect(6, 0, w - 12, h);
    // Left-hand pins from top to bottom; the coloured ones share their shades with the pin
    // pictures. Pin i starts at row i * 10 + 3, so the green one, index 4, lies at row 43.
    const QColor pins[] = {Qt::lightGray, kPinYellow,    Qt::lightGray, Qt::lightGray, kPinGreen,
                           Qt::lightGray, Qt::lightGray, kPinAqua,      kPinRed};
    for (int i = 0; i < 9; ++i) {
        p.setBrush(pins[i]);
        p.drawRect(0, i * 10 + 3, 6, 4);
        p.setBrush(Qt::lightGray);
        p.drawRect(w - 6, i * 10 + 3, 6, 4);
    }
}

void oscillatorWave(QPainter& p, int w, int h, bool shifted)
{
    p.setPen(QPen(Qt::white, 2));
    QPolygon wave;
    for (int x = 2; x < w - 2; ++x) {
        // Half a radian per pixel gives a cycle of about 12.6 pixels, so a shift of 6 moves the
        // wave by nearly half a cycle and turns crests into troughs. At h = 32 it swings up to 10
        // rows around row 16.
        const double phase = (x + (shifted ? 6 : 0)) * 0.5;
        wave << QPoint(x, h / 2 + static_cast<int>(std::sin(phase) * (h / 3)));
    }
    p.drawPolyline(wave);
}

} // namespace

void addResetPictures(tutors::PictureBook& book)
{
    // Where a painter takes a width and height, they must equal the size given to the book, or the
    // shape is cut off or stops short of the edge.
    book.add("picrst", 33, 93, [](QPainter& p) { chip(p, 33, 93); });
    book.add("resetbox", 82, 82, [](QPainter& p) { resetBlock(p, 82, 82, kResetRed, "RESET"); });
    book.add("runbox", 82, 82, [](QPainter& p) { resetBlock(p, 82, 82, kRunGreen, "RUN"); });
    book.add("clearbox", 82, 82, [](QPainter& p) { resetBlock(p, 82, 82, kFrame, "Reset\nControl"); });
    book.add("pinyl", 11, 30, [](QPainter& p) { pin(p, kPinYellow); });
    book.add("pinrd", 11, 30, [](QPainter& p) { pin(p, kPinRed); });
    book.add("pingn", 11, 30, [](QPainter& p) { pin(p, kPinGreen); });
    book.add("pinaq", 11, 30, [](QPainter& p) { pin(p, kPinAqua); });
    book.add("schmitt", 36, 20, [](QPainter& p) {
        p.setPen(QPen(Qt::white, 1));
        p.drawPolygon(QPolygon({QPoint(2, 1), QPoint(33, 10), QPoint(2, 18)}));
        p.drawLine(8, 13, 14, 13);
        p.drawLine(14, 13, 14, 7);
        p.drawLine(11, 7, 17, 7);
    });
    // The pin held high through a resistor, with a push switch to ground. The node below the resistor is a red
    // wire through (25, 60) and down to the switch at x 15 .. 16; the open blade at x 17 .. 18 is what the lesson
    // erases when the switch closes.
    book.add("mclrres", 36, 97, [](QPainter& p) {
        wire(p, QRect(15, 0, 2, 8), kWireRed);
        // The resistor separates two red areas: a fill started in the node below it cannot climb
        // to the supply stub in rows 0 to 7.
        p.fillRect(11, 8, 10, 23, QColor(210, 180, 140));
        wire(p, QRect(15, 31, 2, 41), kWireRed);
        wire(p, QRect(15, 59, 21, 3), kWireRed);
        p.fillRect(17, 72, 2, 6, Qt::gray);
        // The ground wire starts at row 81 while the red wire ends at row 71, so a fill of one
        // does not reach the other.
        wire(p, QRect(15, 81, 2, 8), kWireLime);
        wire(p, QRect(7, 89, 18, 2), kWireLime);
        wire(p, QRect(10, 92, 12, 2), kWireLime);
        wire(p, QRect(13, 95, 6, 2), kWireLime);
    });
    book.add("mclr5v", 36, 62, [](QPainter& p) {
        text(p, QRect(0, 0, 36, 11), "+5V", Qt::white, 9);
        wire(p, QRect(15, 12, 2, 50), kWireOlive);
        // The branch covers the same pixels as the one in mclrres, so both pictures meet a wire at
        // the right edge in the same rows.
        wire(p, QRect(15, 59, 21, 3), kWireOlive);
    });
    book.add("extres", 41, 93, [](QPainter& p) {
        p.setPen(QPen(Qt::lightGray, 2));
        p.drawLine(20, 0, 20, 10);
        p.fillRect(15, 10, 10, 24, QColor(210, 180, 140));
        p.drawLine(20, 34, 20, 60);
        p.drawLine(10, 60, 30, 60);
        p.drawLine(10, 66, 30, 66);
        p.drawLine(20, 66, 20, 80);
        p.drawLine(14, 80, 26, 80);
        // The tap leaves between the resistor, which ends at row 34, and the upper capacitor plate
        // at row 60.
        p.drawLine(20, 44, 40, 44);
        // Each letter beside its part, clear of the MCLR label the lessons write right of the capacitor.
        text(p, QRect(0, 15, 14, 14), "R", Qt::white, 9);
        text(p, QRect(0, 56, 10, 14), "C", Qt::white, 9);
    });
    // Mouth height in rows, and 1 for raised ears. The names dogd and doge hold the same face.
    const struct {
        const char* name;
        int mouth, ears;
    } dogs[] = {{"dogb", 8, 1}, {"dogc", 0, 1}, {"dogd", 0, 0}, {"doge", 0, 0}, {"dogf", 5, 0}};
    for (const auto& d : dogs) {
        // The callback captures a copy of the table entry, so it does not depend on the table
        // after this function returns.
        book.add(d.name, 32, 28, [d](QPainter& p) { dog(p, d.mouth, d.ears); });
    }
    const struct {
        const char* name;
        int dx, dy;
        bool closed;
    } looks[] = {{"deyes1", 1, 0, false},  {"deyes2", -1, 0, false}, {"deyes4", 1, 1, false},  {"deyes5", 0, 1, false},
                 {"deyes6", 1, -1, false}, {"deyes7", 0, 0, true},   {"deyes8", -1, -1, false}};
    for (const auto& l : looks) {
        book.add(l.name, 14, 7, [l](QPainter& p) { eyes(p, l.dx, l.dy, l.closed); });
    }
    book.add("wdte", 91, 40, [](QPainter& p) {
        frame(p, 91, 40, kFrame);
        text(p, QRect(4, 3, 83, 14), "WDTE fuse", Qt::white, 10);
    });
    book.add("fuse", 106, 45, [](QPainter& p) {
        frame(p, 106, 45, kFrame);
        text(p, QRect(4, 3, 98, 16), "PWRTE fuse", Qt::white, 10);
    });
    book.add("meter", 65, 48, [](QPainter& p) {
        p.setPen(QPen(Qt::white, 1));
        p.setBrush(QColor(30, 30, 30));
        p.drawRect(2, 2, 60, 43);
        // Qt counts arc angles in sixteenths of a degree, so this runs from 30 to 150 degrees,
        // symmetric about the top of the dial.
        p.drawArc(8, 8, 48, 44, 30 * 16, 120 * 16);
        text(p, QRect(2, 32, 60, 12), "Vdd", Qt::lightGray, 9);
    });
    book.add("battery", 55, 115, [](QPainter& p) {
        p.setPen(QPen(Qt::lightGray, 2));
        p.setBrush(QColor(60, 60, 90));
        p.drawRect(10, 14, 35, 90);
        p.fillRect(21, 6, 13, 8, Qt::lightGray);
        text(p, QRect(10, 20, 35, 20), "+", Qt::white, 16);
        text(p, QRect(10, 80, 35, 20), "-", Qt::white, 16);
        text(p, QRect(10, 44, 35, 30), "5V", Qt::yellow, 11);
    });
    book.add("ost", 94, 22, [](QPainter& p) { frame(p, 94, 22, kPinAqua); });
    // The Power-up Timer with its own oscillator; its clock wire runs down through (46, 88).
    book.add("pwrt", 94, 117, [](QPainter& p) {
        frame(p, 94, 117, kFrame);
        wire(p, QRect(45, 58, 3, 38), kWireOlive);
    });
    // The two phases of one wave have the same size, so either can replace the other in place.
    book.add("pwrta", 32, 32, [](QPainter& p) { oscillatorWave(p, 32, 32, false); });
    book.add("pwrtb", 32, 32, [](QPainter& p) { oscillatorWave(p, 32, 32, true); });
    book.add("ext2", 40, 20, [](QPainter& p) {
        frame(p, 40, 20, kRunGreen);
        oscillatorWave(p, 40, 20, true);
    });
    book.add("status", 81, 43, [](QPainter& p) {
        frame(p, 81, 43, kFrame);
        text(p, QRect(4, 3, 73, 16), "STATUS", Qt::yellow, 11);
    });
}

} // namespace kivohardware
