/*
 * Decides whether a label name would clash with the assembler or the generated text. Instead of
 * keeping a hand-written list of the generator's labels, it runs the generator and the runtime
 * library once and collects the names that their output and the header define. Instruction
 * mnemonics and a fixed table of assembler words are added. The result is a set built on the first
 * query and kept for later ones.
 */
#include "ReservedLabels.h"

#include "CodeGenerator.h"
#include "HeaderTemplate.h"
#include "RuntimeLibrary.h"
#include "TextRules.h"
#include "lib/pic/InstructionSet.h"

#include <set>

namespace kivolingo {
namespace {

// Words gpasm reads as a directive or a built-in instruction macro when they stand at the start of a line.
constexpr const char* kAssemblerWords[] = {
    "__badram", "__config",  "__fuses", "__idlocs",   "__maxram",  "access_ovr", "addcf",  "adddcf",   "b",
    "bankisel", "banksel",   "bc",      "bdc",        "bnc",       "bndc",       "bnz",    "bz",       "cblock",
    "clrc",     "clrdc",     "clrz",    "code",       "code_pack", "constant",   "da",     "data",     "db",
    "de",       "dt",        "dtm",     "dw",         "else",      "end",        "endc",   "endif",    "endm",
    "endw",     "equ",       "error",   "errorlevel", "exitm",     "expand",     "extern", "fill",     "global",
    "idata",    "idlocs",    "if",      "ifdef",      "ifndef",    "include",    "lcall",  "lgoto",    "list",
    "local",    "macro",     "messg",   "movfw",      "negf",      "noexpand",   "nolist", "org",      "page",
    "pagesel",  "processor", "radix",   "res",        "set",       "setc",       "setdc",  "setz",     "skpc",
    "skpdc",    "skpnc",     "skpndc",  "skpnz",      "skpz",      "space",      "subcf",  "subdcf",   "subtitle",
    "title",    "tstf",      "udata",   "udata_acs",  "udata_ovr", "udata_shr",  "upper",  "variable", "while",
};

// Every label and equate name in the lines, as written.
void addDefinedNames(std::set<std::string>& names, const std::vector<std::string>& lines)
{
    // A name starts in the first column and runs to the first tab; without a tab the whole line is
    // taken, as for `Do_Mult`. Repeated names merge in the set.
    for (const std::string& line : lines) {
        if (line.empty() || line[0] == '\t' || line[0] == ';') {
            continue;
        }
        names.insert(line.substr(0, line.find('\t')));
    }
}

std::set<std::string> reservedNames()
{
    std::set<std::string> names;
    addDefinedNames(names, headerTemplate());
    // The monitor and the start block, then every routine in each of its pin and baud forms.
    ParsedProgram debugProgram;
    debugProgram.TokenList = {">E"};
    debugProgram.DebugRequested = true;
    CodeGenerator monitor(debugProgram, 0);
    monitor.BuildCodePIC();
    addDefinedNames(names, monitor.OutputList());
    std::vector<std::string> routines;
    InsertInitializationCode(routines, 0);
    RoutineFlags all;
    all.MultiplyNeeded = all.DivideNeeded = all.EepromWriteNeeded = all.SoundNeeded = true;
    all.SerialInNeeded = all.SerialOutNeeded = all.DecimalOutNeeded = true;
    // Local labels change with the baud rate: mode 0 defines StFBDel, mode 1 InFBDela and mode 2
    // InHBDela. Running through the modes gathers them all, and the routines that come out the
    // same again add nothing new.
    for (int mode = 0; mode < 16; ++mode) {
        RuntimeSettings settings;
        settings.SerialMode = mode;
        appendRuntimeRoutines(routines, all, settings);
    }
    addDefinedNames(names, routines);
    for (const kivosim::InstructionForm& form : kivosim::instructionForms()) {
        if (form.valid()) {
            names.insert(lowerCase(form.mnemonic));
        }
    }
    names.insert(std::begin(kAssemblerWords), std::end(kAssemblerWords));
    return names;
}

} // namespace

bool isReservedLabel(const std::string& lowerName)
{
    // The set is built during the first call. Nothing that reservedNames runs may call this
    // function, because re-entering the initialization of a static local is undefined behaviour.
    static const std::set<std::string> names = reservedNames();
    return names.count(lowerName) > 0;
}

} // namespace kivolingo
