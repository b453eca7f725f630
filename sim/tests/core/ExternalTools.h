#pragma once

#include "platform/testing/ExternalTool.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

// Helpers of the tests that run gputils' gpasm, gpsim and our simrun as separate programs.
namespace simtest {

using platform::testing::findOnPath;
using platform::testing::readFile;
using platform::testing::runTool;

// A gpasm listing turned into the List File layout: code at column 5 instead of 7, the line number at column 20
// instead of 22 (macro lines get 00000), EEPROM data split into one line per word address, page headers dropped.
std::string gpasmListingToListFile(const std::string& listing);

// Program words and EEPROM bytes of an INHX8M file, by word address and by EEPROM address.
struct HexImage {
    std::map<int, int> words;
    std::map<int, int> eeprom;
};
HexImage readHex(const std::string& text);

// The state both simulators print or dump at the end of a run.
struct ChipState {
    std::map<std::string, int> registers; // PC W STATUS FSR PCLATH INTCON TMR0 OPTION TRISA TRISB
    std::array<int, 68> ram{};
    std::array<int, 64> eeprom{};
};
std::optional<ChipState> parseSimrun(const std::string& output);
std::optional<ChipState> parseGpsim(const std::string& output);

} // namespace simtest
