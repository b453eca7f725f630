#include "ChipArtwork.h"

#include "platform/qt/Fonts.h"
#include "platform/qt/TextDrawing.h"
#include "sim/core/BusRoutes.h"

#include <QPainter>
#include <algorithm>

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
    p.setFont(platform::fonts::msSansSerif(9, true));
    platform::drawText(p, block.area.adjusted(4, 1, -4, -1),
                       (block.captionBelow ? Qt::AlignBottom : Qt::AlignTop) | Qt::AlignHCenter, block.caption);
}

// The ALU as the usual trapezoid, fed by W and the data bus, output to its panel.
void drawAlu(QPainter& p)
{
    const QPolygon alu({{100, 350}, {190, 350}, {175, 385}, {115, 385}});
    p.setPen(QPen(kCaption, 1));
    p.setBrush(kBlock);
    p.drawPolygon(alu);
    p.setFont(platform::fonts::msSansSerif(10));
    platform::drawText(p, QRect(100, 352, 90, 14), Qt::AlignCenter, "ALU");
}

// Every step code that starts a route.
constexpr int kRouteCodes[] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19,
                               20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 35, 36, 64, 70, 71, 74};

// Data buses yellow, address buses light blue, program-word buses orange, the arrows pale.
QColor trackColour(SpriteKind kind)
{
    switch (kind) {
    case SpriteKind::AddressRight:
    case SpriteKind::AddressLeft:
    case SpriteKind::AddressUp:
    case SpriteKind::AddressDown:
        return kAddressBus;
    case SpriteKind::ProgramRight:
    case SpriteKind::ProgramLeft:
    case SpriteKind::ProgramDown:
    case SpriteKind::ProgramFalling:
    case SpriteKind::PcDown:
        return {255, 150, 60};
    case SpriteKind::ArrowRight:
    case SpriteKind::ArrowLeft:
        return {230, 230, 150};
    default:
        return kBus;
    }
}

void drawTrack(QPainter& p, const BusSegment& segment)
{
    const Direction* dir = directionOf(segment.code);
    if (!dir || dir->sprite == SpriteKind::Crash || dir->sprite == SpriteKind::ProgramFalling) {
        return; // the crash falls through the picture, not along a bus
    }
    const bool across = dir->axis() == SpriteAxis::LeftRight;
    const int thickness = std::min(dir->width, dir->height) < 10 ? 2 : 3;
    QRect track;
    if (across) {
        const int from = std::min(segment.x, segment.target);
        const int to = std::max(segment.x, segment.target) + dir->width;
        track = QRect(from, segment.y + (dir->height - thickness) / 2, to - from, thickness);
    } else {
        const int from = std::min(segment.y, segment.target);
        const int to = std::max(segment.y, segment.target) + dir->height;
        track = QRect(segment.x + (dir->width - thickness) / 2, from, thickness, to - from);
    }
    p.fillRect(track, trackColour(dir->sprite));
}

// The buses are the routes the animation's sprites run along: one track under every segment of every route.
void drawBuses(QPainter& p)
{
    for (int code : kRouteCodes) {
        for (const BusSegment& segment : routeOf(code)) {
            drawTrack(p, segment);
        }
    }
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
    p.setFont(platform::fonts::msSansSerif(12, true));
    platform::drawText(p, QRect(14, 44, 120, 14), Qt::AlignLeft, "PIC16F84");

    drawBuses(p);
    for (const Block& block : kBlocks) {
        drawBlock(p, block);
    }
    drawAlu(p);
    return image;
}

} // namespace kivosim
