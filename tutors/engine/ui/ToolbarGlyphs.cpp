/*
 * Draws each icon by name onto a transparent 28 by 28 pixmap, with coordinates fixed to that size.
 * toolbarGlyph() prepares the painter, and drawGlyph() picks the shapes or, for a name with no
 * shape, writes text. Nothing is cached, so each call paints a new icon.
 */
#include "ToolbarGlyphs.h"
#include "platform/qt/TextDrawing.h"

#include <QPainter>
#include <QPixmap>
#include <QPolygon>

namespace tutors {
namespace {

void speaker(QPainter& p, bool on)
{
    p.setBrush(Qt::darkGray);
    p.drawPolygon(
        QPolygon({QPoint(4, 10), QPoint(9, 10), QPoint(15, 4), QPoint(15, 22), QPoint(9, 16), QPoint(4, 16)}));
    p.setBrush(Qt::NoBrush);
    if (on) {
        // Qt takes angles in sixteenths of a degree: starting at -960 with a span of 1920, the arc
        // runs from -60 to +60 degrees and bulges to the right, away from the speaker.
        p.drawArc(14, 7, 8, 12, -60 * 16, 120 * 16);
        p.drawArc(14, 3, 14, 20, -60 * 16, 120 * 16);
    } else {
        p.setPen(QPen(Qt::red, 2));
        p.drawLine(18, 8, 26, 18);
        p.drawLine(26, 8, 18, 18);
    }
}

void drawGlyph(QPainter& p, const QString& name)
{
    p.setPen(QPen(Qt::black, 2));
    if (name == "exit") {
        p.setBrush(QColor(160, 82, 45));
        p.drawRect(8, 3, 14, 20);
        p.drawEllipse(18, 12, 2, 2);
    } else if (name == "stop") {
        p.setBrush(Qt::red);
        p.drawRect(7, 7, 14, 14);
    } else if (name == "filmon" || name == "filmoff") {
        p.setBrush(name == "filmon" ? Qt::green : Qt::gray);
        p.drawRect(4, 6, 22, 16);
        p.setBrush(Qt::white);
        // The holes fall at x = 6, 11, 16 and 21 along both edges; 26 fails the test and ends the
        // loop.
        for (int x = 6; x < 24; x += 5) {
            p.drawRect(x, 7, 2, 2);
            p.drawRect(x, 19, 2, 2);
        }
    } else if (name == "ccup") {
        p.setBrush(Qt::blue);
        p.drawRect(8, 6, 4, 16);
        p.drawRect(17, 6, 4, 16);
    } else if (name == "clap") {
        p.setBrush(Qt::yellow);
        p.drawPolygon(QPolygon({QPoint(7, 6), QPoint(23, 14), QPoint(7, 22)}));
    } else if (name == "skip") {
        p.setBrush(Qt::darkGreen);
        p.drawPolygon(QPolygon({QPoint(4, 6), QPoint(14, 14), QPoint(4, 22)}));
        p.drawPolygon(QPolygon({QPoint(14, 6), QPoint(24, 14), QPoint(14, 22)}));
    } else if (name == "skipint") {
        p.setBrush(Qt::darkGreen);
        p.drawPolygon(QPolygon({QPoint(6, 6), QPoint(18, 14), QPoint(6, 22)}));
        p.drawRect(20, 6, 3, 16);
    } else if (name == "Image1" || name == "Image2") {
        speaker(p, name == "Image2");
    } else {
        // A name without a case of its own is written out as it is. That is how "A", "B" and "C"
        // get their letters, and a mistyped name shows up as text instead of failing.
        const QString text = name == "questions" || name == "help" ? "?"
                             : name == "next"                      ? ">"
                             : name == "leave"                     ? "X"
                                                                   : name;
        QFont font = p.font();
        font.setBold(true);
        font.setPixelSize(16);
        p.setFont(font);
        p.setPen(name == "questions" ? Qt::darkMagenta : Qt::darkBlue);
        platform::drawText(p, QRect(0, 0, 28, 28), Qt::AlignCenter, text);
    }
}

} // namespace

QIcon toolbarGlyph(const QString& name)
{
    QPixmap pixmap(28, 28);
    // A new pixmap has undefined contents, so it is cleared before drawing.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    drawGlyph(painter, name);
    return QIcon(pixmap);
}

} // namespace tutors
