#pragma once

#include <array>
#include <string>

namespace kivobench {

// The settings of the Options dialog that runs and the part models read, with their start values. The number
// boxes keep their text, as the dialog shows it.
struct BenchOptions {
    enum class Parity { None, Odd, Even };

    bool componentDeleteWarn = true;
    bool componentMoveWarn = true;
    bool ignoreCompilerDirectives = false;
    bool enableWdt = false;
    std::string logicWindow = "1000";
    bool triggerAuto = true;
    bool triggerPositive = true;
    std::string mark = "200";
    std::string space = "200";
    std::string stepDelay = "5000";
    std::array<int, 8> serialEepromCells{};
    bool randomiseSerialEeprom = false;
    bool sevenBits = false;
    Parity parity = Parity::None;
    bool stopRxOnErrors = false;
    bool initialiseEeprom = true;
    bool saveOptions = false; // "Save Options with circuit"
};

} // namespace kivobench
