/*
 * Takes a program from editor lines to assembler text. translate parses, generates, appends the
 * runtime routines, expands the Button markers and counts the words, in that order, and reports
 * the first refusal it meets. finishOutput is a separate later step that adds the title and
 * closing lines and drops bank switches that cancel out, so the word count is taken before that
 * removal.
 */
#include "Translation.h"

#include "FrontEnd.h"
#include "RuntimeLibrary.h"
#include "TextRules.h"

#include <algorithm>

namespace kivolingo {
namespace {

void show(const CompileProgress& view, const std::string& status)
{
    // Both callbacks are optional, and calling an empty std::function would throw.
    if (view.status) {
        view.status(status);
    }
}

void move(const CompileProgress& view, int value, int maximum)
{
    if (view.progress) {
        view.progress(value, maximum);
    }
}

// Relies on the layout of the output: instructions start with a tab, while labels and the "XB"
// markers start in the first column. So "\tcall Do_Mult" counts and "\t;" does not.
bool isProgramWord(const std::string& line)
{
    if (line.empty() || line[0] != '\t') {
        return false;
    }
    const std::string text = trimmed(line);
    return !text.empty() && text[0] != ';';
}

bool isBankSwitch(const std::string& line)
{
    const auto at = line.find("rp0");
    return at != std::string::npos && at >= 1;
}

// Labels are not accepted, so a pair of switches around a jump target stays.
bool isCommentOrEmpty(const std::string& line)
{
    return line.empty() || (line.size() >= 2 && line[0] == '\t' && line[1] == ';');
}

// These instructions work on W and a constant and touch no file register, so the selected bank
// makes no difference to them.
bool isLiteralInstruction(const std::string& line)
{
    if (line.empty() || line[0] != '\t') {
        return false;
    }
    const std::string lower = lowerCase(line.substr(1));
    for (const char* mnemonic : {"clrw", "addlw", "andlw", "iorlw", "movlw", "sublw", "xorlw"}) {
        if (lower.rfind(mnemonic, 0) == 0) {
            return true;
        }
    }
    return false;
}

// Removes pairs of bank switches with only lines that `passOver` accepts between them.
void removeCancellingSwitches(std::vector<std::string>& output, bool (*passOver)(const std::string&))
{
    // The direction of a switch is not compared, so the two of a pair must be opposite, as they
    // are when code goes to page 1 and back to 0.
    std::size_t i = 0;
    while (i < output.size()) {
        if (!isBankSwitch(output[i])) {
            ++i;
            continue;
        }
        std::size_t next = i + 1;
        while (next < output.size() && passOver(output[next])) {
            ++next;
        }
        if (next < output.size() && isBankSwitch(output[next])) {
            // The later line goes first so that index i stays valid. With switches at 4 and 7, the
            // line that was at 8 ends up at 6, which is next - 1, and the scan resumes there.
            output.erase(output.begin() + static_cast<std::ptrdiff_t>(next));
            output.erase(output.begin() + static_cast<std::ptrdiff_t>(i));
            i = next - 1;
        } else {
            // Line `next` is neither passed over nor a switch, so no pair can start on it.
            i = next + 1;
        }
    }
}

} // namespace

void AddButtonTestCode(std::vector<std::string>& output, const std::vector<std::string>& buttonRegisters)
{
    const std::size_t count = buttonRegisters.size();
    if (count < 2) {
        return;
    }
    auto at = output.begin();
    // The k-th marker belongs to the k-th register, so the list must be in the order of the Button
    // statements in the output.
    for (std::size_t k = 0; k < count; ++k) {
        at = std::find(at, output.end(), "XB");
        if (at == output.end()) {
            return;
        }
        at = output.erase(at);
        for (std::size_t j = 0; j < count; ++j) {
            if (j == k) {
                continue;
            }
            // erase and insert invalidate iterators, so `at` is taken from their results each
            // time. The step of 3 passes the inserted lines and keeps the groups in register
            // order.
            at = output.insert(
                at, {"\tbtfsc " + buttonRegisters[j] + ",KyAct", "\tgoto EButton" + std::to_string(k), "\t;"});
            at += 3;
        }
    }
}

int countRomWords(const std::vector<std::string>& output, int headerLineCount)
{
    int count = 0;
    for (std::size_t i = static_cast<std::size_t>(headerLineCount); i < output.size(); ++i) {
        count += isProgramWord(output[i]) ? 1 : 0;
    }
    return count;
}

// Counts again over the generator's own list, where the statements' output indexes still fit
// because no marker has been expanded there.
int lineOverLimit(const CodeGenerator& generator)
{
    const std::vector<std::string>& output = generator.OutputList();
    const auto& starts = generator.statementStarts();
    // Must agree with what AddButtonTestCode inserts: with three Buttons each marker costs 2 * 2 =
    // 4 words, and the "\t;" lines cost none.
    const std::size_t buttons = generator.ButtonRegisters().size();
    // Each Button marker becomes a skip and a jump for every other Button.
    const int wordsPerMarker = buttons >= 2 ? 2 * static_cast<int>(buttons - 1) : 0;
    auto next = starts.begin();
    int line = -1;
    int count = 0;
    for (std::size_t i = static_cast<std::size_t>(generator.HeaderLineCount()); i < output.size(); ++i) {
        // Passes every statement that starts at or before this line, so one that produced no
        // output gives way to the next.
        for (; next != starts.end() && next->outputIndex <= i; ++next) {
            line = next->line;
        }
        count += output[i] == "XB" ? wordsPerMarker : isProgramWord(output[i]) ? 1 : 0;
        if (count > kRomWords) {
            return line;
        }
    }
    // The runtime routines make it too big: the program's last statement is where it was still growing.
    return starts.empty() ? -1 : starts.back().line;
}

Translation translate(const std::vector<std::string>& lines, const NoteTable& notes, int randomSeed,
                      const CompileProgress& view)
{
    Translation result;
    const int lineCount = static_cast<int>(lines.size());
    show(view, "Parsing text");
    const FrontEndResult parsed =
        ParseProgram(lines, notes, result.program, [&](int line) { move(view, line, lineCount); });
    if (!parsed.ok) {
        move(view, 0, lineCount);
        result.outcome = Translation::Outcome::ParseError;
        result.error = parsed.error;
        result.errorLine = parsed.line;
        return result;
    }
    show(view, "Building PIC code");
    CodeGenerator generator(result.program, randomSeed);
    if (!generator.BuildCodePIC([&](int index, int count) { move(view, index, count); })) {
        move(view, 0, 1);
        result.outcome = Translation::Outcome::GenerateError;
        result.error = generator.CompileError();
        result.errorLine = generator.errorLine();
        return result;
    }
    move(view, 0, 100);
    show(view, "Adding subroutines");
    // The routines and Button tests go into the result's list; lineOverLimit later needs the
    // generator's list without them.
    result.OutputList = generator.OutputList();
    appendRuntimeRoutines(result.OutputList, generator.flags(), generator.settings(),
                          [&](int value) { move(view, value, 100); });
    // Has to come before the count, as the inserted tests take program words too.
    AddButtonTestCode(result.OutputList, generator.ButtonRegisters());
    result.romWords = countRomWords(result.OutputList, generator.HeaderLineCount());
    move(view, 0, 100);
    // Size is checked before open For loops, so a program with both faults reports TooBig. Either
    // way the result keeps its output and word count.
    if (result.romWords > kRomWords) {
        result.outcome = Translation::Outcome::TooBig;
        result.error = "Compiled data is greater than 1K memory limit.";
        result.errorLine = lineOverLimit(generator);
    } else if (generator.openForCount() > 0) {
        result.outcome = Translation::Outcome::OpenFor;
        result.error = "[For] instruction with no matching [Next].";
        result.errorLine = generator.openForLine();
    }
    return result;
}

void finishOutput(std::vector<std::string>& output, const std::string& stem, const CompileProgress& view)
{
    output[0] = "\tTitle    \"" + stem + "\"";
    output.insert(output.end(), {"\t;", "\t;", "\tend"});
    show(view, "Optimizing code");
    OptimizeFileData(output);
}

// Each pass accepts one sort of line between two switches, so a gap that mixes comments and
// literal instructions keeps its pair.
void OptimizeFileData(std::vector<std::string>& output)
{
    removeCancellingSwitches(output, isCommentOrEmpty);
    removeCancellingSwitches(output, isLiteralInstruction);
}

} // namespace kivolingo
