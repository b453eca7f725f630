#pragma once

#include "ChipModel.h"
#include "lib/boardlink/DeviceHeader.h"

#include <filesystem>
#include <string>

namespace boardemu {

// The chip in the socket as an INHX8M file, so that a run can be checked from outside: for a PIC, every program word
// of the device the last header named, the configuration word at 2007h and its data EEPROM from 2100h; for a serial
// EEPROM its bytes from address 0. Without a header, the program words that are not blank. Empty when written,
// else the reason.
std::string writeChipHex(const ChipModel& chip, const boardlink::DeviceHeader& header,
                         const std::filesystem::path& file);

} // namespace boardemu
