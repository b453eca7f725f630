#pragma once

#include <string>

namespace kivobench::testing {

// A code line of a List File: address, word, eleven blanks, the line number, a blank, the source.
inline std::string codeLine(const std::string& address, const std::string& word, const std::string& source)
{
    return address + " " + word + std::string(11, ' ') + "00001 " + source + "\n";
}

// A watch line: two blanks, the register as eight hex digits, the label at column 25, "/W" and the radix letter.
inline std::string watchLine(const std::string& register8, const std::string& label, const std::string& radix)
{
    std::string line = "  " + register8;
    line.resize(25, ' ');
    return line + label + "  equ  ;/W" + radix + "\n";
}

} // namespace kivobench::testing
