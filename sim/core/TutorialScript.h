#pragma once

#include <span>
#include <string>
#include <vector>

namespace kivosim {

// Where a calculator box takes its starting value from.
enum class BoxSource { None, W, Ram12 };

// One of the two calculator boxes.
enum class Box { None, Left, Right };

// The calculator row a data-entry step lays out: left label, left box, operator, right label, right box.
struct TutorialRow {
    const char* leftLabel = nullptr; // nullptr: the label stays hidden
    const char* oper = nullptr;
    const char* rightLabel = nullptr;
    BoxSource left = BoxSource::None;
    BoxSource right = BoxSource::None;
    bool leftBox = false;
    bool rightBox = false;
    bool labelAsOperator = false; // a label that names the instruction is drawn in fuchsia
};

// The calculation a step works out from the two boxes (and the carry where it rotates).
enum class TutorialCalc {
    None,
    Add,
    SubLeftRight,
    And,
    Or,
    Xor,
    Complement,
    RotateLeft,
    RotateRight,
    Swap,
    BitClear,
    BitSet,
    BitTestClear,
    BitTestSet,
    Zero,
    Decrement,
    Increment
};

// Actions of one step, in the order the engine performs them.
enum TutorialAction : unsigned {
    kStop = 1u << 0,          // the highlight timer stops
    kPark = 1u << 1,          // the register overlay is parked
    kOverlay = 1u << 2,       // the overlay is laid over STATUS
    kOverlayZeros = 1u << 3,  // "00000000" written on the overlay
    kOverlayIntcon = 1u << 4, // the overlay is laid over INTCON
    kCheck = 1u << 5,         // the boxes are normalised and locked
    kWFromLeft = 1u << 6,
    kWFromRight = 1u << 7,
    kRamFromLeft = 1u << 8,
    kRamFromRight = 1u << 9,
    kYellow = 1u << 10,    // the result turns yellow
    kYellowMod = 1u << 11, // ... and shows the result modulo 256
    kClass = 1u << 12,     // the "Class" button is shown
    kLabelsOff = 1u << 13,
    kDest = 1u << 14,         // the "Destination" box is shown, with its text
    kSkipUnder256 = 1u << 15, // the next step is passed over when the result is under 256
    kSkipNext = 1u << 16,     // the next step is passed over
    kShowFullResult = 1u << 17,
    kStackWhite = 1u << 18,
    kPcWhite = 1u << 19,
    kOverlayPattern = 1u << 20, // "00010000" on the overlay (the sleep tutorial)
    kDisableRight = 1u << 21,
};

// Register values a run step writes besides the boxes.
enum class TutorialSetup { None, StartTutorialA, ClearZero, WatchdogFirst, WatchdogSecond, RetfieInterrupt, RlfRrf };

// The example a run step loads: an optional line built from the boxes, then fixed lines.
struct TutorialExample {
    const char* mnemonic = nullptr; // built line: the mnemonic; nullptr when every line is fixed
    int opcode = 0;                 // built line: base opcode (the box value, bit or destination is added)
    enum class Operand { None, LeftLiteral, RightLiteral, File, Bit, RetlwRight } operand = Operand::None;
    std::vector<const char*> lines; // fixed lines, after the built one
    int stopRecord = -1;            // record that gets the STOP marker; -1 none (1 for a lone built line)
    int mark = 0;
    int back = 0;
    int countdown = -1;
    bool endless = false; // runs until the STOP button
    Box w = Box::None;    // W := this box
    Box ram = Box::None;  // RAM 12 := this box
    TutorialSetup setup = TutorialSetup::None;
};

struct TutorialStep {
    int number = 0;
    std::string text; // empty: nothing drawn
    int script = -1;  // highlight script position started by this step
    unsigned actions = 0;
    const TutorialRow* row = nullptr;
    TutorialCalc calc = TutorialCalc::None;
    const char* draw = nullptr; // the mnemonic drawn at the top
    const char* look = nullptr; // "Now we will have a look at your X instruction during a simulation."
    const TutorialExample* run = nullptr;
};

// Steps of the two text sets, in step order; a number without an entry draws nothing.
std::span<const TutorialStep> tutorialStepsA();
std::span<const TutorialStep> tutorialStepsB();

} // namespace kivosim
