/*
 * Hands the program to the core and runs its power-on and resets, clearing the marks last so that
 * no earlier store stays marked.
 */
#include "Chip.h"

#include "lib/listfile/ProgramLoad.h"

namespace kivosim {

void Chip::programChanged()
{
    loadProgram(m_core, m_program);
}

void Chip::InitialiseAll()
{
    m_core.InitialiseAll();
    m_marks.clearValueDefined(m_core.registers());
}

void Chip::SetRAMatClear()
{
    m_core.registers().SetRAMatClear();
    m_marks.clearValueDefined(m_core.registers());
}

void Chip::reset(ResetKind kind)
{
    m_core.reset(kind);
    m_marks.clearValueDefined(m_core.registers());
}

} // namespace kivosim
