#pragma once

#include <string>
#include <string_view>

namespace kivosim {

// One line of a List File, the fixed-column listing that the guided assembler and outside assemblers write.
// Columns count from 0 and a line is cut to its first 70 characters.
//
//   code line:  AAAA WWWW<11 blanks>NNNNN <source text> ;comment
//               address, word (or the EEPROM byte in columns 7-8), line number; columns 0-8 in any case
//   label line: two blanks, the register address as hex (columns 2-9), the label at column 25 or after,
//               and "/W" followed by the radix letter anywhere (B binary, H hex, else decimal)
// Every other line (titles, equates, the configuration word, other addresses) is ignored.
struct ListLine {
    enum class Kind {
        Ignored,
        ProgramWord,     // address 0000h..03FFh
        EepromByte,      // address 2100h..213Fh
        RamLabel,        // a register label and display radix
        InvalidRamLabel, // a label line whose address is all zeros or past the register file
    };

    Kind kind = Kind::Ignored;
    std::string line; // as read, cut to 70 characters
    int address = 0;  // program address, EEPROM index 0..63, or register address 00h..FFh
    // Program word: the word's four hex digits, its source text and the breakpoint mark, after the comment's
    // directive ("/N" substitutes a NOP, "/R" a RETURN, "/B" sets the breakpoint).
    std::string opcode;
    std::string text;
    bool breakpoint = false;
    int value = 0; // EEPROM byte
    int radix = 1; // label line: 1 decimal, 2 hex, 3 binary
    std::string label;
};

constexpr std::size_t kListLineWidth = 70;
constexpr std::size_t kRecordTextWidth = 49;

// Parses one line (a trailing carriage return is dropped). Never fails: a line that fits no kind is Ignored.
ListLine parseListLine(std::string_view line);

// A program word's text and the comment's directive, from its line's source text starting at the column.
void readSourceText(ListLine& word, std::size_t column);

} // namespace kivosim
