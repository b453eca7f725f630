/*
 * Turns a chip record and the program image into the text sent to the board, and scales progress
 * for the bar; no state is kept between calls.
 */
#include "ProgrammingData.h"

#include "HexDigits.h"
#include "Parity.h"

#include "lib/boardlink/BoardCommands.h"
#include "lib/boardlink/DeviceHeader.h"

#include <algorithm>

namespace kivoburner {

std::string CreateHeader(const ChipRecord& device, const std::string& fuseString)
{
    unsigned fuses = 0;
    // The first character is the highest bit, so "0101" gives 5; any character other than '1'
    // counts as 0, and only the low 16 bits go on to headerConfig.
    for (const char c : fuseString) {
        fuses = fuses * 2 + (c == '1' ? 1 : 0);
    }
    boardlink::DeviceHeader header;
    header.mode = device.mode();
    header.romWords = device.romWords();
    header.dataBytes = device.eepromBytes();
    header.cycles = device.cycles();
    header.extraCycles = device.extraCycles();
    header.times = device.factor() == 1;
    header.vpp = device.vpp();
    header.calibration = device.hasCalibration();
    header.config = boardlink::headerConfig(static_cast<std::uint16_t>(fuses), header.mode, device.hasParity());
    // The 12-bit test comes first, so it wins over parity.
    header.configKind = device.twelveBit()   ? boardlink::DeviceHeader::ConfigKind::TwelveBit
                        : device.hasParity() ? boardlink::DeviceHeader::ConfigKind::WithParity
                                             : boardlink::DeviceHeader::ConfigKind::FourteenBit;
    return boardlink::formatDeviceHeader(header);
}

// A 12-bit part's word 3FFF comes out as "0FFF", so blank words look alike and a caller can drop
// the leading digit.
std::string ExtractROMWord(const ProgramImage& image, int wordAddress, const ChipRecord& device, bool asParity)
{
    std::uint16_t value = image.word(wordAddress);
    if (device.twelveBit()) {
        value &= 0x0FFF;
    }
    if (asParity && device.hasParityInWords()) {
        value = wordWithParity(value);
    }
    return hexText(value, 4);
}

std::string addressCommand(int address)
{
    return boardlink::command::kSetAddress + hexText(static_cast<unsigned>(address), 4);
}

int programBarLength(const ChipRecord& device, int wordsDone, int bytesDone)
{
    // In 64 bits: a device table edited by hand may give sizes whose sums and products overflow an int.
    long long total = device.romWords();
    // Mode 1 counts words and bytes together: with 1024 words and 64 bytes, 544 done gives 544 *
    // 50 / 1088 = 25.
    if (device.mode() == 1) {
        total = static_cast<long long>(device.romWords()) + device.eepromBytes();
    } else if (device.mode() == 2) {
        total = device.eepromBytes();
    }
    // Also keeps the division below from dividing by zero.
    if (total <= 0) {
        return 0;
    }
    const long long done = static_cast<long long>(wordsDone) + bytesDone;
    return static_cast<int>(std::clamp(done * 50 / total, 0LL, 50LL));
}

} // namespace kivoburner
