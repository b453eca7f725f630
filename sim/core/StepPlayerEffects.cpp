/*
 * Carries out one effect step of an instruction's script, changing the register file, the chip and
 * the display panels together. effect takes its operands from the current plan, and some steps
 * write back to that plan for later ones, such as the value really stored or the cycle text. Steps
 * that end the instruction, start another sprite path or stop the run clear m_stepDone before they
 * hand over, so whatever the called method sets there stands.
 */
#include "sim/core/StepPlayer.h"

#include "lib/pic/RegisterFile.h"
#include "lib/pic/Registers.h"
#include "platform/core/Messages.h"
#include "sim/core/DefinedMarks.h"
#include "sim/core/RegisterLabels.h"

// The effect steps of the scripts: what each code 38..75 changes in the registers and on the display.
namespace kivosim {

namespace {

using namespace stepcode;

constexpr int kEepromReadDelay = 30;

} // namespace

// Marks the register as holding a defined value and writes no value itself. The steps that call
// only this rely on the register file already holding the result.
void StepPlayer::showRegister(int row)
{
    m_chip.marks().setValueDefined(m_chip.registers(), row, true);
}

// Changes only the panels and the caption; the chip itself goes to sleep through enterSleep in the
// kSleep step.
void StepPlayer::showSleep()
{
    m_display.code.textColour = PanelColour::Red;
    m_display.nightcap = true;
    m_flags.caption = kCaptionAsleep;
    m_display.aluIns = "Zzz";
}

void StepPlayer::effect(int code)
{
    RegisterFile& regs = m_chip.registers();
    const int result = m_plan.resultValue & 0xFF;
    const auto value = static_cast<std::uint8_t>(result);
    switch (code) {
    case kTmr0:
        showRegister(Row::TMR0);
        m_chip.tmr0Written();
        break;
    case kPcl:
        showRegister(Row::PCL);
        // Writing PCL is a jump and costs two cycles; kAluResult copies this text to the panel.
        m_plan.cycleText = "2";
        break;
    case kStatus:
        regs.setValue(Row::STATUS, value);
        break;
    case kFsr:
        showRegister(Row::FSR);
        break;
    case kPortA:
        regs.setValue(Row::PORTA, value);
        // PortAControl takes no argument and can only see what the register file holds, so the new
        // value has to be written first. The TRIS steps keep the same order, with the shadow
        // updated before the call.
        regs.PortAControl();
        m_chip.recordPortWrite(Row::PORTA, result);
        break;
    case kPortB:
        showRegister(Row::PORTB);
        regs.PortBControl();
        m_chip.recordPortWrite(Row::PORTB, result);
        break;
    case kEedata:
        showRegister(Row::EEDATA);
        break;
    case kEeadr:
        showRegister(Row::EEADR);
        break;
    case kPclath:
        regs.setValue(Row::PCLATH, value);
        break;
    case kIntcon:
        showRegister(Row::INTCON);
        break;
    case kOption:
        showRegister(Row::OPTION);
        m_chip.optionWritten();
        // Bit 7 of OPTION switches the port B pull-ups, so port B is worked out again after an
        // OPTION write.
        regs.PortBControl();
        m_chip.recordPortWrite(Row::OPTION, result);
        break;
    case kTrisA:
        regs.setValue(Row::TRISA, value);
        regs.TrisAShadow = value;
        regs.PortAControl();
        m_chip.recordPortWrite(Row::TRISA, result);
        break;
    case kTrisB:
        showRegister(Row::TRISB);
        regs.TrisBShadow = regs.value(Row::TRISB);
        regs.PortBControl();
        m_chip.recordPortWrite(Row::TRISB, result);
        break;
    case kEecon1:
        regs.setValue(Row::EECON1, value);
        // True means an EEPROM read has begun. The panel text is taken after this call, so it
        // shows EECON1 as the call left it, and the read stays pending with a delay of 30 ticks,
        // 1.5 s at 50 ms each.
        if (m_chip.eecon1Written()) {
            m_display.eedataReading = true;
            m_display.ramData.text = m_chip.labels().valueText(regs, Row::EECON1);
            m_eepromReadPending = true;
            m_delayTicks = kEepromReadDelay;
        }
        break;
    case kRamData:
        // Unlike kRamDataResult, which only shows the number, this step also marks the register as
        // defined.
        m_display.ramData = {m_chip.labels().textInRadix(resultRow(), result), PanelColour::Black};
        showRegister(resultRow());
        break;
    case kWReg:
        regs.setValue(Row::W, value);
        break;
    case kLiteralToAlu:
        doAluDisplay();
        m_display.alu = std::to_string(m_plan.literalValue);
        break;
    case kEnd:
        m_stepDone = false;
        endStep();
        break;
    case kShowOperand:
        m_display.ramAddress = m_chip.labels().name(resultRow());
        // The row is kept beside the name so that the panel can still be matched to its register
        // when the label changes.
        m_display.ramAddressRow = resultRow();
        m_display.ramData = {m_chip.labels().valueText(regs, resultRow()),
                             m_chip.marks().ValueDefined(regs, resultRow()) ? PanelColour::Black : PanelColour::Red};
        break;
    case kAluResult:
        doAluDisplay();
        m_display.alu = std::to_string(result);
        m_display.cycles = m_plan.cycleText;
        if (m_plan.rotateChangedCarry) {
            // Cleared on first use, so STATUS is marked once for this plan even if another ALU
            // result step follows.
            m_plan.rotateChangedCarry = false;
            showRegister(Row::STATUS);
        }
        break;
    case kShowPc:
        m_display.pc = pcText(m_chip.pc());
        // PCL mirrors the low byte of the PC: with the PC at 0x0123 it becomes 0x23.
        regs.setValue(Row::PCL, static_cast<std::uint8_t>(m_chip.pc() & 0xFF));
        break;
    case kOldOperand:
        m_display.alu = std::to_string(m_plan.oldOperandValue);
        break;
    case kPush:
        if (!m_chip.pushReturn()) {
            m_stepDone = false;
            stopWithStackFault("Stack Overflow.");
        }
        break;
    case kPcUpdate:
    case kReadEecon:
    case kWriteEecon:
    case kCrashBus:
        m_stepDone = false;
        startPath(code == kPcUpdate     ? kRoutePcUpdate
                  : code == kReadEecon  ? kRouteReadEecon
                  : code == kWriteEecon ? kRouteWriteEecon
                                        : kRouteCrash);
        break;
    case kRamDataResult:
        m_display.ramData = {m_chip.labels().textInRadix(resultRow(), result), PanelColour::Black};
        break;
    case kStatusClearWdt:
        regs.setValue(Row::STATUS, value);
        // The RAM panel is refreshed only if it is naming STATUS at this moment; otherwise it
        // keeps the other register's value.
        if (m_display.ramAddress == m_chip.labels().name(Row::STATUS)) {
            m_display.ramData.text = m_chip.labels().valueText(regs, Row::STATUS);
        }
        m_display.cycles = "1";
        m_chip.clearWatchdog();
        break;
    case kSleep:
        showSleep();
        m_chip.enterSleep();
        break;
    case kIndirectTarget: {
        // Rows are numbered one above the file address, so FSR = 12 leads to row 13.
        const int target = regs.value(Row::FSR) + 1;
        m_display.indirectMarker = false;
        m_display.ramData = {m_chip.labels().valueText(regs, target),
                             m_chip.marks().ValueDefined(regs, target) ? PanelColour::Black : PanelColour::Red};
        m_display.ramAddress = m_chip.labels().name(target);
        m_display.ramAddressRow = target;
        break;
    }
    case kStoreResult: {
        const StoredResult stored = m_chip.storeResult(resultRow(), result);
        // The chip may store something other than what was asked for, so later steps must show the
        // stored value.
        m_plan.resultValue = stored.value;
        // This tests whether an address is present, not its value, so a crash at address 0 counts
        // too.
        if (stored.crashAddress) {
            m_stepDone = false;
            crash(*stored.crashAddress);
        }
        break;
    }
    case kLiteralResult:
        doAluDisplay();
        m_display.alu = std::to_string(result);
        break;
    case kOuch:
        m_stepDone = false;
        m_display.aluIns = "ouch";
        break;
    default:
        break; // codes no script uses
    }
}

} // namespace kivosim
