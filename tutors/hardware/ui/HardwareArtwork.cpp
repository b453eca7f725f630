/*
 * Draws the tutor's pictures with QPainter and enters them by name in a picture book. Small
 * factories return painters that remember a label and colours, and the artwork table maps each
 * name to such a painter, a lambda or a plain function, which is handed its width and height when
 * it draws. The table joins the sizes from hardwarePictureSizes when the book is filled. Lessons
 * paste or flood fill over some of these pictures, so the coordinates and colours those share have
 * to change together.
 */
#include "HardwareArtwork.h"

#include "InterruptArtwork.h"
#include "ResetArtwork.h"
#include "SleepArtwork.h"
#include "Tmr0Artwork.h"

#include "tutors/hardware/core/HardwarePictures.h"

#include "platform/qt/TextDrawing.h"
#include "tutors/engine/ui/Artwork.h"

#include <QPolygon>
#include <map>

namespace kivohardware {
namespace {

using tutors::labelFont;
using tutors::Painter;

// A register or block of the chip: a framed box with its name.
Painter block(const char* label, QColor frame, QColor text)
{
    // The painter runs after block has returned, so it captures by value. Of the label only the
    // pointer is copied: pass a string literal or text that lives as long as the painter.
    return [=](QPainter& p, int w, int h) {
        p.setPen(QPen(frame, 2));
        p.setBrush(Qt::NoBrush);
        p.drawRect(1, 1, w - 3, h - 3);
        p.setPen(text);
        p.setFont(labelFont(11));
        platform::drawText(p, QRect(2, 2, w - 4, h - 4), Qt::AlignCenter | Qt::TextWordWrap, label);
    };
}

// A register or memory drawn for its value: the name at the top, the value field below it left black.
Painter registerBox(const char* label)
{
    // The name keeps to rows 2 to 19 whatever the height, which leaves the rest of the box to the
    // value.
    return [=](QPainter& p, int w, int h) {
        p.setPen(QPen(Qt::gray, 2));
        p.setBrush(Qt::NoBrush);
        p.drawRect(1, 1, w - 3, h - 3);
        p.setPen(Qt::yellow);
        p.setFont(labelFont(11));
        platform::drawText(p, QRect(2, 2, w - 4, 18), Qt::AlignCenter, label);
    };
}

// Both states share the same disc and differ only in the pointer: green and upright when on, dark
// grey and to the lower left when off.
void knob(QPainter& p, bool on)
{
    p.setPen(QPen(Qt::gray, 2));
    p.setBrush(QColor(60, 60, 60));
    p.drawEllipse(2, 2, 28, 28);
    p.setPen(QPen(on ? Qt::green : Qt::darkGray, 4));
    if (on) {
        p.drawLine(16, 16, 16, 5);
    } else {
        p.drawLine(16, 16, 6, 22);
    }
}

// The speedometer's dial; its needle frames are pasted whole over it at (39, 20), so they carry its colour.
const QColor kDial(20, 20, 60);
constexpr QPoint kNeedleFrameAt(39, 20);

// Filling the whole frame with the dial's colour first wipes out the needle drawn there before.
// The needle turns about the bottom centre: at 31 x 46 it runs from (15, 44) to (3, 4), or to (28,
// 4) for the right one.
void needle(QPainter& p, int w, int h, bool right)
{
    p.fillRect(0, 0, w, h, kDial);
    p.setPen(QPen(Qt::white, 2));
    p.drawLine(w / 2, h - 2, right ? w - 3 : 3, 4);
}

Painter digit(const char* text)
{
    return [=](QPainter& p, int w, int h) {
        p.setPen(Qt::white);
        p.setFont(labelFont(10));
        platform::drawText(p, QRect(0, 0, w, h), Qt::AlignCenter, text);
    };
}

void chip(QPainter& p, int w, int h, int pins)
{
    tutors::chipBody(p, w, h, pins);
    p.setBrush(Qt::gray);
    p.drawEllipse(w / 2 - 3, 2, 6, 6);
}

// Each pass draws an edge at x and then a flat run of a quarter width, so a width of 40 has edges
// at 0, 10, 20 and 30. Starting low makes the first edge rise; the two starts give opposite waves.
// The width must be at least 4, or the step is zero and the loop never ends.
void squareWave(QPainter& p, int w, int h, bool risingFirst)
{
    p.setPen(QPen(Qt::yellow, 2));
    const int high = 3;
    const int low = h - 4;
    int level = risingFirst ? low : high;
    for (int x = 0; x < w; x += w / 4) {
        const int next = level == low ? high : low;
        p.drawLine(x, level, x, next);
        p.drawLine(x, next, x + w / 4, next);
        level = next;
    }
}

// The body comes before the head, which overlaps its top rows. The indicator has to stay one flat
// colour, different from the body's, with (40, 86) inside it, since a flood fill spreads by
// colour.
void watchDog(QPainter& p, int w, int)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(160, 110, 60));
    p.drawRect(22, 64, 38, 40); // body
    drawWatchDogHead(p);
    p.setPen(Qt::white);
    p.setFont(labelFont(10));
    platform::drawText(p, QRect(0, 0, w, 14), Qt::AlignLeft, "WDT");
    // The count indicator, which the Reset lessons flash by flood fill from (40, 86); the count below it.
    p.fillRect(34, 82, 13, 9, QColor(128, 128, 0));
}

} // namespace

