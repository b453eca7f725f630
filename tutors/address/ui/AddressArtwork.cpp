#include "AddressArtwork.h"

#include "tutors/address/core/AddressPictures.h"

#include "platform/qt/TextDrawing.h"
#include "tutors/engine/ui/Artwork.h"
#include "tutors/engine/ui/QtTextPainter.h"

#include <QFontMetrics>
#include <QPolygon>
#include <array>
#include <functional>
#include <map>

namespace kivoaddress {
namespace {

using tutors::labelFont;
using tutors::Painter;

// The house-number digits 0 to F, four pixels wide and seven high, one row of four bits per line.
constexpr std::array<std::array<unsigned char, 7>, 16> kDigitRows{{
    {0x6, 0x9, 0x9, 0x9, 0x9, 0x9, 0x6},
    {0x2, 0x6, 0x2, 0x2, 0x2, 0x2, 0x7},
    {0x6, 0x9, 0x1, 0x2, 0x4, 0x8, 0xF},
    {0xE, 0x1, 0x1, 0x6, 0x1, 0x1, 0xE},
    {0x2, 0x6, 0xA, 0xF, 0x2, 0x2, 0x2},
    {0xF, 0x8, 0xE, 0x1, 0x1, 0x9, 0x6},
    {0x6, 0x8, 0xE, 0x9, 0x9, 0x9, 0x6},
    {0xF, 0x1, 0x2, 0x2, 0x4, 0x4, 0x4},
    {0x6, 0x9, 0x9, 0x6, 0x9, 0x9, 0x6},
    {0x6, 0x9, 0x9, 0x7, 0x1, 0x1, 0x6},
    {0x6, 0x9, 0x9, 0xF, 0x9, 0x9, 0x9},
    {0xE, 0x9, 0x9, 0xE, 0x9, 0x9, 0xE},
    {0x7, 0x8, 0x8, 0x8, 0x8, 0x8, 0x7},
    {0xE, 0x9, 0x9, 0x9, 0x9, 0x9, 0xE},
    {0xF, 0x8, 0x8, 0xE, 0x8, 0x8, 0xF},
    {0xF, 0x8, 0x8, 0xE, 0x8, 0x8, 0x8},
}};
constexpr const char* kDigitNames[16] = {"owe",   "one",  "two", "three", "four", "five", "six", "seven",
                                         "eight", "nine", "aee", "bee",   "cee",  "dee",  "eee", "eff"};

Painter digit(int value)
{
    return [value](QPainter& p, int, int) {
        p.setPen(Qt::black);
        p.fillRect(0, 0, 4, 7, QColor(240, 230, 200)); // the house wall the number is painted on
        for (int row = 0; row < 7; ++row) {
            for (int bit = 0; bit < 4; ++bit) {
                if (kDigitRows[value][row] & (8 >> bit)) {
                    p.drawPoint(bit, row);
                }
            }
        }
    };
}

// A house's door, 11 by 20 pixels from (left, top): the lessons paste the open and the closed door over it.
constexpr QPoint kDoorInHouse(29, 84);
constexpr QSize kDoorSize(11, 20);

void door(QPainter& p, QPoint at, bool open)
{
    p.fillRect(QRect(at, kDoorSize), open ? QColor(30, 20, 10) : QColor(90, 60, 30));
    if (!open) {
        p.setPen(Qt::yellow);
        p.drawPoint(at + QPoint(kDoorSize.width() - 3, kDoorSize.height() / 2));
    }
}

void house(QPainter& p, int w, int h)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(160, 40, 30));
    p.drawPolygon(QPolygon({QPoint(0, 34), QPoint(w / 2, 0), QPoint(w - 1, 34)})); // roof
    p.setBrush(QColor(240, 230, 200));
    p.drawRect(4, 34, w - 8, h - 34);
    door(p, kDoorInHouse, false);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(120, 170, 230));
    p.drawRect(10, 46, 12, 12);
    p.drawRect(w - 22, 60, 12, 12);
}

void roof(QPainter& p, int w, int h, QColor tiles)
{
    p.fillRect(0, 0, w, h, tiles);
    p.setPen(tiles.darker(140));
    for (int y = 6; y < h; y += 8) {
        p.drawLine(0, y, w, y);
    }
    p.drawLine(w / 2, 0, w / 2, h); // the ridge
}

// A register as the lessons show it: its name over its bits, drawn as the lessons write them there (the lesson
// font at 10 points from `bitsAt`), so that a lesson's value covers them.
Painter registerBox(const char* name, const char* bits, QColor frame, QPoint bitsAt)
{
    return [=](QPainter& p, int w, int h) {
        p.setPen(QPen(frame, 2));
        p.drawRect(1, 1, w - 3, h - 3);
        p.setPen(Qt::white);
        p.setFont(labelFont(11));
        platform::drawText(p, QRect(0, 2, w, 16), Qt::AlignCenter, name);
        p.setPen(Qt::darkCyan);
        tutors::QtTextPainter::draw(p, bitsAt.x(), bitsAt.y(), bits,
                                    tutors::QtTextPainter::fontFor(tutors::TextStyle{}));
    };
}

