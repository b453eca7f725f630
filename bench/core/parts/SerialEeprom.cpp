/*
 * Describes a four-pin memory chip: pins 1 to 3 need drivers before the circuit runs, and pin 4 is
 * an output that can let go of its node. The memory model decides both whether it drives and at
 * what level.
 */
#include "bench/core/Breadboard.h"
#include "bench/core/SerialEepromModel.h"
#include "bench/core/parts/AllParts.h"
#include "bench/core/parts/CatalogueEntry.h"
#include "bench/core/parts/PartDrawing.h"

#include <array>
#include <string_view>

namespace kivobench {

constinit const PartBehaviour kSerialEeprom{
    .kind = PartKind::SerialEeprom,
    .info = catalogueEntry("Eep46SB", "Serial EEPROM", "Chip", "eep46", "eep46m", 70, 70, 2, 7,
                           {{2, 14}, {2, 28}, {2, 42}, {2, 56}}, true),
    .checkedInputs = 3,
    .outputPins = outputPin(4),
    .drives =
        [](const Breadboard& board, int) {
            // The drive test receives the board but no part, so it finds the chip through its
            // slot; a negative slot means none, and the pin does not drive.
            return board.partSlots.SerialEepromSlot >= 0 &&
                   SerialEepromModel::drivesDataOut(board.circuit.component(board.partSlots.SerialEepromSlot));
        },
    .level = [](const Breadboard&, const TComponentData& part,
                int) { return SerialEepromModel::dataOutHigh(part) ? NodeLevel::DrivenHigh : NodeLevel::DrivenLow; },
    .draw =
        [](platform::Raster& r, const PartInfo& info) {
            drawBox(r, 4, 4, info.width - 4, info.height - 4, kBody);
            drawText(r, 32, 6, "93C46", platform::colours::Yellow);
            labelLeftPins(r, info, {"CS", "CLK", "DI", "DO"});
            const std::array<std::string_view, 3> lamps{"SEL", "WEN", "BUSY"};
            for (std::size_t i = 0; i < lamps.size(); ++i) { // dark at the start
                const int y = 29 + 14 * static_cast<int>(i);
                r.fillRect(57, y - 3, 64, y + 4, platform::colours::Maroon);
                // Counting 6 pixels a character lines the names up on the right at x = 55: SEL
                // starts at 37, BUSY at 31.
                drawText(r, 55 - 6 * static_cast<int>(lamps[i].size()), y - 3, lamps[i], platform::colours::Silver);
            }
        },
    .optionsPage = "Serial Eeprom",
};

} // namespace kivobench
