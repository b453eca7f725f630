/*
 * Paints the picture that the animation runs over, either from a table of labelled blocks or from
 * a chip picture supplied by the caller. Both ways end with the bus overlay and give an RGB32
 * image of the canvas size, so callers can use either result alike.
 */
#include "sim/ui/AnimationBackground.h"

#include "sim/ui/BusOverlay.h"
#include "sim/ui/SpriteCanvas.h"

#include <QPainter>
#include <QPolygon>

namespace kivosim {

namespace {

struct Block {
    QRect box;
    const char* label;
};

// Blocks of the chip under the panels (picture coordinates: the window's x less 4).
const Block kBlocks[] = {
    {{140, 2, 145, 46}, "PCLATH      PCL"},
    {{176, 58, 175, 50}, "PC            STACK"},
    {{8, 125, 250, 50}, "PROGRAM MEMORY"},
    {{180, 196, 140, 48}, "RAM  ADDR  DATA"},
    {{120, 262, 200, 50}, "FSR        OPTION"},
    {{400, 2, 130, 180}, "TMR0 EECON1 EEDATA EEADR"},
    {{400, 196, 130, 118}, "PORTA"},
    {{400, 318, 130, 118}, "PORTB"},
    {{260, 130, 70, 44}, "INTCON"},
    {{255, 376, 70, 44}, "STATUS"},
    {{8, 376, 70, 44}, "W"},
};

} // namespace

QImage animationBackground()
{
    QImage picture(SpriteCanvas::kWidth, SpriteCanvas::kHeight, QImage::Format_RGB32);
    picture.fill(QColor(16, 24, 40));
    QPainter p(&picture);
    QFont font = p.font();
    font.setPixelSize(9);
    p.setFont(font);
    for (const Block& block : kBlocks) {
        p.setPen(QColor(90, 110, 150));
        p.setBrush(QColor(28, 40, 64));
        p.drawRect(block.box);
        p.setPen(QColor(150, 170, 210));
        // The label keeps 3 pixels from the sides and 1 from the top and bottom of its block.
        p.drawText(block.box.adjusted(3, 1, -3, -1), Qt::AlignLeft | Qt::AlignTop, block.label);
    }
    // The ALU, a trapezoid the data, literal and W buses drop into.
    const QPolygon alu({QPoint(104, 364), QPoint(184, 364), QPoint(170, 414), QPoint(118, 414)});
    p.setPen(QColor(200, 200, 80));
    p.setBrush(QColor(60, 60, 30));
    p.drawPolygon(alu);
    // The painter must let go of the picture before the overlay draws on it, as an image takes one
    // active painter at a time.
    p.end();
    drawBusOverlay(picture);
    return picture;
}

QImage animationBackground(const QImage& chipPicture)
{
    QImage picture = chipPicture.convertToFormat(QImage::Format_RGB32);
    if (picture.size() != QSize(SpriteCanvas::kWidth, SpriteCanvas::kHeight)) {
        // Stretches to the exact canvas size without keeping the proportions, so that the bus
        // coordinates fit.
        picture = picture.scaled(SpriteCanvas::kWidth, SpriteCanvas::kHeight);
    }
    drawBusOverlay(picture);
    return picture;
}

} // namespace kivosim
