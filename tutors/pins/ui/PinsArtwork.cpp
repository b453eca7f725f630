#include "PinsArtwork.h"

#include "ArtworkKit.h"

#include "platform/qt/TextDrawing.h"
#include "tutors/pins/core/PinsPictures.h"

#include <QPolygon>
#include <functional>
#include <map>

namespace kivopins {
namespace {

using namespace art;

// A port's block with its name, a two-pixel cyan frame over rows 0..81: within the rows of "pic" (123), which is
// pasted over it to show the chip alone, and ending above the computer the Read Modify Write lesson hangs below it.
Painter portBlock(const char* name)
{
    return [=](QPainter& p, int w, int) {
        const QColor frame(Qt::cyan);
        p.fillRect(0, 0, w - 1, 2, frame);
        p.fillRect(0, 80, w - 1, 2, frame);
        p.fillRect(0, 0, 2, 82, frame);
        p.fillRect(w - 3, 0, 2, 82, frame);
        label(p, QRect(2, 2, w - 5, 78), name);
    };
}

// A latch box whose value field (left open, black) the lessons write into.
void latchBox(QPainter& p, const QRect& box, const QString& name)
{
    p.setPen(QPen(Qt::yellow, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(box);
    label(p, QRect(box.left(), box.bottom() - 14, box.width(), 14), name, Qt::yellow, 9);
}

// A chip with its name on the body.
void chip(QPainter& p, int w, int h, int pins, const QString& name)
{
    tutors::chipBody(p, w, h, pins);
    label(p, QRect(6, 0, w - 12, h), name, Qt::white, 9);
}

// The three latches of one pin: output (data) latch, TriState latch and input latch, the switch between the
// output latch and the pin (open), and the pin on the right. The lead from the switch to the pin is teal, the pin
// silver. The boxes end at x 126, where "olatch" begins and the data paths enter them; their names sit between
// the value and the paths along y 55 and y 209. The pin ends at x 326, short of the ties and LEDs hung on it and
// of the rectangles that erase them.
void latchesOfAPin(QPainter& p, int, int)
{
    const auto box = [&p](int top, const QString& name) {
        p.setPen(QPen(Qt::yellow, 1));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRect(60, top, 66, 62));
        label(p, QRect(60, top + 36, 66, 13), name, Qt::yellow, 9);
    };
    box(0, "Output");
    box(79, "TriState");
    box(154, "Input");
    p.setPen(Qt::NoPen);
    p.setBrush(kTeal);
    p.drawRect(127, 54, 56, 3); // output latch to the switch
    p.drawRect(223, 54, 93, 3); // switch to the pin
    p.setBrush(kSilver);
    p.drawRect(316, 48, 11, 15); // the pin
    p.setPen(QPen(kOlive, 2));
    p.drawLine(127, 110, 203, 110); // TriState control of the switch
    p.drawLine(203, 110, 203, 66);
    p.drawLine(240, 57, 240, 209); // pin to the input latch
    p.drawLine(240, 209, 127, 209);
    p.setPen(QPen(Qt::white, 2));
    p.drawLine(184, 55, 218, 38); // the switch, open
}

// The output latch opened up: a switch to 5 volts above, one to 0 volts below, and the node between them that
// drives the pin. All teal; the switches' blades are gaps the lessons draw closed. Its left column is the Output
// and TriState boxes' right border, which the picture covers.
void outputLatch(QPainter& p, int w, int)
{
    p.fillRect(0, 0, 1, 63, Qt::yellow);
    p.fillRect(0, 79, 1, 29, Qt::yellow);
    p.setPen(Qt::NoPen);
    p.setBrush(kTeal);
    p.drawRect(10, 4, 14, 16);  // 5 V contact
    p.drawRect(10, 90, 14, 14); // 0 V contact
    p.drawRect(20, 42, 4, 26);  // the node
    p.drawRect(20, 54, w - 20, 3);
    label(p, QRect(0, 0, 10, 20), "+", Qt::red, 9);
    label(p, QRect(0, 88, 10, 20), "-", kLime, 9);
}

// A 7-segment display on PortB. Each segment (and the point) is a separate silver area for the lessons to light.
void sevenSegment(QPainter& p, int, int)
{
    chip(p, 60, 123, 9, "PIC");
    // Eight wires from the chip's lower right pins, each turning down at its own column (the upper wire
    // furthest right, so none crosses another) to enter the display's left side.
    p.setPen(QPen(kOlive, 1));
    for (int i = 0; i < 8; ++i) {
        const int pin = 18 + 13 * i;
        const int entry = 66 + 7 * i;
        const int turn = 112 - 6 * i;
        p.drawLine(60, pin, turn, pin);
        p.drawLine(turn, pin, turn, entry);
        p.drawLine(turn, entry, 119, entry);
    }
    p.setPen(QPen(Qt::darkGray, 1));
    p.setBrush(QColor(30, 30, 30));
    p.drawRect(120, 62, 52, 60);
    p.setPen(Qt::NoPen);
    p.setBrush(kSilver);
    const QRect segments[] = {
        {137, 72, 14, 5}, {153, 78, 5, 11}, {153, 96, 5, 11}, {137, 108, 14, 5},
        {132, 96, 5, 11}, {132, 78, 5, 11}, {137, 90, 14, 5}, {160, 109, 5, 5},
    };
    for (const QRect& segment : segments) {
        p.drawRect(segment);
    }
    label(p, QRect(110, 130, 70, 14), "PortB", Qt::yellow, 9);
}

// An LED from the pin to ground; its body is maroon when off. Its lead meets the pin's line at rows 4..6 from the
// left edge, and it keeps four black columns at the right, where the rectangles that erase it end.
void led(QPainter& p, int, int h)
{
    p.fillRect(0, 4, 20, 3, kOlive);
    p.fillRect(18, 4, 2, 74, kOlive);
    p.fillRect(18, 102, 2, h - 118, kOlive);
    p.fillRect(11, h - 16, 17, 2, kOlive);
    p.fillRect(14, h - 11, 11, 2, kOlive);
    p.setPen(Qt::NoPen);
    p.setBrush(kMaroon);
    p.drawRect(11, 78, 17, 24);
}

// Five PortA switches: each row has a low contact (left) and a high contact (right), each a pair of teal posts
// with room for the bar between them, and the bar of the one that is closed: RA0, RA2 and RA4 high, RA1 and RA3
// low.
void portASwitches(QPainter& p, int, int)
{
    p.setFont(labelFont(9));
    for (int row = 0; row < 5; ++row) {
        const int y = 13 + 26 * row;
        p.setPen(Qt::NoPen);
        p.setBrush(kTeal);
        for (int post : {40, 60, 138, 158}) {
            p.drawRect(post, y - 4, 4, 12); // the contacts' posts; the bar lies between a pair
        }
        p.setBrush(row % 2 == 0 ? QColor(Qt::red) : kLime);
        p.drawRect(row % 2 == 0 ? 142 : 44, y, 15, 4);
        p.setPen(Qt::white);
        platform::drawText(p, QPoint(2, y + 6), QString("RA%1").arg(row));
        p.setPen(QPen(kOlive, 1));
        p.drawLine(64, y + 2, 138, y + 2);
    }
    label(p, QRect(36, 122, 32, 14), "0V", kLime, 9);
    label(p, QRect(134, 122, 32, 14), "5V", Qt::red, 9);
}

// The whole port: the three rows of latches, each row's value field left black for the lessons' digits.
void wholePort(QPainter& p, int w, int)
{
    latchBox(p, QRect(36, 12, 110, 42), "Output Latches"); // below the port's name, written at y -5
    latchBox(p, QRect(36, 84, 110, 50), "TriState Latches");
    latchBox(p, QRect(36, 158, 110, 50), "Input Latches");
    p.setPen(QPen(kOlive, 2));
    p.drawLine(6, 30, 6, 230);
    p.drawLine(6, 230, w - 10, 230);
    label(p, QRect(0, 232, w, 16), "Data Bus", Qt::yellow, 9);
}

Painter bar(QColor colour)
{
    return [=](QPainter& p, int w, int h) { p.fillRect(0, 0, w, h, colour); };
}

// A tie of the pin to 5 V (from above) or to ground (below); its lead meets the pin's line from the left edge,
// at rows 93..95 or 4..6. The ground tie keeps to the columns its erasing rectangle clears.
Painter tie(bool high)
{
    return [=](QPainter& p, int w, int h) {
        const QColor colour = high ? QColor(Qt::red) : kLime;
        if (high) {
            p.fillRect(15, 14, 3, h - 16, colour);
            p.fillRect(0, h - 4, 18, 3, colour);
            p.fillRect(4, 13, w - 8, 3, colour);
            label(p, QRect(0, 0, w, 12), "5V", Qt::red, 9);
        } else {
            p.fillRect(0, 4, 16, 3, colour);
            p.fillRect(13, 4, 3, 70, colour);
            for (int i = 0; i < 3; ++i) {
                p.fillRect(2 + 4 * i, 73 + 6 * i, 24 - 8 * i, 3, colour);
            }
        }
    };
}

void earth(QPainter& p, int, int h)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(20, 60, 200));
    p.drawEllipse(30, 0, h, h);
    p.setBrush(QColor(30, 160, 60));
    p.drawEllipse(60, 30, 60, 50);
    p.drawEllipse(110, 90, 70, 60);
    p.drawEllipse(50, 110, 40, 40);
}

void cloud(QPainter& p, int w, int h, const QString& word)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(150, 150, 150));
    p.drawEllipse(0, h / 4, w / 2, h / 2);
    p.drawEllipse(w / 4, 0, w / 2, h * 3 / 4);
    p.drawEllipse(w / 2, h / 4, w / 2, h * 3 / 4);
    label(p, QRect(0, 0, w, h), word, Qt::red, 12);
}

