/*
 * Turns a listing stream into a ListFileImage in one pass: the reader yields lines, the parser
 * turns each into zero or more items, and the switch files them by kind. One parser serves the
 * whole pass because it remembers the layout and the statement still open. A read error or a
 * refused word returns early, so the start check runs only once the stream has ended.
 */
#include "ListFileReader.h"

#include "ListingParser.h"
#include "lib/pic/InstructionSet.h"
#include "platform/core/LineReader.h"

namespace kivosim {
ListFileImage readListFile(std::istream& in)
{
    ListFileImage image;
    // A line's first 70 characters are all it says; the rest of a longer line is skipped unread.
    platform::LineReader reader(in, kListLineWidth);
    ListingParser parser;
    std::string text;
    for (;;) {
        const platform::LineReader::Result read = reader.next(text);
        if (read == platform::LineReader::Result::End) {
            break;
        }
        if (read == platform::LineReader::Result::Failed) {
            image.outcome = ListFileImage::Outcome::ReadFailed;
            return image;
        }
        const int number = reader.lineNumber();
        for (ListLine& line : parser.parse(text)) {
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
                    // ExtractInstructionData reports only false, so the word is decoded again to
                    // learn its kind.
                    image.refusedKind =
                        decodeWord(static_cast<std::uint16_t>(std::stoi(line.opcode, nullptr, 16))).kind;
                    image.refusedLine = number;
                    return image;
                }
                break;
            case ListLine::Kind::Ignored:
                break;
            }
        }
    }
    // Only record 0 decides: words at other addresses alone still give NoStart.
    image.outcome = image.memory[0].vacant() ? ListFileImage::Outcome::NoStart : ListFileImage::Outcome::Loaded;
    return image;
}

} // namespace kivosim
