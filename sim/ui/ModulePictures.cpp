/*
 * Draws the pictures of the modules that sit at the ports, with painter calls instead of image
 * files, and recolours the seven-segment picture as its pins change. modulePicture turns a short
 * name into one drawing, and a module's states are separate names that lead to the same helper
 * with a different flag. The seven-segment display works otherwise: it is drawn once with
 * everything off, and SetSeg7 then flood-fills lamps and segments in that image. The lit or dark
 * state is therefore held in the pixels themselves, so drawing and filling have to use exactly the
 * same ModuleColour values.
 */
#include "ModulePictures.h"

#include "platform/qt/Fonts.h"
#include "platform/qt/TextDrawing.h"

#include <QPainter>
#include <QPolygon>
#include <algorithm>
#include <vector>

namespace kivosim {
namespace {

const QColor kBoard{0, 96, 72};
const QColor kInk{255, 255, 255};
const QColor kRing{192, 192, 192};
const QColor kKeyUp{200, 200, 200};
const QColor kKeyDown{96, 96, 96};
const QColor kWire{255, 255, 0};

// The fill is needed because a new QImage starts with undefined pixels. RGB32 keeps every pixel
// opaque, which lets floodSurface compare pixels directly with QColor::rgb().
QImage blank(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(kBoard);
    return image;
}

// Leaves its font and its white pen set on the painter, so whatever is drawn next takes that pen
// unless the caller sets another.
void caption(QPainter& p, int x, int y, const QString& text)
{
    p.setFont(platform::fonts::msSansSerif(9, true));
    p.setPen(kInk);
    // The caption has the picture's width from where it starts.
    platform::drawText(p, QRect(x, y, p.device()->width() - x, 11), Qt::AlignLeft | Qt::AlignTop, text);
}

// A push key: raised when up, sunk when held down.
void key(QPainter& p, QRect area, bool down)
{
    p.setPen(Qt::black);
    p.setBrush(down ? kKeyDown : kKeyUp);
    // A one-pixel pen draws an outline one pixel wider and higher than its rectangle, hence the
    // -1. The 8 by 16 key at (36, 19) ends at x 43 and y 34, and its wire can start at y 35.
    p.drawRect(area.adjusted(0, 0, -1, -1));
    p.setPen(down ? kKeyUp : Qt::white);
    p.drawLine(area.topLeft() + QPoint(1, 1), area.topRight() + QPoint(-2, 1));
}

// The RA4 wire comes in from the port on the left.
void ra4Wire(QPainter& p, int y, int toX)
{
    p.setPen(QPen(kWire, 2));
    p.drawLine(0, y, toX, y);
    caption(p, 2, y - 12, "RA4");
}

QImage ledPicture(bool lit)
{
    QImage image = blank(92, 91);
    QPainter p(&image);
    caption(p, 2, 2, "RA4 OC");
    ra4Wire(p, 60, 46);
    // ra4Wire ends with a caption, which changed the pen, so the wire pen is set again.
    p.setPen(QPen(kWire, 2));
    p.drawLine(46, 60, 46, 52);
    p.drawLine(46, 30, 46, 14);
    p.drawLine(46, 14, 86, 14);
    caption(p, 66, 16, "+5V");
    p.setPen(Qt::black);
    p.setBrush(lit ? QColor(255, 0, 0) : QColor(96, 0, 0));
    p.drawEllipse(QPoint(46, 41), 10, 10);
    if (lit) {
        p.setPen(QPen(QColor(255, 160, 160), 1));
        p.drawLine(60, 30, 68, 24);
        p.drawLine(62, 38, 72, 36);
    }
    return image;
}

QImage schmittPicture(bool down)
{
    QImage image = blank(92, 91);
    QPainter p(&image);
    caption(p, 2, 2, "Schmitt");
    key(p, QRect(36, 19, 8, 16), down);
    p.setPen(QPen(kWire, 2));
    p.drawLine(40, 35, 40, 48);
    p.drawRect(36, 48, 8, 14); // the resistor
    p.drawLine(40, 62, 40, 72);
    p.drawLine(30, 72, 50, 72); // the capacitor
    p.drawLine(30, 76, 50, 76);
    p.drawLine(40, 67, 64, 67);
    // Without this the triangle would be filled with the brush that key() left behind.
    p.setBrush(Qt::NoBrush);
    p.drawPolygon(QPolygon({QPoint(64, 58), QPoint(64, 76), QPoint(80, 67)})); // the trigger
    ra4Wire(p, 86, 24);
    p.drawLine(24, 86, 86, 86);
    p.drawLine(86, 86, 86, 67);
    p.drawLine(80, 67, 86, 67);
    return image;
}

QImage signalPicture(bool high)
{
    QImage image = blank(92, 91);
    QPainter p(&image);
    caption(p, 2, 2, "Signal");
    p.setPen(QPen(kInk, 1));
    p.drawPolyline(QPolygon({QPoint(20, 50), QPoint(20, 30), QPoint(40, 30), QPoint(40, 50), QPoint(60, 50),
                             QPoint(60, 30), QPoint(80, 30)}));
    p.setPen(Qt::black);
    p.setBrush(high ? QColor(255, 0, 0) : QColor(96, 0, 0));
    p.drawEllipse(QPoint(80, 70), 6, 6);
    caption(p, 20, 56, high ? "HIGH" : "LOW");
    ra4Wire(p, 84, 74);
    return image;
}

// The push switch: contacts apart when open, together when closed, half way while they bounce.
QImage switchPicture(bool closed, bool bouncing)
{
    QImage image = blank(92, 91);
    QPainter p(&image);
    caption(p, 2, 2, "Switch");
    ra4Wire(p, 40, 40);
    p.setPen(QPen(kWire, 2));
    p.drawLine(40, 40, 40, 80);
    p.drawLine(40, 80, 60, 80);
    p.drawLine(86, 80, 86, 66);
    p.drawLine(60, 80, 86, 80);
    caption(p, 44, 82 - 11, "0V");
    key(p, QRect(68, 48, 11, 19), closed);
    // Distance of the moving contact from the fixed one at y 58: 0 when closed, 7 when open and 3
    // while bouncing in either direction. For "debfn" the key is up and the letters differ, so the
    // contact is drawn at y 55, starting at x 63.
    const int gap = closed ? (bouncing ? 3 : 0) : (bouncing ? 3 : 7);
    p.setPen(QPen(kInk, 2));
    p.drawLine(40, 58, 60, 58);
    p.drawLine(60 + gap, 58 - gap, 66, 58 - gap);
    if (bouncing) {
        p.setPen(QPen(QColor(255, 255, 128), 1));
        p.drawLine(58, 52, 62, 48);
        p.drawLine(62, 54, 66, 50);
    }
    return image;
}

void pinLabels(QPainter& p, const std::vector<int>& pins)
{
    for (int bit : pins) {
        // A caption is 11 pixels high, so starting 5 above the lamp's centre puts the label level
        // with it.
        caption(p, 1, kLampY[bit] - 5, QString("RB%1").arg(bit));
    }
}

QImage sevenSegmentPicture()
{
    QImage image = blank(92, 147);
    QPainter p(&image);
    pinLabels(p, {0, 1, 2, 3, 4, 5, 6, 7});
    for (int y : kLampY) {
        // No outline, so that each lamp is one even surface. The ring around it is the border that
        // stops the flood fill, and its colour must differ from both lamp colours.
        p.setPen(Qt::NoPen);
        p.setBrush(kRing);
        p.drawEllipse(QPoint(kLampX, y), 7, 7);
        p.setBrush(ModuleColour::LampOff);
        p.drawEllipse(QPoint(kLampX, y), 5, 5);
    }
    p.setBrush(Qt::black);
    p.drawRect(37, 34, 52, 74);
    p.setBrush(ModuleColour::SegmentOff);
    // The index is the port B bit: clockwise from the top for 0 to 5, then the middle bar and the
    // point. Black pixels have to remain between neighbours, or a fill would run from one segment
    // into the next, and kSegmentPoint[i] must lie inside rectangle i.
    const QRect segments[8] = {{46, 41, 25, 5}, {71, 47, 5, 20}, {71, 74, 5, 19}, {46, 96, 25, 5},
                               {40, 74, 5, 19}, {40, 47, 5, 20}, {46, 68, 25, 5}, {78, 95, 5, 5}};
    for (const QRect& segment : segments) {
        p.drawRect(segment);
    }
    caption(p, 40, 112, "7 Seg");
    return image;
}

QImage portBKeyPicture(bool down, const QString& name, const std::vector<int>& pins)
{
    QImage image = blank(92, 147);
    QPainter p(&image);
    pinLabels(p, pins);
    p.setPen(QPen(kWire, 2));
    for (int bit : pins) {
        p.drawLine(22, kLampY[bit], 40, kLampY[bit]);
    }
    // Joins the pin wires to the key's contact at y 42, also when the pins all lie on one side of
    // it. The list must not be empty, as its first and last pins give the ends.
    p.drawLine(40, std::min(42, kLampY[pins.front()]), 40, std::max(42, kLampY[pins.back()]));
    p.drawLine(40, 42, 52, 42);
    p.drawLine(66, 42, 84, 42);
    p.drawLine(84, 42, 84, 10);
    caption(p, 62, 12, "+5V");
    key(p, QRect(52, 28, 15, 30), down);
    caption(p, 44, 64, name);
    return image;
}

QImage pullupPicture(bool flash)
{
    QImage image(33, 25, QImage::Format_RGB32);
    image.fill(flash ? QColor(255, 255, 0) : QColor(192, 192, 192));
    QPainter p(&image);
    p.setFont(platform::fonts::msSansSerif(9, true));
    p.setPen(Qt::black);
    platform::drawText(p, image.rect(), Qt::AlignCenter, "PU");
    return image;
}

} // namespace

// Names are matched exactly, case included. An unknown name gives a null QImage, which a caller
// can detect with isNull().
QImage modulePicture(const QString& name)
{
    if (name == "paf" || name == "pan") {
        return ledPicture(name == "pan");
    }
    if (name == "past" || name == "pastn") {
        return schmittPicture(name == "pastn");
    }
    if (name == "pasgl" || name == "pasgh") {
        return signalPicture(name == "pasgh");
    }
    if (name == "debff" || name == "debfn" || name == "debnf" || name == "debnn") {
        // The first letter is the key (n: held down, the switch closed), the second the contacts.
        return switchPicture(name[3] == 'n', name[3] != name[4]);
    }
    if (name == "pbm") {
        return sevenSegmentPicture();
    }
    if (name == "pbiqf" || name == "pbiqn") {
        return portBKeyPicture(name == "pbiqn", "RB7-RB4", {4, 5, 6, 7});
    }
    if (name == "pbrbf" || name == "pbrbn") {
        return portBKeyPicture(name == "pbrbn", "RB0/INT", {0});
    }
    if (name == "pupa" || name == "pupb") {
        return pullupPicture(name == "pupb");
    }
    return {};
}

// Recolours the connected area of one colour around a point, going sideways and up or down but not
// diagonally. If the point does not have the expected colour, nothing happens, so asking for a
// state already shown is harmless. Equal colours must be turned away here, since filled pixels
// would go on matching and the loop would not end.
void floodSurface(QImage& image, QPoint at, QColor surface, QColor fill)
{
    const QRgb from = surface.rgb();
    const QRgb to = fill.rgb();
    if (!image.rect().contains(at) || from == to || image.pixel(at) != from) {
        return;
    }
    std::vector<QPoint> todo{at};
    while (!todo.empty()) {
        const QPoint point = todo.back();
        todo.pop_back();
        // A pixel can be pushed by several neighbours before its turn comes, so its colour is
        // checked again when it is taken out.
        if (!image.rect().contains(point) || image.pixel(point) != from) {
            continue;
        }
        image.setPixel(point, to);
        todo.push_back(point + QPoint(1, 0));
        todo.push_back(point + QPoint(-1, 0));
        todo.push_back(point + QPoint(0, 1));
        todo.push_back(point + QPoint(0, -1));
    }
}

// Each of the low eight bits drives one lamp and the segment of the same number; higher bits are
// ignored. With pins 0x06, bits 1 and 2 light lamps RB1 and RB2 and both right-hand segments,
// which shows a 1, and the rest goes dark.
void SetSeg7(QImage& display, unsigned pins)
{
    for (int bit = 0; bit < 8; ++bit) {
        const QPoint lamp(kLampX, kLampY[bit]);
        if (pins & (1u << bit)) {
            floodSurface(display, lamp, ModuleColour::LampOff, ModuleColour::LampOn);
        } else {
            floodSurface(display, lamp, ModuleColour::LampOn, ModuleColour::LampOff);
        }
    }
    for (int segment = 0; segment < 8; ++segment) {
        const QPoint at = kSegmentPoint[segment];
        if (pins & (1u << segment)) {
            floodSurface(display, at, ModuleColour::SegmentOff, ModuleColour::SegmentOn);
        } else {
            floodSurface(display, at, ModuleColour::SegmentOn, ModuleColour::SegmentOff);
        }
    }
    QPainter p(&display);
    p.setPen(ModuleColour::Dot);
    p.setFont(platform::fonts::formFont());
    platform::drawText(p, QRect(74, 2, 8, 12), Qt::AlignLeft | Qt::AlignTop, ".");
}

} // namespace kivosim
