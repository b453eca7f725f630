/*
 * Copies every program word and then the EEPROM image into the chip.
 */
#include "ProgramLoad.h"

namespace kivosim {

void loadProgram(Pic16F84& chip, const ProgramMemory& program)
{
    for (int address = 0; address < kProgramWords; ++address) {
        const ProgramRecord& record = program[address];
        // A vacant record may hold old fields, so its word is cleared, not set.
        if (record.vacant()) {
            chip.clearWord(address);
        } else {
            chip.setInstruction(address, record.kind, record.operand, record.destination);
        }
    }
    chip.setEepromImage(program.eepromImage());
}

} // namespace kivosim
