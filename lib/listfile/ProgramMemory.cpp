/*
 * Stores parsed lines as decoded records and EEPROM bytes, and derives the usage figure and the
 * panel texts from them. Whether a word exists rests on its text alone: clear empties the texts
 * and usedWords counts the others.
 */
#include "ProgramMemory.h"

#include "lib/numbers/NumberText.h"
#include "lib/pic/InstructionSet.h"

#include <algorithm>

namespace kivosim {

void ProgramMemory::clear()
{
    for (ProgramRecord& record : m_records) {
        record.text.clear();
    }
    m_eeprom.fill(-1);
}

bool ProgramMemory::ExtractInstructionData(const ListLine& line)
{
    if (line.kind == ListLine::Kind::EepromByte) {
        m_eeprom[static_cast<std::size_t>(line.address)] = line.value;
        return true;
    }
    if (line.kind != ListLine::Kind::ProgramWord) {
        return true;
    }
    const auto word = static_cast<std::uint16_t>(std::stoi(line.opcode, nullptr, 16));
    const Decoded decoded = decodeWord(word);
    // Tested before the record is touched, so a refused word leaves the old contents whole.
    if (decoded.operands == Operands::Refused) {
        return false;
    }
    ProgramRecord& record = (*this)[line.address];
    record.text = line.text;
    record.opcode = line.opcode;
    record.breakpoint = line.breakpoint ? 1 : 0;
    record.kind = decoded.kind;
    // A field the instruction does not set keeps its former value.
    if (decoded.setsOperand()) {
        record.operand = decoded.operand;
    }
    if (decoded.setsDestination()) {
        record.destination = decoded.destination;
    }
    return true;
}

int ProgramMemory::usedWords() const
{
    return static_cast<int>(
        std::count_if(m_records.begin(), m_records.end(), [](const ProgramRecord& r) { return !r.vacant(); }));
}

std::string ProgramMemory::PromPan() const
{
    // Multiplying first keeps the integer division useful: 11 * 100 / 1024 is 1.
    return std::to_string(usedWords() * 100 / kProgramWords) + "%";
}

std::string ProgramMemory::CodePan(int address) const
{
    // DecToHex drops up to two leading zeros and FormatFour restores them: 5 becomes "05", then
    // "0005".
    std::string text = FormatFour(DecToHex(std::to_string(address))) + "  " + (*this)[address].text;
    if (text.size() > 56) {
        text.resize(56);
    }
    return text;
}

std::string ProgramMemory::crashCaption(int pc)
{
    return "ERROR: No code at Target Address - " + DecToHex(std::to_string(pc)) + "h";
}

} // namespace kivosim
