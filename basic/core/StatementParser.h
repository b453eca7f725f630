#pragma once

#include "NoteTable.h"
#include "ParsedProgram.h"
#include "TokenClasses.h"

#include <cstddef>
#include <string>
#include <vector>

namespace kivolingo {

// Checks the tokens of one source line against the grammar, one state per position, and writes each statement
// into the statement list. Labels and Symbols go to the symbol list, so later lines know them.
class StatementParser {
public:
    StatementParser(ParsedProgram& program, const NoteTable& notes) : m_program(program), m_notes(notes) {}

    // False at the first token that does not fit, with the message in CompileError().
    bool BuildCode(const std::vector<std::string>& tokens, int sourceLine);
    const std::string& CompileError() const { return m_error; }

private:
    enum class Outcome { Accept, Pass, Refuse };

    Outcome runState();
    Outcome startOfStatement(bool afterLabel);
    Outcome operandStates();
    Outcome listStates();
    Outcome portStates();
    Outcome byteOperandOrNote();
    void BuildInstruction(int keyword);

    const std::string& token() const { return (*m_tokens)[m_tokenIndex]; }
    bool nextTokenIs(const std::string& text) const;
    bool tokenIsAnyCase(const char* text) const;
    Classified classify();
    Outcome refuse(const char* message);
    Outcome go(int state);
    Outcome goWithReturn(int state, int returnState);

    void emit(const std::string& line) { m_program.TokenList.push_back(line); }
    void insertLine(std::size_t at, const std::string& line);
    std::size_t listEnd() const { return m_program.TokenList.size(); }
    void WriteVarTypeToList(OperandKind kind);
    void writeConstant(int value);
    void writeVariable(const Classified& c);
    bool SetAVariableConstant(const Classified& c);
    bool writeAnyOperand(const Classified& c);
    void writeStringRun(const std::string& text);
    void addLineMapEntry();
    void closeFor();
    bool stepsByZero(const Classified& step) const;

    // A For whose Next has not come yet: its counter as classified and as written.
    struct OpenFor {
        OperandKind type;
        int value;
        std::string name;
    };

    ParsedProgram& m_program;
    const NoteTable& m_notes;
    const std::vector<std::string>* m_tokens = nullptr;
    std::size_t m_tokenIndex = 0;
    int m_sourceLine = 0;
    int m_parseState = 0;
    int m_returnState = 0;
    int m_itemCount = 0;
    int m_addressCount = 0;
    std::size_t m_countInsertAt = 0;
    std::size_t m_resultInsertAt = 0;
    int m_stringRunLength = 0;
    std::size_t m_stringRunLine = 0;
    std::vector<OpenFor> m_openFors; // the innermost last
    std::string m_error;
};

} // namespace kivolingo
