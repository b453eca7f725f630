#pragma once

#include "tutors/engine/core/Script.h"

namespace kivohardware {

class HardwareTutor;

tutors::Script introScript();
tutors::Script clockingScript();
tutors::Script instructionScript(HardwareTutor& tutor);
tutors::Script eepromMemoryScript();
tutors::Script eepromReadScript(HardwareTutor& tutor);
tutors::Script eepromWriteScript(HardwareTutor& tutor);

} // namespace kivohardware
