/*
 * Turns one command line into a call on the programmer board and a result of two flags and a text.
 * applyControl takes up to three words from the line and picks the command; arguments are checked
 * before the board is touched, so a refused line changes nothing on it. The second flag is true
 * only for quit, which leaves the ending to the caller.
 */
#include "ControlCommand.h"

#include "boardemu/core/HexValue.h"

#include <optional>
#include <sstream>

namespace boardemu {
namespace {

// The length limit keeps the value within a byte, which the callers' casts rely on: FF passes, 0FF
// is refused.
std::optional<int> hexByte(const std::string& text)
{
    const auto value = hexValue(text);
    return text.size() <= 2 && value ? value : std::nullopt;
}

ControlResult refused(const std::string& why)
{
    return {false, false, why};
}

// The board takes its pin levels together, so the present ones are read, one bit is changed and
// the whole set is handed back. RB3 at 1 sets 08h in b, RB3 at 0 clears it, and the other pins
// keep their levels.
ControlResult setPin(ProgrammerBoard& board, const std::string& name, const std::string& level)
{
    const bool portA = name.size() == 3 && name.compare(0, 2, "RA") == 0 && name[2] >= '0' && name[2] <= '4';
    const bool portB = name.size() == 3 && name.compare(0, 2, "RB") == 0 && name[2] >= '0' && name[2] <= '7';
    if ((!portA && !portB) || (level != "0" && level != "1")) {
        return refused("usage: pin RA0..RA4|RB0..RB7 0|1");
    }
    const auto bit = static_cast<std::uint8_t>(1u << (name[2] - '0'));
    const auto apply = [&](std::uint8_t levels) {
        return static_cast<std::uint8_t>(level == "1" ? levels | bit : levels & ~bit);
    };
    std::uint8_t a = board.inputA();
    std::uint8_t b = board.inputB();
    std::uint8_t driven = board.drivenB();
    if (portA) {
        a = apply(a);
    } else {
        b = apply(b);
        // Either level marks the pin as driven, and the marks of the other port B pins stay. Port
        // A has no such mask.
        driven |= bit;
    }
    board.setPinInputs(a, b, driven);
    return {true, false, name + " " + level};
}

} // namespace

ControlResult applyControl(ProgrammerBoard& board, const std::string& line)
{
    std::istringstream words(line);
    std::string command;
    std::string first;
    std::string second;
    // Words missing from the line stay empty, and anything after the third is ignored.
    words >> command >> first >> second;
    if (command == "reset") {
        board.reset();
        return {true, false, "reset"};
    }
    if (command == "quit") {
        return {true, true, "quit"};
    }
    if (command == "pin") {
        return setPin(board, first, second);
    }
    if (command == "analog") {
        const auto value = hexByte(first);
        if (!value) {
            return refused("usage: analog HEXBYTE (00 to FF)");
        }
        board.setAnalogValue(static_cast<std::uint8_t>(*value));
        return {true, false, "analog " + hexDigits(*value, 2)};
    }
    if (command == "inputs") {
        const auto comma = first.find(',');
        const auto a = hexByte(first.substr(0, comma));
        // Without a comma, a is parsed from the whole word, but b has no value and the line is
        // refused.
        const auto b = comma == std::string::npos ? std::nullopt : hexByte(first.substr(comma + 1));
        if (!a || !b || *a > 0x1F) {
            return refused("usage: inputs HEXA,HEXB (PORTA 00 to 1F, PORTB 00 to FF)");
        }
        // FFh marks all eight port B pins as driven, where the pin command adds only the one it
        // names.
        board.setPinInputs(static_cast<std::uint8_t>(*a), static_cast<std::uint8_t>(*b), 0xFF);
        return {true, false, "inputs " + hexDigits(*a, 2) + "," + hexDigits(*b, 2)};
    }
    if (command == "help") {
        return {true, false, controlHelp()};
    }
    // An empty line ends up here too, since its command word matches nothing above.
    return refused("unknown command: " + line + " (try help)");
}

const char* controlHelp()
{
    return "  reset                    the board's reset button: idle, converter off, the socket's chip restarted\n"
           "  pin RA0..RA4|RB0..RB7 0|1  the level the board's circuit puts on one pin\n"
           "  inputs HEXA,HEXB         every pin level at once\n"
           "  analog HEXBYTE           the converter reading\n"
           "  quit                     end the board\n";
}

} // namespace boardemu