void spark(QPainter& p, int w, int h)
{
    p.setPen(QPen(Qt::yellow, 2));
    p.drawLine(0, h / 2, w, h / 2);
    p.drawLine(w / 2, 0, w / 2, h);
    p.drawLine(4, 4, w - 4, h - 4);
    p.drawLine(w - 4, 4, 4, h - 4);
}

void finger(QPainter& p, int w, int h)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(230, 180, 140));
    p.drawRoundedRect(2, 8, w - 6, h - 16, 10, 10); // keeps two black columns at the right for its trail
}

// Two protection diodes across the pin lead, which runs on through the picture at rows 41..43.
void diode(QPainter& p, int w, int h)
{
    p.fillRect(0, 41, w, 3, kTeal);
    p.setPen(QPen(Qt::white, 2));
    p.drawLine(w / 2, 0, w / 2, h);
    p.setBrush(Qt::white);
    for (int y : {20, 60}) {
        p.drawPolygon(QPolygon({QPoint(2, y), QPoint(w - 2, y), QPoint(w / 2, y + 10)}));
        p.drawLine(2, y + 10, w - 2, y + 10);
    }
}

// A computer screen; its two frames show different patterns, so that switching between them flickers.
Painter computer(bool second)
{
    return [=](QPainter& p, int w, int h) {
        p.setPen(QPen(Qt::gray, 2));
        p.setBrush(QColor(0, 0, 60));
        p.drawRect(1, 1, w - 3, h - 9);
        p.fillRect(w / 2 - 6, h - 8, 12, 8, Qt::gray);
        p.setPen(kLime);
        for (int row = 0; row < 4; ++row) {
            const int length = ((row + (second ? 2 : 0)) % 4 + 1) * 8;
            p.drawLine(6, 6 + row * 6, 6 + length, 6 + row * 6);
        }
    };
}

