/*
 * Declares one script factory for each lesson, in lesson order. A factory that needs the tutor
 * takes it by reference and may be called while the tutor is still being constructed, because the
 * steps use the tutor only when they run.
 */
#pragma once

#include "tutors/engine/core/Script.h"

namespace kivopins {

// A declaration is enough here, since references need no complete type.
class PinsTutor;

tutors::Script introScript();
tutors::Script latchesOneScript(PinsTutor& tutor);
tutors::Script latchesTwoScript(PinsTutor& tutor);
tutors::Script usingThePortOneScript(PinsTutor& tutor);
tutors::Script usingThePortTwoScript(PinsTutor& tutor);
tutors::Script usingThePortThreeScript(PinsTutor& tutor);
tutors::Script addressingScript(PinsTutor& tutor);
tutors::Script writeExampleScript(PinsTutor& tutor);
tutors::Script readExampleScript(PinsTutor& tutor);
tutors::Script readModifyWriteScript(PinsTutor& tutor);
tutors::Script floatingInputsScript(PinsTutor& tutor);
tutors::Script schmittTriggerScript(PinsTutor& tutor);
tutors::Script openCollectorScript(PinsTutor& tutor);
tutors::Script timerInputScript(PinsTutor& tutor);
tutors::Script rb0InterruptScript(PinsTutor& tutor);
tutors::Script interruptOnChangeScript(PinsTutor& tutor);
tutors::Script pullupsScript(PinsTutor& tutor);

} // namespace kivopins
