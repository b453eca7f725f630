#include "CodeGenerator.h"
#include "NumberText.h"

namespace kivolingo {

void CodeGenerator::AddTheDebugCode()
{
    m_settings.SerialMode = 0;
    m_settings.SerialOutPin = "PortA,ra1";
    m_settings.SerialOutTris = "TrisA,ra1";
    m_settings.SerialInPin = "PortA,ra0";
    const auto add = [this](std::initializer_list<const char*> lines) {
        for (const char* text : lines) {
            m_out.emplace_back(text);
        }
    };
    add({"Init", "\tmovlw b'00000010'", "\tmovwf PortA", "\tclrf PortB"});
    SetRamPage(1);
    add({"\tmovlw b'00011101'", "\tmovwf TrisA", "\tmovlw b'11111111'", "\tmovwf TrisB", "\tmovlw b'11010000'",
         "\tmovwf Opton"});
    SetRamPage(0);
    add({"\tclrf Flag1", "\tcall FBDelay", "\tcall FBDelay", "\tgoto Start"});
    add({"Debug", "\tbtfss Flag1,RunBug", "\tgoto Debug_Step", "\t;", "\tbtfss PortA,ra0", "\tgoto StopRun", "\t;",
         "\tbtfss Flag1,Break", "\treturn", "\t;", "\txorwf BreakP,w", "\tbtfss Status,Z", "\treturn", "\t;",
         "\tclrf Flag1", "\tgoto Debug_Step"});
    add({"StopRun", "\tbcf PortA,ra1", "\tnop", "\tnop", "\tmovwf NaHi", "\tbsf PortA,ra1", "\tgoto DBRxWait"});
    add({"Debug_Step", "\tcall TxRoutine"});
    add({"DBRxWait", "\tclrf pclath", "\tcall RxRoutine", "\tandlw 7h", "\taddwf pcl", "\tgoto StepOnce",
         "\tgoto RunDebug", "\tgoto Init", "\tgoto ReadReg", "\tgoto ChangeReg", "\tgoto SetBreak", "\tgoto Paused",
         "\tgoto DBRxWait"});
    add({"StepOnce", "\tclrf Flag1", "\treturn"});
    add({"RunDebug", "\tbsf Flag1,RunBug", "\treturn"});
    add({"ReadReg", "\tcall RxRoutine", "\tmovwf fsr", "\tmovf indf,w", "\tcall TxRoutine", "\tgoto DBRxWait"});
    add({"ChangeReg", "\tcall RxRoutine", "\tmovwf fsr", "\tcall RxRoutine", "\tmovwf indf", "\tgoto DBRxWait"});
    add({"SetBreak", "\tbsf Flag1,Break", "\tbsf Flag1,RunBug", "\tcall RxRoutine", "\tmovwf BreakP", "\treturn"});
    add({"Paused", "\tmovf NaHi,w", "\tcall TxRoutine", "\tgoto DBRxWait"});
    add({"\t;", "\t; PROGRAM START", "\t;", "Start"});
    if (m_program.RandomUsed) {
        m_out.push_back("\tmovlw " + MyIntToHex(m_randomSeed, 2));
        m_out.emplace_back("\tmovwf RandX");
    }
}

bool CodeGenerator::ExecuteDebug()
{
    if (m_statementEmitted || m_flags.DebugActive) {
        return refuseStatement("[Debug] can only be used at the start of your code.");
    }
    m_flags.DebugActive = true;
    return true;
}

void CodeGenerator::beginStatement(bool debugMode)
{
    if (debugMode) {
        return;
    }
    // Any statement before DebugMode counts, assignments too: a statement without a hook would put every step the
    // chip reports one line off.
    m_statementEmitted = true;
    if (!m_flags.DebugActive) {
        return;
    }
    // The monitor reads PortA and writes its own registers in bank 0.
    SetRamPage(0);
    ins("movlw " + MyIntToHex(m_debugStepCount++, 2));
    ins("call Debug");
}

} // namespace kivolingo
