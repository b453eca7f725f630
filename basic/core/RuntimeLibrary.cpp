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

// Writes one data byte in W to the data EEPROM at EEadr, with the unlock sequence, and waits for the write.
void AddEepromWriteRoutine(std::vector<std::string>& out)
{
    append(out, {"EEwrit", "\tmovwf EEdata", "\tbsf Status,rp0", "\tbsf EEcon1,wren", "\tmovlw 0x55", "\tmovwf EEcon2",
                 "\tmovlw 0xAA", "\tmovwf EEcon2", "\tbsf EEcon1,wr", "\tnop", "wtloop", "\tbtfsc EEcon1,wr",
                 "\tgoto wtloop", "\t;", "\tbcf EEcon1,wren", "\tbcf Status,rp0", "\treturn"});
}

// A tone on the pin of the last Sound statement: 13 cycles a pass, the pin toggled every 256 - note passes.
void AddSoundSubroutine(std::vector<std::string>& out, const RuntimeSettings& settings)
{
    append(out, {"Sound", "\tmovwf NbHi", "\tclrf NbLo"});
    out.push_back("\tmovlw b'" + DecToBinary(settings.SoundPinMask, 8) + "'");
    append(out, {"\tmovwf NcLo", "\tmovf NaLo,w", "\tmovwf Float", "\tbtfsc Status,Z", "\tclrf NcLo", "SoundLP",
                 "\tmovf NcLo,w", "\tincfsz Float", "\tclrw"});
    out.push_back("\txorwf " + settings.SoundPort);
    append(out, {"\tmovf Float,w", "\tbtfsc Status,Z", "\tmovf NaLo,w", "\tmovwf Float", "\tincf NbLo",
                 "\tbtfsc Status,Z", "\tincfsz NbHi", "\tgoto SoundLP", "\treturn"});
}

// Modes 0..3 idle high; the inverted modes idle low.
void AddRxSerialRoutines(std::vector<std::string>& out, const RuntimeSettings& settings)
{
    const bool trueMode = settings.SerialMode < 4;
    const std::string test = (trueMode ? "\tbtfsc " : "\tbtfss ") + settings.SerialInPin;
    const std::string idle = (trueMode ? "\tbtfss " : "\tbtfsc ") + settings.SerialInPin;
    append(out, {"RxTest", "\tmovwf NdHi", "RxMatch", "\tcall RxRoutine", "\txorwf NdHi,w", "\tbtfss Status,Z",
                 "\tgoto RxMatch", "\treturn", "RxRoutine"});
    out.push_back(test);
    append(out,
           {"\tgoto RxRoutine", "\t;", "\tcall HBDelay", "\tmovlw 9h", "\tmovwf BCount", "RxLoop", "\tbcf Status,C"});
    out.push_back(test);
    append(out, {"\tbsf Status,C", "\trrf NaLo", "\tcall FBDelay", "\tdecfsz BCount", "\tgoto RxLoop", "\tcall HBDelay",
                 "waitRX"});
    out.push_back(idle);
    append(out, {"\tgoto waitRX", "\t;", "\tmovf NaLo,w", "\treturn"});
}

// The lines that put the serial output at mark (1) or space (0); the open modes float the pin for space.
void SetBaudPin(std::vector<std::string>& out, const RuntimeSettings& settings, int level)
{
    const int kind = settings.SerialMode / 4;
    const std::string& pin = settings.SerialOutPin;
    const std::string& tris = settings.SerialOutTris;
    const bool inverted = kind == 1 || kind == 3;
    if (kind <= 1) {
        out.push_back(((level == 1) != inverted ? "\tbsf " : "\tbcf ") + pin);
        return;
    }
    if (level == 1) {
        out.push_back((inverted ? "\tbcf " : "\tbsf ") + pin);
        append(out, {"\tbsf Status,rp0"});
        out.push_back("\tbcf " + tris);
    } else {
        append(out, {"\tbsf Status,rp0"});
        out.push_back("\tbsf " + tris);
    }
    append(out, {"\tbcf Status,rp0"});
}

void AddTxSerialRoutines(std::vector<std::string>& out, const RuntimeSettings& settings)
{
    append(out, {"TxRoutine", "\tmovwf NaLo"});
    SetBaudPin(out, settings, 0);
    append(out, {"\tcall FBDelay", "\tmovlw 8h", "\tmovwf BCount", "TxLoop", "\trrf NaLo", "\tbtfsc Status,C",
                 "\tgoto TxSend", "\t;"});
    SetBaudPin(out, settings, 0);
    append(out, {"\tgoto DoneBit", "TxSend"});
    SetBaudPin(out, settings, 1);
    append(out, {"DoneBit", "\tcall FBDelay", "\tdecfsz BCount", "\tgoto TxLoop", "\t;"});
    SetBaudPin(out, settings, 1);
    append(out, {"\tcall FBDelay", "\treturn"});
}

