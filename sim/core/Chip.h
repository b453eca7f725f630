#pragma once

#include "lib/listfile/ProgramMemory.h"
#include "lib/pic/Pic16F84.h"
#include "sim/core/DefinedMarks.h"
#include "sim/core/RegisterLabels.h"

namespace kivosim {

// KivoSim's chip: the PIC16F84 core and the List File program it runs, with the text, opcode and breakpoint of
// every word, the names and radixes of the registers that the windows show, and which of them show in black.
//
// Its power-on and reset clear the marks with the registers.
class Chip {
public:
    // The whole core, for what runs the program (the step player, the tutorials, the headless runner).
    Pic16F84& core() { return m_core; }
    const Pic16F84& core() const { return m_core; }

    RegisterFile& registers() { return m_core.registers(); }
    const RegisterFile& registers() const { return m_core.registers(); }
    int pc() const { return m_core.pc(); }
    void setPc(int pc) { m_core.setPc(pc); }

    // What the windows show and edit of the core.
    ReturnStack& stack() { return m_core.stack(); }
    const ReturnStack& stack() const { return m_core.stack(); }
    Timer0& timer0() { return m_core.timer0(); }
    const Timer0& timer0() const { return m_core.timer0(); }
    std::array<std::uint8_t, kEepromBytes>& eeprom() { return m_core.eeprom(); }
    const std::array<std::uint8_t, kEepromBytes>& eeprom() const { return m_core.eeprom(); }
    EepromUnlock EepromUnlockState() const { return m_core.EepromUnlockState(); }
    int EepromWriteTicks() const { return m_core.EepromWriteTicks(); }
    bool eepromWriting() const { return m_core.eepromWriting(); }
    InterruptSource pendingInterrupt() const { return m_core.pendingInterrupt(); }
    bool portBMismatch() const { return m_core.portBMismatch(); }
    bool Asleep() const { return m_core.Asleep(); }
    bool watchdogEnabled() const { return m_core.watchdogEnabled(); }
    void setWatchdogEnabled(bool on) { m_core.setWatchdogEnabled(on); }
    int watchdogPeriod() const { return m_core.watchdogPeriod(); }
    int WdtCount() const { return m_core.WdtCount(); }
    void setWdtCount(int count) { m_core.setWdtCount(count); }
    void optionEdited() { m_core.optionEdited(); }
    void tmr0Edited() { m_core.tmr0Edited(); }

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
    Pic16F84 m_core;
    ProgramMemory m_program;
    RegisterLabels m_labels;
    DefinedMarks m_marks;
};

} // namespace kivosim
