#pragma once

#include "platform/testing/ExternalTool.h"
#include "platform/testing/TempFolder.h"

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

// The suite's built programs (simrun, benchrun, lingoc) and the repository: KIVO_BIN_DIR and KIVO_SOURCE_DIR, which
// the shared test main sets unless the environment has them; empty without them.
std::filesystem::path programsBinDir();
std::filesystem::path sourceDir();

// Copies the simulator's fixture program NAME.asm from sim/tests/programs into the folder and assembles it there:
// NAME.hex and gpasm's listing NAME.lst. A failure is reported to the test with gpasm's messages.
bool assembleFixture(const platform::testing::TempFolder& folder, const std::string& name);

// The address of the line labelled `label` in gpasm's listing, whose source text starts at column 28; -1 when
// no line carries it.
int labelAddress(const std::string& listing, const std::string& label);

// A KivoLingo program compiled by lingoc (from KIVO_BIN_DIR) and assembled by gpasm in the folder, as Compile
// with the assembler on leaves it: NAME.asm, NAME.hex and gpasm's listing NAME.lst. False when a tool is
// missing or fails; the failure is then in NAME.log.
bool compileBasic(const std::filesystem::path& folder, const std::string& name, const std::string& source);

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

// The state gpsim dumps when NAME.hex in the folder reaches the address; gpsim's output is in NAME.gpsim.txt.
std::optional<ChipState> gpsimAt(const platform::testing::TempFolder& folder, const std::string& name, int address);

} // namespace simtest
