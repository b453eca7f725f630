#pragma once

#include <algorithm>
#include <array>
#include <string>

namespace kivobench {

// The settings of the Options dialog that runs and the part models read, with their start values. The number
// boxes keep their text, as the dialog shows it.
struct BenchOptions {
    enum class Parity { None, Odd, Even };
    enum class Gate { None, High, Low };

    bool componentDeleteWarn = true;
    bool componentMoveWarn = true;
    bool ignoreCompilerDirectives = false;
    bool enableWdt = false;
    std::string logicWindow = "1000";
    bool triggerAuto = true;
    bool triggerPositive = true;
    std::string mark = "200";
    std::string space = "200";
    Gate gate = Gate::None; // the square wave generator's gate input
    std::string stepDelay = "5000";
    std::array<int, 8> serialEepromCells{};
    bool randomiseSerialEeprom = false;
    bool sevenBits = false;
    Parity parity = Parity::None;
    bool stopRxOnErrors = false;
    bool initialiseEeprom = true;
    bool saveOptions = false; // "Save Options with circuit"
};

// A number box's value: its whole number, or the minimum for a box below it, empty or not a whole number.
int boxValue(const std::string& box, int minimum);

// The number boxes as the dialog leaves them when it closes: a box below its minimum, empty or not a whole
// number takes its minimum (step delay 500, logic window, mark and space 200); any other text stays.
void raiseToMinimums(BenchOptions& options);

} // namespace kivobench
