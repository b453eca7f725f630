#pragma once

#include "lib/pic/CodeWord.h"
#include "lib/pic/InstructionKind.h"

#include <array>
#include <cstdint>

namespace kivosim {

// Where a quick instruction finds its file operand.
enum class QuickOperand : std::uint8_t {
    Cell = 0, // a register without side effects (general purpose, FSR, PCLATH; INTCON read only): its cell
    Indirect, // INDF: the cell FSR points at, when that is a general purpose register
    Status,   // STATUS, read only
    Pcl,      // PCL: reads as the next address, a write jumps to PCLATH:value
    Banked,   // 05h, 06h, 08h, 09h: a port or its direction, an EEPROM register, picked by RP0 as it runs
    CellToW,  // a plain cell, the result to W (a handler of its own spares the loop the test)
};

static_assert((kProgramWords & (kProgramWords - 1)) == 0, "the program counter wraps at a power of two");

// One program word made ready for the quick loop: which handler runs it and what the handler needs worked out
// beforehand. A word the quick loop leaves to the full step (its operand has side effects, it may crash, sleep,
// clear the watchdog or change the interrupt state) has the handler kFull.
struct QuickOp {
    std::uint8_t handler = 0;
    QuickOperand operand = QuickOperand::Cell;
    bool toW = false;         // the result goes to W
    std::uint8_t cell = 0;    // QuickOperand::Cell: the register's cell; Banked: bank 0's
    std::uint8_t keep = 0xFF; // QuickOperand::Cell: the bits a write keeps (PCLATH's five)
    std::uint8_t literal = 0; // literal, or the bit mask of a bit instruction
    std::uint16_t target = 0; // GOTO and CALL: where they jump
};

namespace quick {
constexpr std::uint8_t kFull = 0;
constexpr std::uint8_t kJumpToSelf = 1;
// Every other handler is the instruction kind the word holds and, for a file instruction, where its operand is:
// a plain cell, INDF, STATUS, PCL or a banked register each have handlers of their own.
constexpr int kOperandPlaces = 6;
constexpr std::uint8_t handler(InstructionKind kind, QuickOperand operand = QuickOperand::Cell)
{
    return static_cast<std::uint8_t>(2 + kInstructionKindCount * static_cast<int>(operand) + static_cast<int>(kind));
}
constexpr int kHandlerCount = 2 + kOperandPlaces * kInstructionKindCount;
} // namespace quick

// The program as the quick loop runs it, built again from the program words whenever they changed.
class ReadyProgram {
public:
    void programChanged() { m_stale = true; }
    // Past the last word lies no code (see Pic16F84::setEndAtLastWord).
    void setEndAtLastWord(bool end)
    {
        m_endAtLastWord = end;
        m_stale = true;
    }
    void refresh(const ProgramCode& code)
    {
        if (m_stale) {
            build(code);
        }
    }
    const QuickOp& operator[](int pc) const { return m_ops[static_cast<std::size_t>(pc)]; }
    // The address after `pc` (after the last word comes 0000h). A quick word that goes on there, or skips the
    // word there, has code to go on at.
    static constexpr int after(int pc) { return (pc + 1) & (kProgramWords - 1); }
    // Where a jump to `target` goes (past the last word is 0000h, unless the program ends there), or -1 when no
    // code is there: the jump crashes.
    int jumpTarget(int target) const
    {
        if (target == kProgramWords && !m_endAtLastWord) {
            target = 0;
        }
        return target >= 0 && target < kProgramWords && m_hasCode[static_cast<std::size_t>(target)] ? target : -1;
    }

private:
    void build(const ProgramCode& code);
    QuickOp readyForm(int address, const CodeWord& word) const;

    std::array<QuickOp, kProgramWords> m_ops{};
    std::array<bool, kProgramWords> m_hasCode{};
    bool m_stale = true;
    bool m_endAtLastWord = false;
};

} // namespace kivosim
