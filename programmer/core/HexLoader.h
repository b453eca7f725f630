#pragma once

#include "ChipRecord.h"
#include "FuseModel.h"
#include "ProgramImage.h"

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace kivoburner {

inline constexpr const char* kEndRecord = ":00000001FF";
inline constexpr const char* kInvalidFileMessage = "ERROR: File data is not valid.";
inline const std::string kRomSpaceMessage = "Program data exceeded ROM space for selected chip.";
inline const std::string kEepromSpaceMessage = "EEPROM data exceeded memory space for selected chip.";

// Why a file is too large to be any device's hex file (its size), or nothing.
std::optional<std::string> oversizedHexFile(const std::filesystem::path& file);
// The lines of a hex file, or nothing when it cannot be read or is far larger than any device. Lines are kept to a
// length no valid record exceeds, so a file without line ends costs no memory.
std::optional<std::vector<std::string>> readHexLines(const std::filesystem::path& file);
std::optional<std::vector<std::string>> readHexLines(std::istream& in);

// The record check: nothing when the file is valid, else why and on which line it is not. The check ends at the
// first line of 11 characters, which must be the end record. wordImage: the PIC choice, whose records carry whole
// words (an even byte count).
std::optional<std::string> ScanHexFile(const std::vector<std::string>& lines, bool wordImage);

// The PIC choice: program words, the configuration word and data EEPROM into the image, for a file that passed the
// check. device is the chosen device, or nullptr. Shows the ROM-space message and the data-EEPROM-space message at
// most once each; the data past the device is kept in the image, as the Program operation writes only the device's.
void CreateHexFile(const std::vector<std::string>& lines, ProgramImage& image, FuseModel& fuses,
                   const ChipRecord* device, bool insert);

// The EEPROM choice: a serial EEPROM's bytes into the EEPROM rows; stops at data beyond the device.
void CreateEEPHexFile(const std::vector<std::string>& lines, ProgramImage& image, const ChipRecord* device);

} // namespace kivoburner
