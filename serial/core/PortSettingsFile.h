#pragma once

#include <filesystem>
#include <istream>
#include <optional>
#include <string>

namespace serial {

// The port settings file com.dat: the COM port number on line 1, the baud rate on line 2.
struct PortSettings {
    int port = 1;
    int baudrate = 19200;
};

inline constexpr const char* kPortSettingsFileName = "com.dat";
inline constexpr const char* kPortSettingsFileContents = "1\r\n19200\r\n";
// The error text of most programs; one program shows its own.
inline constexpr const char* kPortSettingsErrorMessage = "File com.dat has errors, Using default - Com1, 19200 baud";

// The two lines as numbers (a port outside 1..4 becomes 1); nothing when a line is missing or not a decimal
// integer. Further lines are ignored.
std::optional<PortSettings> parsePortSettings(std::istream& in);

// Reads com.dat in the folder (the current one by default). A faulty file shows errorMessage and gives port 1 at
// 19200 baud, leaving the file as it is; a missing file is written with "1" and "19200" and gives the same.
// The rate is not checked here: the serial component refuses a rate it does not know.
PortSettings ReadPortSettings(const std::string& errorMessage = kPortSettingsErrorMessage,
                              const std::filesystem::path& folder = {});

} // namespace serial
