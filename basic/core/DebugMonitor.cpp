#include "CodeGenerator.h"
#include "NumberText.h"
#include "RuntimeLibrary.h"

namespace kivolingo {
namespace {

// The monitor behind each statement's hook: report the step and wait for the console's command, or run on until
// the board asks to stop (RA0 low) or the break step comes.
constexpr const char* kMonitor = R"(	clrf Flag1
	call FBDelay
	call FBDelay
	goto Start
Debug
	btfss Flag1,RunBug
	goto Debug_Step
	;
	btfss PortA,ra0
	goto StopRun
	;
	btfss Flag1,Break
	return
	;
	xorwf BreakP,w
	btfss Status,Z
	return
	;
	clrf Flag1
	goto Debug_Step
StopRun
	bcf PortA,ra1
	nop
	nop
	movwf NaHi
	bsf PortA,ra1
	goto DBRxWait
Debug_Step
	call TxRoutine
DBRxWait
	clrf pclath
	call RxRoutine
	andlw 7h
	addwf pcl
	goto StepOnce
	goto RunDebug
	goto Init
	goto ReadReg
	goto ChangeReg
	goto SetBreak
	goto Paused
	goto DBRxWait
StepOnce
	clrf Flag1
	return
RunDebug
	bsf Flag1,RunBug
	return
ReadReg
	call RxRoutine
	movwf fsr
	movf indf,w
	call TxRoutine
	goto DBRxWait
ChangeReg
	call RxRoutine
	movwf fsr
	call RxRoutine
	movwf indf
	goto DBRxWait
SetBreak
	bsf Flag1,Break
	bsf Flag1,RunBug
	call RxRoutine
	movwf BreakP
	return
Paused
	movf NaHi,w
	call TxRoutine
	goto DBRxWait
	;
	; PROGRAM START
	;
Start)";

} // namespace

void CodeGenerator::AddTheDebugCode()
{
    m_settings.SerialMode = 0;
    m_settings.SerialOutPin = "PortA,ra1";
    m_settings.SerialOutTris = "TrisA,ra1";
    m_settings.SerialInPin = "PortA,ra0";
    appendLines(m_out, R"(Init
	movlw b'00000010'
	movwf PortA
	clrf PortB)");
    SetRamPage(1);
    appendLines(m_out, R"(	movlw b'00011101'
	movwf TrisA
	movlw b'11111111'
	movwf TrisB
	movlw b'11010000'
	movwf Opton)");
    SetRamPage(0);
    appendLines(m_out, kMonitor);
    if (m_program.RandomUsed) {
        m_out.push_back("\tmovlw " + hexByte(m_randomSeed));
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
    ins("movlw " + hexByte(m_debugStepCount++));
    ins("call Debug");
}

} // namespace kivolingo
