#pragma once

#include <string>

namespace tutors {
class LessonEngine;
}

namespace kivohardware {

// The Instruction Timing lesson's live diagram: OSC1 and the four Q phases drawn one column per tick, and the
// looping eight-instruction program whose fetch and execution the Q phases report while the diagram runs.
class TimingDiagram {
public:
    static constexpr int kLastColumn = 512;

    explicit TimingDiagram(tutors::LessonEngine& engine) : m_engine(engine) {}

    void SetUpTheGraph();
    // One column; true when the plain diagram has ended. With `demo` the diagram starts afresh instead.
    bool DrawCycles(bool demo);
    // The demonstration's start: the program at its first row, nothing fetched yet.
    void startDemo();
    void clearPhaseTick() { m_phaseTickDue = false; }

    int column() const { return m_diagramX; }
    int demoPC() const { return m_demoPC; }
    int demoCount() const { return m_demoCount; }
    int demoW() const { return m_demoW; }
    static const char* instructionAt(int row);

private:
    bool Mode0Click(bool demo);
    void DoQ1Message(bool demo);
    void DoQ2Message(bool demo);
    void DoQ3Message(bool demo);
    void DoQ4Message(bool demo);
    void phaseMessage(int phase, bool demo);
    // Before the first fetch a phase only passes the turn on; returns true when this phase has its turn to act.
    bool takesTurn(int phase);
    bool branchPending() const { return m_gotoTarget != -1 || m_skipPending; }
    void say(int x, int y, const std::string& text);

    tutors::LessonEngine& m_engine;
    int m_diagramX = 148;
    int m_levels[5] = {125, 155, 205, 235, 265}; // OSC1, Q1 .. Q4
    bool m_phaseTickDue = false;
    bool m_firstFetchDone = false;
    int m_nextQMessage = 1;
    int m_demoPC = 0;
    int m_executingRow = -1;
    int m_gotoTarget = -1;
    int m_gotoRow = 0;
    bool m_skipPending = false;
    int m_demoCount = 0;
    int m_demoW = 0;
    std::string m_latchedInstruction;
};

} // namespace kivohardware
