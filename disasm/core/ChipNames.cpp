/*
 * Looks up register and bit names in a device section and writes the equate lines for them. A
 * section is a list of text lines: "#0," to "#3," start the name and address entries of a bank,
 * and "%" with a register name starts its bit names. ConvertToRAMMnemonic searches the four banks
 * for an address and asks GetBitMnemonic for the bit. The two Extract functions each turn one such
 * line into header text. Nothing is kept between calls.
 */
#include "ChipNames.h"

#include <algorithm>

namespace kivodisasm {
namespace {

constexpr std::size_t kNameLimit = 20;

std::string padTo(std::string text, std::size_t width)
{
    if (text.size() < width) {
        text.append(width - text.size(), ' ');
    }
    return text;
}

// Gives at least one field, even for empty text. Empty fields are kept, so "C,,Z" yields three and
// the positions still match the bit numbers.
std::vector<std::string> splitAtCommas(const std::string& text)
{
    std::vector<std::string> fields;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = text.find(',', start);
        fields.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) {
            return fields;
        }
        start = comma + 1;
    }
}

// A key matches a whole entry only: ";4" is found in "RA;4," but not in "RB;4F".
std::size_t findWhole(const std::string& line, const std::string& key)
{
    for (std::size_t at = line.find(key); at != std::string::npos; at = line.find(key, at + 1)) {
        const std::size_t after = at + key.size();
        if (after == line.size() || line[after] == ',') {
            return at;
        }
    }
    return std::string::npos;
}

// The name before the ";" of a found key, back to the nearest comma, cut to 20 characters.
std::string nameBefore(const std::string& line, std::size_t semicolon)
{
    // In "#0,INDF;0,TMR0;1" the key ";1" is found at 14, the nearest comma before it is at 9, and
    // the name is "TMR0". The test for 0 keeps the unsigned subtraction from wrapping round.
    const std::size_t comma = line.rfind(',', semicolon == 0 ? 0 : semicolon - 1);
    const std::size_t start = comma == std::string::npos ? 0 : comma + 1;
    return line.substr(start, semicolon - start).substr(0, kNameLimit);
}

// The name at a key in the first line of the bank that holds it; empty when none does.
std::string nameInBank(const Section& section, const std::string& bankPrefix, const std::string& key)
{
    for (const std::string& line : section) {
        // A search backwards from position 0 can match only at the start, so this is a prefix
        // test. Lines of the bank without the key are passed over, so a bank may span several
        // lines.
        if (line.rfind(bankPrefix, 0) != 0) {
            continue;
        }
        if (const std::size_t at = findWhole(line, key); at != std::string::npos) {
            return nameBefore(line, at);
        }
    }
    return {};
}

} // namespace

std::string StripHexValue(const std::string& hex)
{
    std::size_t start = 0;
    // The last digit is never removed, which is how "00" becomes "0".
    while (hex.size() - start > 1 && hex[start] == '0') {
        ++start;
    }
    return hex.substr(start);
}

std::string ConvertToRAMMnemonic(const Section& section, const std::string& hexAddress, const std::string& bit,
                                 std::string& bankComment)
{
    const std::string stripped = StripHexValue(hexAddress);
    // Keys are compared as text, without leading zeros. File "05" gives ";5" for banks 0 and 2 and
    // ";85" for banks 1 and 3.
    const std::string bank0Key = ";" + stripped;
    const std::string bank1Key = ";8" + stripped;

    // The number form stands unless bank 0 has a name; names from the other banks go only into the
    // comment.
    std::string operand = "0x" + hexAddress + (bit.empty() ? "" : "," + bit);
    if (const std::string name = nameInBank(section, "#0,", bank0Key); !name.empty()) {
        // The last argument is the line where the search for the bit names begins, from 1 for bank
        // 0 up to 4 for bank 3.
        operand = name + GetBitMnemonic(section, "%" + name, bit, 1);
    }
    if (const std::string name = nameInBank(section, "#1,", bank1Key); !name.empty()) {
        // Bank 1 replaces the comment while banks 2 and 3 add to it, so bank 1 must be handled
        // first.
        bankComment = "; ??? RAM Page " + name + GetBitMnemonic(section, "%" + name, bit, 2);
    }
    if (const std::string name = nameInBank(section, "#2,", bank0Key); !name.empty()) {
        bankComment += " / " + name + GetBitMnemonic(section, "%" + name, bit, 3);
    }
    if (const std::string name = nameInBank(section, "#3,", bank1Key); !name.empty()) {
        bankComment += " / " + name + GetBitMnemonic(section, "%" + name, bit, 4);
    }
    return operand;
}

