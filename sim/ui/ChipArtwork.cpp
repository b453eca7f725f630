#include "ChipArtwork.h"

#include <QPainter>

namespace kivosim {
namespace {

const QColor kBody(24, 40, 72);
const QColor kBlock(52, 78, 128);
const QColor kBus(255, 200, 60);
const QColor kAddressBus(120, 200, 255);
const QColor kCaption(235, 235, 235);

struct Block {
    QRect area;
    const char* caption; // drawn above the block's panel
    bool captionBelow = false;
};

// Each block frames the panel (or panels) that the main window places in it.
constexpr Block kBlocks[] = {
    {{54, 60, 72, 40}, "PROGRAM"},             // PromPan
    {{140, 4, 76, 40}, "PCLATH"},              // PclathPan
    {{218, 4, 72, 40}, "PCL"},                 // PclPan
    {{180, 60, 72, 40}, "PC"},                 // PCPan
    {{278, 32, 100, 72}, "STACK"},             // StackPan, LevelPan
    {{407, 4, 76, 40}, "TMR0"},                // RtccPan
    {{407, 66, 76, 106}, "EEPROM"},            // EeconPan, EedataPan, EeadrPan
    {{268, 132, 88, 40}, "INTCON"},            // IntconPan
    {{14, 141, 236, 42}, "INSTRUCTION", true}, // CodePan
    {{141, 102, 40, 38}, "CYC"},               // CyclesPan
    {{186, 198, 140, 40}, "RAM  ADDR / DATA"}, // RamAdPan, RamDataPan
    {{407, 198, 76, 106}, "PORT A"},           // PAOutPan, PAInPan, PATrisPan
    {{127, 266, 72, 40}, "FSR"},               // FSRPan
    {{254, 266, 88, 40}, "OPTION"},            // OptionPan
    {{407, 311, 76, 106}, "PORT B"},           // PBOutPan, PBInPan, PBTrisPan
    {{14, 377, 76, 40}, "W"},                  // WRegPan
    {{263, 377, 88, 40}, "STATUS"},            // StatusPan
};

void drawBlock(QPainter& p, const Block& block)
{
    p.setPen(QPen(kCaption, 1));
    p.setBrush(kBlock);
    p.drawRoundedRect(block.area, 4, 4);
    QFont f = p.font();
    f.setPixelSize(9);
    f.setBold(true);
    p.setFont(f);
    p.drawText(block.area.adjusted(4, 1, -4, -1),
               (block.captionBelow ? Qt::AlignBottom : Qt::AlignTop) | Qt::AlignHCenter, block.caption);
}

// The ALU as the usual trapezoid, fed by W and the data bus, output to its panel.
void drawAlu(QPainter& p)
{
    const QPolygon alu({{100, 350}, {190, 350}, {175, 385}, {115, 385}});
    p.setPen(QPen(kCaption, 1));
    p.setBrush(kBlock);
    p.drawPolygon(alu);
    QFont f = p.font();
    f.setPixelSize(10);
    p.setFont(f);
    p.drawText(QRect(100, 352, 90, 14), Qt::AlignCenter, "ALU");
}

void drawBuses(QPainter& p)
{
    // The 8-bit data bus runs down the right of the core and along the middle, reaching every register.
    p.setPen(QPen(kBus, 4, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(395, 24, 395, 402); // vertical trunk beside the peripheral registers
    p.drawLine(60, 190, 395, 190); // horizontal trunk through the core
    for (const int y : {28, 91, 124, 157, 223, 256, 289, 336, 369, 402}) {
        p.drawLine(395, y, 407, y); // taps to TMR0, EEPROM, ports
    }
    p.drawLine(312, 172, 312, 190); // INTCON
    p.drawLine(256, 198, 256, 190); // RAM data
    p.drawLine(163, 266, 163, 190); // FSR
    p.drawLine(298, 266, 298, 190); // OPTION
    p.drawLine(307, 377, 307, 320); // STATUS
    p.drawLine(307, 320, 395, 320);
    p.drawLine(145, 350, 145, 190); // ALU operand from the bus
    p.drawLine(60, 190, 60, 172);   // instruction literal onto the bus
    p.drawLine(179, 24, 179, 4);    // PCLATH onto the bus via the top rail
    p.drawLine(179, 4, 395, 4);
    p.drawLine(395, 4, 395, 24);
    p.drawLine(254, 24, 254, 4); // PCL

    // W and the ALU loop.
    p.drawLine(52, 377, 52, 367);
    p.drawLine(52, 367, 100, 367);  // W into the ALU
    p.drawLine(145, 385, 145, 392); // ALU out to its panel
    p.drawLine(145, 420, 145, 430);
    p.drawLine(145, 430, 52, 430);
    p.drawLine(52, 430, 52, 417);   // result back to W
    p.drawLine(175, 367, 263, 367); // flags to STATUS

    // Program side: the PC addresses program memory, the word goes to the instruction register,
    // the stack holds return addresses.
    p.setPen(QPen(kAddressBus, 3, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(180, 80, 126, 80);   // PC -> program memory
    p.drawLine(252, 80, 278, 80);   // PC <-> stack
    p.drawLine(90, 100, 90, 132);   // program word -> instruction
    p.drawLine(216, 44, 216, 60);   // PCL/PCLATH -> PC
    p.drawLine(222, 238, 222, 250); // RAM address from the instruction / FSR
    p.drawLine(222, 250, 163, 250);
    p.drawLine(200, 172, 200, 198);
}

} // namespace

QImage chipArtwork()
{
    QImage image(kChipArtworkSize, QImage::Format_RGB32);
    image.fill(QColor(192, 192, 192));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);

    // Chip body with its pin rows on both long sides.
    p.setPen(QPen(Qt::black, 2));
    p.setBrush(kBody);
    p.drawRoundedRect(QRect(2, 1, 488, 438), 10, 10);
    p.setBrush(QColor(150, 150, 150));
    for (int i = 0; i < 9; ++i) {
        p.drawRect(QRect(491, 24 + i * 46, 12, 10));
    }
    p.setPen(QPen(kCaption, 1));
    QFont f = p.font();
    f.setPixelSize(12);
    f.setBold(true);
    p.setFont(f);
    p.drawText(QRect(14, 44, 120, 14), Qt::AlignLeft, "PIC16F84");

    drawBuses(p);
    for (const Block& block : kBlocks) {
        drawBlock(p, block);
    }
    drawAlu(p);
    return image;
}

} // namespace kivosim
