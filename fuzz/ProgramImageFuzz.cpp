// KivoBurner's hex check and its loads into the program image; whatever loads must save as a file that passes the
// same check.
#include "FuzzSupport.h"
#include "programmer/core/DeviceTable.h"
#include "programmer/core/HexLoader.h"
#include "programmer/core/SaveRange.h"

#include <sstream>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::istringstream in(kivofuzz::textOf(data, size));
    const auto lines = kivoburner::readHexLines(in);
    if (!lines) {
        return 0;
    }
    const kivoburner::ChipRecord& serialEeprom = kivoburner::builtInSerialEeproms()[2];
    if (!kivoburner::ScanHexFile(*lines, false)) {
        kivoburner::ProgramImage image;
        kivoburner::CreateEEPHexFile(*lines, image, &serialEeprom);
    }
    if (!kivoburner::ScanHexFile(*lines, true)) {
        kivoburner::ProgramImage image;
        kivoburner::FuseModel fuses;
        kivoburner::CreateHexFile(*lines, image, fuses, nullptr, false);
        const kivoburner::SaveRequest whole{0, 0x1FFF, nullptr, false, fuses.value()};
        FUZZ_REQUIRE(!kivoburner::ScanHexFile(kivoburner::saveRangeLines(image, whole), true));
    }
    return 0;
}
