/*
 * Paints a picture and a matching mask for each sprite kind and hands out references to them. The
 * size comes from the direction codes, the colour and label from the kind, and one outline fills
 * both bitmaps: black on white in the mask, coloured on black in the picture. That pairing lets a
 * caller AND the mask and OR the picture to lay down just the shape.
 */
#include "sim/ui/SpritePictures.h"

#include "platform/qt/Fonts.h"
#include "platform/qt/TextDrawing.h"

#include <QPainter>
#include <QPainterPath>
#include <array>

namespace kivosim {

namespace {

// The count rests on Crash being the last enumerator; a kind added after it would fall outside the
// picture table.
constexpr int kKinds = static_cast<int>(SpriteKind::Crash) + 1;

struct Look {
    QColor colour;
    const char* label;
};

Look lookOf(SpriteKind kind)
{
    switch (kind) {
    case SpriteKind::DataRight:
    case SpriteKind::DataLeft:
    case SpriteKind::DataUp:
    case SpriteKind::DataDown:
        return {QColor(0, 200, 0), "D"};
    case SpriteKind::AddressRight:
    case SpriteKind::AddressLeft:
    case SpriteKind::AddressUp:
    case SpriteKind::AddressDown:
        return {QColor(0, 160, 255), "A"};
    case SpriteKind::ProgramRight:
    case SpriteKind::ProgramLeft:
    case SpriteKind::ProgramDown:
    case SpriteKind::ProgramFalling:
        return {QColor(255, 140, 0), "P"};
    case SpriteKind::PcDown:
        return {QColor(0, 220, 220), "PC"};
    case SpriteKind::ArrowRight:
    case SpriteKind::ArrowLeft:
        return {QColor(255, 255, 0), ""};
    case SpriteKind::EepromDot:
        return {QColor(255, 0, 255), ""};
    case SpriteKind::Crash:
        return {QColor(255, 40, 40), "!"};
    }
    return {Qt::white, ""};
}

QSize sizeOf(SpriteKind kind)
{
    // Direction codes run from 1 until directionOf() returns null. The first code with this sprite
    // gives the size; a kind without a code gets one pixel.
    for (int code = 1; const Direction* dir = directionOf(code); ++code) {
        if (dir->sprite == kind) {
            return {dir->width, dir->height};
        }
    }
    return {1, 1};
}

QPainterPath shapeOf(SpriteKind kind, QSize size)
{
    QPainterPath path;
    const QRectF box(0, 0, size.width(), size.height());
    switch (kind) {
    // At a width of 20 the shaft covers x 0 to 14 and the head narrows from there to its tip at x
    // 20, y 3.
    case SpriteKind::ArrowRight:
        path.addRect(0, 2, size.width() - 6, 2);
        path.moveTo(size.width() - 6, 0);
        path.lineTo(size.width(), 3);
        path.lineTo(size.width() - 6, 6);
        path.closeSubpath();
        break;
    case SpriteKind::ArrowLeft:
        path.addRect(6, 2, size.width() - 6, 2);
        path.moveTo(6, 0);
        path.lineTo(0, 3);
        path.lineTo(6, 6);
        path.closeSubpath();
        break;
    case SpriteKind::EepromDot:
        path.addEllipse(box);
        break;
    case SpriteKind::Crash: {
        // A burst: the word broken on the floor of the picture.
        path.moveTo(0, size.height());
        // Nine points alternate between half height and y 2; at a width of 80 the peaks stand at x
        // 10, 30, 50 and 70.
        for (int i = 0; i <= 8; ++i) {
            const double x = size.width() * i / 8.0;
            path.lineTo(x, i % 2 ? 2 : size.height() / 2.0);
        }
        path.lineTo(size.width(), size.height());
        path.closeSubpath();
        break;
    }
    default:
        path.addRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
        break;
    }
    return path;
}

SpritePicture draw(SpriteKind kind)
{
    const QSize size = sizeOf(kind);
    const Look look = lookOf(kind);
    const QPainterPath shape = shapeOf(kind, size);
    SpritePicture picture{QImage(size, QImage::Format_RGB32), QImage(size, QImage::Format_RGB32)};
    picture.image.fill(Qt::black);
    picture.mask.fill(Qt::white);
    {
        QPainter p(&picture.mask);
        p.fillPath(shape, Qt::black);
    }
    QPainter p(&picture.image);
    p.fillPath(shape, look.colour);
    if (*look.label) {
        // The shorter side less 4 sets the font size, so a 30 by 16 picture asks for 12.
        p.setFont(platform::fonts::msSansSerif(std::min(size.width(), size.height()) - 4, true));
        p.setPen(QColor(20, 20, 20));
        platform::drawText(p, QRect(QPoint(0, 0), size), Qt::AlignCenter, look.label);
    }
    return picture;
}

} // namespace

const SpritePicture& spritePicture(SpriteKind kind)
{
    // The whole table is drawn on the first call, which needs the Qt application to exist because
    // text is painted. Later calls just index it by the kind's value.
    static const std::array<SpritePicture, kKinds> pictures = [] {
        std::array<SpritePicture, kKinds> all;
        for (int k = 0; k < kKinds; ++k) {
            all[static_cast<std::size_t>(k)] = draw(static_cast<SpriteKind>(k));
        }
        return all;
    }();
    return pictures[static_cast<std::size_t>(kind)];
}

} // namespace kivosim
