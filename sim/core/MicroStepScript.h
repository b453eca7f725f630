#pragma once

#include <array>
#include <optional>
#include <vector>

// How each instruction is played as a list of step codes: codes 0..37 send a sprite along a bus, 38..75 are
// effects, 56 ends the instruction. Instruction kinds are the suite's numbers 0 (NOP) .. 36 (OPTION).
namespace kivosim {

namespace stepcode {
inline constexpr int kTmr0 = 38;
inline constexpr int kPcl = 39;
inline constexpr int kStatus = 40;
inline constexpr int kFsr = 41;
inline constexpr int kPortA = 42;
inline constexpr int kPortB = 43;
inline constexpr int kEedata = 44;
inline constexpr int kEeadr = 45;
inline constexpr int kPclath = 46;
inline constexpr int kIntcon = 47;
inline constexpr int kOption = 48;
inline constexpr int kTrisA = 49;
inline constexpr int kTrisB = 50;
inline constexpr int kEecon1 = 51;
inline constexpr int kRamData = 53;
inline constexpr int kWReg = 54;
inline constexpr int kLiteralToAlu = 55;
inline constexpr int kEnd = 56;
inline constexpr int kShowOperand = 57;
inline constexpr int kAluResult = 59;
inline constexpr int kShowPc = 61;
inline constexpr int kOldOperand = 62;
inline constexpr int kPush = 63;
inline constexpr int kPcUpdate = 64;
inline constexpr int kRamDataResult = 66;
inline constexpr int kStatusClearWdt = 67;
inline constexpr int kSleep = 68;
inline constexpr int kIndirectTarget = 69;
inline constexpr int kReadEecon = 70;
inline constexpr int kWriteEecon = 71;
inline constexpr int kStoreResult = 72;
inline constexpr int kLiteralResult = 73;
inline constexpr int kCrashBus = 74;
inline constexpr int kOuch = 75;
inline constexpr int kCrashEnd = 76;
inline constexpr int kLastPath = 37;
inline constexpr int kProgToFsrToRam = 31;
inline constexpr int kProgToAlu = 32;
inline constexpr int kProgToRam = 33;
inline constexpr int kAluToW = 35;
inline constexpr int kWToAlu = 36;
inline constexpr int kToCallArrow = 0;
inline constexpr int kFromCallArrow = 1;
inline constexpr int kToPcArrow = 2;
inline constexpr int kWriteRamData = 9;
inline constexpr int kReadRamData = 26;
} // namespace stepcode

namespace kindcode {
inline constexpr int kNop = 0;
inline constexpr int kReturn = 1;
inline constexpr int kRetfie = 2;
inline constexpr int kSleep = 3;
inline constexpr int kClrwdt = 4;
inline constexpr int kMovwf = 5;
inline constexpr int kClrw = 6;
inline constexpr int kClrf = 7;
inline constexpr int kDecfsz = 17;
inline constexpr int kRrf = 18;
inline constexpr int kRlf = 19;
inline constexpr int kIncfsz = 21;
inline constexpr int kBcf = 22;
inline constexpr int kBsf = 23;
inline constexpr int kBtfsc = 24;
inline constexpr int kBtfss = 25;
inline constexpr int kCall = 26;
inline constexpr int kGoto = 27;
inline constexpr int kMovlw = 28;
inline constexpr int kRetlw = 29;
inline constexpr int kAddlw = 34;
inline constexpr int kTris = 35;
inline constexpr int kOption = 36;
inline constexpr int kCount = 37;
} // namespace kindcode

enum class ScriptForm {
    Fixed,        // the kind's own steps
    FileRegister, // operand path, read, ALU, then W or the register's write steps
    Literal,      // literal to the ALU, then W
    BitTest,      // operand path, read, ALU, end
};

// What a kind's handler shows and how it plays.
struct KindScript {
    const char* handler;
    const char* aluIns;  // nullptr: the handler leaves AluIns as it is
    const char* funcPan; // nullptr: the handler leaves FuncPan as it is
    ScriptForm form;
    bool setsZero; // FlagsPending for the end step
    bool readsW;
    bool aluShow;             // may open the calculator panel
    int firstPath;            // path started by the handler itself; -1 none
    std::array<int, 7> steps; // Fixed form: the steps, ending with 56 (0-padded)
    int delayAfterFirst;      // DelayTicks after the first step is played at once (SLEEP, CLRWDT), else 0
};

const KindScript& kindScript(int kind);

// Table R: the step that reads a register onto the bus to the ALU (a general register reads by 26).
int readStepOf(int operandRow);
// Table W: the steps that write the ALU's result into a special register; empty for a general register.
std::vector<int> writeStepsOf(int operandRow);

// The instruction as the handler sees it once its operand is fetched.
struct ScriptRequest {
    int kind = 0;
    int operandRow = 13; // after INDF was replaced by FSR + 1
    bool indirect = false;
    bool toFile = false; // Destination 'F'
};

// A filled script: positions 1..count hold the codes; position 0 is never used.
struct MicroStepScript {
    static constexpr int kPositions = 21;
    std::array<int, kPositions> codes{};
    int count = 0;
    int firstPath = -1;

    void append(int code);
    std::vector<int> steps() const { return {codes.begin() + 1, codes.begin() + 1 + count}; }
    int at(int position) const { return position >= 1 && position <= count ? codes[position] : 0; }
};

MicroStepScript buildScript(const ScriptRequest& request);

// The steps that replace a script when the PC lands where no code is.
MicroStepScript crashScript();

} // namespace kivosim
