/*
 * Draws the interrupt pictures, among them control blocks, the port's mismatch test, the INTCON
 * bits and a chip, and adds them to the picture book. Each size is given where the picture is
 * added, while the drawing functions use coordinates measured for that size, so a change to one
 * needs a change to the other. Pictures that replace part of another share its drawing function
 * and differ in offset or colour.
 */
#include "InterruptArtwork.h"

#include <algorithm>

#include "platform/qt/TextDrawing.h"
#include "tutors/engine/ui/Artwork.h"
#include "tutors/engine/ui/QtTextPainter.h"

namespace kivohardware {
namespace {

const QColor kFrame(150, 150, 150);
const QColor kText(235, 235, 235);
const QColor kLabel(255, 255, 0);
const QColor kDigitTeal(0, 128, 128);
const QColor kLedMaroon(128, 0, 0);
const QColor kLead(192, 192, 192);
const QColor kResistor(210, 180, 140);
const QColor kPin(0, 204, 204);

// Frame and text box are measured for the 68 x 50 pictures that all five blocks use.
void controlBlock(QPainter& p, const char* name)
{
    p.setPen(QPen(kFrame, 2));
    p.setBrush(QColor(30, 30, 60));
    p.drawRect(1, 1, 65, 47);
    p.setPen(kText);
    p.setFont(tutors::labelFont(10));
    platform::drawText(p, QRect(2, 2, 64, 46), Qt::AlignCenter | Qt::TextWordWrap, name);
}

// `left` lets one drawing serve two pictures: at 46 it fills the right part of the 88-wide
// "rbchange", at 0 the whole 42-wide "rbchb". As 46 + 42 = 88 and the heights agree, the yellow
// one pasted at column 46 covers the first exactly.
void mismatchBox(QPainter& p, int left, QColor fill, QColor words)
{
    p.setPen(QPen(kFrame, 2));
    p.setBrush(fill);
    p.drawRect(left + 1, 6, 39, 76);
    p.setPen(words);
    p.setFont(tutors::labelFont(9));
    platform::drawText(p, QRect(left + 2, 8, 38, 72), Qt::AlignCenter | Qt::TextWordWrap, "MIS-\nMATCH\nTEST");
}

// RB4 to RB7 enter on the left edge, top to bottom, into the mismatch test on the right.
void portChange(QPainter& p)
{
    p.setFont(tutors::labelFont(8));
    const char* const pins[] = {"RB4", "RB5", "RB6", "RB7"};
    for (int i = 0; i < 4; ++i) {
        // Leads lie at rows 14, 36, 58 and 80, each name in the ten rows just above its own.
        const int row = 14 + 22 * i;
        p.fillRect(0, row, 46, 2, kPin);
        p.setPen(kText);
        platform::drawText(p, QRect(14, row - 11, 30, 10), Qt::AlignLeft, pins[i]);
    }
    mismatchBox(p, 46, QColor(30, 30, 60), kText);
}

// A bit name written downwards, one letter under the other, in the largest face whose letters fit the column and
// whose `rows` lines fit the height it has, as the painter places them: names side by side give the same rows.
void vertical(QPainter& p, int x, int top, int width, int height, const char* name, int rows = 0)
{
    const QString letters(name);
    // Too small a `rows`, the default 0 included, is raised to the number of letters.
    rows = std::max<int>(rows, static_cast<int>(letters.size()));
    // Uniting the boxes of all letters gives the widest and tallest. It also leaves the painter's
    // font at the size tried, which the drawing below relies on.
    const auto letterBox = [&](int pixels) {
        p.setFont(tutors::labelFont(pixels));
        QRect box;
        for (const QChar letter : letters) {
            box |= p.boundingRect(QRect(0, 0, width, height), Qt::AlignCenter, letter);
        }
        return box.size();
    };
    int pixels = 7;
    // Six letters in a height of 35 allow lines of 5 pixels at most. Size 4 is the floor and is
    // taken even if it does not fit.
    while (pixels > 4 && (letterBox(pixels).width() > width || letterBox(pixels).height() * rows > height)) {
        --pixels;
    }
    const int line = letterBox(pixels).height();
    p.setPen(kLabel);
    for (int i = 0; i < letters.size(); ++i) {
        platform::drawText(p, QRect(x, top + i * line, width, line), Qt::AlignCenter, letters.mid(i, 1));
    }
}

void intconBits(QPainter& p)
{
    p.setPen(QPen(kFrame, 2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(1, 1, 76, 64);
    p.setPen(kLabel);
    p.setFont(tutors::labelFont(10));
    platform::drawText(p, QRect(2, 3, 75, 14), Qt::AlignCenter, "INTCON");
    const char* const names[] = {"GIE", "EEIE", "T0IE", "INTE", "RBIE", "T0IF", "INTF", "RBIF"};
    // The zeros in the lessons' own digits, which they later write over bit by bit.
    p.setPen(kDigitTeal);
    tutors::QtTextPainter::draw(p, 7, 22, "00000000", tutors::QtTextPainter::fontFor(tutors::TextStyle{}));
    for (int i = 0; i < 8; ++i) {
        // Columns start at 7, 15 and so on to 63, one for each digit above. Asking for 4 rows
        // holds the three-letter GIE to the same line height limit as its neighbours.
        vertical(p, 7 + 8 * i, 36, 8, 28, names[i], 4);
    }
}

void chip(QPainter& p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 40, 40));
    p.drawRect(6, 0, 21, 93);
    p.setBrush(Qt::lightGray);
    // Nine pins a side, ten rows apart: the last starts at row 83 and ends within the picture's
    // 93.
    for (int i = 0; i < 9; ++i) {
        p.drawRect(0, i * 10 + 3, 6, 4);
        p.drawRect(27, i * 10 + 3, 6, 4);
    }
}

// 5V through a resistor to the LED, whose maroon body holds (8, 58) and (10, 57); its lead leaves at row 64.
void pushButtonLed(QPainter& p)
{
    p.setPen(kText);
    p.setFont(tutors::labelFont(7));
    platform::drawText(p, QRect(0, 0, 17, 8), Qt::AlignCenter, "5V");
    // The pieces join without gaps: lead to row 12, resistor to 30, lead to 50, LED to 62.
    p.fillRect(8, 8, 2, 4, kLead);
    p.fillRect(6, 12, 6, 18, kResistor);
    p.fillRect(8, 30, 2, 20, kLead);
    p.setPen(Qt::NoPen);
    p.setBrush(kLedMaroon);
    p.drawEllipse(3, 50, 12, 12);
    p.fillRect(8, 62, 2, 2, kLead);
    p.fillRect(0, 63, 10, 2, kLead);
}

void level(QPainter& p, bool high)
{
    p.setPen(QPen(QColor(230, 230, 230), 2));
    // The label goes on the free side of the line, below a high one and above a low one.
    const int y = high ? 3 : 16;
    p.drawLine(2, y, 31, y);
    p.setFont(tutors::labelFont(8));
    platform::drawText(p, QRect(0, high ? 6 : 2, 34, 12), Qt::AlignCenter, high ? "HIGH" : "LOW");
}

} // namespace

void addInterruptPictures(tutors::PictureBook& book)
{
    const struct {
        const char* name;
        const char* words;
    } blocks[] = {{"tmrcontrol", "TMR0\nCONTROL"},
                  {"rb0control", "RB0\nCONTROL"},
                  {"eepcontrol", "EEPROM\nCONTROL"},
                  {"irqcontrol", "INTERRUPT\nCONTROL"},
                  {"slpcontrol", "SLEEP\nCONTROL"}};
    for (const auto& b : blocks) {
        // `b` is captured by value because the array is local to this function and the painter may
        // run after it returns; the strings it points to are literals and stay valid.
        book.add(b.name, 68, 50, [b](QPainter& p) { controlBlock(p, b.words); });
    }
    book.add("rbchange", 88, 88, portChange);
    book.add("rbchb", 42, 88, [](QPainter& p) { mismatchBox(p, 0, QColor(255, 255, 0), Qt::black); });
    book.add("intconb", 79, 67, intconBits);
    book.add("eeif", 4, 23, [](QPainter& p) { vertical(p, 0, 0, 4, 23, "EEIF"); });
    book.add("t0cs", 5, 23, [](QPainter& p) { vertical(p, 0, 0, 5, 23, "T0CS"); });
    book.add("intedg", 5, 35, [](QPainter& p) { vertical(p, 0, 0, 5, 35, "INTEDG"); });
    book.add("picirq", 33, 93, chip);
    book.add("pbled", 17, 65, pushButtonLed);
    book.add("clkhi", 34, 20, [](QPainter& p) { level(p, true); });
    book.add("clklow", 34, 20, [](QPainter& p) { level(p, false); });
}

} // namespace kivohardware
