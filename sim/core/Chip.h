#pragma once

#include "lib/listfile/ProgramMemory.h"
#include "lib/pic/Pic16F84.h"
#include "sim/core/DefinedMarks.h"
#include "sim/core/RegisterLabels.h"

namespace kivosim {

// KivoSim's chip: the PIC16F84 core and the List File program it runs, with the text, opcode and breakpoint of
// every word, the names and radixes of the registers that the windows show, and which of them show in black.
//
// Its power-on and reset hide the core's so that the marks clear with the registers.
class Chip : public Pic16F84 {
public:
    ProgramMemory& program() { return m_program; }
    const ProgramMemory& program() const { return m_program; }
    // Call after changing the program (a load, a tutorial's lines): the core runs only what was handed on here.
    void programChanged();
    RegisterLabels& labels() { return m_labels; }
    const RegisterLabels& labels() const { return m_labels; }
    DefinedMarks& marks() { return m_marks; }
    const DefinedMarks& marks() const { return m_marks; }

    void InitialiseAll();
    // The register file's power-on values alone (a List File load, the RAM window).
    void SetRAMatClear();
    void reset(ResetKind kind);

private:
    ProgramMemory m_program;
    RegisterLabels m_labels;
    DefinedMarks m_marks;
};

} // namespace kivosim
