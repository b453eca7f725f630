#pragma once

#include "ChipRecord.h"
#include "ProgramImage.h"

#include <string>

namespace kivoburner {

// The 20-character DeviceHeader of a device with its configuration bits (FuseString, bit 15 first).
std::string CreateHeader(const ChipRecord& device, const std::string& fuseString);

// A program word as 4 hex digits: the 12-bit parts send "0" as the first digit; asParity gives a device whose bit 0
// is named "PE" the word with its two parity bits, as the board writes and verifies it.
std::string ExtractROMWord(const ProgramImage& image, int wordAddress, const ChipRecord& device, bool asParity);

// The command that sets the board's word address.
std::string addressCommand(int address);

// Length of the progress bar, 0 to 50 pixels, after wordsDone program words and bytesDone data bytes. A device with
// nothing to count (no ROM words, or a serial EEPROM of no bytes) shows no progress rather than dividing by zero.
int programBarLength(const ChipRecord& device, int wordsDone, int bytesDone);

} // namespace kivoburner
