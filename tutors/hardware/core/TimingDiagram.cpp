/*
 * Draws the clock and the four Q phases of a PIC instruction cycle, one pixel column per
 * DrawCycles call, and in demo mode also steps a small program through them. SetUpTheGraph must
 * come before the first column, and startDemo before the first demo column. Each column in the
 * first half of a phase calls that phase's message method; m_nextQMessage lets it act just once
 * and in the order Q1 to Q4. Q4 fetches the next instruction and finishes the current one, then Q1
 * moves the program counter on.
 */
#include "TimingDiagram.h"

#include "tutors/engine/core/LessonEngine.h"

namespace kivohardware {

using tutors::Direction;
using tutors::Show;

using namespace platform::colours;

namespace {

struct ProgramRow {
    const char* address;
    const char* label;
    const char* instruction;
};

// A row's index is also its address. The goto targets and the switches on m_executingRow rely on
// this order, so a row added or moved means changing them too. The last row is fetched after GOTO
// Loop1 but always discarded.
constexpr ProgramRow kProgram[] = {
    {"0000", "Loop1", "CLRF Count"}, {"0001", "Loop2", "INCF Count"}, {"0002", "", "MOVF Count,W"},
    {"0003", "", "XORLW 0x02"},      {"0004", "", "BTFSS Status,z"},  {"0005", "", "GOTO Loop2"},
    {"0006", "", "GOTO Loop1"},      {"0007", "", "CLRF OtherReg"},
};

// Entry 0 is the oscillator, 1 to 4 are Q1 to Q4. High is the smaller number because y grows
// downwards.
constexpr int kHigh[5] = {125, 155, 185, 215, 245};
constexpr int kLow[5] = {145, 175, 205, 235, 265};
constexpr platform::Rgb kTraceColours[5] = {White, Lime, Fuchsia, Teal, Aqua};

} // namespace

const char* TimingDiagram::instructionAt(int row)
{
    return row >= 0 && row < 8 ? kProgram[row].instruction : "";
}

void TimingDiagram::SetUpTheGraph()
{
    platform::Raster& bg = m_engine.canvas();
    bg.fillRect(145, 115, 516, 278, Black);
    bg.frameRect(145, 115, 516, 278, Red, 4);
    m_engine.font(8, Yellow);
    m_engine.brush(Black);
    m_engine.write(105, 130, "OSC1");
    m_engine.write(112, 159, "Q1");
    m_engine.write(112, 187, "Q2");
    m_engine.write(112, 217, "Q3");
    m_engine.write(112, 245, "Q4");
    m_engine.setDelay(30);
    m_diagramX = 148;
    // The levels at the start of Q1: oscillator and Q1 high, the others low. The first column
    // therefore draws flat lines without a false edge.
    const int levels[5] = {125, 155, 205, 235, 265};
    std::copy(std::begin(levels), std::end(levels), m_levels);
}

bool TimingDiagram::DrawCycles(bool demo)
{
    const int x = ++m_diagramX;
    // At the right edge a plain run reports that it is done. The demo clears the graph and goes on
    // from the left, and this call draws no column.
    if (x > kLastColumn) {
        if (!demo) {
            return true;
        }
        SetUpTheGraph();
        return false;
    }
    // Each half of a Q phase lasts 23 columns; the first half of the first Q1 starts at 149 and has 19.
    const int half = x < 168 ? 0 : (x - 168) / 23 + 1;
    // Two halves make a phase and four phases a cycle. Column 168 is half 1, still Q1; column 191
    // is half 2, which starts Q2; column 329 is half 8, which is Q1 again.
    const int phase = (half / 2) % 4;
    const bool firstHalf = half % 2 == 0;
    int levels[5];
    levels[0] = firstHalf ? kHigh[0] : kLow[0];
    for (int q = 0; q < 4; ++q) {
        levels[q + 1] = q == phase ? kHigh[q + 1] : kLow[q + 1];
    }
    if (firstHalf) {
        phaseMessage(phase, demo);
    } else {
        // Rearms the cue during the second half, so the next phase can sound once.
        m_phaseTickDue = true;
    }
    for (int trace = 0; trace < 5; ++trace) {
        // Joins the last column's level to the new one, so a change of level appears as an edge
        // one column wide.
        m_engine.canvas().line(x - 1, m_levels[trace], x, levels[trace], kTraceColours[trace]);
        m_levels[trace] = levels[trace];
    }
    return false;
}

void TimingDiagram::startDemo()
{
    m_demoPC = 0;
    // No instruction runs during the first fetch. The first full Q1 raises this to 0, the row
    // fetched by then.
    m_executingRow = -1;
    m_demoCount = 0;
    m_demoW = 0;
    // -1 stands for no jump, since 0 is a real target, Loop1.
    m_gotoTarget = -1;
    m_skipPending = false;
    m_nextQMessage = 1;
    m_firstFetchDone = false;
    m_latchedInstruction.clear();
    m_engine.font(8, Yellow);
    m_engine.brush(Black);
    m_engine.write(125, 295, "Program Counter = 0000");
    m_engine.write(285, 295, "Count = 0");
    m_engine.write(360, 295, "WReg = 0");
    m_engine.write(435, 295, "Status Z Flag = 0");
    m_engine.write(320, 325, "Fetch Cycle");
    m_engine.write(320, 370, "Execution Cycle");
    m_engine.font(8, Aqua);
    for (int row = 0; row < 8; ++row) {
        const int y = 325 + 15 * row;
        m_engine.write(70, y, kProgram[row].address);
        m_engine.write(110, y, kProgram[row].label);
        m_engine.write(160, y, kProgram[row].instruction);
    }
    m_engine.Arrow(44, 323, Show::Draw, Direction::Right);
}

void TimingDiagram::phaseMessage(int phase, bool demo)
{
    switch (phase) {
    case 0:
        DoQ1Message(demo);
        break;
    case 1:
        DoQ2Message(demo);
        break;
    case 2:
        DoQ3Message(demo);
        break;
    default:
        DoQ4Message(demo);
        break;
    }
}

// Returns true outside the demo, which makes the Q methods stop there: a plain run only gets the
// cue, at its first column in a phase, and no text.
bool TimingDiagram::Mode0Click(bool demo)
{
    if (demo) {
        return false;
    }
    if (m_phaseTickDue) {
        m_engine.cue();
        m_phaseTickDue = false;
    }
    return true;
}

bool TimingDiagram::takesTurn(int phase)
{
    // The method is called for every column of the half phase; once its message is out,
    // m_nextQMessage has moved on and the remaining calls end here.
    if (m_nextQMessage != phase) {
        return false;
    }
    // In the very first cycle there is nothing to execute, so Q1 to Q3 pass silently and only Q4,
    // the first fetch, speaks.
    if (!m_firstFetchDone && phase < 4) {
        ++m_nextQMessage;
        return false;
    }
    m_engine.playIfOn("MediaPlayer1");
    return true;
}

void TimingDiagram::say(int x, int y, const std::string& text)
{
    m_engine.write(x, y, text);
}

void TimingDiagram::DoQ1Message(bool demo)
{
    if (Mode0Click(demo) || !takesTurn(1)) {
        return;
    }
    // Clears the fetch and execution texts once per cycle; the later phases add their lines below
    // without erasing.
    m_engine.fillRect(333, 339, 627, 368, Black);
    m_engine.fillRect(333, 384, 627, 443, Black);
    m_engine.brush(Black);
    std::string fetchLine;
    std::string executeLine;
    if (m_gotoTarget != -1) {
        // The arrow still marks the row after the GOTO, which m_gotoRow holds.
        m_engine.Arrow(44, 323 + 15 * m_gotoRow, Show::Erase, Direction::Right);
        m_demoPC = m_gotoTarget;
        // One less than the target, because this cycle only discards the instruction fetched too
        // early. The next Q1 adds 1: after a jump to 1 the row goes from 0 to 1 just as the
        // program counter reaches 2.
        m_executingRow = m_gotoTarget - 1;
        fetchLine = "Q1 > Goto Sets Program Counter = 000" + std::to_string(m_gotoTarget);
        executeLine = "Q1 > Discard Instruction " + m_latchedInstruction;
    } else {
        m_engine.Arrow(44, 323 + 15 * m_demoPC, Show::Erase, Direction::Right);
        ++m_demoPC;
        ++m_executingRow;
        fetchLine = "Q1 > Increment Program Counter";
        executeLine = (m_skipPending ? "Q1 > Discard Instruction " : "Q1 > Latch Instruction ") + m_latchedInstruction;
    }
    m_engine.font(8, Yellow);
    say(125, 295, "Program Counter = 000" + std::to_string(m_demoPC));
    m_engine.font(8, Lime);
    say(340, 340, fetchLine);
    say(340, 385, executeLine);
    m_engine.Arrow(44, 323 + 15 * m_demoPC, Show::Draw, Direction::Right);
    m_engine.font(8, Lime);
    m_nextQMessage = 2;
}

void TimingDiagram::DoQ2Message(bool demo)
{
    if (Mode0Click(demo) || !takesTurn(2)) {
        return;
    }
    std::string text = "Q2 >";
    // In a cycle whose instruction is discarded the line stays a bare "Q2 >"; the same holds for
    // Q3 and Q4.
    if (!branchPending()) {
        switch (m_executingRow) {
        case 0:
        case 1:
        case 2:
            text = "Q2 > Read data from Count = " + std::to_string(m_demoCount);
            break;
        case 3:
            text = "Q2 > Read Data from W Reg";
            break;
        case 4:
            text = "Q2 > Read data from Status";
            break;
        default:
            break;
        }
    }
    m_engine.font(8, Fuchsia);
    say(340, 400, text);
    m_nextQMessage = 3;
}

void TimingDiagram::DoQ3Message(bool demo)
{
    if (Mode0Click(demo) || !takesTurn(3)) {
        return;
    }
    std::string text = "Q3 >";
    if (!branchPending()) {
        switch (m_executingRow) {
        case 0:
            text = "Q3 > CLRF - Data = 0";
            break;
        case 1:
            text = "Q3 > INCF - " + std::to_string(m_demoCount) + " + 1 = " + std::to_string(m_demoCount + 1);
            // Count changes here and Q4 only shows the result. W is handled the same way for
            // XORLW, but MOVF sets it in Q4.
            ++m_demoCount;
            break;
        case 3:
            text = "Q3 > XOR - 2 xor " + std::to_string(m_demoW) + " = " + std::to_string(m_demoW ^ 2);
            m_demoW ^= 2;
            break;
        case 4:
            // Bit 2 of STATUS is the Z flag.
            text = "Q3 > Test if bit #2 = 1";
            break;
        default:
            break;
        }
    }
    m_engine.font(8, Teal);
    say(340, 415, text);
    m_nextQMessage = 4;
}

void TimingDiagram::DoQ4Message(bool demo)
{
    if (Mode0Click(demo) || !takesTurn(4)) {
        return;
    }
    m_engine.font(8, Aqua);
    if (!m_firstFetchDone) {
        say(340, 355, "Q4 > Fetch Instruction: CLRF Count");
        m_latchedInstruction = "CLRF Count";
        m_firstFetchDone = true;
        m_nextQMessage = 1;
        return;
    }
    // Fetched before the current instruction finishes, so a GOTO handled below has the following
    // row already latched, and the next Q1 must discard it.
    m_latchedInstruction = instructionAt(m_demoPC);
    say(340, 355, "Q4 > Fetch Instruction: " + m_latchedInstruction);
    std::string text = "Q4 >";
    // An empty text leaves that register's display as it is. The colour goes back to Aqua because
    // the Q4 line is written after this call.
    const auto registers = [this](const std::string& at285, const std::string& at360, bool zero) {
        m_engine.font(8, Yellow);
        if (!at285.empty()) {
            say(285, 295, at285);
        }
        if (!at360.empty()) {
            say(360, 295, at360);
        }
        say(435, 295, zero ? "Status Z Flag = 1" : "Status Z Flag = 0");
        m_engine.font(8, Aqua);
    };
    if (branchPending()) {
        // Cleared only now, because Q1 to Q3 of the discarded cycle still had to see them. Each
        // jump or skip thus costs exactly one cycle.
        m_gotoTarget = -1;
        m_skipPending = false;
    } else {
        switch (m_executingRow) {
        case 0:
            text = "Q4 > Write 0 to Count";
            m_demoCount = 0;
            registers("Count = 0", "", true);
            break;
        case 1:
            text = "Q4 > Write " + std::to_string(m_demoCount) + " to Count";
            registers("Count = " + std::to_string(m_demoCount), "", false);
            break;
        case 2:
            text = "Q4 > Write " + std::to_string(m_demoCount) + " to W Reg";
            // Z can be shown as 0 because Count is 1 or 2 whenever this row runs.
            registers("", "WReg = " + std::to_string(m_demoCount), false);
            m_demoW = m_demoCount;
            break;
        case 3:
            text = "Q4 > Write " + std::to_string(m_demoW) + " to W Reg";
            registers("", "WReg = " + std::to_string(m_demoW), m_demoW == 0);
            break;
        case 4:
            // W stands in for the Z flag, which the XORLW before has just set from it. With Count
            // 1, W is 1 xor 2 = 3 and GOTO Loop2 runs; with Count 2 it is 0, so that GOTO is
            // skipped and GOTO Loop1 follows.
            if (m_demoW != 0) {
                text = "Q4 > Test = False - EXECUTE next instruction.";
            } else {
                text = "Q4 > Test = True - SKIP next instruction.";
                m_skipPending = true;
            }
            break;
        case 5:
            // The jump takes effect in the next Q1. The program counter is at 6 here, one past
            // this row, and that is where the arrow must be erased.
            m_gotoTarget = 1;
            m_gotoRow = 6;
            break;
        case 6:
            m_gotoTarget = 0;
            m_gotoRow = 7;
            break;
        default:
            break;
        }
    }
    say(340, 430, text);
    m_nextQMessage = 1;
}

} // namespace kivohardware
