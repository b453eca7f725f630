// picps.ini: the device table, and every record's fields as the fuse display and the device header use them.
#include "FuzzSupport.h"
#include "programmer/core/DeviceTable.h"
#include "programmer/core/FuseModel.h"
#include "programmer/core/ProgrammingData.h"

#include <sstream>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::istringstream in(kivofuzz::textOf(data, size));
    kivoburner::DeviceTable table;
    table.load(in);
    const kivoburner::ProgramImage image;
    for (const kivoburner::ChipRecord& record : table.records()) {
        // A new model for each record, so no fuse setting is left from the one before. The device
        // is selected first, as the calls after it work on that selection.
        kivoburner::FuseModel fuses;
        fuses.selectDevice(record, false);
        fuses.RedrawProgrammerSettings();
        fuses.UpdateNewFuseData();
        for (int slot = 0; slot < kivoburner::FuseModel::kSlots; ++slot) {
            fuses.DrawIconText(slot);
        }
        // The header must come out 20 long whatever the record's fields hold.
        FUZZ_REQUIRE(kivoburner::CreateHeader(record, fuses.FuseString()).size() == 20);
        kivoburner::ExtractROMWord(image, 0, record, true);
        kivoburner::programBarLength(record, record.romWords(), record.eepromBytes());
    }
    // The table keeps kLines lines for each record and one more, so two records make 2 * kLines +
    // 1. A table without records is exempt, as its line count is not fixed here.
    FUZZ_REQUIRE(table.lines().size() == table.records().size() * kivoburner::ChipRecord::kLines + 1 ||
                 table.records().empty());
    return 0;
}
