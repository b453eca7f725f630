#pragma once

#include <string>

namespace kivolingo {

// True for a label name the assembler cannot take as the user's own: a name the generated text defines itself (the
// header's registers and bits, the monitor's and the runtime routines' labels), an instruction mnemonic or an
// assembler directive. The assembler tells labels apart by letter case, so `status` is free while `fsr` is not.
bool isReservedLabel(const std::string& lowerName);

} // namespace kivolingo
