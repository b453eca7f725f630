#pragma once

#include "lib/listfile/ProgramMemory.h"
#include "lib/pic/Pic16F84.h"

namespace kivosim {

// Hands a List File program to the core: every word to run (vacant ones cleared) and the EEPROM image. Call after
// every change of the program (a load, a tutorial's lines): the core runs only what was handed on here.
void loadProgram(Pic16F84& chip, const ProgramMemory& program);

} // namespace kivosim