// Equipment with two lamps: the upper one maroon (off), the lower one lime (on), blinked in turn by the lesson.
// In the Read Modify Write scene it is pasted over the bottom right corner of the PortB block (rows 0..2, columns
// 0..11), which it draws again, with its cable up into the block.
void equipment(QPainter& p, int w, int h)
{
    p.fillRect(0, 1, 12, 2, Qt::cyan);
    p.fillRect(10, 0, 2, 3, Qt::cyan);
    p.setPen(QPen(Qt::gray, 2));
    p.setBrush(QColor(50, 50, 50));
    p.drawRect(30, 4, w - 34, h - 8);
    p.fillRect(5, 3, 2, h / 2 - 2, kOlive); // the cable from the port
    p.fillRect(5, h / 2, 25, 2, kOlive);
    p.setPen(Qt::NoPen);
    p.setBrush(kMaroon);
    p.drawRect(40, 16, 13, 13);
    p.setBrush(kLime);
    p.drawRect(40, 42, 13, 13);
    label(p, QRect(56, 4, w - 60, h - 8), "Equip", Qt::white, 9);
}

// The input stage: the pin's olive lead on the left feeds a buffer that works two switches, to the red 5 V rail
// above and the lime 0 V rail below. The switch bars (columns 103 to 108) start with the 0 V switch closed; the output
// column from x 109 and the line to the right are lime.
void inputStage(QPainter& p, int w, int)
{
    p.setPen(QPen(kOlive, 2));
    p.drawLine(60, 57, 80, 57);
    p.drawLine(80, 33, 80, 82);
    p.drawLine(80, 33, 96, 33);
    p.drawLine(80, 82, 96, 82);
    p.setPen(QPen(Qt::yellow, 2));
    // Below the cell of the arrow the Schmitt Trigger lesson blinks above it, down past the cell of the one the
    // Floating Inputs lesson blinks inside it.
    p.drawRect(25, 41, 35, 41);
    p.fillRect(0, 56, 32, 4, kOlive); // the pin's lead, into the buffer: the RB0 lesson's level seed is at (28, 58)
    p.setPen(Qt::NoPen);
    p.fillRect(98, 4, 3, 37, Qt::red);
    p.fillRect(98, 75, 3, 33, kLime);
    p.fillRect(103, 27, 3, 14, Qt::red); // 5 V switch, open
    p.fillRect(106, 75, 3, 15, kLime);   // 0 V switch, closed
    p.fillRect(109, 27, 4, 64, kLime);   // the output
    p.fillRect(109, 56, w - 109, 3, kLime);
    label(p, QRect(60, 0, 36, 12), "5V", Qt::red, 9);
    label(p, QRect(60, 98, 36, 12), "0V", kLime, 9);
}

