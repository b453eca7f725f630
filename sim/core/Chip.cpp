#include "Chip.h"

#include "lib/listfile/ProgramLoad.h"

namespace kivosim {

void Chip::programChanged()
{
    loadProgram(*this, m_program);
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
