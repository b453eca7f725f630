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

void Chip::InitialiseAll()
{
    Pic16F84::InitialiseAll();
    m_marks.clearValueDefined(registers());
}

void Chip::SetRAMatClear()
{
    registers().SetRAMatClear();
    m_marks.clearValueDefined(registers());
}

void Chip::reset(ResetKind kind)
{
    Pic16F84::reset(kind);
    m_marks.clearValueDefined(registers());
}

} // namespace kivosim