Painter sign(const char* text, QColor board, int fontPixels = 0)
{
    return [=](QPainter& p, int w, int h) {
        p.fillRect(0, 0, w, h, board);
        p.setPen(Qt::white);
        p.drawRect(1, 1, w - 3, h - 3);
        p.setFont(labelFont(fontPixels > 0 ? fontPixels : h > 20 ? 12 : 10));
        platform::drawText(p, QRect(0, 0, w, h), Qt::AlignCenter, text);
    };
}

// The street's name plate on its post. A lesson turns street 0 into street 1 by pasting the 14-pixel "ramst1"
// square 89 pixels right and 3 down of the plate's corner: the plate's digit stands wholly inside that square, and
// the square carries the new digit at the same place on the plate's green.
constexpr QRect kStreetDigit(89, 3, 14, 14);
constexpr int kStreetBaseline = 14; // the digit's line, ascent to descent, fills the square
const QColor kStreetGreen(0, 100, 0);

void streetDigit(QPainter& p, QPoint origin, const char* digit)
{
    p.setPen(Qt::white);
    p.setFont(labelFont(12));
    const int width = QFontMetrics(p.font()).horizontalAdvance(digit);
    platform::drawText(p, origin + QPoint(kStreetDigit.center().x() - width / 2, kStreetBaseline), digit);
}

void streetPlate(QPainter& p, int w, int)
{
    p.fillRect(w / 2 - 2, 20, 5, 12, Qt::gray); // the post
    p.fillRect(0, 0, w, 20, kStreetGreen);
    p.setPen(Qt::white);
    p.drawRect(1, 1, w - 3, 17);
    p.setFont(labelFont(12));
    const int nameRight = kStreetDigit.left() - 2;
    platform::drawText(p, QPoint(nameRight - QFontMetrics(p.font()).horizontalAdvance("RAM Street"), kStreetBaseline),
                       "RAM Street");
    streetDigit(p, QPoint(0, 0), "0");
}

void streetPatch(QPainter& p, int w, int h)
{
    p.fillRect(0, 0, w, h, kStreetGreen);
    streetDigit(p, -kStreetDigit.topLeft(), "1");
}

// The postman from the front: `stride` spreads his legs, `facing` is 1 right or -1 left, `knock` raises an arm.
Painter walker(int stride, int facing, bool knock = false)
{
    return [=](QPainter& p, int w, int) {
        const int cx = w / 2;
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(240, 190, 150));
        p.drawEllipse(cx - 3, 0, 7, 6); // head
        p.setBrush(QColor(40, 60, 160));
        p.drawRect(cx - 3, 6, 7, 7); // coat
        p.setBrush(QColor(150, 100, 40));
        p.drawRect(facing > 0 ? cx - 6 : cx + 2, 7, 4, 5); // mail bag, clear of the 3 columns he steps past
        p.setPen(QPen(QColor(40, 60, 160), 2));
        p.drawLine(cx, 13, cx - stride, 19);
        p.drawLine(cx, 13, cx + stride, 19);
        if (knock) {
            p.drawLine(cx, 8, cx + 6 * facing, 4);
        }
    };
}

// The postman seen from above: head, shoulders and the swing of his legs.
Painter topWalker(int stride, int facing, bool knock = false)
{
    return [=](QPainter& p, int w, int h) {
        const int cy = h / 2;
        p.setPen(QPen(QColor(40, 60, 160), 2));
        p.drawLine(w / 2, cy, w / 2 - 6 * facing, cy - stride);
        p.drawLine(w / 2, cy, w / 2 - 6 * facing, cy + stride);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(40, 60, 160));
        p.drawEllipse(w / 2 - 4, cy - 6, 8, 12);
        p.setBrush(QColor(110, 70, 30));
        p.drawEllipse(w / 2 - 3, cy - 3, 6, 6);
        if (knock) {
            p.setPen(QPen(QColor(240, 190, 150), 2));
            p.drawLine(w / 2, cy - 4, w / 2, 0);
        }
    };
}

Painter dog(int legs, int facing)
{
    return [=](QPainter& p, int, int) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(160, 110, 60));
        p.drawRect(4, 2, 10, 3);                  // body
        p.drawRect(facing > 0 ? 13 : 1, 0, 4, 3); // head
        p.setPen(QColor(160, 110, 60));
        p.drawLine(5, 5, 5 - legs, 7);
        p.drawLine(12, 5, 12 + legs, 7);
        p.drawLine(facing > 0 ? 3 : 14, 2, facing > 0 ? 2 : 15, 0); // tail, clear of the 2 columns it trots past
    };
}

