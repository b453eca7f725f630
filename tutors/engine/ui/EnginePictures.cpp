/*
 * Draws the engine's own pictures and adds them to a PictureBook under fixed names. Small painters
 * for the arrow, the teacher and the board are wrapped in callbacks by addEnginePictures; the
 * left, down and up arrows are the right arrow under a painter transform. Many coordinates are
 * fixed to the sizes given to add, so the two have to change together.
 */
#include "PictureBook.h"

#include "QtTextPainter.h"
#include "platform/qt/TextDrawing.h"

#include <QPolygon>

namespace tutors {
namespace {

void arrowRight(QPainter& p, int w, int h)
{
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::yellow);
    // At 20 by 17 the shaft covers x 0 to 11 and rows 6 to 10, centred on the tip's row 8. It
    // meets the head, which starts at x 11, so no gap shows.
    p.drawRect(0, h / 2 - 2, w - 8, 5);
    p.drawPolygon(QPolygon({QPoint(w - 9, 0), QPoint(w - 1, h / 2), QPoint(w - 9, h - 1)}));
}

void teacher(QPainter& p, int frame)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 204, 153));
    p.drawEllipse(15, 4, 20, 20); // head
    p.setBrush(Qt::darkBlue);
    p.drawRect(13, 25, 24, 26); // coat
    p.setBrush(Qt::gray);
    p.drawRect(15, 51, 8, 10);
    p.drawRect(27, 51, 8, 10);
    p.setPen(QPen(Qt::black, 2));
    const bool happy = frame == 1 || frame == 2 || frame == 3 || frame == 5;
    // Qt counts arcs in sixteenths of a degree, anticlockwise from three o'clock: 200 to 340
    // degrees is the lower curve, a smile, and 20 to 160 the upper, a frown. Of frames 1 to 5 only
    // 4 frowns.
    p.drawArc(19, happy ? 11 : 17, 12, 8, happy ? 200 * 16 : 20 * 16, 140 * 16); // mouth
    p.setPen(QPen(QColor(255, 204, 153), 4));
    switch (frame) {
    case 2: // hands together above the head
        p.drawLine(13, 28, 22, 2);
        p.drawLine(37, 28, 28, 2);
        break;
    case 3: // hands apart
        p.drawLine(13, 28, 2, 6);
        p.drawLine(37, 28, 48, 6);
        break;
    case 4: // arms down
        p.drawLine(13, 28, 7, 50);
        p.drawLine(37, 28, 43, 50);
        break;
    // Frames 1 and 5 both come here and are drawn alike.
    default: // pointing at the board
        p.drawLine(13, 28, 2, 20);
        p.drawLine(37, 28, 43, 50);
        break;
    }
}

void board(QPainter& p, int w, int h, bool top)
{
    p.fillRect(0, 0, w, h, QColor(120, 72, 24)); // wooden frame
    // The top part has no lower border and the bottom part no upper one, so the black runs on when
    // one is set above the other. At height 21 the bottom part has 11 black rows over 10 of frame.
    p.fillRect(10, top ? 50 : 0, w - 20, top ? h - 50 : h - 10, Qt::black);
    if (top) {
        p.setPen(Qt::white);
        p.setFont(QtTextPainter::fontFor({14, true, 0xFFFFFF, {}}));
        platform::drawText(p, QRect(24, 12, 200, 30), Qt::AlignLeft | Qt::AlignVCenter, "Questions");
    }
}

} // namespace

void addEnginePictures(PictureBook& book, int blankSize)
{
    book.add("blank", blankSize, blankSize, [](QPainter&) {});
    book.add("multy", 32, 8, [](QPainter& p) {
        const QColor colours[] = {Qt::red, Qt::yellow, Qt::green, Qt::cyan, Qt::blue, Qt::magenta, Qt::white, Qt::gray};
        // Eight stripes of 4 pixels fill the width of 32.
        for (int i = 0; i < 8; ++i) {
            p.fillRect(i * 4, 0, 4, 8, colours[i]);
        }
    });
    book.add("arrow", 20, 17, [](QPainter& p) { arrowRight(p, 20, 17); });
    book.add("arrowl", 20, 17, [](QPainter& p) {
        // Together with the scale this takes x to 20 - x; without the shift the mirrored arrow
        // would fall left of the picture.
        p.translate(20, 0);
        p.scale(-1, 1);
        arrowRight(p, 20, 17);
    });
    book.add("arrowd", 17, 20, [](QPainter& p) {
        // With the rotation a point (x, y) goes to (17 - y, x), so the tip at (19, 8) ends at (9,
        // 19), at the foot. The arrow is still drawn as 20 by 17, though the picture is 17 by 20.
        p.translate(17, 0);
        p.rotate(90);
        arrowRight(p, 20, 17);
    });
    book.add("arrowu", 17, 20, [](QPainter& p) {
        p.translate(0, 20);
        p.rotate(-90);
        arrowRight(p, 20, 17);
    });
    book.add("bug", 86, 86, [](QPainter& p) {
        p.setPen(QPen(Qt::gray, 3));
        // The outer ends step by 18 and the inner ones by 14, so the first leg rises 8 pixels
        // outwards and the third lies level at 58.
        for (int leg = 0; leg < 3; ++leg) {
            p.drawLine(20, 30 + leg * 14, 4, 22 + leg * 18);
            p.drawLine(66, 30 + leg * 14, 82, 22 + leg * 18);
        }
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::darkGreen);
        p.drawEllipse(18, 20, 50, 56);
        p.setBrush(Qt::green);
        p.drawEllipse(30, 6, 26, 22);
        p.setBrush(Qt::white);
        p.drawEllipse(34, 11, 7, 7);
        p.drawEllipse(45, 11, 7, 7);
    });
    for (int frame = 1; frame <= 5; ++frame) {
        book.add("teach" + std::to_string(frame), 50, 61, [frame](QPainter& p) { teacher(p, frame); });
    }
    book.add("tick", 17, 17, [](QPainter& p) {
        p.setPen(QPen(Qt::green, 3));
        p.drawLine(2, 9, 6, 14);
        p.drawLine(6, 14, 15, 2);
    });
    book.add("cross", 17, 17, [](QPainter& p) {
        p.setPen(QPen(Qt::red, 3));
        p.drawLine(3, 3, 14, 14);
        p.drawLine(14, 3, 3, 14);
    });
    book.add("bbdup", 535, 79, [](QPainter& p) { board(p, 535, 79, true); });
    book.add("bbddn", 535, 21, [](QPainter& p) { board(p, 535, 21, false); });
}

} // namespace tutors