std::string GetBitMnemonic(const Section& section, const std::string& registerKey, const std::string& bit,
                           std::size_t firstLine)
{
    if (bit.empty() || firstLine >= section.size()) {
        return {};
    }
    for (std::size_t i = firstLine; i < section.size(); ++i) {
        const std::string& line = section[i];
        // The register's own bit line: "%STATUS," and not "%STATUS2,".
        if (line.rfind(registerKey + ",", 0) != 0 && line != registerKey) {
            continue;
        }
        const std::vector<std::string> fields = splitAtCommas(line);
        // Field 0 is the register itself, hence the 1 added. Bit "2" of "%STATUS,C,DC,Z" is field
        // 3, "Z". The text must be a number, as stoi throws otherwise.
        const std::size_t index = static_cast<std::size_t>(std::stoi(bit)) + 1;
        // A bit without a name ("?" or missing) keeps its number, which any assembler reads.
        if (index < fields.size() && !fields[index].empty() && fields[index][0] != '?') {
            return "," + fields[index];
        }
        return "," + bit;
    }
    return "," + bit;
}

void ExtractRamData(const std::string& ramLine, int bank, std::vector<std::string>& header)
{
    // Up to three characters hold just the bank prefix, which substr(3) below cuts off.
    if (ramLine.size() <= 3) {
        return;
    }
    const char* page = bank >= 2 ? "0x01" : "0x00";
    for (const std::string& entry : splitAtCommas(ramLine.substr(3))) {
        const std::size_t semicolon = entry.find(';');
        if (semicolon == std::string::npos) {
            continue;
        }
        // Two digits as written; one digit (followed by the entry's end or a ">") gets its leading zero.
        const std::string written = entry.substr(semicolon + 1);
        const bool oneDigit = written.size() < 2 || written[1] == '>';
        const std::string address = oneDigit ? "0" + written.substr(0, 1) : written.substr(0, 2);
        // In bank 1 the entry "TRISA;85" becomes TRISA, padded to 12 characters, and " EQU
        // 0x0085"; banks 2 and 3 get the page 0x01.
        header.push_back(padTo(entry.substr(0, semicolon), 12) + " EQU " + page + address);
    }
}

// Writes a three-line heading, then one equate for each named bit. "%STATUS,C,DC,Z" gives ";
// STATUS bits" and the values 00h, 01h and 02h. A line without a comma yields the heading alone.
void ExtractBitData(const std::string& bitLine, std::vector<std::string>& header)
{
    const std::size_t percent = bitLine.find('%');
    const std::size_t comma = bitLine.find(',', percent == std::string::npos ? 0 : percent);
    const std::size_t start = percent == std::string::npos ? 0 : percent + 1;
    header.push_back(";");
    header.push_back("; " + bitLine.substr(start, comma == std::string::npos ? std::string::npos : comma - start) +
                     " bits");
    header.push_back(";");
    if (comma == std::string::npos) {
        return;
    }
    const std::vector<std::string> fields = splitAtCommas(bitLine.substr(comma + 1));
    for (std::size_t bitNumber = 0; bitNumber < fields.size(); ++bitNumber) {
        const std::string& field = fields[bitNumber];
        // Unnamed bits get no line but still count, so the names after them keep their right
        // numbers.
        if (field.empty() || field[0] == '?') {
            continue;
        }
        header.push_back(padTo(field, 12) + "EQU 0" + std::to_string(bitNumber) + "h");
    }
}

} // namespace kivodisasm
