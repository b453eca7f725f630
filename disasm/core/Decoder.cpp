#include "Decoder.h"

#include "FieldReaders.h"

#include <algorithm>

namespace kivodisasm {
namespace {

std::string retlwText(const std::string& literal)
{
    const int value = ASCIIToDec(literal[0]) * 16 + ASCIIToDec(literal[1]);
    std::string text =
        "RETLW 0x" + literal + std::string(15, ' ') + "; b'" + HexToBinary(literal[0]) + HexToBinary(literal[1]) + "'";
    if (value >= 32 && value <= 127) {
        text += "  '" + std::string(1, static_cast<char>(value)) + "'";
    }
    return text;
}

// Mnemonics of the byte-oriented file instructions by bits 11-8 of a 14-bit word (d1), from SUBWF on.
constexpr const char* kByteOps14[16] = {nullptr, nullptr, "SUBWF", "DECF",   "IORWF", "ANDWF", "XORWF", "ADDWF",
                                        "MOVF",  "COMF",  "INCF",  "DECFSZ", "RRF",   "RLF",   "SWAPF", "INCFSZ"};
constexpr const char* kBitOps[4] = {"BCF", "BSF", "BTFSC", "BTFSS"};

} // namespace

void Decoder::reset()
{
    std::fill(m_labels.begin(), m_labels.end(), std::string());
    m_labelCount = 0;
    blankWord = false;
    targetPending = false;
    afterReturn = false;
    lastTarget = 0;
    bankComment.clear();
}

std::string Decoder::registerOperand(int address, const std::string& bit)
{
    return ConvertToRAMMnemonic(m_section, hexText(address), bit, bankComment);
}

std::string Decoder::jump(const char* mnemonic, int target, int pass)
{
    const std::string label = labelOf(target);
    targetPending = true;
    lastTarget = target;
    if (pass == 0 && !TestForDup(label, target)) {
        return kTableFull;
    }
    return std::string(mnemonic) + " " + label;
}

std::string Decoder::ExtractInstructionData(const std::string& word, int pass)
{
    if (word == "3FFF") {
        blankWord = true;
        return {};
    }
    const int d0 = ASCIIToDec(word[0]);
    const int d1 = ASCIIToDec(word[1]);
    const int d2 = ASCIIToDec(word[2]);
    const int d3 = ASCIIToDec(word[3]);
    const int file = (d2 & 7) * 16 + d3;
    const std::string literal = word.substr(2, 2);

    if (d0 == 0 && d1 == 0) {
        if (d2 >= 8) {
            return "MOVWF " + registerOperand(file);
        }
        const int low = d2 * 16 + d3;
        switch (low) {
        case 0x00:
        case 0x20:
        case 0x40:
        case 0x60:
            return "NOP";
        case 0x08:
            afterReturn = true;
            return "RETURN";
        case 0x09:
            return "RETFIE";
        case 0x62:
            return "OPTION";
        case 0x63:
            return "SLEEP";
        case 0x64:
            return "CLRWDT";
        default:
            break;
        }
        if (d2 == 0) {
            return {};
        }
        return "TRIS 0" + std::to_string(d3 & 7) + "h";
    }
    if (d0 == 0 && d1 == 1) {
        return d2 < 8 ? "CLRW" : "CLRF " + registerOperand(file);
    }
    if (d0 == 0) {
        return std::string(kByteOps14[d1]) + " " + registerOperand(file) + (d2 >= 8 ? ",f" : ",w");
    }
    if (d0 == 1) {
        const int bit = (d1 & 3) * 2 + (d2 >= 8 ? 1 : 0);
        return std::string(kBitOps[d1 / 4]) + " " + registerOperand(file, std::to_string(bit));
    }
    if (d0 == 2) {
        return jump(d1 < 8 ? "CALL" : "GOTO", (d1 & 7) * 256 + d2 * 16 + d3, pass);
    }
    switch (d1) {
    case 0x0:
    case 0x1:
    case 0x2:
    case 0x3:
        return "MOVLW 0x" + literal;
    case 0x4:
    case 0x5:
    case 0x6:
    case 0x7:
        return retlwText(literal);
    case 0x8:
        return "IORLW 0x" + literal;
    case 0x9:
        return "ANDLW 0x" + literal;
    case 0xA:
        return "XORLW 0x" + literal;
    case 0xB:
        return {};
    case 0xC:
    case 0xD:
        return "SUBLW 0x" + literal;
    default:
        return "ADDLW 0x" + literal;
    }
}

std::string Decoder::Decode5xInstruction(const std::string& word, int pass)
{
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
    const int file = (d2 & 1) * 16 + d3;
    const std::string literal = word.substr(2, 2);
    const std::string low = word.substr(2, 2);
    const std::string destination = (d2 & 2) ? "" : ",w";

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
        return std::string(kOps[d1 - 1][d2 / 4]) + " " + registerOperand(file) + destination;
    }
    if (d1 <= 7) {
        return std::string(kBitOps[d1 - 4]) + " " + registerOperand(file, std::to_string((d2 >> 1) & 7));
    }
    switch (d1) {
    case 0x8:
        return retlwText(literal);
    case 0x9:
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

std::string Decoder::ScanGotoCalls(const std::string& label) const
{
    const bool known =
        std::find(m_labels.begin(), m_labels.begin() + m_labelCount, label) != m_labels.begin() + m_labelCount;
    return known ? label + std::string(6, ' ') : std::string(12, ' ');
}

} // namespace kivodisasm
