#include "Chip.h"

#include "platform/core/Messages.h"
#include "sim/core/Decode.h"

namespace kivosim {
namespace {

using K = InstructionKind;

constexpr bool hasFileOperand(K kind)
{
    return kind == K::MOVWF || (kind >= K::CLRF && kind <= K::BTFSS);
}

void setBit(std::uint8_t& value, std::uint8_t mask, bool on)
{
    value = static_cast<std::uint8_t>(on ? value | mask : value & ~mask);
}

void add(InstructionContext& ctx, int a, int b)
{
    const int sum = a + b;
    ctx.CarryResult = sum > 0xFF ? 1 : 0;
    ctx.DigitCarryResult = (a & 0x0F) + (b & 0x0F) > 0x0F ? 2 : 0;
    ctx.FlagsPending = true;
    ctx.ResultValue = sum & 0xFF;
}

// C and DC are set when no borrow occurs (out of bit 7 and out of bit 3).
void subtract(InstructionContext& ctx, int a, int b)
{
    const int difference = a - b;
    ctx.CarryResult = difference < 0 ? 0 : 1;
    ctx.DigitCarryResult = (a & 0x0F) < (b & 0x0F) ? 0 : 2;
    ctx.FlagsPending = true;
    ctx.ResultValue = difference & 0xFF;
}

void showStackFault(const char* text)
{
    platform::messageBeep(platform::BeepKind::Warning);
    platform::showMessage(text, platform::MessageType::Error);
}

} // namespace

Chip::Chip()
{
    m_timer0.SetPrescale(0xFF);
}

void Chip::programChanged()
{
    for (int address = 0; address < kProgramWords; ++address) {
        const ProgramRecord& record = m_program[address];
        Code& code = m_code[static_cast<std::size_t>(address)];
        if (record.vacant()) {
            code = Code{};
            continue;
        }
        code.kind = static_cast<std::uint8_t>(record.kind);
        code.bits = static_cast<std::uint8_t>(record.destination);
        code.operand = static_cast<std::uint16_t>(record.operand);
    }
}

void Chip::InitialiseAll()
{
    m_regs.SetRAMatClear();
    for (int i = 0; i < kEepromBytes; ++i) {
        const int image = m_program.eepromImage()[static_cast<std::size_t>(i)];
        m_eeprom[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(image < 0 ? 255 : image);
    }
    m_stack.clear();
    m_regs.TrisAShadow = 31;
    m_regs.TrisBShadow = 255;
    m_timer0.SetPrescale(m_regs.value(Row::OPTION));
}

void Chip::SetStartUpVariables()
{
    m_pc = 0;
    m_unlockState = 0;
    m_inInterruptRoutine = false;
    m_interruptReturn = -1;
    m_holdInterrupt = false;
    m_eepromWriteTicks = 0;
    m_timer0.reset();
    m_wdtTimeout = false;
    m_wdtResetPending = false;
    m_asleep = false;
    m_timersDone = false;
    m_irqSource = 0;
}

void Chip::NewStartUp(bool keepWdtCount)
{
    m_portBRef = 0;
    m_portBMismatch = false;
    m_portBAccess = false;
    m_rb0Last = m_regs.PortBPins & 1;
    m_timer0.LastPortAPins = m_regs.PortAPins;
    if (!keepWdtCount) {
        m_wdtCount = 0;
    }
    m_stack.clear();
}

void Chip::reset(int kind)
{
    m_regs.ResetControl(kind, eepromWriting());
    m_timer0.SetPrescale(m_regs.value(Row::OPTION));
    SetStartUpVariables();
    NewStartUp();
    m_regs.PortAControl();
    m_regs.PortBControl();
}

Chip::Result Chip::crashAt(int pc)
{
    m_crashAddress = pc;
    return Result::Crash;
}

bool Chip::jumpTo(int target, InstructionContext& ctx)
{
    ctx.PcAlreadySet = true;
    ctx.cycles = 2;
    if (!validTarget(target)) {
        m_crashAddress = target;
        return false;
    }
    ctx.nextPc = target;
    m_pc = target;
    return true;
}

int Chip::pendingInterrupt() const
{
    const std::uint8_t intcon = m_regs.value(Row::INTCON);
    if ((intcon & Intcon::EEIE) && (m_regs.value(Row::EECON1) & Eecon1::EEIF)) {
        return 64;
    }
    const std::uint8_t due = intcon & (intcon >> 3) & 0x07;
    if (due & Intcon::T0IF) {
        return 36;
    }
    if (due & Intcon::INTF) {
        return 18;
    }
    if (due & Intcon::RBIF) {
        return 9;
    }
    return 0;
}

bool Chip::pushReturn(std::uint16_t address, bool interrupt)
{
    if (!m_stack.push(address)) {
        showStackFault("Stack Overflow.");
        return false;
    }
    if (interrupt && !m_inInterruptRoutine) {
        m_inInterruptRoutine = true;
        m_interruptReturn = address;
    }
    return true;
}

Chip::Result Chip::popReturn(InstructionContext& ctx)
{
    std::uint16_t address = 0;
    if (!m_stack.pop(address)) {
        showStackFault("Stack Underflow.");
        return Result::StackUnderflow;
    }
    if (address == m_interruptReturn) {
        m_inInterruptRoutine = false;
        m_interruptReturn = -1;
    }
    return jumpTo(address, ctx) ? Result::Ok : Result::Crash;
}

Chip::Result Chip::INTERUPT(int source)
{
    m_irqSource = source;
    m_unlockState = 0;
    m_regs.ClearGIEbit();
    int target = 4;
    if (!validTarget(target)) {
        return crashAt(target);
    }
    if (!pushReturn(static_cast<std::uint16_t>(m_pc), true)) {
        return Result::StackOverflow;
    }
    m_pc = target;
    RTCCWDTAdjust(2);
    m_regs.setValue(Row::PCL, static_cast<std::uint8_t>(m_pc));
    return Result::Interrupt;
}

Chip::Result Chip::begin()
{
    if (m_wdtResetPending) {
        return Result::WatchdogReset;
    }
    if (m_asleep) {
        return Result::Asleep;
    }
    m_regs.setValue(Row::PCL, static_cast<std::uint8_t>(m_pc));
    if (m_holdInterrupt) {
        m_holdInterrupt = false;
    } else if (m_regs.value(Row::INTCON) & Intcon::GIE) {
        if (const int source = pendingInterrupt()) {
            return INTERUPT(source);
        }
    }
    return Result::Ok;
}

void Chip::prepare(InstructionContext& ctx) const
{
    const Code& code = m_code[static_cast<std::size_t>(m_pc)];
    ctx = InstructionContext{};
    ctx.pc = m_pc;
    ctx.kind = static_cast<K>(code.kind);
    ctx.LiteralValue = code.operand;
    ctx.DestBits = code.bits;
    ctx.Destination = code.bits != 0 || ctx.kind == K::BCF || ctx.kind == K::BSF ? 'F' : 'W';

    const std::uint8_t w = m_regs.value(Row::W);
    int v = 0;
    if (hasFileOperand(ctx.kind)) {
        int row = code.operand + 1 + ((m_regs.value(Row::STATUS) & Status::RP0) ? 128 : 0);
        if (row == Row::INDF || row == Row::INDF1) {
            row = m_regs.value(Row::FSR) + 1;
            ctx.IndirectAccess = true;
        }
        ctx.OperandRow = row;
        ctx.unimplemented = RegisterFile::isUnimplemented(row);
        ctx.oldOperandValue = m_regs.value(row);
        switch (row) {
        case Row::PORTA:
            v = m_regs.PortAPins;
            break;
        case Row::PORTB:
            v = m_regs.PortBPins;
            break;
        case Row::PCL:
        case Row::PCL1:
            // PCL reads as the address of the next instruction while this one executes.
            v = (m_pc + 1) & 0xFF;
            break;
        default:
            v = ctx.oldOperandValue;
            break;
        }
    } else {
        ctx.OperandRow = 1;
    }
    ctx.operandValue = v;

    const int mask = code.bits;
    const int literal = code.operand;
    switch (ctx.kind) {
    case K::NOP:
        break;
    case K::RETURN:
    case K::RETFIE:
        ctx.cycles = 2;
        break;
    case K::SLEEP:
        ctx.ResultValue = (m_regs.value(Row::STATUS) & 0xF7) | Status::TO;
        break;
    case K::CLRWDT:
        ctx.ResultValue = m_regs.value(Row::STATUS) | Status::TO | Status::PD;
        break;
    case K::MOVWF:
        ctx.ResultValue = w;
        ctx.writesResult = true;
        break;
    case K::CLRW:
    case K::CLRF:
        ctx.ResultValue = 0;
        ctx.writesResult = true;
        ctx.FlagsPending = true;
        break;
    case K::SUBWF:
        subtract(ctx, v, w);
        ctx.writesResult = true;
        break;
    case K::DECF:
    case K::DECFSZ:
        ctx.ResultValue = (v - 1) & 0xFF;
        ctx.writesResult = true;
        ctx.FlagsPending = ctx.kind == K::DECF;
        ctx.SkipPending = ctx.kind == K::DECFSZ && ctx.ResultValue == 0;
        break;
    case K::INCF:
    case K::INCFSZ:
        ctx.ResultValue = (v + 1) & 0xFF;
        ctx.writesResult = true;
        ctx.FlagsPending = ctx.kind == K::INCF;
        ctx.SkipPending = ctx.kind == K::INCFSZ && ctx.ResultValue == 0;
        break;
    case K::IORWF:
        ctx.ResultValue = v | w;
        ctx.writesResult = ctx.FlagsPending = true;
        break;
    case K::ANDWF:
        ctx.ResultValue = v & w;
        ctx.writesResult = ctx.FlagsPending = true;
        break;
    case K::XORWF:
        ctx.ResultValue = v ^ w;
        ctx.writesResult = ctx.FlagsPending = true;
        break;
    case K::ADDWF:
        add(ctx, v, w);
        ctx.writesResult = true;
        break;
    case K::MOVF:
        ctx.ResultValue = v;
        ctx.writesResult = ctx.FlagsPending = true;
        break;
    case K::COMF:
        ctx.ResultValue = 255 - v;
        ctx.writesResult = ctx.FlagsPending = true;
        break;
    case K::RRF:
        ctx.ResultValue = (v >> 1) | ((m_regs.value(Row::STATUS) & Status::C) ? 0x80 : 0);
        ctx.CarryResult = static_cast<std::uint8_t>(v & 1);
        ctx.writesResult = true;
        break;
    case K::RLF:
        ctx.ResultValue = ((v << 1) & 0xFF) | (m_regs.value(Row::STATUS) & Status::C);
        ctx.CarryResult = static_cast<std::uint8_t>((v >> 7) & 1);
        ctx.writesResult = true;
        break;
    case K::SWAPF:
        ctx.ResultValue = ((v << 4) & 0xF0) | (v >> 4);
        ctx.writesResult = true;
        break;
    case K::BCF:
        ctx.ResultValue = v & ~mask & 0xFF;
        ctx.writesResult = true;
        break;
    case K::BSF:
        ctx.ResultValue = v | mask;
        ctx.writesResult = true;
        break;
    case K::BTFSC:
        ctx.ResultValue = v;
        ctx.SkipPending = (v & mask) == 0;
        break;
    case K::BTFSS:
        ctx.ResultValue = v;
        ctx.SkipPending = (v & mask) == mask;
        break;
    case K::CALL:
    case K::GOTO:
        ctx.nextPc = literal;
        ctx.cycles = 2;
        break;
    case K::MOVLW:
        ctx.ResultValue = literal;
        ctx.writesResult = true;
        break;
    case K::RETLW:
        ctx.ResultValue = literal;
        ctx.writesResult = true;
        ctx.cycles = 2;
        break;
    case K::IORLW:
        ctx.ResultValue = w | literal;
        ctx.writesResult = ctx.FlagsPending = true;
        break;
    case K::ANDLW:
        ctx.ResultValue = w & literal;
        ctx.writesResult = ctx.FlagsPending = true;
        break;
    case K::XORLW:
        ctx.ResultValue = w ^ literal;
        ctx.writesResult = ctx.FlagsPending = true;
        break;
    case K::SUBLW:
        subtract(ctx, literal, w);
        ctx.writesResult = true;
        break;
    case K::ADDLW:
        add(ctx, literal, w);
        ctx.writesResult = true;
        break;
    case K::TRIS:
    case K::OPTION:
        break; // refused at load
    }
    if (ctx.kind >= K::MOVLW) {
        ctx.Destination = 'W';
    }
}

void Chip::updateUnlock(const InstructionContext& ctx)
{
    switch (ctx.kind) {
    case K::CLRW:
    case K::CLRWDT:
    case K::BTFSC:
    case K::BTFSS:
    case K::RETURN:
    case K::RETLW:
    case K::RETFIE:
        break;
    case K::MOVLW:
        if (m_unlockState == 0 && ctx.LiteralValue == 0x55) {
            m_unlockState = 1;
        } else if (m_unlockState == 2 && ctx.LiteralValue == 0xAA) {
            m_unlockState = 3;
        } else {
            m_unlockState = 0;
        }
        break;
    case K::MOVWF:
        if (ctx.OperandRow == Row::EECON2 && (m_unlockState == 1 || m_unlockState == 3)) {
            ++m_unlockState;
        } else {
            m_unlockState = 0;
        }
        break;
    case K::BSF:
        if (ctx.OperandRow == Row::EECON1 && ctx.DestBits == Eecon1::WR && m_unlockState == 4) {
            m_unlockState = 5;
        } else if (m_unlockState != 5) {
            m_unlockState = 0;
        }
        break;
    default:
        if (hasFileOperand(ctx.kind)) {
            if (m_unlockState != 5) {
                m_unlockState = 0;
            }
        } else {
            m_unlockState = 0; // NOP, SLEEP, CALL, GOTO and the other literal instructions
        }
        break;
    }
}

Chip::Result Chip::control(InstructionContext& ctx)
{
    updateUnlock(ctx);
    if (ctx.OperandRow == Row::PORTB) {
        m_portBAccess = true; // reading or writing PORTB ends a change mismatch
    }
    switch (ctx.kind) {
    case K::CALL:
        if (!pushReturn(static_cast<std::uint16_t>(m_pc + 1), false)) {
            return Result::StackOverflow;
        }
        return jumpTo(ctx.LiteralValue, ctx) ? Result::Ok : Result::Crash;
    case K::GOTO:
        return jumpTo(ctx.LiteralValue, ctx) ? Result::Ok : Result::Crash;
    case K::RETURN:
    case K::RETLW:
        return popReturn(ctx);
    case K::RETFIE: {
        const Result popped = popReturn(ctx);
        if (popped == Result::Ok) {
            m_regs.setValue(Row::INTCON, m_regs.value(Row::INTCON) | Intcon::GIE);
        }
        return popped;
    }
    default:
        return Result::Ok;
    }
}

void Chip::startEepromAccess(std::uint8_t before, std::uint8_t after)
{
    if (after & Eecon1::RD) {
        m_regs.setValue(Row::EEDATA, m_eeprom[m_regs.value(Row::EEADR) & 0x3F]);
        m_regs.setValue(Row::EECON1, m_regs.value(Row::EECON1) & ~Eecon1::RD);
    }
    if ((after & Eecon1::WREN) && !(before & Eecon1::WR) && (after & Eecon1::WR) && m_unlockState == 5) {
        m_eepromWriteData = m_regs.value(Row::EEDATA);
        m_eepromWriteAddress = m_regs.value(Row::EEADR) & 0x3F;
        m_eepromWriteTicks = 100;
        m_unlockState = 0;
    }
}

bool Chip::writeRegister(int row, std::uint8_t value, InstructionContext* ctx)
{
    if (RegisterFile::isUnimplemented(row)) {
        return true;
    }
    const std::uint8_t stored = m_regs.RAMNewDataCheck(value, row);
    switch (row) {
    case Row::INDF:
    case Row::INDF1:
        return true; // INDF through FSR = 0 or 80h: no register
    case Row::PCL:
    case Row::PCL1: {
        m_regs.setValue(row, stored);
        InstructionContext local;
        InstructionContext& jump = ctx ? *ctx : local;
        return jumpTo((m_regs.value(Row::PCLATH) << 8) | stored, jump);
    }
    case Row::TMR0:
        m_regs.setValue(row, stored);
        m_timer0.written();
        return true;
    case Row::PORTA:
        m_regs.setValue(row, stored);
        m_regs.PortAControl();
        return true;
    case Row::PORTB:
        m_regs.setValue(row, stored);
        m_regs.PortBControl();
        return true;
    case Row::TRISA:
        m_regs.setValue(row, stored);
        m_regs.TrisAShadow = stored;
        m_regs.PortAControl();
        return true;
    case Row::TRISB:
        m_regs.setValue(row, stored);
        m_regs.TrisBShadow = stored;
        m_regs.PortBControl();
        return true;
    case Row::OPTION:
        m_regs.setValue(row, stored);
        m_timer0.SetPrescale(stored);
        m_regs.PortBControl();
        return true;
    case Row::EECON1: {
        const std::uint8_t before = m_regs.value(row);
        m_regs.setValue(row, stored);
        startEepromAccess(before, stored);
        return true;
    }
    default:
        m_regs.setValue(row, stored);
        return true;
    }
}

void Chip::clearWatchdog()
{
    m_wdtCount = 0;
    if (m_timer0.prescalerOnWatchdog()) {
        m_timer0.PrescaleCount = 0;
    }
}

Chip::Result Chip::writeResult(InstructionContext& ctx)
{
    if (ctx.kind == K::SLEEP || ctx.kind == K::CLRWDT) {
        m_regs.SetStatusValue(static_cast<std::uint8_t>(ctx.ResultValue));
        clearWatchdog();
        return Result::Ok;
    }
    if (!ctx.writesResult) {
        return Result::Ok;
    }
    if (ctx.Destination == 'W') {
        m_regs.setValue(Row::W, static_cast<std::uint8_t>(ctx.ResultValue));
        return Result::Ok;
    }
    return writeRegister(ctx.OperandRow, static_cast<std::uint8_t>(ctx.ResultValue), &ctx) ? Result::Ok : Result::Crash;
}

void Chip::writeFlags(const InstructionContext& ctx)
{
    if (!ctx.FlagsPending && ctx.CarryResult == 255 && ctx.DigitCarryResult == 255) {
        return;
    }
    std::uint8_t status = m_regs.value(Row::STATUS);
    if (ctx.FlagsPending) {
        setBit(status, Status::Z, ctx.ResultValue == 0);
    }
    if (ctx.CarryResult != 255) {
        setBit(status, Status::C, ctx.CarryResult != 0);
    }
    if (ctx.DigitCarryResult != 255) {
        setBit(status, Status::DC, ctx.DigitCarryResult != 0);
    }
    m_regs.setValue(Row::STATUS, status);
}

void Chip::PortBChangeIRQTest()
{
    const std::uint8_t pins = m_regs.PortBPins;
    const std::uint8_t intcon = m_regs.value(Row::INTCON);
    std::uint8_t flags = 0;
    // Only the inputs among RB7..RB4 take part in the change test.
    m_portBMismatch = ((pins ^ m_portBRef) & 0xF0 & m_regs.TrisBShadow) != 0;
    if (m_portBMismatch) {
        flags |= Intcon::RBIF;
    }
    const std::uint8_t rb0 = pins & 1;
    if (rb0 != m_rb0Last) {
        const bool rising = (m_regs.value(Row::OPTION) & Option::INTEDG) != 0;
        if (rising == (rb0 == 1)) {
            flags |= Intcon::INTF;
        }
        m_rb0Last = rb0;
    }
    if (flags && (intcon & flags) != flags) {
        m_regs.SetIRQFlag(flags);
    }
}

void Chip::RTCCWDTAdjust(int cycles)
{
    m_cycles += static_cast<std::uint64_t>(cycles);
    PortBChangeIRQTest();
    // An overflow in an instruction's last cycle sets T0IF as the next instruction begins: the chip completes
    // that instruction before it takes the interrupt.
    const bool wasPending = pendingInterrupt() != 0;
    bool overflowInNextCycle = false;
    if (m_timer0.externalClock()) {
        if (m_timer0.CheckExternalRA4Clock(m_regs.PortAPins)) {
            m_timer0.UpDateRTCC(1, m_regs);
        }
    } else if (const int counted = m_timer0.countedCycles(cycles)) {
        overflowInNextCycle = m_timer0.UpDateRTCC(counted, m_regs);
    }
    if (overflowInNextCycle && !wasPending) {
        m_holdInterrupt = true;
    }
    if (m_wdtTimeout) {
        m_wdtTimeout = false;
        if (m_timer0.prescalerOnWatchdog()) {
            if (++m_timer0.PrescaleCount >= m_timer0.PrescaleRatio()) {
                m_timer0.PrescaleCount = 0;
                m_wdtResetPending = true;
            }
        } else {
            m_wdtResetPending = true;
        }
    }
}

Chip::Result Chip::finish(InstructionContext& ctx)
{
    int cycles = ctx.cycles;
    if (!ctx.PcAlreadySet) {
        int next = m_pc + 1;
        if (!validTarget(next)) {
            RTCCWDTAdjust(cycles);
            return crashAt(next);
        }
        if (ctx.SkipPending) {
            ++next;
            ++cycles; // the skipped word runs as a forced NOP
            if (!validTarget(next)) {
                RTCCWDTAdjust(cycles);
                return crashAt(next);
            }
        }
        m_pc = next;
    }
    RTCCWDTAdjust(cycles);
    if (m_portBAccess) {
        m_portBAccess = false;
        m_portBRef = m_regs.PortBPins & 0xF0;
        m_portBMismatch = false;
    }
    if (ctx.kind == K::SLEEP) {
        m_asleep = true;
    }
    return Result::Ok;
}

Chip::Result Chip::step()
{
    Result result = begin();
    if (result != Result::Ok) {
        return result;
    }
    InstructionContext ctx;
    prepare(ctx);
    if ((result = control(ctx)) != Result::Ok || (result = writeResult(ctx)) != Result::Ok) {
        return result;
    }
    writeFlags(ctx);
    return finish(ctx);
}

bool Chip::ProcessSleepCommand()
{
    if (!m_asleep) {
        return false;
    }
    PortBChangeIRQTest();
    const bool interrupt = pendingInterrupt() != 0;
    if (!interrupt && !m_wdtTimeout) {
        return false;
    }
    m_asleep = false;
    std::uint8_t status = m_regs.value(Row::STATUS) & ~Status::PD;
    if (m_wdtTimeout) {
        m_wdtTimeout = false;
        status &= ~Status::TO;
    } else {
        status |= Status::TO;
        // With GIE set the instruction after SLEEP runs before the vector.
        m_holdInterrupt = (m_regs.value(Row::INTCON) & Intcon::GIE) != 0;
    }
    m_regs.SetStatusValue(status);
    return true;
}

void Chip::Timer2Tick()
{
    if (m_eepromWriteTicks > 0 && --m_eepromWriteTicks == 0) {
        m_regs.setValue(Row::EECON1,
                        static_cast<std::uint8_t>((m_regs.value(Row::EECON1) & ~Eecon1::WR) | Eecon1::EEIF));
        m_eeprom[static_cast<std::size_t>(m_eepromWriteAddress)] = m_eepromWriteData;
    }
    if (m_timersDone && m_wdtEnabled) {
        if (m_wdtCount < m_wdtPeriod) {
            ++m_wdtCount;
        } else {
            m_wdtCount = 0;
            m_wdtTimeout = true;
        }
    }
}

} // namespace kivosim
