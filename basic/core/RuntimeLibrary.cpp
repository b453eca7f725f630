#include "RuntimeLibrary.h"

#include "NumberText.h"

namespace kivolingo {
namespace {

void append(std::vector<std::string>& out, std::initializer_list<const char*> lines)
{
    out.insert(out.end(), lines.begin(), lines.end());
}

// Product of Na and Nb in NbHi:NbLo:NcHi:NcLo, by shift and add over 16 passes.
void DoMultiply(std::vector<std::string>& out)
{
    append(out, {"Do_Mult",       "\tmovlw 10h",    "\tmovwf Float",    "\tmovf NbHi,w", "\tmovwf NdHi",
                 "\tmovf NbLo,w", "\tmovwf NdLo",   "\tclrf NbHi",      "\tclrf NbLo",   "MulLoop",
                 "\trrf NdHi",    "\trrf NdLo",     "\tbtfss Status,C", "\tgoto NoAdd",  "\t;",
                 "\tmovf NaLo,w", "\taddwf NbLo",   "\tbtfsc Status,C", "\tincf NbHi",   "\tmovf NaHi,w",
                 "\taddwf NbHi",  "NoAdd",          "\trrf NbHi",       "\trrf NbLo",    "\trrf NcHi",
                 "\trrf NcLo",    "\tdecfsz Float", "\tgoto MulLoop",   "\treturn"});
}

// Quotient of Na by Nb in NaHi:NaLo, remainder in NcHi:NcLo, by restoring division over 16 passes.
void DoDivide(std::vector<std::string>& out)
{
    append(out, {"Do_Divn",          "\tmovlw 10h",
                 "\tmovwf Float",    "\tmovf NaHi,w",
                 "\tmovwf NdHi",     "\tmovf NaLo,w",
                 "\tmovwf NdLo",     "\tclrf NaHi",
                 "\tclrf NaLo",      "\tclrf NcHi",
                 "\tclrf NcLo",      "DivLoop",
                 "\tbcf Status,C",   "\trlf NdLo",
                 "\trlf NdHi",       "\trlf NcLo",
                 "\trlf NcHi",       "\tmovf NbHi,w",
                 "\tsubwf NcHi,w",   "\tbtfss Status,Z",
                 "\tgoto NoSubA",    "\t;",
                 "\tmovf NbLo,w",    "\tsubwf NcLo,w",
                 "NoSubA",           "\tbtfss Status,C",
                 "\tgoto NoSubB",    "\t;",
                 "\tmovf NbLo,w",    "\tsubwf NcLo",
                 "\tbtfss Status,C", "\tdecf NcHi",
                 "\tmovf NbHi,w",    "\tsubwf NcHi",
                 "\tbsf Status,C",   "NoSubB",
                 "\trlf NaLo",       "\trlf NaHi",
                 "\tdecfsz Float",   "\tgoto DivLoop",
                 "\treturn"});
}

} // namespace

void InsertInitializationCode(std::vector<std::string>& out, std::optional<int> randomSeed)
{
    append(out, {"Start", "\tbsf Status,rp0", "\tmovlw b'11010010'", "\tmovwf Opton", "\tbcf Status,rp0"});
    if (randomSeed) {
        out.push_back("\tmovlw " + MyIntToHex(*randomSeed, 2));
        out.emplace_back("\tmovwf RandX");
    }
    append(out, {"\t;", "\t; PROGRAM START", "\t;"});
}

void appendRuntimeRoutines(std::vector<std::string>& out, const RoutineFlags& flags,
                           const std::function<void(int)>& progress)
{
    const auto step = [&](int value) {
        if (progress) {
            progress(value);
        }
    };
    if (flags.MultiplyNeeded) {
        DoMultiply(out);
    }
    step(15);
    if (flags.DivideNeeded) {
        DoDivide(out);
    }
    step(30);
    for (int value : {45, 60, 75, 90, 95, 100}) {
        step(value);
    }
}

} // namespace kivolingo
