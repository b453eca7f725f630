/*
 * Sorts one listing line into a kind by its fixed columns. parseListLine tests the code columns
 * first, on a copy whose first nine characters are upper-cased, and only a line that fails them is
 * searched for "/W". The uncut spelling of text and labels survives because both are taken from
 * the line itself, not from the copy. readSourceText also serves ListingParser, which passes
 * another column.
 */
#include "ListLine.h"

#include "lib/numbers/NumberText.h"

#include <algorithm>
#include <cctype>

namespace kivosim {
namespace {

bool isHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
}

int hexValue(char c)
{
    // Needs a digit that isHexDigit accepts; a lower-case 'a' would give 42, hence the
    // upper-casing in parseListLine.
    return c <= '9' ? c - '0' : c - 'A' + 10;
}

int hexOf(std::string_view digits)
{
    int value = 0;
    for (char c : digits) {
        value = value * 16 + hexValue(c);
    }
    return value;
}

// Columns 0-25 of a code line: AAAA WWWW, eleven blanks, five digits of the line number, a blank.
bool hasCodeColumns(const std::string& upper)
{
    if (upper.size() < 26) {
        return false;
    }
    for (int i : {0, 1, 2, 3, 5, 6, 7, 8}) {
        if (!isHexDigit(upper[static_cast<std::size_t>(i)])) {
            return false;
        }
    }
    if (upper[4] != ' ' || upper[25] != ' ') {
        return false;
    }
    for (std::size_t i = 9; i <= 19; ++i) {
        if (upper[i] != ' ') {
            return false;
        }
    }
    for (std::size_t i = 20; i <= 24; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(upper[i]))) {
            return false;
        }
    }
    return true;
}

void parseProgramWord(ListLine& out, const std::string& upper)
{
    // The opcode must be set before readSourceText runs, since "/N" or "/R" in the comment
    // overwrites it.
    out.kind = ListLine::Kind::ProgramWord;
    out.opcode = upper.substr(5, 4);
    readSourceText(out, 26);
}

void parseRamLabel(ListLine& out, std::size_t marker)
{
    const std::string& line = out.line;
    if (line.size() < 2 || line[0] != ' ' || line[1] != ' ') {
        return;
    }
    const char letter = marker + 2 < line.size() ? line[marker + 2] : '\0';
    out.radix = letter == 'B' || letter == 'b' ? 3 : letter == 'H' || letter == 'h' ? 2 : 1;

    const std::size_t end = std::min<std::size_t>(10, line.size());
    std::size_t first = 2;
    // HexToDec reads only four digits, so the zeros must go first: "0000000C" becomes "C" and
    // gives 12, where its first four digits alone would give 0.
    while (first < end && line[first] == '0') {
        ++first;
    }
    const int address = first < end ? std::stoi(HexToDec(line.substr(first, end - first))) : 0;
    if (first >= end || address > 0xFF) {
        out.kind = ListLine::Kind::InvalidRamLabel;
        return;
    }
    out.kind = ListLine::Kind::RamLabel;
    out.address = address;
    if (line.size() > 25) {
        const std::size_t start = line.find_first_not_of(' ', 25);
        if (start != std::string::npos) {
            const std::size_t stop = line.find(' ', start);
            out.label = line.substr(
                start, std::min<std::size_t>(10, stop == std::string::npos ? line.size() - start : stop - start));
        }
    }
}

} // namespace

void readSourceText(ListLine& out, std::size_t column)
{
    const std::string& line = out.line;
    // The search also copes with a column past the end; start then becomes the line's size, which
    // substr accepts and answers with an empty text.
    std::size_t start = line.find_first_not_of(' ', column);
    if (start == std::string::npos) {
        start = line.size();
    }
    const std::size_t semicolon = line.find(';', start);
    // The four blanks keep the text non-empty even without source text, and a record with empty
    // text would count as vacant.
    out.text = "    " + line.substr(start, semicolon == std::string::npos ? std::string::npos : semicolon - start);
    if (out.text.size() > kRecordTextWidth) {
        out.text.resize(kRecordTextWidth);
    }
    if (semicolon == std::string::npos) {
        return;
    }
    // Only the first slash after the semicolon is looked at, and the letter must be upper case: ";
    // a/b /B" sets no breakpoint.
    const std::size_t slash = line.find('/', semicolon);
    if (slash == std::string::npos || slash + 1 >= line.size()) {
        return;
    }
    switch (line[slash + 1]) {
    case 'N':
        out.text = "Substitute NOP";
        out.opcode = "0000";
        break;
    case 'R':
        out.text = "Substitute RETURN";
        out.opcode = "0008";
        break;
    case 'B':
        out.breakpoint = true;
        break;
    default:
        break;
    }
}

ListLine parseListLine(std::string_view text)
{
    ListLine out;
    if (!text.empty() && text.back() == '\r') {
        text.remove_suffix(1);
    }
    out.line = std::string(text.substr(0, kListLineWidth));

    std::string upper = out.line;
    for (std::size_t i = 0; i < 9 && i < upper.size(); ++i) {
        upper[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(upper[i])));
    }
    // A well-formed code line stays a code line even when its comment mentions "/W".
    if (hasCodeColumns(upper)) {
        // "2105" gives 33 * 256 + 5 = 8453, which is EEPROM index 5. An address in neither range
        // leaves the line Ignored.
        const int address =
            hexOf(std::string_view(upper).substr(0, 2)) * 256 + hexOf(std::string_view(upper).substr(2, 2));
        if (address <= 0x03FF) {
            out.address = address;
            parseProgramWord(out, upper);
        } else if (address >= 0x2100 && address <= 0x213F) {
            out.kind = ListLine::Kind::EepromByte;
            out.address = address - 0x2100;
            out.value = hexOf(std::string_view(upper).substr(7, 2));
        }
        return out;
    }
    const std::size_t marker = out.line.find("/W");
    if (marker != std::string::npos) {
        parseRamLabel(out, marker);
    }
    return out;
}

} // namespace kivosim