// The display's seven segments, silver while dark, each an area of its own that a flood fill from its seed
// point lights: a, b, c, d, e, f, g as bits 0 to 6 of the pattern. The board is an L: its top right corner stays
// black, since the lesson's table of RETLW lines and the line under it run over it.
void sevenSegment(QPainter& p, int w, int h)
{
    constexpr int kColumnRight = 86; // the board's upright, under PORTB
    constexpr int kFootTop = 59;     // the board's foot, under the table
    const QColor board(40, 40, 40);
    p.fillRect(QRect(QPoint(0, 0), QPoint(kColumnRight, h - 1)), board);
    p.fillRect(QRect(QPoint(0, kFootTop), QPoint(w - 1, h - 1)), board);
    p.setPen(QPen(Qt::gray, 2));
    p.drawPolyline(
        QPolygon({QPoint(kColumnRight - 1, 1), QPoint(1, 1), QPoint(1, h - 2), QPoint(w - 2, h - 2),
                  QPoint(w - 2, kFootTop + 1), QPoint(kColumnRight - 1, kFootTop + 1), QPoint(kColumnRight - 1, 1)}));
    p.fillRect(118, 62, 56, 64, Qt::black); // the display's face
    const QColor dark(0xC0, 0xC0, 0xC0);
    p.fillRect(QRect(QPoint(138, 72), QPoint(150, 76)), dark);   // a
    p.fillRect(QRect(QPoint(154, 78), QPoint(158, 88)), dark);   // b
    p.fillRect(QRect(QPoint(154, 96), QPoint(158, 106)), dark);  // c
    p.fillRect(QRect(QPoint(138, 108), QPoint(150, 112)), dark); // d
    p.fillRect(QRect(QPoint(133, 96), QPoint(137, 106)), dark);  // e
    p.fillRect(QRect(QPoint(133, 78), QPoint(137, 88)), dark);   // f
    p.fillRect(QRect(QPoint(138, 90), QPoint(150, 94)), dark);   // g
    p.setPen(Qt::lightGray);
    p.setFont(labelFont(10));
    platform::drawText(p, QRect(8, 8, 76, 14), Qt::AlignLeft, "PORTB");
    for (int bit = 0; bit < 7; ++bit) { // the resistors from the port's pins, wired to the display
        const int x = 9 + 10 * bit;
        const int wireY = 116 - 9 * bit; // the leftmost lowest, so that no two wires cross
        p.fillRect(x, 30, 5, 20, QColor(210, 180, 140));
        p.drawLine(x + 2, 50, x + 2, wireY);
        p.drawLine(x + 2, wireY, 117, wireY);
    }
}

