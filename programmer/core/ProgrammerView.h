#pragma once

#include "ChipRecord.h"
#include "FuseModel.h"

#include <array>
#include <string>

namespace kivoburner {

// The four switches under the list.
struct Switches {
    bool erased = false, multyv = false, fuseOnly = false, oscal = false;
};

// What the programmer page shows, as the screen hands it to the drawing.
struct ProgrammerView {
    static constexpr int kListRows = 11;

    const ChipRecord* device = nullptr; // the chosen chip; none before a choice
    bool twoWireEeprom = false;         // a two-wire serial EEPROM sits higher in the socket
    bool serialEepromImage = false;     // a serial EEPROM image has no switches and no fuses
    std::array<std::string, kListRows> listRows;
    Switches switches;
    std::string heading;
    std::array<FuseModel::Icon, FuseModel::kSlots> icons;
};

} // namespace kivoburner
