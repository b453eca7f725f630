/*
 * Reads the device file into lines and header names, then cuts out one device's lines and takes
 * the core type and page count from the first of them. readDeviceFile runs first, since
 * ExtractPICInfo searches the lines it gathered. A fault comes back as message text, and nullopt
 * means success.
 */
#include "DeviceFile.h"

#include "platform/core/LineReader.h"

#include <algorithm>
#include <cctype>
#include <istream>

namespace kivodisasm {
namespace {

std::string lowerCase(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// "<" core "," pages ">": core True or False in any case, pages 1 to 4.
bool readCoreLine(const std::string& line, bool& twelveBit, int& pages)
{
    // The first ">" has to be the last character, so trailing text or a second ">" rejects the
    // line.
    if (line.empty() || line[0] != '<' || line.find('>') != line.size() - 1) {
        return false;
    }
    const std::string inner = lowerCase(line.substr(1, line.size() - 2));
    std::string rest;
    if (inner.rfind("false", 0) == 0) {
        twelveBit = false;
        rest = inner.substr(5);
    } else if (inner.rfind("true", 0) == 0) {
        twelveBit = true;
        rest = inner.substr(4);
    } else {
        return false;
    }
    if (rest.size() < 2 || rest[0] != ',') {
        return false;
    }
    const std::string number = rest.substr(1);
    // Three digits at most keep std::stoi inside the range of int. "004" passes and gives 4, while
    // "5" passes here and fails the range test below.
    if (number.size() > 3 || !std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return false;
    }
    pages = std::stoi(number);
    return pages >= 1 && pages <= 4;
}

} // namespace

bool isDeviceHeader(const std::string& line)
{
    return line.size() > 2 && line[0] == '[' && line.find(']') == line.size() - 1;
}

DeviceFile readDeviceFile(std::istream& in)
{
    DeviceFile file;
    std::string line;
    platform::LineReader lines(in, kDeviceLineLimit);
    for (auto got = lines.next(line);
         got == platform::LineReader::Result::Line || got == platform::LineReader::Result::LongLine;
         got = lines.next(line)) {
        file.lines.push_back(line);
    }
    for (std::size_t i = 0; i + 1 < file.lines.size(); ++i) {
        if (isDeviceHeader(file.lines[i])) {
            file.names.push_back(file.lines[i].substr(1, file.lines[i].size() - 2));
        }
    }
    return file;
}

std::optional<std::string> ExtractPICInfo(const std::vector<std::string>& deviceLines, const std::string& name,
                                          Device& device)
{
    const std::string key = "[" + name + "]";
    const auto header = std::find(deviceLines.begin(), deviceLines.end(), key);
    if (header != deviceLines.end()) {
        device.section.clear();
        auto line = header + 1;
        // A "[" anywhere in a line ends the section, not just a full header. A section that runs
        // to the end of the file is therefore an error, by which time device.section has already
        // been replaced.
        for (; line != deviceLines.end() && line->find('[') == std::string::npos; ++line) {
            if (!line->empty()) {
                device.section.push_back(*line);
            }
        }
        if (line == deviceLines.end()) {
            return kNoSectionEnd;
        }
    }
    if (device.section.size() < 4) {
        return kInsufficient;
    }
    bool twelveBit = false;
    int pages = 1;
    // Parsed into locals because readCoreLine may store a value before it returns false:
    // "<True,9>" sets both and is then refused.
    if (!readCoreLine(device.section.front(), twelveBit, pages)) {
        device.twelveBitCore = false;
        device.romPageCount = 1;
        return kBadCoreLine;
    }
    device.twelveBitCore = twelveBit;
    device.romPageCount = pages;
    return std::nullopt;
}

} // namespace kivodisasm
