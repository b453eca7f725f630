#pragma once

#include "tutors/engine/core/Script.h"

namespace kivoaddress {

class AddressTutor;

tutors::Script introScript(AddressTutor& tutor);
tutors::Script ramPageScript(AddressTutor& tutor);

} // namespace kivoaddress
