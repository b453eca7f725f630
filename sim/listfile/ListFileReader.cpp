/*
 * Reads a list file from a stream into an image of labels, invalid label lines and memory. Each
 * line is parsed and sorted by its kind; program words and EEPROM bytes go through the same call
 * into the image's memory. The first one refused ends the reading, and what was gathered before it
 * stays in the image.
 */
#include "ListFileReader.h"

#include "sim/pic/InstructionSet.h"

namespace kivosim {
namespace {

// One line, of which only the first 71 characters are kept (70 and a carriage return).
bool readLine(std::istream& in, std::string& line)
{
    line.clear();
    std::streambuf* buffer = in.rdbuf();
    if (!buffer) {
        return false;
    }
    // Tells a last line without a newline, which still counts, from the real end of the input. An
    // empty line also returns true.
    bool any = false;
    for (int c = buffer->sbumpc(); c != std::char_traits<char>::eof(); c = buffer->sbumpc()) {
        any = true;
        if (c == '\n') {
            return true;
        }
        // Characters beyond the limit are still consumed, so the next call starts on the next
        // line.
        if (line.size() <= kListLineWidth) {
            line.push_back(static_cast<char>(c));
        }
    }
    return any;
}

} // namespace

ListFileImage readListFile(std::istream& in)
{
    ListFileImage image;
    std::string text;
    int number = 0;
    while (readLine(in, text)) {
        ++number;
        ListLine line = parseListLine(text);
        switch (line.kind) {
        case ListLine::Kind::RamLabel:
            image.labels.push_back(std::move(line));
            break;
        case ListLine::Kind::InvalidRamLabel:
            image.invalidLabels.push_back(line.line);
            break;
        case ListLine::Kind::ProgramWord:
        case ListLine::Kind::EepromByte:
            if (!image.memory.ExtractInstructionData(line)) {
                image.outcome = ListFileImage::Outcome::Refused;
                // The opcode text is hexadecimal: "3C00" becomes 0x3C00, which decodes as SUBLW.
                image.refusedKind = decodeWord(static_cast<std::uint16_t>(std::stoi(line.opcode, nullptr, 16))).kind;
                image.refusedLine = number;
                return image;
            }
            break;
        case ListLine::Kind::Ignored:
            break;
        }
    }
    // A file that was read to its end still needs something at address 0 to count as loaded, so an
    // empty file gives NoStart.
    image.outcome = image.memory[0].vacant() ? ListFileImage::Outcome::NoStart : ListFileImage::Outcome::Loaded;
    return image;
}

} // namespace kivosim
