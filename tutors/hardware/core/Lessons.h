/*
 * Declares the functions that build each lesson or sub-tutorial and return it as a script by
 * value. Where a builder takes the tutor, its steps may keep that reference and use it while the
 * script runs, as the MCLR and OST ones do, so the tutor must outlive the script.
 */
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
tutors::Script resetScript(HardwareTutor& tutor);
tutors::Script tmr0AScript(HardwareTutor& tutor);
tutors::Script tmr0BScript(HardwareTutor& tutor);
tutors::Script watchdogScript(HardwareTutor& tutor);
tutors::Script sleepScript(HardwareTutor& tutor);
tutors::Script sleepWdtTutorial(HardwareTutor& tutor);
tutors::Script sleepIrqTutorial(HardwareTutor& tutor);
tutors::Script interruptsAScript(HardwareTutor& tutor);
tutors::Script interruptsBScript(HardwareTutor& tutor);
tutors::Script interruptsCScript(HardwareTutor& tutor);
tutors::Script interruptsDScript(HardwareTutor& tutor);
// The MCLR and OST builders finish by calling endSubTutorial with the number right after their own
// last step, 43 and 76.
tutors::Script mclrTutorial(HardwareTutor& tutor);
tutors::Script porTutorial(HardwareTutor& tutor);
tutors::Script ostTutorial(HardwareTutor& tutor);
tutors::Script pwrtTutorial(HardwareTutor& tutor);
tutors::Script wdtResetTutorial(HardwareTutor& tutor);
// Adds the ending every Reset sub-tutorial shares from `step` on: back to black, wait, and the Reset menu again.
void endSubTutorial(HardwareTutor& tutor, tutors::Script& script, int step);

} // namespace kivohardware
