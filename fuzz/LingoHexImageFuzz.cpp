// KivoLingo's program image from a hex file: any lines; a file the line test passes converts without writing outside
// the rows, which keep their lengths.
#include "FuzzSupport.h"
#include "basic/core/HexImage.h"

#include <sstream>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    kivolingo::HexImage image;
    std::istringstream in(kivofuzz::textOf(data, size));
    for (std::string line; std::getline(in, line);) {
        image.HexLines.push_back(line);
    }
    if (image.ScanHexFile()) {
        return 0;
    }
    image.CreateHexFile();
    for (const std::string& row : image.RomRows) {
        FUZZ_REQUIRE(row.size() == 45);
    }
    for (const std::string& row : image.EepromRows) {
        FUZZ_REQUIRE(row.size() == 46);
    }
    return 0;
}
