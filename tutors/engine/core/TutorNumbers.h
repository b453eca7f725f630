#pragma once

#include <string>

// The number texts the tutors share.
namespace tutors {

// The decimal text as binary digits; the width code gives the first digit's weight: 4 -> 8 (4 digits), 5 -> 16,
// 7 -> 64, 8 -> 128, 10 -> 512, 11 -> 1024, any other -> 4096 (13 digits). Too large a value gives all ones, a
// negative one all zeros. Throws std::invalid_argument for a text that is not a number.
std::string DecToBinary(const std::string& decimal, int widthCode);

// The decimal text as four upper-case hex digits ("60" -> "003C"). Throws std::invalid_argument for a text that is
// not a number.
std::string DecToHex(const std::string& decimal);

} // namespace tutors
