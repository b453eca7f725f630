#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

// The device file chipdat.txt: one section per device with its core type, ROM pages, register and bit names.
namespace kivodisasm {

inline constexpr const char* kDeviceFileName = "chipdat.txt";
inline constexpr std::size_t kDeviceLineLimit = 255;

struct DeviceFile {
    std::vector<std::string> lines; // the whole file, each line cut to 255 characters
    std::vector<std::string> names; // device headers in file order, duplicates kept; the last line never counts
};

// What a device selection sets.
struct Device {
    std::vector<std::string> section; // ChipSection
    bool twelveBitCore = false;       // TwelveBitCore
    int romPageCount = 1;             // RomPageCount: 2K pages, 1..4
};

// "[" name "]" with the first "]" as the last character and a name between.
bool isDeviceHeader(const std::string& line);
DeviceFile readDeviceFile(std::istream& in);

// Selects the named device's section into device. Returns the error box text when the section or its core line
// is faulty (device then holds what the selection left, as described at each text).
std::optional<std::string> ExtractPICInfo(const std::vector<std::string>& deviceLines, const std::string& name,
                                          Device& device);

inline constexpr const char* kNoSectionEnd = "There was a problem with the [chipdat.txt] data file.";
inline constexpr const char* kInsufficient = "Insufficient information in [chipdat.txt] data file for this device.";
inline constexpr const char* kBadCoreLine =
    "Missing or incorrect <ROM - 5X> information in [chipdat.txt] data file.\nUsing default - <False,1>";

} // namespace kivodisasm
