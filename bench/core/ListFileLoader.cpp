/*
 * Turns List File text into program records and watch lines, stopping at the first refusal. The
 * path overload opens the file and passes the stream on; the stream overload cuts it into lines,
 * lets the parser split these into records and hands the records to take(). An empty text from
 * take() means carry on, while any other text is shown and ends the load. The program is built in
 * a local object, so a failed load leaves nothing half filled.
 */
#include "ListFileLoader.h"

#include "lib/listfile/ListLine.h"
#include "lib/listfile/ListingParser.h"
#include "lib/pic/InstructionSet.h"
#include "platform/core/Messages.h"

#include <fstream>

namespace kivobench {
namespace {

using kivosim::ListLine;

// One line, of which only what the grammar reads is kept (70 characters and a carriage return).
bool readLine(std::istream& in, std::string& line)
{
    line.clear();
    std::streambuf* buffer = in.rdbuf();
    bool any = false;
    for (int c = buffer ? buffer->sbumpc() : std::char_traits<char>::eof(); c != std::char_traits<char>::eof();
         c = buffer->sbumpc()) {
        any = true;
        if (c == '\n') {
            return true;
        }
        // A character is let in while 70 or fewer are held, so at most 71 are kept. The rest of a
        // long line is still consumed, or the next call would start in its middle.
        if (line.size() <= kivosim::kListLineWidth) {
            line.push_back(static_cast<char>(c));
        }
    }
    // A last line without a line feed still counts; false means that the input ended before a
    // single character.
    return any;
}

void warn(const std::string& text)
{
    platform::messageBeep(platform::BeepKind::Warning);
    platform::showMessage(text, platform::MessageType::Error);
}

WatchRadix radixOf(const ListLine& line)
{
    // The grammar numbers its radixes 1 decimal, 2 hex, 3 binary.
    return static_cast<WatchRadix>(line.radix - 1);
}

// The refusal of one line, or an empty text when the line is taken.
std::string take(const ListLine& line, LoadedProgram& program)
{
    switch (line.kind) {
    case ListLine::Kind::InvalidRamLabel:
        warn("Invalid RAM Data line: " + line.line);
        // The empty text lets the load go on after the warning.
        return {};
    case ListLine::Kind::RamLabel:
        if (!program.watches.hasRoomFor(line.address)) {
            return "Watch Window is full.";
        }
        program.watches.insert(line.address, radixOf(line), line.label);
        return {};
    case ListLine::Kind::ProgramWord:
    case ListLine::Kind::EepromByte:
        if (!program.memory.ExtractInstructionData(line)) {
            // The word is already refused; it is decoded here to choose the message.
            const auto word = static_cast<std::uint16_t>(std::stoi(line.opcode, nullptr, 16));
            return kivosim::decodeWord(word).kind == kivosim::InstructionKind::TRIS
                       ? "Tris Instruction is not supported."
                       : "Option Instruction is not supported.";
        }
        return {};
    case ListLine::Kind::Ignored:
        break;
    }
    return {};
}

} // namespace

std::optional<LoadedProgram> readListFile(std::istream& in)
{
    LoadedProgram program;
    kivosim::ListingParser parser;
    std::string text;
    while (readLine(in, text)) {
        for (const ListLine& line : parser.parse(text)) {
            const std::string refusal = take(line, program);
            if (!refusal.empty()) {
                warn(refusal);
                warn("List File error.");
                return std::nullopt;
            }
        }
    }
    if (program.memory[0].vacant()) {
        warn("List File error.");
        return std::nullopt;
    }
    return program;
}

std::optional<LoadedProgram> readListFile(const std::string& path)
{
    // Binary mode leaves the carriage returns in, which is why readLine() has room for one.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        warn("The List File " + path + " could not be opened.");
        return std::nullopt;
    }
    return readListFile(in);
}

} // namespace kivobench
