/*
 * Paints the button glyphs on black 32-pixel squares and derives the greyed versions from finished
 * pictures. buttonPicture sets up one painter with a white pen and picks the drawing by name; the
 * helpers share that painter, so a pen or brush set by one stays in force for what follows.
 * greyedColumn works from the icons the buttons currently hold, passing them through
 * greyedPicture, so it follows any icon change made before the call.
 */
#include "ButtonPictures.h"

#include "platform/qt/Fonts.h"
#include "platform/qt/TextDrawing.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>
#include <algorithm>

namespace kivolingo {
namespace {

constexpr int kSize = 32;

// The brush fills the sheet, while the outline and the three text lines use the pen the caller
// left.
void drawPage(QPainter& p, QColor paper)
{
    p.setBrush(paper);
    p.drawRect(8, 4, 16, 22);
    p.drawLine(11, 10, 21, 10);
    p.drawLine(11, 14, 21, 14);
    p.drawLine(11, 18, 18, 18);
}

void drawDisk(QPainter& p, QColor body)
{
    p.setBrush(body);
    p.drawRect(6, 6, 20, 20);
    p.setBrush(Qt::white);
    p.drawRect(10, 6, 12, 7);
}

void drawLetters(QPainter& p, const QString& text, QColor colour)
{
    // Up to two characters get size 14; "ASM" and "..." drop to 10 to fit the square.
    p.setFont(platform::fonts::arial(text.size() > 2 ? 10 : 14, true));
    p.setPen(colour);
    platform::drawText(p, QRect(0, 0, kSize, kSize), Qt::AlignCenter, text);
}

// A screen and a plug: green while the debug connection stands, grey otherwise.
void drawLink(QPainter& p, QColor state)
{
    p.setBrush(QColor(60, 60, 60));
    p.drawRect(4, 6, 16, 12);
    p.drawLine(12, 18, 12, 22);
    p.drawLine(7, 22, 17, 22);
    // Changed only after the screen and its stand are drawn, so the state colour reaches just the
    // cable.
    p.setPen(QPen(state, 2.5));
    p.drawLine(20, 12, 28, 12);
    p.drawLine(28, 12, 28, 26);
}

void drawBin(QPainter& p, bool full)
{
    p.setBrush(QColor(120, 120, 120));
    p.drawRect(9, 10, 14, 17);
    p.drawLine(7, 9, 25, 9);
    if (full) {
        p.setBrush(Qt::white);
        p.drawRect(11, 4, 7, 6);
        p.drawRect(15, 5, 7, 5);
    }
}

} // namespace

QPixmap buttonPicture(const QString& name)
{
    QPixmap picture(kSize, kSize);
    // A name that matches no branch below returns this plain black square.
    picture.fill(Qt::black);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::white, 1.5));
    // A switch shows green while it is on, grey while off.
    const bool on = name.endsWith('t');
    // The last letter decides: "codet" gives green, "codec" grey. Names outside the switch pairs
    // get a value too, but their branches don't use it; "pcon" ends in n and so picks its own
    // colour.
    const QColor state = on ? QColor(0, 200, 0) : QColor(150, 150, 150);
    if (name == "open") {
        p.setBrush(QColor(230, 190, 60));
        p.drawRect(5, 10, 22, 15);
        p.drawRect(5, 7, 9, 3);
    } else if (name == "save") {
        drawDisk(p, QColor(60, 90, 200));
    } else if (name == "saveas") {
        drawDisk(p, QColor(60, 90, 200));
        drawLetters(p, "...", Qt::yellow);
    } else if (name == "clear") {
        drawPage(p, Qt::white);
        p.setPen(QPen(Qt::red, 3));
        p.drawLine(6, 6, 26, 26);
    } else if (name == "compile") {
        drawLetters(p, "C", QColor(255, 200, 0));
    } else if (name == "codec" || name == "codet") {
        drawPage(p, state);
    } else if (name == "insc" || name == "inst") {
        drawLetters(p, "?", state);
    } else if (name == "assemc" || name == "assemt") {
        drawLetters(p, "ASM", state);
    } else if (name == "program") {
        p.setBrush(QColor(80, 80, 80));
        p.drawRect(9, 5, 14, 22);
        // Five pins on each side, at y = 8, 12, 16, 20 and 24.
        for (int y = 8; y <= 24; y += 4) {
            p.drawLine(5, y, 9, y);
            p.drawLine(23, y, 27, y);
        }
    } else if (name == "help") {
        drawLetters(p, "i", QColor(0, 160, 255));
    } else if (name == "pcon" || name == "pcoff") {
        drawLink(p, name == "pcon" ? QColor(0, 200, 0) : QColor(150, 150, 150));
    } else if (name == "trash" || name == "trashful") {
        drawBin(p, name == "trashful");
    }
    return picture;
}

QPixmap greyedPicture(const QPixmap& picture)
{
    // Fixes the layout at 32 bits a pixel, which the cast of each scan line to QRgb relies on.
    QImage image = picture.toImage().convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // Brightened before it is dimmed, so that the dark blue of the disks still reads on black.
            const int grey = std::min(255, qGray(line[x]) * 3 / 2) * 3 / 5;
            // White goes 255, 255, 153; the disk blue (60, 90, 200) has grey 96 and goes to 144,
            // then 86. Black stays 0, so the background doesn't change.
            line[x] = qRgb(grey, grey, grey);
        }
    }
    return QPixmap::fromImage(image);
}

QPixmap greyedColumn(const QWidget& panel)
{
    QPixmap column(panel.size());
    column.fill(Qt::black);
    QPainter p(&column);
    // Direct children only, because a button's geometry is relative to its parent and would be
    // misplaced here if it sat in a nested widget.
    for (const QToolButton* button : panel.findChildren<QToolButton*>(Qt::FindDirectChildrenOnly)) {
        const QPixmap picture = greyedPicture(button->icon().pixmap(button->iconSize()));
        // Centres the picture on the button, since the icon is usually smaller than the button
        // around it.
        const QPoint corner = button->geometry().center() - QPoint(picture.width() / 2, picture.height() / 2);
        p.drawPixmap(corner, picture);
    }
    return column;
}

} // namespace kivolingo
