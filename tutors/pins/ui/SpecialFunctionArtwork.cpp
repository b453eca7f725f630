#include "ArtworkKit.h"
#include "platform/qt/TextDrawing.h"

#include <QPolygon>
#include <cstdlib>

namespace kivopins::art {
namespace {

// A register box: its name above, eight digits at x 7 + 8 * bit-position and y 22, the cells the lessons write.
Painter registerBox(const char* name, const char* digits)
{
    return [=](QPainter& p, int w, int) {
        label(p, QRect(0, 1, w, 15), name, Qt::yellow, 10);
        p.setPen(QPen(Qt::yellow, 1));
        p.setBrush(Qt::NoBrush);
        p.drawRect(1, 18, w - 3, 22);
        p.setFont(labelFont(12));
        p.setPen(kTeal);
        for (int i = 0; i < 8; ++i) {
            platform::drawText(p, QRect(7 + 8 * i, 22, 8, 16), Qt::AlignLeft | Qt::AlignTop, QString(QChar(digits[i])));
        }
    };
}

// An edge detector: a white box with the edge it passes on.
void edgeDetector(QPainter& p, int x, int y, bool rising)
{
    p.setPen(QPen(Qt::white, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(x, y, 38, 25);
    const int low = y + 18;
    const int high = y + 7;
    p.drawPolyline(QPolygon({QPoint(x + 8, rising ? low : high), QPoint(x + 19, rising ? low : high),
                             QPoint(x + 19, rising ? high : low), QPoint(x + 30, rising ? high : low)}));
}

Painter edge(bool rising)
{
    return [=](QPainter& p, int, int) { edgeDetector(p, 0, 0, rising); };
}

// TMR0's input, drawn over RA4's stage: a lime stub down from the stage's output, the switch (open, its lime bar
// at columns 6..8), the green wire on to the edge detector, and the TMR0 register with its value cell at (112, 87).
void timer(QPainter& p, int, int)
{
    p.fillRect(3, 0, 3, 16, kLime);
    p.fillRect(6, 16, 3, 18, kLime);
    p.fillRect(0, 34, 6, 62, kGreen);
    p.fillRect(0, 93, 42, 3, kGreen);
    edgeDetector(p, 42, 82, true);
    p.setPen(QPen(Qt::white, 1));
    p.drawLine(81, 94, 103, 94);
    p.setPen(QPen(Qt::yellow, 1));
    p.drawRect(104, 80, 92, 27);
    label(p, QRect(104, 64, 92, 14), "TMR0", Qt::yellow, 10);
    label(p, QRect(10, 110, 90, 14), "Edge Detect", Qt::white, 9);
}

// RB0's interrupt path, right to left: the input wire, a Schmitt trigger buffer, the wire to the edge detector,
// then the switches INTF, INTE and GIE in series (each open: its olive bar in the upper half of its cell) on the
// wire to the processor. The wire (rows 42..45) breaks under each switch, so only a closed bar joins it.
void interruptPath(QPainter& p, int, int)
{
    const int segments[][2] = {{0, 34}, {42, 71}, {79, 108}, {116, 134}, {174, 188}, {216, 239}};
    for (const auto& segment : segments) {
        p.fillRect(segment[0], 42, segment[1] - segment[0] + 1, 4, kOlive);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(kOlive);
    p.drawPolygon(QPolygon({QPoint(0, 43), QPoint(8, 36), QPoint(8, 51)}));
    for (int x : {32, 69, 106}) {
        p.fillRect(x, 36, 13, 3, kOlive);
    }
    edgeDetector(p, 135, 30, true);
    p.setPen(QPen(Qt::white, 1));
    p.setBrush(Qt::NoBrush);
    p.drawPolygon(QPolygon({QPoint(189, 43), QPoint(215, 31), QPoint(215, 56)}));
    p.drawPolyline(QPolygon({QPoint(197, 47), QPoint(203, 47), QPoint(203, 39), QPoint(209, 39)}));
    label(p, QRect(26, 50, 26, 12), "GIE", Qt::white, 9);
    label(p, QRect(62, 50, 28, 12), "INTE", Qt::white, 9);
    label(p, QRect(99, 50, 28, 12), "INTF", Qt::white, 9);
    label(p, QRect(0, 22, 30, 12), "CPU", Qt::white, 9);
}

// The Pulse button: a raised key with a pulse on it.
void pulseButton(QPainter& p, int w, int h)
{
    p.fillRect(0, 0, w, h, kSilver);
    p.setPen(QPen(Qt::white, 2));
    p.drawLine(1, 1, w - 2, 1);
    p.drawLine(1, 1, 1, h - 2);
    p.setPen(QPen(Qt::darkGray, 2));
    p.drawLine(1, h - 1, w - 1, h - 1);
    p.drawLine(w - 1, 1, w - 1, h - 1);
    p.setPen(QPen(Qt::black, 2));
    p.drawPolyline(
        QPolygon({QPoint(7, 18), QPoint(17, 18), QPoint(17, 7), QPoint(29, 7), QPoint(29, 18), QPoint(39, 18)}));
}

// The PIC with a keypad on RB4..RB7: each pin's olive line (rows 37, 58, 79, 100) runs to its key (columns
// 112..124) and is tied to the 5 V rail at the top by a resistor between columns 54 and 93. The pins' names end
// left of column 54, where the Pullups lesson erases the resistors.
void keypad(QPainter& p, int, int)
{
    p.fillRect(4, 16, 34, 104, QColor(40, 40, 40));
    label(p, QRect(4, 16, 34, 104), "PIC", Qt::white, 10);
    const int rows[4] = {37, 58, 79, 100};
    p.fillRect(54, 7, 73, 3, Qt::red);
    label(p, QRect(40, 3, 14, 10), "5V", Qt::red, 7); // at the rail's left end, where it has room
    for (int key = 0; key < 4; ++key) {
        const int y = rows[key];
        p.setPen(QPen(kOlive, 1));
        p.drawLine(41, y, 111, y);
        p.drawLine(125, y, 128, y);
        label(p, QRect(38, y - 12, 16, 10), QString("RB%1").arg(4 + key), Qt::white, 7);
        // The resistor's lead breaks where it crosses the lines above its own.
        const int x = 57 + 10 * key;
        for (int row = 10; row < y; ++row) {
            bool crossing = row >= 14 && row <= 24;
            for (int above = 0; above < key; ++above) {
                crossing = crossing || std::abs(row - rows[above]) <= 1;
            }
            if (!crossing) {
                p.fillRect(x, row, 1, 1, kOlive);
            }
        }
        p.setPen(QPen(Qt::white, 1));
        p.drawRect(x - 2, 14, 4, 10);
        p.fillRect(112, y - 6, 13, 13, kSilver);
        label(p, QRect(112, y - 6, 13, 13), QString::number(key), Qt::black, 10);
    }
    p.fillRect(128, 31, 3, 76, kLime);
}

// The change detector of RB4..RB7: the OLD and NEW registers (value cells at (20, 26) and (85, 26)), the
// comparator, and its output through RBIE and RBIF (both open) to the Wake Up line, which branches through GIE
// (open) to the Interrupt line. The wire (rows 101..103) breaks under each switch.
void changeDetector(QPainter& p, int, int)
{
    for (const auto& [x, name] : {std::pair{12, "OLD"}, std::pair{77, "NEW"}}) {
        label(p, QRect(x, 2, 54, 14), name, Qt::yellow, 10);
        p.setPen(QPen(Qt::yellow, 1));
        p.setBrush(Qt::NoBrush);
        p.drawRect(x, 18, 54, 26);
        p.setPen(QPen(Qt::white, 1));
        p.drawLine(x + 27, 45, x + 27, 59);
    }
    p.setPen(QPen(Qt::white, 1));
    p.drawRect(30, 60, 114, 18);
    label(p, QRect(30, 60, 114, 18), "COMPARE", Qt::white, 9);
    p.fillRect(145, 68, 56, 3, kOlive);
    p.fillRect(198, 68, 3, 36, kOlive);
    const int segments[][2] = {{20, 86}, {94, 123}, {131, 200}};
    for (const auto& segment : segments) {
        p.fillRect(segment[0], 101, segment[1] - segment[0] + 1, 3, kOlive);
    }
    p.fillRect(84, 95, 13, 3, kOlive);
    p.fillRect(121, 95, 13, 3, kOlive);
    label(p, QRect(78, 84, 26, 10), "RBIF", Qt::white, 8);
    label(p, QRect(115, 84, 26, 10), "RBIE", Qt::white, 8);
    label(p, QRect(14, 86, 50, 12), "Wake Up", Qt::white, 9);
    p.fillRect(60, 101, 3, 22, kOlive);
    p.fillRect(60, 120, 97, 3, kOlive);
    p.fillRect(164, 120, 30, 3, kOlive);
    p.fillRect(154, 114, 13, 3, kOlive);
    label(p, QRect(146, 104, 28, 10), "GIE", Qt::white, 8);
    label(p, QRect(170, 105, 60, 14), "Interrupt", Qt::white, 9);
}

// The display side of the wake-up example: a 7-segment display (display 1, each segment its own silver area),
// the BCD to 7-segment decoder, and its inputs from RB0..RB3 at the right edge.
void decoderAndDisplay(QPainter& p, int w, int)
{
    p.setPen(QPen(Qt::darkGray, 1));
    p.setBrush(QColor(30, 30, 30));
    p.drawRect(10, 28, 42, 58);
    const QRect segments[] = {{23, 35, 15, 4}, {38, 40, 5, 13}, {38, 58, 5, 13}, {23, 72, 15, 4},
                              {17, 58, 5, 13}, {17, 40, 5, 13}, {23, 53, 15, 4}};
    for (const QRect& segment : segments) {
        p.fillRect(segment, kSilver);
    }
    p.setPen(QPen(kOlive, 1));
    for (int i = 0; i < 7; ++i) {
        p.drawLine(53, 34 + 8 * i, 75, 34 + 8 * i);
    }
    p.setPen(QPen(Qt::gray, 1));
    p.setBrush(QColor(40, 40, 40));
    p.drawRect(75, 26, 50, 66);
    label(p, QRect(75, 26, 50, 66), "BCD to 7 Seg", Qt::white, 9);
    for (int bit = 0; bit < 4; ++bit) {
        const int y = 38 + 14 * bit;
        p.setPen(QPen(kOlive, 1));
        p.drawLine(126, y, w - 1, y);
        label(p, QRect(150, y - 12, 24, 10), QString("RB%1").arg(bit), Qt::white, 7);
    }
}

void sleeping(QPainter& p, int, int)
{
    label(p, QRect(0, 28, 18, 22), "z", Qt::white, 14);
    label(p, QRect(12, 12, 20, 24), "Z", Qt::white, 18);
    label(p, QRect(22, 0, 22, 26), "Z", Qt::white, 22);
}

// Draws a register box like "option" at (x, y) inside a larger picture.
void optionBox(QPainter& p, int x, int y)
{
    p.save();
    p.translate(x, y);
    registerBox("OPTION", "11111111")(p, 81, 43);
    p.restore();
}

void latchBox(QPainter& p, int top, const QString& name)
{
    p.setPen(QPen(Qt::yellow, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(80, top, 56, top == 213 ? 34 : 32);
    label(p, QRect(24, top + 8, 54, 14), name, Qt::yellow, 9);
    p.setPen(QPen(kOlive, 1));
    p.drawLine(20, top + 16, 79, top + 16);
}

// One PortB pin with its weak pull-up (drawn OR at 70, 70). The TriState, Output and Input latches' value cells
// lie at (104, 60), (104, 143) and (104, 217); the Output latch's lime wire meets the output buffer switch (closed,
// its teal bar at 187..199 x 184..186) and the lime pin line (rows 184..189) with its lower lead (columns 240..243).
// The pull-up path up that column: the TRIS-controlled switch (open, bar at 236..238 x 98..110), the teal segment
// between the switches, the RBPU switch (open, 236..238 x 53..65), the red lead, and a resistor from the 5 V rail.
void pullupPin(QPainter& p, int, int)
{
    optionBox(p, 47, 3);
    latchBox(p, 52, "TriState");
    latchBox(p, 135, "Output");
    latchBox(p, 213, "Input");
    p.setPen(QPen(kOlive, 2));
    p.drawLine(20, 20, 20, 240);
    label(p, QRect(0, 2, 44, 14), "Data Bus", Qt::yellow, 8);
    p.fillRect(137, 150, 24, 3, kLime);
    p.fillRect(158, 150, 3, 37, kLime);
    p.fillRect(158, 184, 29, 3, kLime);
    p.fillRect(187, 184, 13, 3, kTeal);
    p.fillRect(200, 184, 70, 6, kLime);
    p.fillRect(240, 111, 4, 73, kLime);
    p.fillRect(270, 178, 21, 18, kSilver);
    p.fillRect(236, 98, 3, 13, kTeal);
    p.fillRect(240, 66, 4, 32, kTeal);
    p.fillRect(236, 53, 3, 13, kTeal);
    p.fillRect(240, 41, 4, 12, Qt::red);
    p.setPen(QPen(Qt::white, 1));
    p.drawRect(237, 25, 9, 15);
    p.fillRect(240, 18, 4, 7, Qt::red);
    p.fillRect(220, 15, 56, 3, Qt::red);
    label(p, QRect(276, 8, 26, 14), "5V", Qt::red, 10);
    p.setPen(QPen(kOlive, 1));
    p.drawPolyline(QPolygon({QPoint(128, 30), QPoint(226, 30), QPoint(226, 59), QPoint(232, 59)}));
    p.drawPolyline(QPolygon({QPoint(137, 68), QPoint(218, 68), QPoint(218, 104), QPoint(232, 104)}));
    p.drawPolyline(QPolygon({QPoint(218, 104), QPoint(218, 176), QPoint(193, 176), QPoint(193, 179)}));
}

// The Input Latch opened below the pin picture: the lower part of its box (columns 84..140, the pin picture's box
// continued), its link to the data bus and its input line ending red at the right.
void pullupInput(QPainter& p, int w, int)
{
    p.setPen(QPen(Qt::yellow, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(84, -17, 56, 57);
    label(p, QRect(84, 22, 56, 16), "Latch", Qt::yellow, 9);
    p.setPen(QPen(kOlive, 2));
    p.drawLine(24, 10, 83, 10);
    p.fillRect(141, 31, w - 141, 3, Qt::red);
}

} // namespace

std::map<std::string, Painter> specialFunctionArtwork()
{
    return {
        {"option", registerBox("OPTION", "11111111")},
        {"intcon", registerBox("INTCON", "00000000")},
        {"intconb", registerBox("INTCON", "00000000")},
        {"timer", timer},
        {"trup", edge(true)},
        {"trdn", edge(false)},
        {"rbowe", interruptPath},
        {"pulse", pulseButton},
        {"keyp", keypad},
        {"compare", changeDetector},
        {"stopee", decoderAndDisplay},
        {"zzz", sleeping},
        {"pullup", pullupPin},
        {"pullin", pullupInput},
    };
}

} // namespace kivopins::art
