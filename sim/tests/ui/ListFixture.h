#pragma once

#include <string>

namespace kivosim::testing {

// One code line of a List File: address, word, eleven blanks, line number, then the source text.
inline std::string codeLine(const std::string& address, const std::string& word, const std::string& text,
                            int lineNumber = 1)
{
    std::string number = std::to_string(lineNumber);
    number.insert(0, 5 - number.size(), '0');
    return address + " " + word + std::string(11, ' ') + number + " " + text + "\n";
}

// A register label line as the guided assembler writes it.
inline std::string labelLine(const std::string& address8, const std::string& label, char radix)
{
    return "  " + address8 + std::string(10, ' ') + "00003 " + label + " equ " + address8.substr(6) + "h   ; /W" +
           radix + "\n";
}

} // namespace kivosim::testing
