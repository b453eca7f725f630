/*
 * Turns one instruction into the ordered step codes that animate it. buildScript finds the kind's
 * row in a constant table, and the row's form decides whether the steps are copied from the row or
 * put together from the request. Registers with steps of their own are looked up in a second
 * table, through readStepOf and writeStepsOf. Each call returns a fresh script and no state is
 * kept between calls.
 */
#include "sim/core/MicroStepScript.h"

#include "lib/pic/Registers.h"

namespace kivosim {

namespace {

using namespace stepcode;
constexpr auto Fixed = ScriptForm::Fixed;
constexpr auto File = ScriptForm::FileRegister;
constexpr auto Literal = ScriptForm::Literal;
constexpr auto BitTest = ScriptForm::BitTest;

// One row per instruction kind, in the suite's kind order. TRIS and OPTION never reach the player.
// DECFSZ and INCFSZ leave Z alone, as on the chip.
const KindScript kKinds[kindcode::kCount] = {
    {"NOP", "-", nullptr, Fixed, false, false, false, -1, {kEnd}, 0},
    {"RETURN", nullptr, nullptr, Fixed, false, false, false, kFromCallArrow, {kShowPc, kEnd}, 0},
    {"RETFIE", nullptr, nullptr, Fixed, false, false, false, kFromCallArrow, {kShowPc, kEnd}, 0},
    {"SLEEPY", "", nullptr, Fixed, false, false, false, -1, {kStatusClearWdt, kSleep, kEnd}, 20},
    {"CLRWDT", "", nullptr, Fixed, false, false, false, -1, {kStatusClearWdt, kEnd}, 20},
    {"MOVWF", "f=w", nullptr, File, false, true, false, -1, {}, 0},
    {"CLRW", "W=0", "CLRW", Fixed, true, false, true, kProgToAlu, {kAluResult, kAluToW, kWReg, kEnd}, 0},
    {"CLRF", "F=0", "CLRF", File, true, false, true, -1, {}, 0},
    {"SUBWF", "f-w", "SUB", File, true, true, true, -1, {}, 0},
    {"DECF", "f-1", "DECF", File, true, false, true, -1, {}, 0},
    {"IORWF", "fow", "OR", File, true, true, true, -1, {}, 0},
    {"ANDWF", "faw", "AND", File, true, true, true, -1, {}, 0},
    {"XORWF", "fxw", "XOR", File, true, true, true, -1, {}, 0},
    {"ADDWF", "f+w", "ADD", File, true, true, true, -1, {}, 0},
    {"MOVF", "f>", "MOVF", File, true, false, true, -1, {}, 0},
    {"COMF", "-f", "COMF", File, true, false, true, -1, {}, 0},
    {"INCF", "f+1", "INCF", File, true, false, true, -1, {}, 0},
    {"DECFSZ", "f-1", "DECF", File, false, false, true, -1, {}, 0},
    {"RRF", ">f>", "RRF", File, false, false, true, -1, {}, 0},
    {"RLF", "<f<", "RLF", File, false, false, true, -1, {}, 0},
    {"SWAPF", "<f>", "SWAP", File, false, false, true, -1, {}, 0},
    {"INCFSZ", "f+1", "INCF", File, false, false, true, -1, {}, 0},
    {"BCF", "b=0", "BCF", File, false, false, true, -1, {}, 0},
    {"BSF", "b=1", "BSF", File, false, false, true, -1, {}, 0},
    {"BTFSC", "bc?", nullptr, BitTest, false, false, false, -1, {}, 0},
    {"BTFSS", "bs?", nullptr, BitTest, false, false, false, -1, {}, 0},
    {"CALL", "", nullptr, Fixed, false, false, false, kToCallArrow, {kPush, kToPcArrow, kShowPc, kEnd}, 0},
    {"GOTOO", "", nullptr, Fixed, false, false, false, kToPcArrow, {kShowPc, kEnd}, 0},
    {"MOVLW", "w=x", nullptr, Literal, false, false, false, -1, {}, 0},
    {"RETLW",
     nullptr,
     nullptr,
     Fixed,
     false,
     false,
     false,
     kProgToAlu,
     {kLiteralToAlu, kAluToW, kWReg, kFromCallArrow, kShowPc, kEnd},
     0},
    {"IORLW", "wox", "OR", Literal, true, false, true, -1, {}, 0},
    {"ANDLW", "wax", "AND", Literal, true, false, true, -1, {}, 0},
    {"XORLW", "wxx", "XOR", Literal, true, false, true, -1, {}, 0},
    {"SUBLW", "x-w", "SUB", Literal, true, false, true, -1, {}, 0},
    {"ADDLW", "w+x", "ADD", Literal, true, false, true, -1, {}, 0},
    {"TRIS", nullptr, nullptr, Fixed, false, false, false, -1, {kEnd}, 0},
    {"OPTION", nullptr, nullptr, Fixed, false, false, false, -1, {kEnd}, 0},
};

// The steps of one special register row. Unused places in write are zero and count as padding, so
// code 0 cannot serve as a write step here. PCL fills all four places, while TMR0 uses two.
struct RowSteps {
    int row;
    int read; // 0: no read step of its own
    std::array<int, 4> write;
};

// Tables R and W side by side; a register seen in both banks has a row for each.
constexpr RowSteps kSpecialRows[] = {
    {Row::INDF, 0, {31, kIndirectTarget}},
    {Row::INDF1, 0, {31, kIndirectTarget}},
    {Row::TMR0, 19, {4, kTmr0}},
    {Row::PCL, 20, {5, kPcl, kPcUpdate, kShowPc}},
    {Row::PCL1, 20, {5, kPcl, kPcUpdate, kShowPc}},
    {Row::STATUS, 30, {14, kStatus}},
    {Row::STATUS1, 30, {14, kStatus}},
    {Row::FSR, 17, {16, kFsr}},
    {Row::FSR1, 17, {16, kFsr}},
    {Row::PORTA, 23, {10, kPortA}},
    {Row::PORTB, 28, {13, kPortB}},
    {Row::EEDATA, 21, {6, kEedata}},
    {Row::EEADR, 22, {7, kEeadr}},
    {Row::PCLATH, 18, {3, kPclath}},
    {Row::PCLATH1, 18, {3, kPclath}},
    {Row::INTCON, 25, {8, kIntcon}},
    {Row::INTCON1, 25, {8, kIntcon}},
    {Row::OPTION, 27, {11, kOption}},
    {Row::TRISA, 24, {12, kTrisA}},
    {Row::TRISB, 29, {15, kTrisB}},
    {Row::EECON1, kReadEecon, {kWriteEecon, kEecon1}},
};

// Null means a general register. Otherwise the pointer leads into the constant table and stays
// valid.
const RowSteps* specialRow(int operandRow)
{
    for (const RowSteps& entry : kSpecialRows) {
        if (entry.row == operandRow) {
            return &entry;
        }
    }
    return nullptr;
}

void appendAll(MicroStepScript& script, std::initializer_list<int> codes)
{
    for (int code : codes) {
        script.append(code);
    }
}

// Builds operand, read, ALU and destination steps in playing order. ADDWF on a general register,
// direct and to the file, gives first path 33 and then 57, 26, 62, 36, 59, 72, 9, 53, 56; with W
// as destination the part after 59 is 35, 54, 56.
void appendFileForm(MicroStepScript& script, const KindScript& entry, const ScriptRequest& request)
{
    script.firstPath = request.indirect ? kProgToFsrToRam : kProgToRam;
    script.append(kShowOperand);
    // MOVWF does not use the register's old value, so W goes to the ALU without a read step.
    if (request.kind == kindcode::kMovwf) {
        script.append(kWToAlu);
    } else {
        script.append(readStepOf(request.operandRow));
        if (entry.readsW) {
            appendAll(script, {kOldOperand, kWToAlu});
        }
    }
    script.append(kAluResult);
    // MOVWF, BCF and BSF always write the file register, whatever the destination field holds.
    const bool toFile = request.toFile || request.kind == kindcode::kMovwf || request.kind == kindcode::kBcf ||
                        request.kind == kindcode::kBsf;
    if (!toFile) {
        appendAll(script, {kAluToW, kWReg, kEnd});
        return;
    }
    script.append(kStoreResult);
    const std::vector<int> writes = writeStepsOf(request.operandRow);
    // No special write steps means a general register, which takes the ordinary RAM write path.
    if (writes.empty()) {
        appendAll(script, {kWriteRamData, kRamData, kEnd});
        return;
    }
    for (int code : writes) {
        script.append(code);
    }
    appendAll(script, {kRamDataResult, kEnd});
}

} // namespace

// count goes up before the store, so the first code lands in position 1. Up to 20 codes fit and
// further ones are dropped, an end step included. The longest script built here, a two-operand
// instruction writing PCL, has 12.
void MicroStepScript::append(int code)
{
    if (count + 1 < kPositions) {
        codes[static_cast<std::size_t>(++count)] = code;
    }
}

const KindScript& kindScript(int kind)
{
    // A kind outside 0..36 is treated as NOP, so the caller gets a valid row for any number.
    if (kind < 0 || kind >= kindcode::kCount) {
        return kKinds[kindcode::kNop];
    }
    // The kind is the index, so the table rows must stay in the order of the kindcode numbers;
    // MOVWF, for example, is 5 and must remain the sixth row.
    return kKinds[kind];
}

int readStepOf(int operandRow)
{
    const RowSteps* entry = specialRow(operandRow);
    // A special row whose read is 0, such as INDF, falls back to the general read step just as an
    // unlisted row does.
    return entry && entry->read ? entry->read : kReadRamData;
}

std::vector<int> writeStepsOf(int operandRow)
{
    std::vector<int> steps;
    if (const RowSteps* entry = specialRow(operandRow)) {
        for (int code : entry->write) {
            // Skips the padding: TMR0 yields 4, 38, and a general register yields an empty list,
            // which appendFileForm relies on.
            if (code != 0) {
                steps.push_back(code);
            }
        }
    }
    return steps;
}

MicroStepScript buildScript(const ScriptRequest& request)
{
    const KindScript& entry = kindScript(request.kind);
    MicroStepScript script;
    switch (entry.form) {
    case ScriptForm::Fixed:
        script.firstPath = entry.firstPath;
        for (int code : entry.steps) {
            script.append(code);
            // Copying must stop at the end step, because the zeros after it would be taken as code
            // 0, a real path (kToCallArrow). This break leaves only the loop. CALL gives first
            // path 0 and codes 63, 2, 61, 56, which is also why "no first path" is -1 and not 0.
            if (code == kEnd) {
                break;
            }
        }
        break;
    case ScriptForm::FileRegister:
        appendFileForm(script, entry, request);
        break;
    case ScriptForm::Literal:
        script.firstPath = kProgToAlu;
        script.append(kLiteralToAlu);
        // MOVLW takes nothing from W, so its literal passes straight on: 55, 35, 54, 56. ADDLW
        // brings W in first: 55, 36, 73, 35, 54, 56.
        if (request.kind != kindcode::kMovlw) {
            appendAll(script, {kWToAlu, kLiteralResult});
        }
        appendAll(script, {kAluToW, kWReg, kEnd});
        break;
    case ScriptForm::BitTest:
        // A bit test has no store steps, whatever toFile says. BTFSC on STATUS, addressed
        // directly, gives first path 33 and codes 57, 30, 59, 56.
        script.firstPath = request.indirect ? kProgToFsrToRam : kProgToRam;
        script.append(request.indirect ? kIndirectTarget : kShowOperand);
        appendAll(script, {readStepOf(request.operandRow), kAluResult, kEnd});
        break;
    }
    return script;
}

// firstPath stays -1, and the script closes with kCrashEnd, not kEnd, so code that looks for step
// 56 will not find it here.
MicroStepScript crashScript()
{
    MicroStepScript script;
    appendAll(script, {kCrashBus, kOuch, kCrashEnd});
    return script;
}

} // namespace kivosim
