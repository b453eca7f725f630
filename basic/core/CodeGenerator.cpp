/*
 * Walks the parsed statement list once and appends assembler lines to m_out, behind the header
 * template and either the start code or the debug monitor. The walk is a state machine: 0 opens a
 * keyword statement, whose code picks an emitter, and 1 opens an assignment, read as target type,
 * target value, source and then operators. The walk and the emitters share the cursor m_index; an
 * emitter leaves it on its statement's last entry, because the loop then steps once more. A
 * refused statement stops the walk, with its message and editor line kept for the caller.
 */
#include "CodeGenerator.h"

#include "HeaderTemplate.h"
#include "RuntimeLibrary.h"

#include <cstdlib>

namespace kivolingo {
namespace {

// Statement names by statement code, for the statements this version cannot generate yet.
constexpr const char* kStatementNames[] = {
    "Branch",   "Button", "DebugMode", "End",   "For",    "Gosub",       "Goto",   "High",    "If",     "Input",
    "Lookdown", "Lookup", "Low",       "Next",  "Output", "Pause",       "Pulsin", "Pulsout", "Pwm",    "Random",
    "Read",     "Return", "Reverse",   "Serin", "Serout", "SetUpSerial", "Sleep",  "Sound",   "Toggle", "Write"};

constexpr int kDebugModeCode = 2;
constexpr int kSetUpSerialCode = 25;

} // namespace

bool CodeGenerator::BuildCodePIC(const std::function<void(int, int)>& progress)
{
    m_out = headerTemplate();
    m_headerLineCount = static_cast<int>(m_out.size());
    m_bank1 = false;
    if (m_program.DebugRequested) {
        AddTheDebugCode();
    } else {
        InsertInitializationCode(m_out, m_program.RandomUsed ? std::optional<int>(m_randomSeed) : std::nullopt);
    }
    m_index = 0;
    m_bank1 = false;
    WalkState state = WalkState::Start;
    bool expressionPending = false;
    OperandKind targetType{};
    int targetValue = 0;
    // An expression's result is held back until a statement start, a label or the end mark shows
    // that no operator follows. The flag stays false for a plain assignment, which assign has
    // already stored, and is cleared here so that a result is stored once.
    const auto storePending = [&] {
        if (expressionPending) {
            MoveDataToTargetRegister(targetType, targetValue);
            expressionPending = false;
        }
    };
    const std::size_t count = m_program.TokenList.size();
    // 0 heads a keyword statement, 1 an assignment.
    const auto startStatement = [&](int number) {
        noteStatementLine(number == 0);
        beginStatement(number == 0 && m_index + 1 < count && std::atoi(line(m_index + 1).c_str()) == kDebugModeCode);
        return number == 0 ? WalkState::Keyword : WalkState::Target;
    };
    while (m_index < count) {
        if (progress) {
            progress(static_cast<int>(m_index), static_cast<int>(count));
        }
        const std::string& text = line(m_index);
        if (text == ">E") {
            storePending();
            return true;
        }
        // The pending store is written above the label, so a jump to the label does not run it.
        // The state stays as it is: after an expression, the next 0 or 1 still opens a statement,
        // now with nothing pending.
        if (text[0] == ':') {
            storePending();
            m_out.push_back(text.substr(1));
            ++m_index;
            continue;
        }
        const int number = ExtractTokenNumberPIC();
        switch (state) {
        case WalkState::Start:
            state = startStatement(number);
            break;
        case WalkState::Target:
            targetType = static_cast<OperandKind>(number);
            state = WalkState::Assign;
            break;
        case WalkState::Assign:
            targetValue = number;
            // No word step has run for this assignment yet; the operator of an earlier one would
            // make the store look for the result in the wrong place.
            m_lastWordOperator = 0;
            assign(targetType, targetValue);
            expressionPending = !CheckForDataEnd(1);
            state = targetType == OperandKind::Word || targetType == OperandKind::Port ? WalkState::WordExpression
                                                                                       : WalkState::ByteExpression;
            break;
        case WalkState::ByteExpression:
        case WalkState::WordExpression:
            if (number == 0 || number == 1) {
                storePending();
                // A statement after an assignment gets its debug hook too, or every later step is one line off.
                state = startStatement(number);
                break;
            }
            if (!(state == WalkState::WordExpression ? ExecuteWordSizeMath() : ExecuteByteSizeMath())) {
                return false;
            }
            break;
        case WalkState::Keyword:
            if (!keywordStatement()) {
                return false;
            }
            state = WalkState::Start;
            break;
        }
        ++m_index;
    }
    return true;
}

bool CodeGenerator::keywordStatement()
{
    const int code = ExtractTokenNumberPIC();
    switch (code) {
    case 3:
        // A second End jumps to the first one's loop: a label may be defined once.
        if (!m_endEmitted) {
            m_out.emplace_back("Do_End");
            m_endEmitted = true;
        }
        ins("goto Do_End");
        ins(";");
        return true;
    case kDebugModeCode:
        return ExecuteDebug();
    case 21:
        ins("return");
        ins(";");
        return true;
    case 7:
    case 9:
    case 12:
    case 14:
    case 22:
    case 28:
        return pinStatement(code);
    case 5:
    case 6:
        return jumpStatement(code == 5);
    case 4:
        ExecuteFor();
        return true;
    case 13:
        return ExecuteNext();
    case 8:
        return ExecuteIf();
    case 0:
        return ExecuteBranch();
    case 1:
        return ExecuteButton();
    case 23:
        return ExecuteSerin();
    case 24:
        return ExecuteSerout();
    case 25:
        return ExecuteBaudSet();
    case 10:
        ExecuteLookDown();
        return true;
    case 11:
        return ExecuteLookUp();
    case 19:
        ExecuteRandom();
        return true;
    case 15:
        ExecutePause();
        return true;
    case 16:
        return ExecutePulsin();
    case 17:
        return ExecutePulsout();
    case 18:
        return ExecutePWM();
    case 27:
        return ExecuteSound();
    case 20:
        ExecuteRead();
        return true;
    case 29:
        ExecuteWrite();
        return true;
    case 26:
        // On the PIC16F84 this sets INTE and RBIE with GIE clear, so an RB0 interrupt or a change
        // on the upper port B pins wakes the chip, and it goes on after the sleep instruction
        // without a jump to the interrupt vector.
        ins("movlw b'00011000'");
        ins("movwf intcon");
        ins("sleep");
        ins(";");
        // The operand is read only to move the cursor past it; otherwise its entries would be
        // taken for the next statement.
        ++m_index;
        readOperand();
        return true;
    default:
        break;
    }
    const std::string name =
        code >= 0 && code < static_cast<int>(std::size(kStatementNames)) ? kStatementNames[code] : std::to_string(code);
    return refuseStatement("The [" + name + "] statement is not available in this version of KivoLingo.");
}

bool CodeGenerator::refuseStatement(const std::string& message)
{
    m_error = message;
    m_errorLine = m_statementLine;
    return false;
}

// A keyword's header carries its line after "#"; the line map has an entry for every statement but DebugMode and
// SetUpSerial, in program order.
void CodeGenerator::noteStatementLine(bool keyword)
{
    const std::string header = keyword ? line(m_index + 1) : std::string();
    const auto hash = header.find('#');
    const int code = std::atoi(header.c_str());
    const bool inLineMap = !keyword || (code != kDebugModeCode && code != kSetUpSerialCode);
    const auto& map = m_program.StatementLineMap;
    if (hash != std::string::npos) {
        m_statementLine = std::atoi(header.c_str() + hash + 1);
    } else if (m_lineMapIndex < map.size()) {
        m_statementLine = std::atoi(map[m_lineMapIndex].c_str());
    }
    // The index moves on even when the header gave the line, so that a later assignment, which has
    // no header, still finds its own entry.
    if (inLineMap) {
        ++m_lineMapIndex;
    }
    // The caller has stored any pending result by now and has not yet written the debug hook, so
    // the store counts to the statement before and the hook to this one.
    m_statementStarts.push_back({m_out.size(), m_statementLine});
}

} // namespace kivolingo
