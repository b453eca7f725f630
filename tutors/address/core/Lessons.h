/*
 * Declares one builder function for each lesson; each takes the tutor by reference and returns its
 * script by value. AddressTutor is only forward-declared, which is enough for reference parameters
 * and keeps this header light to include.
 */
#pragma once

#include "tutors/engine/core/Script.h"

namespace kivoaddress {

class AddressTutor;

tutors::Script introScript(AddressTutor& tutor);
tutors::Script ramPageScript(AddressTutor& tutor);
tutors::Script ramAddressScript(AddressTutor& tutor);
tutors::Script directAddressingScript(AddressTutor& tutor);
tutors::Script directAddressing2Script(AddressTutor& tutor);
tutors::Script indirectAddressingScript(AddressTutor& tutor);
tutors::Script indirectAddressing2Script(AddressTutor& tutor);
tutors::Script romPageScript(AddressTutor& tutor);
tutors::Script gotoCallScript(AddressTutor& tutor);
tutors::Script modifyPclScript(AddressTutor& tutor);
tutors::Script gotoCallPclScript(AddressTutor& tutor);

} // namespace kivoaddress
