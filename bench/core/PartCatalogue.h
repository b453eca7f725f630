#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace kivobench {

// The 34 part kinds of the breadboard.
enum class PartKind : std::int32_t {
    And = 0,
    Nand = 1,
    Or = 2,
    Nor = 3,
    Inverter = 4,
    Xor = 5,
    Xnor = 6,
    FiveVolt = 7,
    Ground = 8,
    SevenSegment = 9,
    Led = 10,
    Keypad = 11,
    ElectronicSwitch = 12,
    Processor = 13,
    LcdModule = 14,
    SerialToParallel = 15,
    ResistorUpright = 16,
    ResistorLying = 17,
    Converter = 18,
    AsyncLink = 19,
    LogicState = 20,
    PushButton = 21,
    LogicAnalyser = 22,
    SquareWave = 23,
    Decoder = 24,
    SevenSegmentResistors = 25,
    PullUp = 26,
    PullDown = 27,
    SerialEeprom = 28,
    MultiSevenSegment = 29,
    Stepper = 30,
    DotMatrix = 31,
    Maze = 32,
    PortInterface = 33,
};

constexpr int kPartKinds = 34;

constexpr int kindIndex(PartKind kind)
{
    return static_cast<int>(kind);
}

constexpr PartKind kindAt(int index)
{
    return static_cast<PartKind>(index);
}
constexpr int kMaxPins = 21;

struct PinPoint {
    int x = 0;
    int y = 0;
};

// One kind of the catalogue: its tool bar button, pictures, size, grid anchor and pin positions inside the
// picture (pin n at pins[n - 1]).
struct PartInfo {
    std::string_view button; // objectName of its tool bar button
    std::string_view hint;
    std::string_view tab;
    std::string_view picture;
    std::string_view mask;
    int width = 0;
    int height = 0;
    int anchorX = 0;
    int anchorY = 0;
    int pinCount = 0;
    std::array<PinPoint, 20> pins{};
    bool single = false; // only one of the kind on the board
};

const PartInfo& partInfo(PartKind kind);
bool isGate(PartKind kind);
// The input pins the set-up checks for a driver: pins 1..n (0 for kinds without checked inputs).
int checkedInputPins(PartKind kind);

} // namespace kivobench