// RA4's stage: the same switches and output as the normal one, with the hysteresis loop in its buffer.
void schmittStage(QPainter& p, int w, int h)
{
    inputStage(p, w, h);
    p.setPen(QPen(Qt::white, 1));
    p.drawLine(32, 66, 46, 66);
    p.drawLine(46, 66, 46, 48);
    p.drawLine(38, 66, 38, 48);
    p.drawLine(38, 48, 53, 48);
}

Painter caption(const char* words)
{
    return [=](QPainter& p, int w, int h) { label(p, QRect(0, 0, w, h), words, Qt::yellow, 11); };
}

// RA4's open collector stage: a buffer driving one switch to the 0 V rail (open, lime bar at columns 89..91); the
// pin line (green, not driven) runs from above the switch to the right.
void openCollectorStage(QPainter& p, int w, int)
{
    p.setPen(QPen(kOlive, 2));
    p.drawLine(0, 53, 25, 53);
    p.drawLine(60, 53, 85, 53);
    p.setPen(QPen(Qt::yellow, 2));
    p.drawRect(25, 38, 35, 30);
    p.setPen(Qt::NoPen);
    p.fillRect(89, 46, 3, 15, kLime);                 // the switch, open
    p.fillRect(96, 20, 3, 25, QColor(0, 128, 0));     // the pin line
    p.fillRect(96, 26, w - 96, 3, QColor(0, 128, 0)); // at the rows of the LEDs' leads
    p.fillRect(80, 66, 30, 3, kLime);                 // the 0 V rail
    label(p, QRect(80, 70, 30, 12), "0V", kLime, 9);
}

// The output and TriState latches fed from the data bus; their values are written into the boxes' open fields.
void outputLatches(QPainter& p, int w, int h)
{
    latchBox(p, QRect(40, 2, w - 42, 42), "Write"); // below the latch's value, written at y -20
    latchBox(p, QRect(40, 52, w - 42, 60), "Tris"); // the value field at y 60
    p.setPen(QPen(kOlive, 2));
    p.drawLine(0, 54, 40, 54);
    p.drawLine(20, 30, 20, h - 40);
}

// An LED hung from a 5 V rail down to the pin; its body is maroon when off.
void ledToSupply(QPainter& p, int, int h)
{
    p.setPen(QPen(Qt::red, 2));
    p.drawLine(4, 12, 28, 12);
    p.setPen(QPen(kOlive, 2));
    p.drawLine(16, 12, 16, 38);
    p.drawLine(16, 64, 16, h - 2);
    p.fillRect(0, h - 3, 17, 3, kOlive); // to the pin's line, at the bottom rows from the left edge
    p.setPen(Qt::NoPen);
    p.setBrush(kMaroon);
    p.drawRect(8, 40, 17, 22);
}

void inputLatch(QPainter& p, int w, int h)
{
    latchBox(p, QRect(10, 4, w - 20, h - 22), "Input Latch");
    p.setPen(QPen(kOlive, 2));
    p.drawLine(0, 24, 10, 24);
    p.drawLine(w / 2, h - 18, w / 2, h);
}

// The potentiometer's track in the four columns right of the slider's reach (30), so that the slider, pasted
// alone as it moves, never wipes it; the slider's tip touches it.
void potentiometer(QPainter& p, int w, int h)
{
    p.fillRect(w - 3, 0, 2, h, Qt::gray);
    p.fillRect(w - 4, 8, 4, h - 16, Qt::gray);
    p.fillRect(w - 3, 9, 2, h - 18, QColor(210, 180, 140));
}

void sliderKnob(QPainter& p, int w, int h)
{
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawPolygon(
        QPolygon({QPoint(0, 2), QPoint(w - 12, 2), QPoint(w - 1, h / 2), QPoint(w - 12, h - 3), QPoint(0, h - 3)}));
}

