#pragma once

#include <string>
#include <vector>

namespace kivolingo {

// The text every generated program starts with: the title line (replaced by the compile), the assembler's
// processor and hex format, the configuration word the board programs, the chip's register and bit names, the
// user's variables and the runtime registers, and the reset vector.
std::vector<std::string> headerTemplate();

} // namespace kivolingo
