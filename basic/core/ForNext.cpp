// For and Next: counted loops over a byte or word counter. The loop test stands at Next: the loop ends when the
// counter equals the limit, and also when the next step would pass the limit (or wrap the counter around), so a
// step that never meets the limit exactly still ends the loop.
#include "CodeGenerator.h"
#include "NumberText.h"

namespace kivolingo {
namespace {

// A byte of an operand: a constant or a register.
CodeGenerator::LoopByte constantByte(int value)
{
    return {true, value & 0xFF, {}};
}

CodeGenerator::LoopByte registerByte(const std::string& name)
{
    return {false, 0, name};
}

// The low and high byte of a limit or step operand, as a word loop uses them.
CodeGenerator::LoopWord loopWord(const Operand& operand)
{
    switch (operand.type) {
    case OperandKind::ConstantByte:
        return {constantByte(operand.value), constantByte(0)};
    case OperandKind::ConstantWord:
        return {constantByte(operand.low), constantByte(operand.value)};
    case OperandKind::Byte:
        return {registerByte(byteName(operand.value)), constantByte(0)};
    default:
        return {registerByte(lowName(operand.value)), registerByte(highName(operand.value))};
    }
}

} // namespace

void CodeGenerator::ExecuteFor()
{
    ++m_index;
    const Operand counter = readOperand();
    ++m_index;
    const Operand start = readOperand();
    ++m_index;
    const Operand limit = readOperand();
    ++m_index;
    const bool up = ExtractTokenNumberPIC() == 16;
    ++m_index;
    const Operand step = readOperand();

    ForRecord record;
    record.k = m_forLabelCount++;
    record.line = m_statementLine;
    record.word = counter.type == OperandKind::Word;
    record.up = up;
    record.limit = loopWord(limit);
    record.step = loopWord(step);
    record.stepOperand = step;
    if (!record.word) {
        record.counterLow = byteName(counter.value);
        assignDirect(OperandKind::Byte, counter.value, start);
    } else {
        record.counterLow = lowName(counter.value);
        record.counterHigh = highName(counter.value);
        assignDirect(OperandKind::Word, counter.value, start);
    }
    m_out.push_back("ForNext" + std::to_string(record.k));
    m_forStack.push_back(record);
}

void CodeGenerator::loadLoopByte(const LoopByte& byte)
{
    ins(byte.constant ? "movlw " + hexByte(byte.value) : "movf " + byte.name + ",w");
}

// W = x - y, with the carry clear when y is the larger; the subtrahend is loaded, the minuend subtracted from.
void CodeGenerator::subtractLoopBytes(const LoopByte& x, const LoopByte& y)
{
    loadLoopByte(y);
    ins(x.constant ? "sublw " + hexByte(x.value) : "subwf " + x.name + ",w");
}

// NdHi:NdLo = x - y; leaves the loop when y is the larger. The borrow of the low bytes is kept also when y's
// high byte is FFh (adding it to FFh would wrap to 0).
void CodeGenerator::loopDifference(const LoopWord& x, const LoopWord& y, bool word, const std::string& endLabel)
{
    subtractLoopBytes(x.low, y.low);
    ins("movwf NdLo");
    if (word) {
        if (y.high.constant && y.high.value == 0xFF) {
            ins("btfss Status,C");
            ins("goto " + endLabel);
            ins("movlw 0xFF");
        } else if (y.high.constant) {
            ins("movlw " + hexByte(y.high.value));
            ins("btfss Status,C");
            ins("movlw " + hexByte(y.high.value + 1));
        } else {
            ins("movf " + y.high.name + ",w");
            ins("btfss Status,C");
            ins("incfsz " + y.high.name + ",w");
        }
        ins(x.high.constant ? "sublw " + hexByte(x.high.value) : "subwf " + x.high.name + ",w");
        ins("movwf NdHi");
    }
    ins("btfss Status,C");
    ins("goto " + endLabel);
}

bool CodeGenerator::ExecuteNext()
{
    if (m_forStack.empty()) {
        return refuseStatement("[Next] found with no matching [For].");
    }
    const ForRecord r = m_forStack.back();
    m_forStack.pop_back();
    const std::string k = std::to_string(r.k);
    const std::string endLabel = "EndFor" + k;
    const LoopWord counter{registerByte(r.counterLow), r.word ? registerByte(r.counterHigh) : constantByte(0)};
    const LoopWord distanceWord{registerByte("NdLo"), registerByte("NdHi")};
    // The distance still to go, zero when the counter is at the limit.
    loopDifference(r.up ? r.limit : counter, r.up ? counter : r.limit, r.word, endLabel);
    ins(r.word ? "movf NdHi,w" : "movf NdLo,w");
    if (r.word) {
        ins("iorwf NdLo,w");
    }
    ins("btfsc Status,Z");
    ins("goto " + endLabel);
    // A step longer than the distance would pass the limit.
    loopDifference(distanceWord, r.step, r.word, endLabel);
    ins(";");
    emitLoopStep(r);
    ins("goto ForNext" + k);
    ins(";");
    m_out.push_back(endLabel);
    return true;
}

void CodeGenerator::emitLoopStep(const ForRecord& r)
{
    const Operand& s = r.stepOperand;
    const std::string add = r.up ? "addwf " : "subwf ";
    if (!r.word) {
        if ((s.type == OperandKind::ConstantByte || s.type == OperandKind::ConstantWord) && s.lowByte() == 1) {
            ins((r.up ? "incf " : "decf ") + r.counterLow);
            return;
        }
        loadLoopByte(r.step.low);
        ins(add + r.counterLow);
        return;
    }
    const std::string carry = r.up ? "btfsc Status,C" : "btfss Status,C";
    const std::string carryInto = (r.up ? "incf " : "decf ") + r.counterHigh;
    if (s.type == OperandKind::ConstantByte || s.type == OperandKind::ConstantWord) {
        if (r.step.low.value != 0) {
            loadLoopByte(r.step.low);
            ins(add + r.counterLow);
            ins(carry);
            ins(carryInto);
        }
        if (r.step.high.value != 0) {
            loadLoopByte(r.step.high);
            ins(add + r.counterHigh);
        }
        return;
    }
    loadLoopByte(r.step.low);
    ins(add + r.counterLow);
    ins(carry);
    ins(carryInto);
    if (s.type == OperandKind::Word) {
        loadLoopByte(r.step.high);
        ins(add + r.counterHigh);
    }
}

} // namespace kivolingo
