#pragma once

#include <string>
#include <vector>

namespace kivoburner {

// The words of a firmware file (boot.hex, ser74.hex) in file order, as four hex digits with the high byte first:
// the data of every record longer than 11 characters, taken four characters at a time (low byte first).
// Records at word addresses of 2000h and above (configuration, data EEPROM) are not program code, so their words
// are left out.
std::vector<std::string> firmwareWords(const std::vector<std::string>& lines);

} // namespace kivoburner