Painter interference(int phase)
{
    return [=](QPainter& p, int w, int h) {
        p.setPen(QPen(Qt::cyan, 2));
        p.setBrush(Qt::NoBrush);
        for (int r = 8 + phase * 6; r < w / 2; r += 12) {
            p.drawArc(w / 2 - r, h / 2 - r, 2 * r, 2 * r, 30 * 16, 120 * 16);
        }
    };
}

void flames(QPainter& p, int w, int h)
{
    p.setPen(Qt::NoPen);
    const QColor colours[] = {QColor(255, 80, 0), QColor(255, 160, 0), QColor(255, 230, 60)};
    for (int i = 0; i < 3; ++i) {
        p.setBrush(colours[i]);
        const int inset = i * 8;
        p.drawPolygon(QPolygon({QPoint(inset, h), QPoint(w / 4, h / 3 + inset), QPoint(w / 2, inset),
                                QPoint(3 * w / 4, h / 3 + inset), QPoint(w - inset, h)}));
    }
}

std::map<std::string, Painter> artwork()
{
    std::map<std::string, Painter> drawings{
        {"latall", latchesOfAPin},
        {"olatch", outputLatch},
        {"seg7", sevenSegment},
        {"led", led},
        {"pbsw", portASwitches},
        {"ports", wholePort},
        {"gswon", bar(kLime)},
        {"fswon", bar(Qt::red)},
        {"earth", earth},
        {"chip", [](QPainter& p, int w, int h) { chip(p, w, h, 4, "PIC"); }},
        {"pic", [](QPainter& p, int w, int h) { chip(p, w, h, 9, "PIC\n16F84"); }},
        {"porta", portBlock("PortA\n5 bits\n05h")},
        {"portb", portBlock("PortB\n8 bits\n06h")},
        {"wreg",
         [](QPainter& p, int w, int h) {
             p.setPen(QPen(Qt::gray, 2));
             p.drawRect(1, 1, w - 3, h - 3);
             label(p, QRect(2, 2, w - 4, 18), "W Register", Qt::yellow); // the value goes below, at y 23
         }},
        {"swclos", [](QPainter& p, int w, int h) { p.fillRect(0, h / 2 - 1, w, 3, kTeal); }},
        {"tieg", tie(false)},
        {"tief", tie(true)},
        {"float", [](QPainter& p, int w, int h) { cloud(p, w, h, "ZAP!"); }},
        {"burnout", [](QPainter& p, int w, int h) { cloud(p, w, h, "BURNT OUT"); }},
        {"burnlt", [](QPainter& p, int w, int h) { cloud(p, w, h, ""); }},
        {"spark", spark},
        {"finger", finger},
        {"diode", diode},
        {"accum",
         [](QPainter& p, int w, int h) {
             p.setPen(QPen(Qt::gray, 2));
             p.drawRect(1, 1, w - 3, h - 3);
             label(p, QRect(2, 4, w - 4, 18), "Accum", Qt::yellow); // the value window lies below, at y 36
         }},
        {"compa", computer(false)},
        {"compb", computer(true)},
        {"equip", equipment},
        {"smoke", [](QPainter& p, int w, int h) { cloud(p, w, h, ""); }},
        {"flswit", inputStage},
        {"openc", openCollectorStage},
        {"outlat", outputLatches},
        {"led5", ledToSupply},
        {"schmitt", schmittStage},
        {"uppert", caption("Upper Threshold")},
        {"lowert", caption("Lower Threshold")},
        {"arrowd",
         [](QPainter& p, int w, int h) {
             p.setPen(Qt::NoPen);
             p.setBrush(Qt::yellow);
             p.drawPolygon(QPolygon({QPoint(0, 0), QPoint(w - 1, 0), QPoint(w / 2, h - 1)}));
         }},
        {"inlat", inputLatch},
        {"pot", potentiometer},
        {"slider", sliderKnob},
        {"wave1", interference(0)},
        {"wave2", interference(1)},
        {"flburn", flames},
        {"bugal",
         [](QPainter& p, int w, int h) {
             p.fillRect(0, 0, w, h, QColor(0, 0, 0x80));
             label(p, QRect(0, 0, w, h), "Bug Alert!", Qt::yellow, 11);
         }},
    };
    drawings.merge(specialFunctionArtwork());
    drawings.merge(latchGateArtwork());
    return drawings;
}

} // namespace

void addPinsPictures(tutors::PictureBook& book)
{
    tutors::addEnginePictures(book, 10);
    tutors::addSizedPictures(book, pinsPictureSizes(), artwork());
}

} // namespace kivopins