// Half and whole bit times for the mode's baud rate at a 1 us instruction cycle.
void AddRxTxDelays(std::vector<std::string>& out, const RuntimeSettings& settings)
{
    switch (settings.SerialMode % 4) {
    case 0:
        append(out, {"HBDelay", "\tmovlw 43h", "\tgoto StFBDel", "\t;", "FBDelay", "\tmovlw 87h", "StFBDel",
                     "\tmovwf BtDely", "InFBDel", "\tdecfsz BtDely", "\tgoto InFBDel", "\treturn"});
        break;
    case 1:
        append(
            out,
            {"HBDelay",         "\tmovlw 87h", "\tmovwf BtDely", "InHBDel",        "\tdecfsz BtDely", "\tgoto InHBDel",
             "\treturn",        "\t;",         "FBDelay",        "\tclrf BtDely",  "InFBDela",        "\tdecfsz BtDely",
             "\tgoto InFBDela", "\t;",         "\tmovlw 11h",    "\tmovwf BtDely", "InFBDelb",        "\tdecfsz BtDely",
             "\tgoto InFBDelb", "\treturn"});
        break;
    case 2:
        append(
            out,
            {"HBDelay",         "\tclrf BtDely",  "InHBDela",         "\tdecfsz BtDely", "\tgoto InHBDela", "\t;",
             "\tmovlw 11h",     "\tmovwf BtDely", "InHBDelb",         "\tdecfsz BtDely", "\tgoto InHBDelb", "\treturn",
             "FBDelay",         "\tmovlw 3h",     "\tmovwf BtDelyH",  "\tmovlw 25h",     "\tmovwf BtDely",  "InFBDel",
             "\tdecfsz BtDely", "\tgoto InFBDel", "\tdecfsz BtDelyH", "\tgoto InFBDel",  "\treturn"});
        break;
    default:
        append(out, {"HBDelay",        "\tmovlw 3h",      "\tmovwf BtDelyH", "\tmovlw 25h",      "\tmovwf BtDely",
                     "InHBDel",        "\tdecfsz BtDely", "\tgoto InHBDel",  "\tdecfsz BtDelyH", "\tgoto InHBDel",
                     "\treturn",       "FBDelay",         "\tmovlw 5h",      "\tmovwf BtDelyH",  "\tmovlw 4Fh",
                     "\tmovwf BtDely", "InFBDel",         "\tdecfsz BtDely", "\tgoto InFBDel",   "\tdecfsz BtDelyH",
                     "\tgoto InFBDel", "\treturn"});
        break;
    }
}

// Sends a byte's decimal digits as the characters "0".."9": the hundreds when not zero, the tens when they or
// the hundreds are not zero, the units always.
void AddDecimal2ASCIIRoutine(std::vector<std::string>& out)
{
    append(out, {"Dec2Ascii",
                 "\tmovwf NcHi",
                 "\tclrf NdHi",
                 "\tmovlw d'100'",
                 "\tcall DoBcd",
                 "\tmovf NdHi,w",
                 "\tbtfsc Status,Z",
                 "\tgoto D2aTens",
                 "\taddlw 30h",
                 "\tcall TxRoutine",
                 "\tclrf NdHi",
                 "\tmovlw d'10'",
                 "\tcall DoBcd",
                 "\tmovf NdHi,w",
                 "\taddlw 30h",
                 "\tcall TxRoutine",
                 "\tgoto D2aUnits",
                 "D2aTens",
                 "\tmovlw d'10'",
                 "\tcall DoBcd",
                 "\tmovf NdHi,w",
                 "\tbtfsc Status,Z",
                 "\tgoto D2aUnits",
                 "\taddlw 30h",
                 "\tcall TxRoutine",
                 "D2aUnits",
                 "\tmovf NcHi,w",
                 "\taddlw 30h",
                 "\tcall TxRoutine",
                 "\treturn",
                 "\t;",
                 "DoBcd",
                 "\tmovwf NcLo",
                 "InBcd",
                 "\tmovf NcLo,w",
                 "\tsubwf NcHi,w",
                 "\tbtfss Status,C",
                 "\treturn",
                 "\tmovwf NcHi",
                 "\tincf NdHi",
                 "\tgoto InBcd"});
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

void appendRuntimeRoutines(std::vector<std::string>& out, const RoutineFlags& flags, const RuntimeSettings& settings,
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
    step(45);
    if (flags.EepromWriteNeeded) {
        AddEepromWriteRoutine(out);
    }
    step(60);
    if (flags.SoundNeeded) {
        AddSoundSubroutine(out, settings);
    }
    step(75);
    const bool serial = flags.SerialInNeeded || flags.SerialOutNeeded || flags.DebugActive;
    if (flags.SerialInNeeded || flags.DebugActive) {
        AddRxSerialRoutines(out, settings);
    }
    if (flags.SerialOutNeeded || flags.DebugActive) {
        AddTxSerialRoutines(out, settings);
    }
    step(90);
    if (serial) {
        AddRxTxDelays(out, settings);
    }
    step(95);
    if (flags.DecimalOutNeeded) {
        AddDecimal2ASCIIRoutine(out);
    }
    step(100);
}

} // namespace kivolingo