std::map<std::string, Painter> artwork()
{
    std::map<std::string, Painter> art{
        {"house", house},
        {"roof0", [](QPainter& p, int w, int h) { roof(p, w, h, QColor(160, 40, 30)); }},
        {"roof1", [](QPainter& p, int w, int h) { roof(p, w, h, QColor(40, 90, 160)); }},
        {"tofsr", sign("to FSR", QColor(120, 0, 120))},
        {"vacant", sign("VACANT", QColor(110, 110, 110))},
        {"topsign", sign("RAM St", QColor(0, 100, 0))},
        {"ramst0", streetPlate},
        {"ramst1", streetPatch},
        {"pcl", registerBox("PCL", "00000000", Qt::green, {7, 20})},
        // A red of its own: the crash scenes flash the screen pure red and back, and take that red away with it.
        {"pclath", registerBox("PCLATH", "00000000", QColor(0xE0, 0, 0), {7, 20})},
        {"pc",
         [](QPainter& p, int w, int h) {
             p.setPen(QPen(Qt::yellow, 2));
             p.drawRect(1, 1, w - 3, h - 3);
             p.setPen(Qt::white);
             p.setFont(labelFont(10));
             platform::drawText(p, QRect(0, 3, w, 12), Qt::AlignCenter, "Program Counter"); // above the digits at y 19
         }},
        {"status", registerBox("STATUS", "00011000", Qt::cyan, {8, 23})},
        {"fsr", registerBox("FSR", "00000000", Qt::cyan, {8, 23})},
        {"wreg", registerBox("W Reg", "", Qt::yellow, {8, 23})},
        {"chain",
         [](QPainter& p, int w, int h) {
             p.setPen(QPen(Qt::lightGray, 2));
             for (int y = 0; y < h; y += 8) {
                 p.drawEllipse(1, y, w - 3, 7);
             }
         }},
        {"seg7", sevenSegment},
        // The ROM page markers of the Goto - Call - PCL lesson: pages 0 to 3 of the 16F84's 1K words.
        {"rp1", sign("00-FF", QColor(0, 90, 0), 9)},
        {"rp2", sign("100-1FF", QColor(0, 90, 0), 9)},
        {"rp3", sign("200-2FF", QColor(0, 90, 0), 9)},
        {"rp4", sign("300-3FF", QColor(0, 90, 0), 9)},
        {"opendoor", [](QPainter& p, int, int) { door(p, QPoint(0, 0), true); }},
        {"closedoor", [](QPainter& p, int, int) { door(p, QPoint(0, 0), false); }},
        {"bugal",
         [](QPainter& p, int w, int h) {
             p.setPen(Qt::green);
             p.setFont(labelFont(13));
             platform::drawText(p, QRect(0, 0, w, h), Qt::AlignCenter, "Watch out!");
         }},
        {"man1", walker(0, 1)},
        {"man2", walker(3, 1)},
        {"man3", walker(3, 1)},
        {"man4", walker(2, 1)},
        {"man5", walker(2, 1)},
        {"man6", walker(0, 1, true)},
        {"man7", walker(1, 1, true)},
        {"man8", walker(0, -1)},
        {"indman6", walker(0, -1)},
        {"indman7", walker(2, -1)},
        {"indman8", walker(3, -1)},
        {"indman9", walker(2, -1)},
        {"indman10", walker(3, -1)},
        {"tman1", topWalker(0, 1)},
        {"indman", walker(0, 1, true)},
        {"indman2", walker(0, 1, true)},
        {"indman3", walker(1, 1, true)},
        {"indman4", walker(0, -1, true)},
        {"indman5", walker(0, 1, true)},
        {"indman11", walker(0, -1, true)},
        {"indman12", walker(1, -1, true)},
        {"indman13", walker(0, 1)},
        {"tmand10", topWalker(0, 1, true)},
        {"fsrman3", topWalker(1, 1, true)},
        {"fsrman4", topWalker(0, -1, true)},
        {"fsrman5", topWalker(1, 1, true)},
        {"fsrman6", topWalker(0, -1)},
        {"fsrman7", topWalker(0, 1)},
        {"fsrman8", topWalker(3, 1, true)},
        {"tman19", topWalker(0, -1, true)},
        {"tman20", topWalker(1, -1, true)},
        {"tman21", topWalker(0, -1, true)},
        {"tman22", topWalker(1, -1)},
        {"tman23", topWalker(0, 1, true)},
        {"tman24", topWalker(1, 1, true)},
        {"tman25", topWalker(0, 1, true)},
        {"tman26", topWalker(1, 1)},
        {"norp0",
         [](QPainter& p, int w, int h) {
             // Laid over STATUS's RP0 digit, it ends above the register's frame.
             p.setPen(QPen(Qt::red, 2));
             p.drawLine(3, 3, w - 4, h - 6);
             p.drawLine(w - 4, 3, 3, h - 6);
         }},
        {"pman1", walker(2, -1)},
        {"pman2", walker(1, -1)},
    };
    const std::pair<const char*, Painter> frames[] = {
        {"tman2", topWalker(3, 1)},
        {"tman3", topWalker(5, 1)},
        {"tman4", topWalker(3, 1)},
        {"tman5", topWalker(5, 1)},
        {"tman6", topWalker(0, 1, true)},
        {"tman7", topWalker(1, 1, true)},
        {"tman8", topWalker(0, 1)},
        {"tman9", topWalker(0, 1, true)},
        {"tman10", topWalker(0, -1, true)},
        {"tman11", topWalker(1, -1, true)},
        {"tman12", topWalker(0, -1)},
        {"tman13", topWalker(0, -1, true)},
        {"tman14", topWalker(0, -1)},
        {"tman15", topWalker(3, -1)},
        {"tman16", topWalker(5, -1)},
        {"tman17", topWalker(3, -1)},
        {"tman18", topWalker(5, -1)},
        {"dg1", dog(0, 1)},
        {"dg2", dog(1, 1)},
        {"dg3", dog(2, 1)},
        {"dg4", dog(0, -1)},
        {"dg5", dog(0, -1)},
        {"dg6", dog(1, -1)},
        {"dg7", dog(2, -1)},
    };
    for (const auto& [name, painter] : frames) {
        art[name] = painter;
    }
    for (int value = 0; value < 16; ++value) {
        art[kDigitNames[value]] = digit(value);
    }
    return art;
}

} // namespace

void addAddressPictures(tutors::PictureBook& book)
{
    tutors::addEnginePictures(book, 5);
    tutors::addSizedPictures(book, addressPictureSizes(), artwork());
}

} // namespace kivoaddress
