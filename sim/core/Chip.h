#pragma once

#include "sim/core/RegisterLabels.h"
#include "sim/listfile/ProgramMemory.h"
#include "sim/pic/Pic16F84.h"

namespace kivosim {

// KivoSim's chip: the PIC16F84 core and the List File program it runs, with the text, opcode and breakpoint of
// every word and the names and radixes of the registers that the windows show.
class Chip : public Pic16F84 {
public:
    ProgramMemory& program() { return m_program; }
    const ProgramMemory& program() const { return m_program; }
    // Call after changing the program (a load, a tutorial's lines): the core runs only what was handed on here.
    void programChanged();
    RegisterLabels& labels() { return m_labels; }
    const RegisterLabels& labels() const { return m_labels; }

private:
    ProgramMemory m_program;
    RegisterLabels m_labels;
};

} // namespace kivosim
