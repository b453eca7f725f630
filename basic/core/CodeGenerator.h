#pragma once

#include "ParsedProgram.h"
#include "TokenClasses.h"

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kivolingo {

struct AssignmentForm;

// The runtime routines a generated program asked for.
struct RoutineFlags {
    bool MultiplyNeeded = false;
    bool DivideNeeded = false;
    bool EepromWriteNeeded = false;
    bool SoundNeeded = false;
    bool SerialInNeeded = false;
    bool SerialOutNeeded = false;
    bool DecimalOutNeeded = false;
    bool DebugActive = false; // the debug monitor's link needs the serial routines too
};

// The pins and mode of the bit-serial routines (from the last SetUpSerial, or the debug link's) and the pin of the
// Sound routine (from the last Sound statement).
struct RuntimeSettings {
    int SerialMode = 0;
    std::string SerialOutPin = "PortA,ra1";
    std::string SerialOutTris = "TrisA,ra1";
    std::string SerialInPin = "PortA,ra0";
    std::string SoundPort = "PortB";
    int SoundPinMask = 1;
};

// One operand group of the statement list: a type and its value; a constant word keeps its high byte in `value`
// and its low byte in `low`.
struct Operand {
    OperandKind type{};
    int value = 0;
    int low = 0;
    int lowByte() const { return type == OperandKind::ConstantWord ? low : value; }
    bool nonZero() const { return value != 0 || (type == OperandKind::ConstantWord && low != 0); }
};

// The add, subtract and logical operators of an expression (codes 2, 3 and 8 to 13) as the unary emitters take
// them: operation 0 add, 1 subtract, 2 and, 3 inclusive or, 4 exclusive or; the odd logical codes complemented.
struct UnaryOperator {
    int operation;
    bool complement;
};
constexpr std::optional<UnaryOperator> unaryOperator(int code)
{
    if (code == 2 || code == 3) {
        return UnaryOperator{code - 2, false};
    }
    if (code >= 8 && code <= 13) {
        return UnaryOperator{2 + (code - 8) / 2, code % 2 == 1};
    }
    return std::nullopt;
}

// Turns the statement list into PIC16F84 assembler lines under the header template: assignments and their
// expressions, labels, End, Return, Sleep, the pin statements, Goto, Gosub, Read, Write, For, Next, If and the timed
// statements. Lines are one tab and the instruction, labels alone, "\t;" between blocks.
class CodeGenerator {
public:
    // `randomSeed` is the value the start code loads into RandX when the program uses Random.
    CodeGenerator(const ParsedProgram& program, int randomSeed) : m_program(program), m_randomSeed(randomSeed) {}

    // False at the first statement that cannot be generated, with CompileError() and errorLine() set.
    bool BuildCodePIC(const std::function<void(int index, int count)>& progress = {});

    const std::vector<std::string>& OutputList() const { return m_out; }
    std::vector<std::string>& OutputList() { return m_out; }
    int HeaderLineCount() const { return m_headerLineCount; }
    const RoutineFlags& flags() const { return m_flags; }
    const RuntimeSettings& settings() const { return m_settings; }
    const std::string& CompileError() const { return m_error; }
    // The editor line of the refused statement, or -1 when the refusal names none.
    int errorLine() const { return m_errorLine; }
    // The workspace register of each Button statement, in program order.
    const std::vector<std::string>& ButtonRegisters() const { return m_buttons; }
    // For statements still waiting for their Next at the end of the walk, and the editor line of the innermost.
    std::size_t openForCount() const { return m_forStack.size(); }
    int openForLine() const { return m_forStack.empty() ? -1 : m_forStack.back().line; }

    // Where each statement's code begins in OutputList, with the statement's editor line.
    struct StatementStart {
        std::size_t outputIndex;
        int line;
    };
    const std::vector<StatementStart>& statementStarts() const { return m_statementStarts; }

    // A byte of a loop's limit or step: a constant or a register; and a low and high byte pair.
    struct LoopByte {
        bool constant = true;
        int value = 0;
        std::string name;
    };
    struct LoopWord {
        LoopByte low;
        LoopByte high;
    };

private:
    // One condition of an If: left type and value, comparison 0..5 (= <> > < >= <=), right type and value, and
    // the low byte of a word constant.
    struct Condition {
        int leftType = 0;
        int leftValue = 0;
        int comparison = 0;
        int rightType = 0;
        int rightValue = 0;
        int rightLow = 0;
    };
    enum class PieceKind { Line, Jump, False };
    struct Piece {
        PieceKind kind;
        std::string text;
    };

    // An open For: its number, counter, limit, direction and step.
    struct ForRecord {
        int k = 0;
        int line = -1; // the For's editor line
        bool word = false;
        std::string counterLow;  // B<n>, or W<k>L
        std::string counterHigh; // W<k>H for a word counter
        LoopWord limit;
        bool up = true;
        LoopWord step;
        Operand stepOperand;
    };

    enum class WalkState { Start, Target, Assign, ByteExpression, WordExpression, Keyword };

    bool keywordStatement();
    // The debug monitor, in place of the normal start code, and the DebugMode statement.
    void AddTheDebugCode();
    bool ExecuteDebug();
    // Every statement but DebugMode begins with the monitor's hook once DebugMode has run.
    void beginStatement(bool debugMode);
    // Refuses the statement being generated, naming its editor line.
    bool refuseStatement(const std::string& message);
    // Notes the editor line of the statement that starts at the cursor (a keyword statement's or an assignment's).
    void noteStatementLine(bool keyword);

    // Pin, jump and EEPROM statements.
    bool pinStatement(int code);
    bool jumpStatement(bool call);
    void loadByteIntoW();
    void ExecuteRead();
    void ExecuteWrite();

    // For and Next.
    void ExecuteFor();
    bool ExecuteNext();
    void loadLoopByte(const LoopByte& byte);
    void subtractLoopBytes(const LoopByte& x, const LoopByte& y);
    void loopDifference(const LoopWord& x, const LoopWord& y, bool word, const std::string& endLabel);
    void emitLoopStep(const ForRecord& record);

    // Timing and pulse statements.
    bool readPortPin(int& port, int& pin);
    void loadByteOperand();
    void ExecutePause();
    bool ExecutePulsin();
    bool ExecutePulsout();
    bool ExecutePWM();
    bool ExecuteSound();

    // Table and choice statements.
    bool ExecuteBranch();
    bool ExecuteLookUp();
    void ExecuteRandom();
    void ExecuteLookDown();
    bool ExecuteButton();
    bool lookdownComparison(const Operand& target, const Operand& value, std::vector<std::string>& high,
                            std::vector<std::string>& lines) const;
    std::vector<Operand> readValueList(int count);
    void lookupStore(bool wordResult, int result, const Operand& value);

    // Serial statements.
    bool ExecuteBaudSet();
    bool ExecuteSerout();
    bool ExecuteSerin();

    // If.
    bool ExecuteIf();
    Condition ExtractIfStatement();
    std::vector<Piece> comparisonPieces(const Condition& condition) const;
    void emitPieces(const std::vector<Piece>& pieces, const std::string& jumpText, const std::string& falseText);
    std::string falseJump();
    void placeFalseLabel();
    void InsertSingleIfStatement(const Condition& condition);
    void InsertOrCode(const Condition& condition);
    void InsertAndCode(const Condition& condition);

    // Reading the statement list.
    const std::string& line(std::size_t index) const;
    int ExtractTokenNumberPIC() const;
    bool CheckForDataEnd(std::size_t offset) const;
    Operand readOperand();

    // Emitting.
    void ins(const std::string& text) { m_out.push_back("\t" + text); }
    void SetRamPage(int bank);
    std::string BitString(int bit) const;
    std::string PortString(int pin) const;
    void ExecuteDef_BitX(int bit);
    void BtfscPortDataInit(int pin);
    void bitLoad(const Operand& source);
    void sourceBitTest(const Operand& source);
    void MoveDataToTargetRegister(OperandKind type, int value);

    // Assignments: the source's row of the target's table of forms, its lines written out; a constant stored
    // (clrf for 0).
    void storeConstant(int value, const std::string& name);
    void assign(OperandKind targetType, int targetValue);
    void loadFirstOperand(OperandKind targetType, const Operand& source);
    void assignDirect(OperandKind targetType, int target, const Operand& source);
    void emitAssignment(std::span<const AssignmentForm> forms, OperandKind targetType, int target,
                        const Operand& source);
    void emitFormLines(std::string_view lines, OperandKind targetType, int target, const Operand& source);

    // Operands of byte and word expressions. loadOperandLow: W = the operand's low byte, a bit, pin or direction
    // bit as 0 or 1 (masked out of its register, or tested); loadMaskedBit names the register to mask, since a
    // byte sum names a direction bit's by its port. loadNbLo: NbLo = the same, for the multiply and divide.
    void loadOperandLow(const Operand& operand, bool maskedBit);
    void loadMaskedBit(const Operand& operand, const std::string& reg);
    void loadTestedBit(const Operand& operand);
    void loadNbLo(const Operand& operand);

    // Byte expressions.
    bool ExecuteByteSizeMath();
    void ExecuteUnary(int operation, const Operand& operand, bool complement);
    void ExecuteMulDiv(const Operand& operand);
    void subtractFromW(const Operand& operand);

    // Word expressions.
    bool ExecuteWordSizeMath();
    void ExecuteWUnary(int operation, const Operand& operand, bool complement);
    void ExecuteWordMulDiv(const Operand& operand);
    void WordAddition();
    void WordSubtraction();
    static bool hasHighByte(const Operand& operand);
    void loadHighByte(const Operand& operand);

    const ParsedProgram& m_program;
    int m_randomSeed;
    std::vector<std::string> m_out;
    int m_headerLineCount = 0;
    std::size_t m_index = 0; // StatementIndex
    bool m_bank1 = false;    // Bank1Selected
    bool m_endEmitted = false;
    bool m_statementEmitted = false;
    int m_debugStepCount = 0;
    std::vector<ForRecord> m_forStack; // ForNextStack, the innermost last
    int m_forLabelCount = 0;
    int m_falseLabelCount = 0;
    bool m_falseLabelPending = false;
    int m_ifNextCount = 0;
    bool m_serialDefined = false; // a SetUpSerial was generated
    int m_branchLabelCount = 0;
    std::vector<std::string> m_buttons;
    int m_lookdownLabelCount = 0;
    int m_lookdownSkipCount = 0;
    int m_lookupExitCount = 0;
    int m_lookupLabelBase = 0;
    int m_pauseLabelCount = 0;
    int m_pulsinLabelCount = 0;
    int m_pulsoutLabelCount = 0;
    int m_pwmLabelCount = 0;
    int m_lastWordOperator = 0; // the operator of the last word step, which says where the result is
    RoutineFlags m_flags;
    RuntimeSettings m_settings;
    std::string m_error;
    int m_errorLine = -1;
    int m_statementLine = -1;
    std::size_t m_lineMapIndex = 0; // the next StatementLineMap entry
    std::vector<StatementStart> m_statementStarts;
};

// Register names of the header template.
std::string RamValToRamString(int address, bool wordForm);
// A byte variable's register, and a word variable's low and high byte: B3, W1L, W1H.
std::string byteName(int value);
std::string lowName(int value);
std::string highName(int value);
std::string portName(int value); // PortA, PortB
std::string trisName(int value); // TrisA, TrisB
// The operand of a bit, pin or direction bit in bsf and bcf: B0,bit3, PortA,ra1, TrisB,rb0.
std::string bitOperand(OperandKind type, int value);
// The register of a bit, pin or direction bit: B0, B1, PortA, PortB, TrisA, TrisB.
std::string bitRegister(OperandKind type, int value);
std::string GetBitPattern(int bit, bool invert);

} // namespace kivolingo
