/*
 * Builds the opening lines of the generated assembler source as text: the processor directives,
 * the equates for chip registers and bits, the names of the variable bytes, the runtime's own
 * registers and finally the origin. The two tables are copied out in their written order, while
 * the variable names are computed in a loop between them.
 */
#include "HeaderTemplate.h"

#include <cstdio>

namespace kivolingo {
namespace {

struct Equate {
    const char* name;
    const char* value;
};

// The bit names are lower case, as the generated code writes them (B0,bit3).
constexpr Equate kChipEquates[] = {
    {"indf", "0h"}, {"tmr0", "1h"},  {"pcl", "2h"},     {"Status", "3h"},  {"fsr", "4h"},     {"PortA", "5h"},
    {"ra0", "0h"},  {"ra1", "1h"},   {"ra2", "2h"},     {"ra3", "3h"},     {"ra4", "4h"},     {"PortB", "6h"},
    {"rb0", "0h"},  {"rb1", "1h"},   {"rb2", "2h"},     {"rb3", "3h"},     {"rb4", "4h"},     {"rb5", "5h"},
    {"rb6", "6h"},  {"rb7", "7h"},   {"Opton", "81h"},  {"TrisA", "85h"},  {"TrisB", "86h"},  {"C", "0h"},
    {"Z", "2h"},    {"rp0", "5h"},   {"pclath", "0ah"}, {"intcon", "0bh"}, {"t0if", "2h"},    {"inte", "4h"},
    {"t0ie", "5h"}, {"gie", "7h"},   {"EEdata", "8h"},  {"EEadr", "9h"},   {"EEcon1", "88h"}, {"rd", "0h"},
    {"wr", "1h"},   {"wren", "2h"},  {"wrerr", "3h"},   {"eeif", "4h"},    {"EEcon2", "89h"}, {"bit0", "0h"},
    {"bit1", "1h"}, {"bit2", "2h"},  {"bit3", "3h"},    {"bit4", "4h"},    {"bit5", "5h"},    {"bit6", "6h"},
    {"bit7", "7h"}, {"KyAct", "0h"}, {"KyRel", "1h"},   {"KySet", "7h"},   {"RunBug", "0h"},  {"Break", "1h"},
};
// The array takes its size from its rows, so a row lost or added by mistake stops the build here.
static_assert(std::size(kChipEquates) == 54);

// These have to stay above the variable bytes, which end at 33h (0x0C + 39); a lower address would
// let a BASIC variable overwrite the runtime's data.
constexpr Equate kRuntimeRegisters[] = {
    {"Float", "38h"},  {"NaLo", "39h"},   {"NaHi", "3Ah"},    {"NbLo", "3Bh"},   {"NbHi", "3Ch"},
    {"NcLo", "3Dh"},   {"NcHi", "3Eh"},   {"NdLo", "3Fh"},    {"NdHi", "40h"},   {"RandX", "41h"},
    {"BDelay", "42h"}, {"BRate", "43h"},  {"Debnce", "45h"},  {"BCount", "46h"}, {"DebugR", "47h"},
    {"Flag1", "48h"},  {"BtDely", "49h"}, {"BtDelyH", "4Ah"}, {"BreakP", "4Bh"},
};

std::string equate(const std::string& name, const std::string& value)
{
    return name + "\tequ " + value;
}

// 0ch..0fh in lower case, 10h..33h with upper-case letters.
std::string ramAddress(int address)
{
    char text[8];
    std::snprintf(text, sizeof text, address < 0x10 ? "%02xh" : "%02Xh", address);
    return text;
}

} // namespace

std::vector<std::string> headerTemplate()
{
    std::vector<std::string> lines = {"", "\tlist p=16F84, f=inhx8m", "\t__config 0x3FFA"};
    for (const Equate& e : kChipEquates) {
        lines.push_back(equate(e.name, e.value));
    }
    for (const char* line : {";", "; ---------------", "; RAM ASSIGNMENTS", "; ---------------", ";"}) {
        lines.emplace_back(line);
    }
    // Each byte gets two names for one address, so writing a word changes its two bytes. For n = 5
    // the address is 11h, named B5 and W2H; even numbers are the low halves.
    for (int n = 0; n < 40; ++n) {
        const std::string address = ramAddress(0x0C + n);
        lines.push_back(equate("B" + std::to_string(n), address));
        const std::string alias = "W" + std::to_string(n / 2) + (n % 2 == 0 ? "L" : "H");
        lines.push_back(equate(alias, address));
    }
    for (const Equate& e : kRuntimeRegisters) {
        lines.push_back(equate(e.name, e.value));
    }
    lines.emplace_back("");
    // This stays last so that the code appended after the header starts at address 0, where the
    // chip begins after a reset.
    lines.emplace_back("\torg 0h\t\t\t; startup vector = 0000");
    return lines;
}

} // namespace kivolingo
