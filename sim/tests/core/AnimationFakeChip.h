/*
 * Provides a scripted chip for step player tests, with no decoding or arithmetic behind it. A test
 * fills a map from address to FakeWord; beginInstruction turns the word at the PC into a plan and
 * carries out any jump, and endInstruction moves on to the next address or past a skipped one. The
 * two share private flags, so they have to be called in that order for an instruction. Events such
 * as a wake-up or an interrupt come from public fields the test sets, and several calls are merely
 * counted or recorded for the test to check.
 */
#pragma once

#include "lib/pic/RegisterFile.h"
#include "lib/pic/Registers.h"
#include "sim/core/AnimationChip.h"
#include "sim/core/DefinedMarks.h"
#include "sim/core/MicroStepScript.h"
#include "sim/core/RegisterLabels.h"

#include <map>
#include <string>
#include <vector>

namespace kivosim::testing {

// A program word as the fake engine plays it: the plan its handler would give, and where it sends the PC.
struct FakeWord {
    int kind = kindcode::kNop;
    std::string text = "nop";
    int operandRow = 1;
    bool toFile = false;
    int result = 0;
    int target = -1;    // GOTO, CALL, RETURN: the new PC
    bool skips = false; // DECFSZ, BTFSC ...: the next word is skipped
    bool indirect = false;
    bool breakpoint = false;
};

// Stands in for the instruction engine: it keeps the PC, a register file and a stack, and counts the calls the
// step player makes. Results come from the words, not from arithmetic.
class FakeChip final : public AnimationChip {
public:
    // Keyed by program address. An address without an entry counts as having no code, and a PC
    // that arrives there is reported as a crash.
    std::map<int, FakeWord> words;
    RegisterFile regs;
    DefinedMarks definedMarks;
    RegisterLabels labelsOfRows;
    int programCounter = 0;
    std::vector<int> stack;
    bool sleeping = false;
    // Stays set after the wake-up, unlike watchdogResetDue and interruptDue, so a second sleep
    // ends at its first processSleep unless the test puts this back to None.
    WakeSource wakeOnNextTick = WakeSource::None;
    bool watchdogResetDue = false;
    std::optional<int> interruptDue;
    bool readStarts = false;
    bool inInterrupt = false;
    int ends = 0;
    int eepromReadsFinished = 0;
    int initialisations = 0;
    int startUps = 0;
    int stops = 0;
    std::vector<int> resets;
    int timer2Ticks = 0;
    bool slowClockOnCycles = false;
    int watchdogPeriod = 0;
    std::vector<std::pair<int, int>> portWrites;

    void load(std::map<int, FakeWord> program) { words = std::move(program); }

