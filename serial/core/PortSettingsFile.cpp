#include "PortSettingsFile.h"

#include "platform/core/Messages.h"

#include <cctype>
#include <charconv>
#include <fstream>

namespace serial {
namespace {

// A decimal integer with an optional sign, blanks around it allowed.
std::optional<int> decimal(std::string text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) {
        return std::nullopt;
    }
    const auto last = text.find_last_not_of(" \t");
    text = text.substr(first, last - first + 1);
    const char* begin = text.data();
    if (*begin == '+') {
        ++begin;
    }
    int value = 0;
    const auto [end, error] = std::from_chars(begin, text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || begin == end) {
        return std::nullopt;
    }
    return value;
}

// One line ended by CR, LF or CR LF, as text files from either platform end them. A line longer than any number
// could be is cut short, which then fails as a number, so a huge file costs nothing.
bool readLine(std::istream& in, std::string& line)
{
    constexpr std::size_t kLongest = 64;
    line.clear();
    int c = in.get();
    if (c == std::char_traits<char>::eof()) {
        return false;
    }
    while (c != std::char_traits<char>::eof() && c != '\n' && c != '\r') {
        if (line.size() <= kLongest) {
            line += static_cast<char>(c);
        }
        c = in.get();
    }
    if (c == '\r' && in.peek() == '\n') {
        in.get();
    }
    return true;
}

} // namespace

std::optional<PortSettings> parsePortSettings(std::istream& in)
{
    std::string portLine;
    std::string rateLine;
    if (!readLine(in, portLine) || !readLine(in, rateLine)) {
        return std::nullopt;
    }
    const auto port = decimal(portLine);
    const auto rate = decimal(rateLine);
    if (!port || !rate) {
        return std::nullopt;
    }
    PortSettings settings;
    settings.port = *port < 1 || *port > 4 ? 1 : *port;
    settings.baudrate = *rate;
    return settings;
}

PortSettings ReadPortSettings(const std::string& errorMessage, const std::filesystem::path& folder)
{
    const auto path = folder.empty() ? std::filesystem::path(kPortSettingsFileName) : folder / kPortSettingsFileName;
    std::error_code error;
    if (std::filesystem::exists(path, error)) {
        std::ifstream in(path, std::ios::binary);
        if (auto settings = parsePortSettings(in)) {
            return *settings;
        }
        platform::showMessage(errorMessage, platform::MessageType::Error, platform::MessageButtons::Ok);
        return PortSettings{};
    }
    std::ofstream out(path, std::ios::binary);
    out << kPortSettingsFileContents;
    out.close();
    if (!out) {
        platform::showMessage("Cannot write " + path.string(), platform::MessageType::Error,
                              platform::MessageButtons::Ok);
    }
    return PortSettings{};
}

} // namespace serial
