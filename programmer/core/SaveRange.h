#pragma once

#include "ChipRecord.h"
#include "ProgramImage.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace kivoburner {

// The Save Range dialog's check of From and To (word addresses): the error to show, or nothing.
std::optional<std::string> checkSaveRange(int from, int to, const ChipRecord* device);

struct SaveRequest {
    int from = 0;
    int to = 0x1FFF;
    const ChipRecord* device = nullptr; // the chosen device, or nullptr
    bool eepromChoice = false;          // the chip dialog's EEPROM choice: a serial EEPROM's byte image
    std::uint16_t configuration = 0xFFFF;
};

// The INHX8M lines SaveINHX8MFile writes: every program row of the range, then, for the whole range, the
// configuration record and the device's EEPROM records; the end record last.
std::vector<std::string> saveRangeLines(const ProgramImage& image, const SaveRequest& request);

// Writes them (through a temporary file); the error text when the file could not be written whole.
std::optional<std::string> SaveINHX8MFile(const std::filesystem::path& file, const ProgramImage& image,
                                          const SaveRequest& request);

} // namespace kivoburner