// Coordinates are those of the whole "wdt" picture, not of the head alone, so a caller that wants
// just the face has to shift the painter by (-25, -28). The left eye at (30, 34) then lands at (5,
// 6). Ears go over the head's sides, and pupils over the whites.
void drawWatchDogHead(QPainter& p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(160, 110, 60));
    p.drawEllipse(14, 20, 54, 50); // head
    p.setBrush(QColor(110, 70, 30));
    p.drawEllipse(6, 18, 18, 34); // ears
    p.drawEllipse(58, 18, 18, 34);
    p.setBrush(Qt::white);
    p.drawEllipse(30, 34, 10, 8);
    p.drawEllipse(44, 34, 10, 8);
    p.setBrush(Qt::black);
    p.drawEllipse(33, 36, 4, 4);
    p.drawEllipse(47, 36, 4, 4);
    p.drawEllipse(36, 50, 10, 7); // nose
}

namespace {

// Painters take their size from the caller, so the names here have to agree with those in
// hardwarePictureSizes. A name entered twice would silently keep its first painter, as a map does
// when built from a list.
std::map<std::string, Painter> artwork()
{
    return {
        {"pic", [](QPainter& p, int w, int h) { chip(p, w, h, 9); }},
        {"tmr0b", block("TMR0\ntimer", Qt::cyan, Qt::white)},
        {"tmr0a", block("TMR0", Qt::cyan, Qt::yellow)},
        {"prescaler", block("Prescaler\n1:2 .. 1:256", Qt::green, Qt::white)},
        {"eeadr", registerBox("EEADR")},
        {"eedata", registerBox("EEDATA")},
        {"eecon1", registerBox("EECON1")},
        {"eecon2", registerBox("EECON2")},
        {"zzz",
         [](QPainter& p, int, int) {
             // Four Zs, largest at the upper right, each in the box a lesson erases it by as the chip wakes.
             const QRect boxes[] = {{30, 2, 14, 12}, {14, 14, 12, 10}, {2, 26, 12, 10}, {1, 42, 9, 7}};
             p.setPen(QPen(QColor(0, 220, 220), 2));
             for (const QRect& z : boxes) {
                 // One stroke through the four corners makes the Z. QRect counts its right and
                 // bottom as the last pixel inside, so the first box gives (30, 2), (43, 2), (30,
                 // 13), (43, 13).
                 p.drawPolyline(QPolygon({z.topLeft(), z.topRight(), z.bottomLeft(), z.bottomRight()}));
             }
         }},
        {"ins", block("Instruction\ndecode and\nexecute", Qt::magenta, Qt::white)},
        {"wdt", watchDog},
        {"pclock",
         [](QPainter& p, int w, int h) {
             // The chip gets only the left 40 pixels; what remains of the width is the pin's lead.
             chip(p, 40, h, 9);
             p.setPen(QPen(Qt::yellow, 2));
             p.drawLine(40, 58, w, 58); // the oscillator input pin
             // Named on the chip beside its pin: outside, the clock pictures the lesson draws there would cover it.
             p.setPen(Qt::white);
             p.setFont(labelFont(8));
             platform::drawText(p, QRect(7, 51, 27, 13), Qt::AlignRight | Qt::AlignVCenter, "OSC1");
         }},
        {"clocka", [](QPainter& p, int w, int h) { squareWave(p, w, h, true); }},
        {"clockb", [](QPainter& p, int w, int h) { squareWave(p, w, h, false); }},
        {"crystal",
         [](QPainter& p, int w, int h) {
             // Plates and quartz stand at fixed columns and only the leads stretch, so the picture
             // must be wider than 68. Vertically all is centred on h / 2.
             p.setPen(QPen(Qt::gray, 2));
             p.drawLine(0, h / 2, 40, h / 2);
             p.drawLine(68, h / 2, w, h / 2);
             p.drawLine(40, h / 2 - 18, 40, h / 2 + 18);
             p.drawLine(68, h / 2 - 18, 68, h / 2 + 18);
             p.setBrush(QColor(200, 200, 220));
             p.drawRect(46, h / 2 - 22, 16, 44);
             p.setPen(Qt::white);
             p.setFont(labelFont(10));
             platform::drawText(p, QRect(0, h - 14, w, 14), Qt::AlignCenter, "Crystal");
         }},
        {"ext", block("OSC", Qt::green, Qt::white)},
        {"eeprom", registerBox("EEPROM")},
        {"bugal",
         [](QPainter& p, int w, int h) {
             p.fillRect(0, 0, w, h, QColor(0, 0, 0x80));
             p.setPen(Qt::yellow);
             p.setFont(labelFont(11));
             platform::drawText(p, QRect(0, 0, w, h), Qt::AlignCenter, "A word of advice...");
         }},
        {"ram", registerBox("RAM")},
        {"wreg", registerBox("W Reg")},
        {"knobon", [](QPainter& p, int, int) { knob(p, true); }},
        {"knoboff", [](QPainter& p, int, int) { knob(p, false); }},
        {"speedo",
         [](QPainter& p, int w, int) {
             // The dial's height is worked out from the width, as the painter ignores the height
             // it is given.
             p.setPen(QPen(Qt::lightGray, 3));
             p.setBrush(kDial);
             p.drawEllipse(4, 4, w - 8, w - 12);
             p.setPen(Qt::white);
             p.setFont(labelFont(9));
             platform::drawText(p, QPoint(16, 70), "0");
             platform::drawText(p, QPoint(58, 18), "60"); // above the needle frames' top
             platform::drawText(p, QPoint(104, 70), "120");
             p.setBrush(Qt::black);
             p.setPen(QPen(Qt::gray, 1));
             p.drawRect(50, 84, 40, 16); // the mileage counter
             // The last digit in the cell where the lesson pastes the next ones (spd5 .. spd8, at (81, 86)).
             p.setPen(Qt::white);
             p.setFont(labelFont(10));
             platform::drawText(p, QRect(51, 86, 30, 12), Qt::AlignRight | Qt::AlignVCenter, "012");
             platform::drawText(p, QRect(81, 86, 7, 12), Qt::AlignCenter, "3");
             // Moving the origin has to come last, since it shifts whatever is drawn afterwards.
             // The first needle thereby uses the same frame coordinates as the ones pasted later.
             p.translate(kNeedleFrameAt);
             needle(p, 31, 46, false);
         }},
        {"spd5", digit("5")},
        {"spd6", digit("6")},
        {"spd7", digit("7")},
        {"spd8", digit("8")},
        {"speedo2", [](QPainter& p, int w, int h) { needle(p, w, h, false); }},
        {"speedo3", [](QPainter& p, int w, int h) { needle(p, w, h, true); }},
        {"rc",
         [](QPainter& p, int w, int) {
             // The parts hang on one vertical line at w / 2. The lead stops at row 50 and resumes
             // at row 56, and that gap is what makes the two bars a capacitor.
             p.setPen(QPen(Qt::gray, 2));
             p.drawLine(w / 2, 0, w / 2, 10);
             p.setBrush(QColor(210, 180, 140));
             p.drawRect(w / 2 - 5, 10, 10, 28); // resistor
             p.drawLine(w / 2, 38, w / 2, 50);
             p.drawLine(0, 43, w / 2, 43);               // to OSC1, pasted at the row of its pin
             p.drawLine(w / 2 - 12, 50, w / 2 + 12, 50); // capacitor
             p.drawLine(w / 2 - 12, 56, w / 2 + 12, 56);
             p.drawLine(w / 2, 56, w / 2, 70);
             p.drawLine(w / 2 - 10, 70, w / 2 + 10, 70); // ground
             p.drawLine(w / 2 - 6, 75, w / 2 + 6, 75);
             p.drawLine(w / 2 - 2, 80, w / 2 + 2, 80);
         }},
        {"lbrac",
         [](QPainter& p, int, int h) {
             p.setPen(QPen(Qt::yellow, 2));
             p.drawLine(2, h / 2, 17, h / 2);
             p.drawLine(2, 2, 2, h - 3);
         }},
        {"rbrac",
         [](QPainter& p, int w, int h) {
             // Mirror of the left bracket, with the bar measured from the right edge; the left
             // one's arm ends at column 17 whatever its width.
             p.setPen(QPen(Qt::yellow, 2));
             p.drawLine(1, h / 2, w - 3, h / 2);
             p.drawLine(w - 3, 2, w - 3, h - 3);
         }},
    };
}

} // namespace

// HardwareWindow passes this function to its base class to fill the book. A new group of pictures
// needs its call here to get in.
void addHardwarePictures(tutors::PictureBook& book)
{
    tutors::addEnginePictures(book, 10);
    addResetPictures(book);
    addTmr0Pictures(book);
    addSleepPictures(book);
    addInterruptPictures(book);
    tutors::addSizedPictures(book, hardwarePictureSizes(), artwork());
}

} // namespace kivohardware
