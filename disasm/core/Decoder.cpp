/*
 * Turns program words, given as four hex digits, into assembler text and gathers the labels that
 * jumps need. ExtractInstructionData reads 14-bit words through the instruction table, and
 * Decode5xInstruction takes 12-bit words apart digit by digit. Beside the text they report through
 * flags such as blankWord, afterReturn and targetPending, which reset() lowers. Both send calls
 * and gotos to jump(), which records the target and, in pass 0, enters its label; ScanGotoCalls
 * later tells whether a line's label is in that table.
 */
#include "Decoder.h"

#include "FieldReaders.h"
#include "lib/pic/InstructionSet.h"

#include <algorithm>
#include <iterator>

namespace kivodisasm {
namespace {

std::string retlwText(const std::string& literal)
{
    // The literal must have two digits. "41" gives 4 * 16 + 1 = 65, which lies in the character
    // range, so 'A' is added after the binary form.
    const int value = ASCIIToDec(literal[0]) * 16 + ASCIIToDec(literal[1]);
    std::string text =
        "RETLW 0x" + literal + std::string(15, ' ') + "; b'" + HexToBinary(literal[0]) + HexToBinary(literal[1]) + "'";
    if (value >= 32 && value <= 127) {
        text += "  '" + std::string(1, static_cast<char>(value)) + "'";
    }
    return text;
}

constexpr const char* kBitOps[4] = {"BCF", "BSF", "BTFSC", "BTFSS"};

// Only TRIS 5 to 7 are instructions of the 14-bit core; the rest of its group does nothing defined.
bool isChipTris(int value)
{
    return value >= 0x65 && value <= 0x67;
}

// The word an assembler writes for the instruction this word decodes to: the don't-care bits cleared, and CLRW
// as assemblers write it.
int canonicalWord(std::uint16_t value)
{
    using kivosim::InstructionKind;
    using kivosim::OperandForm;
    // The form is used without a null check: the function is called only after instructionText has
    // found a text, which takes a known form.
    const kivosim::InstructionForm* form = kivosim::findForm(value);
    if (form->kind == InstructionKind::CLRW) {
        // Any other word that decodes to CLRW therefore differs from this one and is written as
        // data.
        return 0x0103;
    }
    const int file = value & 0x7F;
    switch (form->operands) {
    case OperandForm::None:
        return kivosim::encode(form->kind);
    case OperandForm::File:
        return kivosim::encode(form->kind, file);
    case OperandForm::FileDest:
        return kivosim::encode(form->kind, file, (value >> 7) & 1);
    case OperandForm::FileBit:
        return kivosim::encode(form->kind, file, (value >> 7) & 7);
    case OperandForm::Address:
        return kivosim::encode(form->kind, value & 0x7FF);
    case OperandForm::Literal:
        break;
    }
    return kivosim::encode(form->kind, value & 0xFF);
}

std::string fitTo(std::string text, std::size_t width)
{
    // Pads only; text longer than the width is kept whole.
    text.resize(std::max(text.size(), width), ' ');
    return text;
}

} // namespace

void Decoder::reset()
{
    // The entries are emptied rather than removed, because TestForDup writes to them by index.
    std::fill(m_labels.begin(), m_labels.end(), std::string());
    m_labelCount = 0;
    blankWord = false;
    targetPending = false;
    afterReturn = false;
    undefinedWord = false;
    lastTarget = 0;
    bankComment.clear();
    m_targets.clear();
    m_placed.clear();
}

std::string Decoder::registerOperand(int address, const std::string& bit)
{
    // Also sets bankComment when other banks name the address. If none does, the earlier value
    // stays.
    return ConvertToRAMMnemonic(m_section, hexText(address), bit, bankComment);
}

std::string Decoder::jump(const char* mnemonic, int target, int pass)
{
    const std::string label = labelOf(target);
    targetPending = true;
    lastTarget = target;
    // Recorded in every pass and before the label table is tried, so the target is known even when
    // the table is full.
    m_targets.insert(target);
    if (pass == 0 && !TestForDup(label, target)) {
        // Stands in place of an instruction; ExtractInstructionData passes it on unchanged so that
        // its caller can recognise it.
        return kTableFull;
    }
    return std::string(mnemonic) + " " + label;
}

std::string Decoder::dataWord(const std::string& word)
{
    undefinedWord = true;
    return "dw 0x" + word;
}

std::string Decoder::ExtractInstructionData(const std::string& word, int pass)
{
    // Erased program memory reads as all ones. Without this test the word would decode as ADDLW
    // 0xFF. The empty result is told apart from other cases by blankWord.
    if (word == "3FFF") {
        blankWord = true;
        return {};
    }
    int value =
        ASCIIToDec(word[0]) * 0x1000 + ASCIIToDec(word[1]) * 0x100 + ASCIIToDec(word[2]) * 0x10 + ASCIIToDec(word[3]);
    if (value > 0x3FFF) {
        value = 0x3000 | (value & 0x0FFF); // a top digit above 3 reads as 3
    }
    const std::string text = instructionText(value, word, pass);
    if (text.empty() || text == kTableFull) {
        return text.empty() ? dataWord(word) : text;
    }
    if (canonicalWord(static_cast<std::uint16_t>(value)) != value) {
        // Bits the chip ignores are set: the mnemonic would assemble to another word, so the word stays data.
        const std::string meaning = text.substr(0, text.find(';'));
        return fitTo("dw 0x" + word, 25) + "; " + meaning.substr(0, meaning.find_last_not_of(' ') + 1);
    }
    return text;
}

std::string Decoder::instructionText(int value, const std::string& word, int pass)
{
    const kivosim::InstructionForm* form = kivosim::findForm(static_cast<std::uint16_t>(value));
    if (!form) {
        return {};
    }
    const std::string name = form->mnemonic;
    const int file = value & 0x7F;
    const std::string literal = word.substr(2, 2);
    // Kinds that need a flag or a text of their own come first; the others are formatted by
    // operand form below. An empty result makes the caller write the word as data.
    switch (form->kind) {
    case kivosim::InstructionKind::RETURN:
        afterReturn = true;
        return name;
    case kivosim::InstructionKind::TRIS:
        return isChipTris(value) ? "TRIS 0" + std::to_string(value & 7) + "h" : std::string();
    case kivosim::InstructionKind::RETLW:
        return retlwText(literal);
    default:
        break;
    }
    switch (form->operands) {
    case kivosim::OperandForm::None:
        return name;
    case kivosim::OperandForm::File:
        return name + " " + registerOperand(file);
    case kivosim::OperandForm::FileDest:
        // Bit 7 selects the destination: set for the file, clear for W.
        return name + " " + registerOperand(file) + ((value & 0x80) ? ",f" : ",w");
    case kivosim::OperandForm::FileBit:
        // Bits 7 to 9 hold the bit number and bits 0 to 6 the file: 0x1683 is bit 5 of file 3.
        return name + " " + registerOperand(file, std::to_string((value >> 7) & 7));
    case kivosim::OperandForm::Address:
        // The word carries only 11 bits of the target. The page is not in it, which is why
        // TestForDup also enters the mirrors in other pages.
        return jump(form->mnemonic, value & 0x7FF, pass);
    case kivosim::OperandForm::Literal:
        break;
    }
    return name + " 0x" + literal;
}

std::string Decoder::Decode5xInstruction(const std::string& word, int pass)
{
    // A 12-bit word fills three digits, so the first must be 0.
    if (word[0] != '0') {
        return {};
    }
    if (word == "0FFF") {
        blankWord = true;
        return {};
    }
    const int d1 = ASCIIToDec(word[1]);
    const int d2 = ASCIIToDec(word[2]);
    const int d3 = ASCIIToDec(word[3]);
    // The file address has five bits, the lowest of the third digit and all of the fourth: "0034"
    // gives 16 + 4 = 20.
    const int file = (d2 & 1) * 16 + d3;
    const std::string literal = word.substr(2, 2);
    const std::string low = word.substr(2, 2);
    // Bit 5 set means the result goes to the file, which is written without a suffix.
    const std::string destination = (d2 & 2) ? "" : ",w";

    // The exact words must be tested before the ranges. The TRIS test takes every word left with a
    // third digit of 0, and CLRW would otherwise be read as CLRF.
    if (d1 == 0) {
        if (low == "00") {
            return "NOP";
        }
        if (low == "02") {
            return "OPTION";
        }
        if (low == "03") {
            return "SLEEP";
        }
        if (low == "04") {
            return "CLRWDT";
        }
        if (word[2] == '0') {
            // Ports 5 to 7 have names, so "0006" is TRIS PORTB; lower numbers are written as hex.
            const int port = d3 & 7;
            static const char* const kPorts[3] = {"PORTA", "PORTB", "PORTC"};
            return "TRIS " + std::string(port >= 5 ? kPorts[port - 5] : "0" + std::to_string(port) + "h");
        }
        if (low == "40") {
            return "CLRW";
        }
        if (d2 <= 3) {
            return "MOVWF " + registerOperand(file);
        }
        if (d2 <= 7) {
            return "CLRF " + registerOperand(file);
        }
        return std::string(d2 <= 0xB ? "SUBWF " : "DECF ") + registerOperand(file) + destination;
    }
    if (d1 <= 3) {
        static const char* const kOps[3][4] = {{"IORWF", "ANDWF", "XORWF", "ADDWF"},
                                               {"MOVF", "COMF", "INCF", "DECFSZ"},
                                               {"RRF", "RLF", "SWAPF", "INCFSZ"}};
        // The second digit picks the row and the top two bits of the third the column: "0286" is
        // row 1, column 2, INCF on file 6 with the result in W.
        return std::string(kOps[d1 - 1][d2 / 4]) + " " + registerOperand(file) + destination;
    }
    if (d1 <= 7) {
        // The third digit's upper three bits are the bit number, its lowest belongs to the file:
        // "0566" is BSF, bit 3 of file 6.
        return std::string(kBitOps[d1 - 4]) + " " + registerOperand(file, std::to_string((d2 >> 1) & 7));
    }
    switch (d1) {
    case 0x8:
        return retlwText(literal);
    case 0x9:
        // CALL has 8 address bits and GOTO 9, the ninth being the low bit of the second digit:
        // "0B12" goes to 256 + 18 = 274.
        return jump("CALL", d2 * 16 + d3, pass);
    case 0xA:
    case 0xB:
        return jump("GOTO", (d1 & 1) * 256 + d2 * 16 + d3, pass);
    case 0xC:
        return "MOVLW 0x" + literal;
    case 0xD:
        return "IORLW 0x" + literal;
    case 0xE:
        return "ANDLW 0x" + literal;
    default:
        return "XORLW 0x" + literal;
    }
}

// False means that the table is full, not that the label is a duplicate: a known label returns
// true and adds nothing. Fullness is tested first, so a full table gives false for known labels
// too.
bool Decoder::TestForDup(const std::string& label, int target)
{
    if (m_labelCount >= kLabelLimit) {
        return false;
    }
    if (std::find(m_labels.begin(), m_labels.begin() + m_labelCount, label) != m_labels.begin() + m_labelCount) {
        return true;
    }
    m_labels[m_labelCount++] = label;
    for (const int mirror : mirrorTargets(target)) {
        m_labels[m_labelCount++] = labelOf(mirror);
    }
    return true;
}

// Gives the same offset in the other pages of 2048 words. With two pages 100 mirrors to 2148 and
// back; with four it gives 2148, 4196 and 6244. Any other page count has no mirrors.
std::vector<int> Decoder::mirrorTargets(int target) const
{
    constexpr int kPage = 2048;
    if (m_romPageCount == 2) {
        return {target > kPage - 1 ? target - kPage : target + kPage};
    }
    if (m_romPageCount != 4) {
        return {};
    }
    const int own = std::min(target / kPage, 3);
    const int offset = target - own * kPage;
    std::vector<int> mirrors;
    for (int page = 0; page < 4; ++page) {
        if (page != own) {
            mirrors.push_back(offset + page * kPage);
        }
    }
    return mirrors;
}

std::vector<int> Decoder::targetsWithoutLine() const
{
    std::vector<int> missing;
    // Needs both collections in ascending order, so neither may become an unordered one. The
    // result is ascending too.
    std::set_difference(m_targets.begin(), m_targets.end(), m_placed.begin(), m_placed.end(),
                        std::back_inserter(missing));
    return missing;
}

std::string Decoder::ScanGotoCalls(const std::string& label) const
{
    const bool known =
        std::find(m_labels.begin(), m_labels.begin() + m_labelCount, label) != m_labels.begin() + m_labelCount;
    // Both results are 12 characters wide when the label has six, which keeps the instruction
    // column straight.
    return known ? label + std::string(6, ' ') : std::string(12, ' ');
}

} // namespace kivodisasm
