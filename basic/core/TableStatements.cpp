// Branch, Lookup and Random. Computed jumps add the offset to PCL with PCLATH set for the selected entry, so a
// table may cross a 256-word boundary.
#include "CodeGenerator.h"
#include "NumberText.h"
#include "TextRules.h"

#include <cstdlib>

namespace kivolingo {

// Writes a jump into a table of gotos, one per address. The cursor enters on the header line and
// leaves on the last address; a refusal puts it back on the header.
bool CodeGenerator::ExecuteBranch()
{
    const std::size_t header = m_index;
    const std::string c = std::to_string(m_branchLabelCount++);
    ++m_index;
    const Operand offset = readOperand();
    ++m_index;
    const int count = ExtractTokenNumberPIC();
    std::string error = "Expecting Bx or constant [0 - 255].";
    bool table = true;
    if (offset.type == OperandKind::ConstantByte) {
        // Offsets count from 0: three addresses allow 0 to 2.
        if (count - 1 < offset.value) {
            error = "Branch offset exceeds address list count.";
        } else {
            error.clear();
            // The table starts four words after this instruction, and the jump lands on table
            // start plus offset. Offset 2 thus reaches the third goto, and PCLATH already holds
            // the page of that very entry.
            ins("movlw high ($ + " + MyIntToHex(offset.value + 4, 4) + ")");
            ins("movwf pclath");
            ins("movlw " + hexByte(offset.value));
            ins("addwf pcl");
        }
    } else if (offset.type == OperandKind::Byte) {
        const std::string v = byteName(offset.value);
        error.clear();
        // Float first gets the count. Carry is set after subwf when the variable is not below it,
        // and Float then keeps the count; otherwise it takes the variable. With three addresses an
        // offset of 7 becomes 3, which lands just past the gotos, on the next statement.
        ins("movlw " + hexByte(count));
        ins("movwf Float");
        ins("subwf " + v + ",w");
        ins("btfsc Status,C");
        ins("goto BrFail" + c);
        ins(";");
        ins("movf " + v + ",w");
        ins("movwf Float");
        m_out.push_back("BrFail" + c);
        // The table starts eight words on. The low sum only serves to find the page carry: with a
        // table at 1FEh and offset 3, FEh + 3 overflows, so PCLATH goes from 1 to 2 and the jump
        // reaches 201h. An instruction added or removed before the table needs both distances
        // changed.
        ins("movlw high ($ + 8)");
        ins("movwf pclath");
        ins("movlw low ($ + 6)");
        ins("addwf Float,w");
        ins("btfsc Status,C");
        ins("incf pclath");
        ins("movf Float,w");
        ins("addwf pcl");
    } else {
        table = false;
    }
    for (int i = 0; i < count; ++i) {
        ++m_index;
        if (!table) {
            continue;
        }
        const std::string label = lowerCase(line(m_index));
        if (m_program.symbols.CheckForDefinedAddressLabel(label) < 0) {
            error = "Unmatched address label.";
            table = false;
            continue;
        }
        ins("goto " + label);
    }
    ins(";");
    if (!error.empty()) {
        m_index = header;
        return refuseStatement(error);
    }
    return true;
}

// The store of one Lookup value into the result; returns with the cursor on the value's last line.
void CodeGenerator::lookupStore(bool wordResult, int result, const Operand& value)
{
    const std::string low = wordResult ? lowName(result) : byteName(result);
    const std::string high = highName(result);
    // A byte result takes only the low byte of a word value: 1000 is stored as 232.
    const bool valueHasHigh = value.type == OperandKind::ConstantWord || value.type == OperandKind::Word;
    if (wordResult) {
        if (!valueHasHigh) {
            // Without this the high byte would keep what the variable held before.
            ins("clrf " + high);
        } else {
            ins(value.type == OperandKind::ConstantWord ? "movlw " + hexByte(value.value)
                                                        : "movf " + highName(value.value) + ",w");
            ins("movwf " + high);
        }
    }
    switch (value.type) {
    case OperandKind::ConstantByte:
    case OperandKind::ConstantWord:
        ins("movlw " + hexByte(value.lowByte()));
        break;
    default:
        ins("movf " + RamValToRamString(12 + value.value, value.type == OperandKind::Word) + ",w");
        break;
    }
    ins("movwf " + low);
}

// The values of a Lookup or Lookdown list; a string run counts one value a character, as a constant byte.
std::vector<Operand> CodeGenerator::readValueList(int count)
{
    std::vector<Operand> values;
    while (static_cast<int>(values.size()) < count) {
        ++m_index;
        // 12 is the number writeStringRun() puts on its def_string line; the length and one line
        // per character follow. The list "ab", 5 therefore has a count of 3.
        if (ExtractTokenNumberPIC() == 12) {
            ++m_index;
            const int length = ExtractTokenNumberPIC();
            for (int i = 0; i < length; ++i) {
                ++m_index;
                values.push_back({OperandKind::ConstantByte, ExtractTokenNumberPIC(), 0});
            }
            continue;
        }
        values.push_back(readOperand());
    }
    return values;
}

bool CodeGenerator::ExecuteLookUp()
{
    // The result comes first, as its type line and its number; type 5 is a word variable. Offset,
    // count and values follow in that order.
    ++m_index;
    const bool wordResult = ExtractTokenNumberPIC() == 5;
    ++m_index;
    const int result = ExtractTokenNumberPIC();
    ++m_index;
    const Operand offset = readOperand();
    ++m_index;
    const int count = ExtractTokenNumberPIC();
    const std::vector<Operand> values = readValueList(count);
    if (offset.type == OperandKind::ConstantByte) {
        if (count - 1 < offset.value) {
            return refuseStatement("Lookup offset exceeds value list count.");
        }
        lookupStore(wordResult, result, values[static_cast<std::size_t>(offset.value)]);
        // No label is written on this path, yet both counters move on, so a Lookup uses up the
        // same numbers whichever path it takes.
        ++m_lookupExitCount;
        m_lookupLabelBase += count;
        return true;
    }
    const std::string o = byteName(offset.value);
    const std::string exit = "LUExit" + std::to_string(m_lookupExitCount);
    ins("movf " + o + ",w");
    // sublw works out count - 1 minus the offset, and carry stays set while that is not negative.
    // With three values an offset of 3 clears it, and the code leaves with the result unchanged.
    ins("sublw " + hexByte(count - 1));
    ins("btfss Status,C");
    ins("goto " + exit);
    ins(";");
    ins("movlw high ($ + 8)");
    ins("movwf pclath");
    ins("movf " + o + ",w");
    // The table starts five words after this instruction: the page carry is that of the selected entry.
    ins("addlw low ($ + 5)");
    ins("btfsc Status,C");
    ins("incf pclath");
    ins("movf " + o + ",w");
    ins("addwf pcl");
    // The stores take two to four instructions each, so the computed jump cannot step through them
    // directly and goes by way of gotos of one word each. A single value needs no gotos: only
    // offset 0 gets this far, and it lands on the store itself.
    if (count > 1) {
        for (int i = 0; i < count; ++i) {
            ins("goto LookUp" + std::to_string(m_lookupLabelBase + i));
        }
        ins(";");
    }
    for (int i = 0; i < count; ++i) {
        if (count > 1) {
            m_out.push_back("LookUp" + std::to_string(m_lookupLabelBase + i));
        }
        lookupStore(wordResult, result, values[static_cast<std::size_t>(i)]);
        // The last store runs straight on into the exit label.
        if (i + 1 < count) {
            ins("goto " + exit);
            ins(";");
        }
    }
    m_out.push_back(exit);
    ++m_lookupExitCount;
    m_lookupLabelBase += count;
    return true;
}

void CodeGenerator::ExecuteRandom()
{
    // The first rotate only copies bit 0 into carry; the second brings it in as bit 7, a true
    // eight-bit rotation: 05h becomes 82h.
    ins("rrf RandX,w");
    ins("rrf RandX");
    // The instruction's own address is added to the timer, so Random statements at different
    // places mix in different values even at equal timer readings.
    ins("movlw low $");
    ins("addwf tmr0,w");
    ins("xorwf RandX");
    ++m_index;
    const Operand variable = readOperand();
    if (variable.type == OperandKind::Byte) {
        ins("movf RandX,w");
        ins("movwf " + byteName(variable.value));
    } else {
        // A word gets RandX as its low byte and the same byte with swapped nibbles as its high
        // byte: 82h gives 2882h.
        ins("swapf RandX,w");
        ins("movwf " + highName(variable.value));
        ins("movf RandX,w");
        ins("movwf " + lowName(variable.value));
    }
}

} // namespace kivolingo
