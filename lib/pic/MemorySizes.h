#pragma once

namespace kivosim {

constexpr int kProgramWords = 1024; // 14-bit words of program memory
constexpr int kEepromBytes = 64;    // bytes of data EEPROM

} // namespace kivosim
