#pragma once

#include "ChipRecord.h"

#include <array>
#include <optional>
#include <string>

namespace kivoburner {

// The fields of the device-table editor: one ChipRecord as its boxes and lists hold it. A list choice is its
// position, -1 when nothing is chosen.
struct EditorFields {
    std::string name;
    int mode = -1;    // PIC PROM, PIC EEPROM, SERIAL EEPROM, SERIAL 12 bit, 16C5X
    int pins = -1;    // 8, 18, 28, 40
    int package = -1; // NARROW, WIDE
    int factor = -1;  // EXTRA, TIMES
    int vpp = -1;     // None, 1, 2, 3
    std::string rom, eeprom, cycles, extraCycles;
    bool calibration = false, cpWarning = false, adapter = false;
    std::array<std::string, 16> fuses{}; // by bit number
    std::array<std::string, 8> osc{};
    std::array<std::string, 4> cp{};
    std::array<ChipRecord::BitTest, 8> bitTests{};
    std::array<ChipRecord::IconSlot, 8> icons{};

    EditorFields();
};

EditorFields fieldsOf(const ChipRecord& record);
ChipRecord recordOf(const EditorFields& fields);

// 8 and 18 pins come only narrow, 40 only wide; 28 pins either way.
int packageForPins(int pins, int package);

struct CheckFailure {
    std::string text;
    bool confirmation = false; // shown as a confirmation box with OK; every other failure is an error box
};

// CheckNewData: the checks a record passes before it is stored. Some steps complete the fields as they go (numbers
// without leading zeros, fixed values of the mode, the parity pair, unnamed fuses), and those rewrites stay also
// when a later step fails.
std::optional<CheckFailure> CheckNewData(EditorFields& fields);

} // namespace kivoburner
