#include "Chip.h"

namespace kivosim {

void Chip::programChanged()
{
    for (int address = 0; address < kProgramWords; ++address) {
        const ProgramRecord& record = m_program[address];
        if (record.vacant()) {
            clearWord(address);
        } else {
            setInstruction(address, record.kind, record.operand, record.destination);
        }
    }
    setEepromImage(m_program.eepromImage());
}

} // namespace kivosim
