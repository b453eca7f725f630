#pragma once

#include "CodeGenerator.h"
#include "NoteTable.h"
#include "ParsedProgram.h"

#include <functional>
#include <string>
#include <vector>

namespace kivolingo {

// The compile from editor lines to assembler lines, as the window and the headless compiler both run it.
struct Translation {
    enum class Outcome { Done, ParseError, GenerateError, TooBig, OpenFor };
    Outcome outcome = Outcome::Done;
    std::string error;
    int errorLine = -1; // 0-based editor line, -1 when the refusal names none
    ParsedProgram program;
    std::vector<std::string> OutputList;
    int romWords = 0;
};

// What the compile shows while it runs.
struct CompileProgress {
    std::function<void(const std::string&)> status;
    std::function<void(int value, int maximum)> progress;
};

inline constexpr int kRomWords = 1024;

// Parses, generates, appends the runtime routines and counts the program words.
Translation translate(const std::vector<std::string>& lines, const NoteTable& notes, int randomSeed,
                      const CompileProgress& view = {});

// With two or more Button statements, each one's marker line becomes a test of every other Button's active bit
// that skips it while that one is held.
void AddButtonTestCode(std::vector<std::string>& output, const std::vector<std::string>& buttonRegisters);

// The words of program memory the text takes: instruction lines from the end of the header on.
int countRomWords(const std::vector<std::string>& output, int headerLineCount);

// The editor line of the statement whose code takes the program past the 1K words: the last statement when only
// the runtime routines do; -1 for a program without statements.
int lineOverLimit(const CodeGenerator& generator);

// The title line and the closing lines, then the removal of bank switches that cancel out.
void finishOutput(std::vector<std::string>& output, const std::string& stem, const CompileProgress& view = {});
void OptimizeFileData(std::vector<std::string>& output);

} // namespace kivolingo