    RegisterFile& registers() override { return regs; }
    DefinedMarks& marks() override { return definedMarks; }
    const RegisterLabels& labels() const override { return labelsOfRows; }
    int pc() const override { return programCounter; }
    bool programLoaded() const override { return !words.empty(); }
    bool hasCode(int address) const override { return words.count(address) > 0; }
    std::string recordText(int address) const override
    {
        const auto it = words.find(address);
        return it == words.end() ? std::string{} : it->second.text;
    }
    bool breakpointAt(int address) const override
    {
        const auto it = words.find(address);
        return it != words.end() && it->second.breakpoint;
    }
    bool takeWatchdogReset() override
    {
        // Reading the flag clears it, so one setting by the test gives one reset.
        const bool due = watchdogResetDue;
        watchdogResetDue = false;
        return due;
    }
    bool inInterruptRoutine() const override { return inInterrupt; }
    std::optional<int> interruptAtStart() override
    {
        const auto due = interruptDue;
        interruptDue.reset();
        return due;
    }
    InstructionPlan enterInterrupt(int) override
    {
        InstructionPlan plan;
        // Keeps endInstruction from moving the PC on from 4 to 5.
        m_pcSet = true;
        stack.push_back(programCounter - 1);
        programCounter = 4;
        if (!hasCode(4)) {
            plan.crashAddress = 4;
        }
        return plan;
    }
    InstructionPlan beginInstruction() override
    {
        // at() throws when the PC has no word, so a test must load a word at each address it
        // plays.
        const FakeWord& word = words.at(programCounter);
        InstructionPlan plan;
        plan.kind = word.kind;
        plan.operandRow = word.operandRow;
        plan.toFile = word.toFile;
        plan.indirect = word.indirect;
        // One scripted number serves as the result, the literal and the calculated answer.
        plan.resultValue = word.result;
        plan.literalValue = word.result;
        plan.calcTop = 1;
        plan.calcAnswer = word.result;
        m_pcSet = false;
        m_skip = word.skips;
        switch (word.kind) {
        case kindcode::kGoto:
        case kindcode::kCall:
            // Kept for pushReturn, which is a separate call: a CALL at 5 pushes 6. A GOTO sets it
            // as well, which has no effect unless a push follows.
            m_returnTo = programCounter + 1;
            programCounter = word.target;
            m_pcSet = true;
            plan.cycleText = "2";
            break;
        case kindcode::kReturn:
            if (stack.empty()) {
                // Leaves with the PC unchanged and without the check for code below.
                plan.stackUnderflow = true;
                return plan;
            }
            programCounter = stack.back();
            stack.pop_back();
            m_pcSet = true;
            plan.cycleText = "2";
            break;
        default:
            break;
        }
        // Only a PC placed by a jump or return is checked here; a sequential address is checked in
        // endInstruction.
        if (m_pcSet && !hasCode(programCounter)) {
            plan.crashAddress = programCounter;
        }
        return plan;
    }
    StoredResult storeResult(int row, int value) override
    {
        // The value is cut to 8 bits first, so 0x1FF goes in as 0xFF, and the register file then
        // settles what the row keeps. The caller gets the kept value back, which may differ from
        // the one it passed.
        const std::uint8_t kept = regs.RAMNewDataCheck(static_cast<std::uint8_t>(value), row);
        regs.setValue(row, kept);
        return {kept, std::nullopt};
    }
    void tmr0Written() override {}
    void optionWritten() override {}
    bool eecon1Written() override { return readStarts; }
    void finishEepromRead() override { ++eepromReadsFinished; }
    bool pushReturn() override
    {
        // The stack holds eight entries; a ninth push is refused and leaves the stack as it was.
        if (stack.size() == 8) {
            return false;
        }
        stack.push_back(m_returnTo);
        return true;
    }
    void clearWatchdog() override {}
    void enterSleep() override { sleeping = true; }
    bool asleep() const override { return sleeping; }
    WakeSource processSleep() override
    {
        const WakeSource source = wakeOnNextTick;
        if (source != WakeSource::None) {
            sleeping = false;
        }
        return source;
    }
    void randomInputs() override {}
    void recordPortWrite(int row, int value) override { portWrites.emplace_back(row, value); }
    // After a jump the PC is already in place, so this only counts the end. Otherwise the PC moves
    // on by one, wrapping from 1023 to 0, and by one more for a skip: a skipping word at 2 ends at
    // 4. The skipped address 3 must hold code too; without it the crash is reported at 3 and the
    // skip is not.
    InstructionEnd endInstruction() override
    {
        ++ends;
        InstructionEnd end;
        if (!m_pcSet) {
            programCounter = (programCounter + 1) % 1024;
            if (!hasCode(programCounter)) {
                end.crashAddress = programCounter;
                return end;
            }
            if (m_skip) {
                programCounter = (programCounter + 1) % 1024;
                end.skipped = true;
                if (!hasCode(programCounter)) {
                    end.crashAddress = programCounter;
                }
            }
        }
        m_pcSet = false;
        return end;
    }
    void initialiseAll() override { ++initialisations; }
    void resetControl(int kind) override { resets.push_back(kind); }
    // Resets only the PC, the stack and the sleep state. Registers, counters and pending events
    // carry over, so a test can set them before the start.
    void startUp(bool) override
    {
        ++startUps;
        programCounter = 0;
        stack.clear();
        sleeping = false;
    }
    void timer2Tick(bool) override { ++timer2Ticks; }
    void setWatchdogPeriod(int ticks) override { watchdogPeriod = ticks; }
    void setSlowClockOnCycles(bool on) override { slowClockOnCycles = on; }
    void runStopped() override { ++stops; }

private:
    // Set once a jump, a return or an interrupt entry has placed the PC; it tells endInstruction
    // not to advance it.
    bool m_pcSet = false;
    // Taken afresh from the word at each beginInstruction, so a skip does not leak into the next
    // instruction.
    bool m_skip = false;
    int m_returnTo = 0;
};

inline FakeWord gotoWord(int target, const std::string& text)
{
    FakeWord jump;
    jump.kind = kindcode::kGoto;
    jump.text = text;
    jump.target = target;
    return jump;
}

// A loop of NOPs: 0 nop, 1 nop, 2 goto 0.
inline std::map<int, FakeWord> nopLoop()
{
    return {{0, FakeWord{}}, {1, FakeWord{}}, {2, gotoWord(0, "goto 0")}};
}

} // namespace kivosim::testing
