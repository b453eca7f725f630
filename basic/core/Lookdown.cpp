// Lookdown: the position of the target in a list of values, stored at the first match; no match leaves the result.
#include "CodeGenerator.h"
#include "NumberText.h"

namespace kivolingo {

// The lines that leave Z set when target and value are equal; `high` gets the high-byte test that decides
// first (empty when there is none). False when the two can never be equal.
bool CodeGenerator::lookdownComparison(const Operand& t, const Operand& v, std::vector<std::string>& high,
                                       std::vector<std::string>& lines) const
{
    const bool tWord = t.type == OperandKind::ConstantWord || t.type == OperandKind::Word;
    const bool vWord = v.type == OperandKind::ConstantWord || v.type == OperandKind::Word;
    if ((t.type == OperandKind::ConstantWord && !vWord) || (v.type == OperandKind::ConstantWord && !tWord)) {
        return false; // a constant word is 256 or more, a byte never reaches it
    }
    // The target's low byte into W, then the value's low byte against it.
    const std::string loadTarget = t.type == OperandKind::ConstantByte || t.type == OperandKind::ConstantWord
                                       ? "movlw " + hexByte(t.lowByte())
                                   : t.type == OperandKind::Byte ? "movf " + byteName(t.value) + ",w"
                                                                 : "movf " + lowName(t.value) + ",w";
    const std::string compareValue = v.type == OperandKind::ConstantByte || v.type == OperandKind::ConstantWord
                                         ? "xorlw " + hexByte(v.lowByte())
                                     : v.type == OperandKind::Byte ? "xorwf " + byteName(v.value) + ",w"
                                                                   : "xorwf " + lowName(v.value) + ",w";
    if (t.type == OperandKind::Word && (v.type == OperandKind::ConstantByte || v.type == OperandKind::ConstantWord)) {
        // A constant value is loaded and the target's low byte compared with it.
        if (v.type == OperandKind::ConstantWord) {
            high = {"movlw " + hexByte(v.value), "xorwf " + highName(t.value) + ",w"};
        } else {
            high = {"movf " + highName(t.value) + ",w"};
        }
        lines = {"movlw " + hexByte(v.lowByte()), "xorwf " + lowName(t.value) + ",w"};
        return true;
    }
    if (t.type == OperandKind::ConstantWord && v.type == OperandKind::ConstantWord) {
        high = {"movlw " + hexByte(t.value), "xorlw " + hexByte(v.value)};
    } else if (t.type == OperandKind::ConstantWord && v.type == OperandKind::Word) {
        high = {"movlw " + hexByte(t.value), "xorwf " + highName(v.value) + ",w"};
    } else if (t.type == OperandKind::Word && v.type == OperandKind::Word) {
        high = {"movf " + highName(t.value) + ",w", "xorwf " + highName(v.value) + ",w"};
    } else if (t.type == OperandKind::Word) {
        high = {"movf " + highName(t.value) + ",w"};
    } else if (v.type == OperandKind::Word) {
        high = {"movf " + highName(v.value) + ",w"};
    }
    lines = {loadTarget, compareValue};
    return true;
}

void CodeGenerator::ExecuteLookDown()
{
    ++m_index;
    const int result = ExtractTokenNumberPIC();
    ++m_index;
    const Operand target = readOperand();
    ++m_index;
    const int count = ExtractTokenNumberPIC();
    const std::vector<Operand> values = readValueList(count);
    const std::string n = std::to_string(m_lookdownLabelCount);
    bool emitted = false;
    bool matchJump = false;
    for (int i = 0; i < count; ++i) {
        const bool first = i == 0;
        const bool last = i + 1 == count;
        std::vector<std::string> high;
        std::vector<std::string> lines;
        const bool comparable = lookdownComparison(target, values[static_cast<std::size_t>(i)], high, lines);
        if (first) {
            ins("clrf Float");
            emitted = true;
        }
        if (!comparable) {
            if (!last) {
                ins("incf Float");
            }
            continue;
        }
        const std::string skip = "SkipLD" + std::to_string(m_lookdownSkipCount);
        if (!high.empty()) {
            for (const std::string& line : high) {
                ins(line);
            }
            ins("btfss Status,Z");
            ins("goto " + (last ? "FailLD" + n : skip));
            ins(";");
        }
        for (const std::string& line : lines) {
            ins(line);
        }
        if (last) {
            ins("btfss Status,Z");
            continue;
        }
        ins("btfsc Status,Z");
        ins("goto MatchLD" + n);
        ins(";");
        matchJump = true;
        if (!high.empty()) {
            m_out.push_back(skip);
            ++m_lookdownSkipCount;
        }
        ins("incf Float");
    }
    if (!emitted) {
        return;
    }
    ins("goto FailLD" + n);
    if (matchJump) {
        m_out.push_back("MatchLD" + n);
    } else {
        ins(";");
    }
    ins("movf Float,w");
    ins("movwf " + byteName(result));
    m_out.push_back("FailLD" + n);
    ++m_lookdownLabelCount;
}

} // namespace kivolingo
