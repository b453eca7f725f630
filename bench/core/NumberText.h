#pragma once

#include <string>

// KivoBench's own number texts; the suite's shared helpers (HexToDec, DecToBinary) live beside the simulator.
namespace kivobench {

std::string DecToHex(int value);              // four upper-case hex digits of 0..65535
std::string DecToByteHex(int value);          // two upper-case hex digits of the low byte
std::string Format3(const std::string& text); // leading zeros up to three characters

} // namespace kivobench
