#include "PartCatalogue.h"

#include <initializer_list>

namespace kivobench {
namespace {

constexpr std::size_t entry(PartKind kind)
{
    return static_cast<std::size_t>(kind);
}

using Pins = std::initializer_list<PinPoint>;

constexpr PartInfo part(std::string_view button, std::string_view hint, std::string_view tab, std::string_view picture,
                        std::string_view mask, int width, int height, int anchorX, int anchorY, Pins pins,
                        bool single = false)
{
    PartInfo info{button, hint, tab, picture, mask, width, height, anchorX, anchorY, 0, {}, single};
    for (const PinPoint& pin : pins) {
        info.pins[static_cast<std::size_t>(info.pinCount++)] = pin;
    }
    return info;
}

// n pins in a column (x fixed) or a row (y fixed), from a first point at a fixed pitch.
constexpr void addColumn(PartInfo& info, int count, int x, int y0, int pitch)
{
    for (int i = 0; i < count; ++i) {
        info.pins[static_cast<std::size_t>(info.pinCount++)] = {x, y0 + pitch * i};
    }
}

constexpr void addRow(PartInfo& info, int count, int x0, int y, int pitch)
{
    for (int i = 0; i < count; ++i) {
        info.pins[static_cast<std::size_t>(info.pinCount++)] = {x0 + pitch * i, y};
    }
}

constexpr Pins kGatePins{{2, 2}, {2, 16}, {37, 9}};

constexpr PartInfo gate(std::string_view button, std::string_view hint, std::string_view picture, std::string_view mask)
{
    return part(button, hint, "Gate", picture, mask, 40, 19, 2, 2, kGatePins);
}

constexpr PartInfo sevenSegment(std::string_view button, std::string_view hint, std::string_view picture)
{
    PartInfo info = part(button, hint, "Display", picture, "led7m", 43, 65, 2, 6, {});
    addColumn(info, 8, 2, 6, 7);
    info.pins[static_cast<std::size_t>(info.pinCount++)] = {23, 62};
    return info;
}

constexpr std::array<PartInfo, kPartKinds> makeCatalogue()
{
    std::array<PartInfo, kPartKinds> c{};
    c[entry(PartKind::And)] = gate("andSB", "And", "and", "andm");
    c[entry(PartKind::Nand)] = gate("NandSB", "Nand", "nand", "nandm");
    c[entry(PartKind::Or)] = gate("orSB", "Or", "or", "orm");
    c[entry(PartKind::Nor)] = gate("NorSB", "Nor", "nor", "norm");
    c[entry(PartKind::Inverter)] = part("InvSB", "Inv", "Gate", "inv", "invm", 40, 19, 2, 9, {{2, 9}, {37, 9}});
    c[entry(PartKind::Xor)] = gate("XorSB", "Xor", "xor", "xorm");
    c[entry(PartKind::Xnor)] = gate("XnorSB", "Xnor", "xnor", "xnorm");
    c[entry(PartKind::FiveVolt)] = part("VoltSB", "5 Volt", "Power", "five", "fivem", 11, 19, 5, 2, {{5, 16}});
    c[entry(PartKind::Ground)] = part("GndSB", "Ground", "Power", "gnd", "gndm", 11, 19, 5, 2, {{5, 2}});
    c[entry(PartKind::SevenSegment)] = sevenSegment("SegSB", "7 Seg Display", "led7");
    c[entry(PartKind::Led)] = part("LedSB", "Led", "Display", "led", "ledm", 15, 33, 7, 2, {{7, 2}, {7, 30}});
    c[entry(PartKind::Keypad)] =
        part("kpSB", "Keypad", "Switch", "keyp", "keypm", 91, 91, 2, 4,
             {{2, 11}, {2, 32}, {2, 53}, {2, 74}, {16, 88}, {37, 88}, {58, 88}, {79, 88}}, true);
    c[entry(PartKind::ElectronicSwitch)] =
        part("esSB", "Electronic Switch", "Switch", "esw", "eswm", 33, 38, 2, 2, {{2, 16}, {30, 2}, {30, 30}});
    // 392 pixels high where the chip of old was 400: it then fits between the tool strip at y = 56 and the board's
    // foot, and all its pins stay where they were.
    c[entry(PartKind::Processor)] = part("PICSB", "PIC processor", "Chip", "pic", "picm", 122, 392, 0, 0, {}, true);
    addColumn(c[entry(PartKind::Processor)], 5, 119, 182, 14);
    addColumn(c[entry(PartKind::Processor)], 8, 119, 287, 14);
    c[entry(PartKind::LcdModule)] =
        part("lcdSB", "Liquid Crystal Display", "Display", "lcd", "lcdm", 289, 84, 7, 4, {}, true);
    addRow(c[entry(PartKind::LcdModule)], 11, 49, 81, 7);
    c[entry(PartKind::SerialToParallel)] = part("spSB", "Serial - Parallel", "Chip", "stop", "stopm", 75, 127, 2, 7,
                                                {{2, 42}, {2, 56}, {2, 70}, {2, 84}}, true);
    addColumn(c[entry(PartKind::SerialToParallel)], 8, 72, 14, 14);
    c[entry(PartKind::ResistorUpright)] =
        part("ResSB", "Resistor", "Resistor", "resv", "resvm", 13, 47, 6, 2, {{6, 2}, {6, 44}});
    c[entry(PartKind::ResistorLying)] =
        part("ResHSB", "Resistor", "Resistor", "resh", "reshm", 47, 13, 2, 6, {{2, 6}, {44, 6}});
    c[entry(PartKind::Converter)] = part("mx187SB", "Analog To Digital Converter", "Chip", "max", "maxm", 115, 106, 2,
                                         8, {{2, 36}, {2, 57}, {2, 78}}, true);
    c[entry(PartKind::AsyncLink)] =
        part("AsyncSB", "Asynchronous Comms", "Chip", "serial", "serialm", 60, 53, 2, 8, {{2, 7}, {2, 28}}, true);
    c[entry(PartKind::LogicState)] =
        part("stateSB", "Logic State", "Tool", "logled", "logledm", 16, 40, 7, 2, {{7, 37}});
    c[entry(PartKind::PushButton)] =
        part("PBSB", "Push Button Switch", "Switch", "pbsw", "pbswm", 26, 27, 2, 3, {{2, 24}, {23, 24}});
    c[entry(PartKind::LogicAnalyser)] = part("loganSB", "Logic Analyzer", "Tool", "logan", "loganm", 189, 84, 2, 4,
                                             {{2, 25}, {2, 53}, {100, 81}}, true);
    c[entry(PartKind::SquareWave)] =
        part("SigGenSB", "Square Wave Generator", "Tool", "siggen", "siggenm", 56, 49, 2, 4, {{2, 25}, {30, 46}}, true);
    c[entry(PartKind::Decoder)] = part("BCD7SB", "BCD to 7 SEG", "Chip", "bcd7", "bcd7m", 75, 112, 2, 7, {}, true);
    addColumn(c[entry(PartKind::Decoder)], 7, 2, 14, 14);
    addColumn(c[entry(PartKind::Decoder)], 7, 72, 14, 14);
    c[entry(PartKind::SevenSegmentResistors)] = sevenSegment("sg7rSB", "7 Seg Display + resistor", "seg7r");
    c[entry(PartKind::PullUp)] = part("res5SB", "Pull Up", "Resistor", "res5v", "res5vm", 13, 50, 6, 5, {{6, 47}});
    c[entry(PartKind::PullDown)] = part("resGSB", "Pull Down", "Resistor", "resg", "resgm", 13, 47, 6, 2, {{6, 2}});
    c[entry(PartKind::SerialEeprom)] = part("Eep46SB", "Serial EEPROM", "Chip", "eep46", "eep46m", 70, 70, 2, 7,
                                            {{2, 14}, {2, 28}, {2, 42}, {2, 56}}, true);
    c[entry(PartKind::MultiSevenSegment)] =
        part("ml7sbSB", "Multi Seven Segment", "Display", "clock", "clockm", 150, 65, 2, 6, {}, true);
    addColumn(c[entry(PartKind::MultiSevenSegment)], 8, 2, 6, 7);
    addRow(c[entry(PartKind::MultiSevenSegment)], 1, 23, 62, 0);
    addRow(c[entry(PartKind::MultiSevenSegment)], 1, 58, 62, 0);
    addRow(c[entry(PartKind::MultiSevenSegment)], 1, 100, 62, 0);
    addRow(c[entry(PartKind::MultiSevenSegment)], 1, 135, 62, 0);
    c[entry(PartKind::Stepper)] = part("StepperSB", "Stepper Motor", "Power", "stepper", "stepperm", 84, 75, 9, 9,
                                       {{2, 2}, {2, 23}, {2, 44}, {2, 65}}, true);
    c[entry(PartKind::DotMatrix)] =
        part("dotmatSB", "Dot Matrix", "Display", "dotmat", "dotmatm", 96, 124, 2, 9, {}, true);
    addColumn(c[entry(PartKind::DotMatrix)], 7, 2, 9, 14);
    addRow(c[entry(PartKind::DotMatrix)], 5, 30, 121, 14);
    c[entry(PartKind::Maze)] =
        part("GridSB", "RuvAvuvU", "Chip", "grid", "gridm", 274, 274, 2, 7,
             {{2, 70}, {2, 84}, {2, 98}, {2, 112}, {2, 161}, {2, 175}, {2, 189}, {2, 203}}, true);
    c[entry(PartKind::PortInterface)] = part("ExPrt", "Port Interface", "Tool", "space", "spacem", 360, 200, 0, 0, {});
    return c;
}

constexpr std::array<PartInfo, kPartKinds> kCatalogue = makeCatalogue();

} // namespace

const PartInfo& partInfo(PartKind kind)
{
    return kCatalogue[entry(kind)];
}

bool isGate(PartKind kind)
{
    return kind >= PartKind::And && kind <= PartKind::Xnor;
}

int checkedInputPins(PartKind kind)
{
    switch (kind) {
    case PartKind::And:
    case PartKind::Nand:
    case PartKind::Or:
    case PartKind::Nor:
    case PartKind::Xor:
    case PartKind::Xnor:
        return 2;
    case PartKind::Inverter:
    case PartKind::AsyncLink:
        return 1;
    case PartKind::LcdModule:
        return 11;
    case PartKind::SerialToParallel:
    case PartKind::Stepper:
    case PartKind::Maze:
        return 4;
    case PartKind::Converter:
    case PartKind::SerialEeprom:
        return 3;
    case PartKind::Decoder:
        return 7;
    default:
        return 0;
    }
}

} // namespace kivobench
