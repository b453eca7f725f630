// The If statement: conditions joined by "and" and "or" ("and" binds more tightly), each comparing a byte or
// word variable with a constant or a variable, and a jump to the target label when the whole condition holds.
#include "CodeGenerator.h"
#include "NumberText.h"
#include "TextRules.h"

#include <cstdlib>

namespace kivolingo {
namespace {

enum Comparison { cmpEq, cmpNe, cmpGt, cmpLt, cmpGe, cmpLe };

} // namespace

// The test of one condition in its single-condition form: lines, jumps to the target when it holds (Jump) and
// jumps to the False label when the high bytes alone show that it fails (False).
std::vector<CodeGenerator::Piece> CodeGenerator::comparisonPieces(const Condition& c) const
{
    std::vector<Piece> p;
    const auto line = [&](const std::string& text) { p.push_back({PieceKind::Line, text}); };
    const auto jump = [&] { p.push_back({PieceKind::Jump, {}}); };
    const auto toFalse = [&] { p.push_back({PieceKind::False, {}}); };
    const bool leftWord = c.leftType == 5;
    const bool rightConstant = c.rightType == 2 || c.rightType == 3;
    const bool rightWord = c.rightType == 3 || c.rightType == 5;
    const int cmp = c.comparison;
    const bool jumpOnBorrow = cmp == cmpGt || cmp == cmpLt;

    // Byte against byte: one test on the zero or the carry flag.
    const auto byteTest = [&](const std::string& left, bool constant, int k, const std::string& right) {
        switch (cmp) {
        case cmpEq:
        case cmpNe:
            line("movf " + left + ",w");
            line(constant ? "xorlw " + hexByte(k) : "xorwf " + right + ",w");
            line(cmp == cmpEq ? "btfsc Status,Z" : "btfss Status,Z");
            break;
        case cmpGt:
        case cmpLe:
            line("movf " + left + ",w");
            line(constant ? "sublw " + hexByte(k) : "subwf " + right + ",w");
            line(cmp == cmpGt ? "btfss Status,C" : "btfsc Status,C");
            break;
        default:
            line(constant ? "movlw " + hexByte(k) : "movf " + right + ",w");
            line("subwf " + left + ",w");
            line(cmp == cmpLt ? "btfss Status,C" : "btfsc Status,C");
            break;
        }
        jump();
        line(";");
    };
    // A high byte that is not zero decides at once: the word is the larger.
    const auto highByteDecides = [&](const std::string& high, bool holdsWhenNonZero) {
        line("movf " + high + ",w");
        line("btfss Status,Z");
        if (holdsWhenNonZero) {
            jump();
        } else {
            toFalse();
        }
        line(";");
    };

    if (!leftWord && c.rightType == 3) {
        // A byte never reaches a word constant, which is 256 or more.
        if (cmp == cmpNe || cmp == cmpLt || cmp == cmpLe) {
            jump();
            line(";");
        }
        return p;
    }
    if (!leftWord && !rightWord) {
        byteTest(byteName(c.leftValue), rightConstant, c.rightValue, byteName(c.rightValue));
        return p;
    }
    if (!leftWord) {
        highByteDecides(highName(c.rightValue), cmp == cmpNe || cmp == cmpLt || cmp == cmpLe);
        byteTest(byteName(c.leftValue), false, 0, lowName(c.rightValue));
        return p;
    }
    if (!rightWord) {
        highByteDecides(highName(c.leftValue), cmp == cmpNe || cmp == cmpGt || cmp == cmpGe);
        byteTest(lowName(c.leftValue), rightConstant, c.rightValue, byteName(c.rightValue));
        return p;
    }
    const std::string rightHigh = c.rightType == 3 ? hexByte(c.rightValue) : highName(c.rightValue);
    const std::string rightLow = c.rightType == 3 ? hexByte(c.rightLow) : lowName(c.rightValue);
    if (cmp == cmpEq || cmp == cmpNe) {
        line("movf " + highName(c.leftValue) + ",w");
        line(rightConstant ? "xorlw " + rightHigh : "xorwf " + rightHigh + ",w");
        line("btfss Status,Z");
        if (cmp == cmpNe) {
            jump();
        } else {
            toFalse();
        }
        line(";");
        byteTest(lowName(c.leftValue), rightConstant, c.rightLow, lowName(c.rightValue));
        return p;
    }
    // A two-byte subtraction: right minus left for > and <=, left minus right for < and >=. The borrow of the
    // low bytes is added to the subtrahend's high byte without losing it when that byte is FFh.
    const bool rightMinusLeft = cmp == cmpGt || cmp == cmpLe;
    if (rightMinusLeft) {
        line("movf " + lowName(c.leftValue) + ",w");
        line(rightConstant ? "sublw " + rightLow : "subwf " + rightLow + ",w");
        line("movf " + highName(c.leftValue) + ",w");
        line("btfss Status,C");
        line("incfsz " + highName(c.leftValue) + ",w");
        line(rightConstant ? "sublw " + rightHigh : "subwf " + rightHigh + ",w");
    } else {
        line(rightConstant ? "movlw " + rightLow : "movf " + rightLow + ",w");
        line("subwf " + lowName(c.leftValue) + ",w");
        if (!rightConstant) {
            line("movf " + rightHigh + ",w");
            line("btfss Status,C");
            line("incfsz " + rightHigh + ",w");
        } else if (c.rightValue == 0xFF) {
            line("movlw 0xFF");
            line("btfsc Status,C");
        } else {
            line("movlw " + rightHigh);
            line("btfss Status,C");
            line("addlw 1h");
        }
        line("subwf " + highName(c.leftValue) + ",w");
    }
    line(jumpOnBorrow ? "btfss Status,C" : "btfsc Status,C");
    jump();
    line(";");
    return p;
}

void CodeGenerator::emitPieces(const std::vector<Piece>& pieces, const std::string& jumpText,
                               const std::string& falseText)
{
    for (const Piece& piece : pieces) {
        switch (piece.kind) {
        case PieceKind::Line:
            ins(piece.text);
            break;
        case PieceKind::Jump:
            m_out.push_back(jumpText);
            break;
        case PieceKind::False:
            m_out.push_back(falseText);
            break;
        }
    }
}

std::string CodeGenerator::falseJump()
{
    m_falseLabelPending = true;
    return "\tgoto False" + std::to_string(m_falseLabelCount);
}

void CodeGenerator::InsertSingleIfStatement(const Condition& c)
{
    const auto pieces = comparisonPieces(c);
    bool needsFalse = false;
    for (const Piece& piece : pieces) {
        needsFalse = needsFalse || piece.kind == PieceKind::False;
    }
    emitPieces(pieces, "#", needsFalse ? falseJump() : std::string{});
}

// Holds: jump to the target; fails: go on with the next condition (also when the high bytes decide it).
void CodeGenerator::InsertOrCode(const Condition& c)
{
    const std::string next = "IfNext" + std::to_string(m_ifNextCount);
    const auto pieces = comparisonPieces(c);
    bool usesNext = false;
    for (const Piece& piece : pieces) {
        usesNext = usesNext || piece.kind == PieceKind::False;
    }
    emitPieces(pieces, "#", "\tgoto " + next);
    if (usesNext) {
        m_out.push_back(next);
        ++m_ifNextCount;
    }
}

// Fails: jump to the group's False label; holds: go on with the next condition (also when the high bytes decide).
void CodeGenerator::InsertAndCode(const Condition& c)
{
    std::vector<Piece> pieces = comparisonPieces(c);
    int lastJump = -1;
    for (int i = 0; i < static_cast<int>(pieces.size()); ++i) {
        if (pieces[static_cast<std::size_t>(i)].kind == PieceKind::Jump) {
            lastJump = i;
        }
    }
    if (pieces.empty()) {
        m_out.push_back(falseJump());
        ins(";");
        return;
    }
    if (lastJump == 0) {
        return; // the comparison always holds
    }
    const std::string next = "IfNext" + std::to_string(m_ifNextCount);
    bool usesNext = false;
    const std::string toFalse = falseJump();
    for (int i = 0; i < static_cast<int>(pieces.size()); ++i) {
        Piece& piece = pieces[static_cast<std::size_t>(i)];
        if (i == lastJump - 1) {
            std::string& skip = piece.text;
            skip = skip.rfind("btfss", 0) == 0 ? "btfsc" + skip.substr(5) : "btfss" + skip.substr(5);
        }
        if (piece.kind == PieceKind::Jump) {
            if (i == lastJump) {
                piece = {PieceKind::False, {}};
            } else {
                usesNext = true;
            }
        }
    }
    emitPieces(pieces, "\tgoto " + next, toFalse);
    if (usesNext) {
        m_out.push_back(next);
        ++m_ifNextCount;
    }
}

CodeGenerator::Condition CodeGenerator::ExtractIfStatement()
{
    Condition c;
    int* fields[] = {&c.leftType, &c.leftValue, &c.comparison, &c.rightType, &c.rightValue};
    for (int* field : fields) {
        ++m_index;
        *field = ExtractTokenNumberPIC();
    }
    if (c.rightType == 3) {
        ++m_index;
        c.rightLow = ExtractTokenNumberPIC();
    }
    return c;
}

bool CodeGenerator::ExecuteIf()
{
    const std::size_t header = m_index;
    const std::size_t start = m_out.size();
    m_falseLabelPending = false;
    Condition condition = ExtractIfStatement();
    ++m_index;
    int connective = ExtractTokenNumberPIC();
    if (connective == 8) {
        InsertSingleIfStatement(condition);
    } else {
        bool afterAnd = connective == 7;
        if (afterAnd) {
            InsertAndCode(condition);
        } else {
            InsertOrCode(condition);
        }
        for (;;) {
            condition = ExtractIfStatement();
            ++m_index;
            connective = ExtractTokenNumberPIC();
            if (connective == 7) {
                InsertAndCode(condition);
                afterAnd = true;
                continue;
            }
            InsertOrCode(condition);
            if (connective == 8) {
                break;
            }
            if (afterAnd && m_falseLabelPending) {
                placeFalseLabel();
                afterAnd = false;
            }
        }
    }
    ++m_index;
    const std::string target = lowerCase(line(m_index));
    if (m_program.symbols.CheckForDefinedAddressLabel(target) < 0) {
        m_index = header;
        return refuseStatement("Address label has no match.");
    }
    for (std::size_t i = start; i < m_out.size(); ++i) {
        if (m_out[i] == "#") {
            m_out[i] = "\tgoto " + target;
        }
    }
    if (m_falseLabelPending) {
        placeFalseLabel();
    }
    return true;
}

void CodeGenerator::placeFalseLabel()
{
    m_out.push_back("False" + std::to_string(m_falseLabelCount++));
    m_falseLabelPending = false;
}

} // namespace kivolingo
