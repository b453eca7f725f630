#pragma once

#include "ChipNames.h"

#include <set>
#include <string>
#include <vector>

// Turns one program word (four hex characters, most significant first) into a line of assembler text, for the
// 14-bit and the 12-bit PIC cores, and keeps the table of jump targets that become labels.
namespace kivodisasm {

class Decoder {
public:
    static constexpr int kLabelSlots = 3001;
    static constexpr int kLabelLimit = 2996; // leaves room for a target and its three mirrors
    // Returned instead of a text when a new jump target finds no room in the label table.
    static constexpr const char* kTableFull = "\x01";

    Decoder(const Section& section, int romPageCount) : m_section(section), m_romPageCount(romPageCount) {}

    // Empties the label table and the per-word flags, as each disassembly starts.
    void reset();

    std::string ExtractInstructionData(const std::string& word, int pass); // 14-bit
    std::string Decode5xInstruction(const std::string& word, int pass);    // 12-bit

    bool TestForDup(const std::string& label, int target);
    std::string ScanGotoCalls(const std::string& label) const;
    // Pass 0 notes each address that gets a line; the jump targets that get none must be defined by an equate
    // for the text to assemble.
    void notePlaced(int wordAddress) { m_placed.insert(wordAddress); }
    std::vector<int> targetsWithoutLine() const;
    // The same offset in the other 2K pages, in page order, as entered by TestForDup.
    std::vector<int> mirrorTargets(int target) const;
    int labelCount() const { return m_labelCount; }

    // Set by the last decoded word; the pass clears them after each word.
    bool blankWord = false;     // erased word: no line
    bool targetPending = false; // GOTO or CALL to lastTarget
    int lastTarget = 0;
    bool afterReturn = false;
    bool undefinedWord = false; // no instruction of the core: written as data
    std::string bankComment;    // names of the operand's address in the other RAM banks

private:
    std::string registerOperand(int address, const std::string& bit = {});
    std::string jump(const char* mnemonic, int target, int pass);
    std::string dataWord(const std::string& word);
    std::string instructionText(int value, const std::string& word, int pass);

    Section m_section;
    int m_romPageCount;
    std::vector<std::string> m_labels = std::vector<std::string>(kLabelSlots);
    int m_labelCount = 0;
    std::set<int> m_targets;
    std::set<int> m_placed;
};

} // namespace kivodisasm
