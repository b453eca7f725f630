#include "Chip.h"

#include "platform/core/Messages.h"
#include "sim/core/Decode.h"

#define KIVO_HOT [[gnu::always_inline]] inline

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

KIVO_HOT bool Chip::jump(int target)
{
    if (!validTarget(target)) {
        m_crashAddress = target;
        return false;
    }
    m_pc = target;
    return true;
}

KIVO_HOT bool Chip::jumpTo(int target, InstructionContext& ctx)
{
    ctx.PcAlreadySet = true;
    ctx.cycles = 2;
    if (!jump(target)) {
        return false;
    }
    ctx.nextPc = m_pc;
    return true;
}

KIVO_HOT int Chip::pendingInterruptImpl() const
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

KIVO_HOT Chip::Result Chip::popAndReturn(K kind)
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
    if (!jump(address)) {
        return Result::Crash;
    }
    if (kind == K::RETFIE) {
        m_regs.setValue(Row::INTCON, m_regs.value(Row::INTCON) | Intcon::GIE);
    }
    return Result::Ok;
}

KIVO_HOT Chip::Result Chip::callTo(int target)
{
    if (!pushReturn(static_cast<std::uint16_t>(m_pc + 1), false)) {
        return Result::StackOverflow;
    }
    return jump(target) ? Result::Ok : Result::Crash;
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

// The row an instruction's file address reaches: RP0 picks the bank, INDF goes through FSR to either bank.
KIVO_HOT int Chip::fileRow(int address) const
{
    if (address == 0) {
        return m_regs.value(Row::FSR) + 1;
    }
    return address + 1 + ((m_regs.value(Row::STATUS) & Status::RP0) ? 128 : 0);
}

// A file register as an instruction reads it: ports give their pins, not their latches.
KIVO_HOT int Chip::readFile(int row) const
{
    switch (row) {
    case Row::PORTA:
        return m_regs.PortAPins;
    case Row::PORTB:
        return m_regs.PortBPins;
    case Row::PCL:
    case Row::PCL1:
        // PCL reads as the address of the next instruction while this one executes.
        return (m_pc + 1) & 0xFF;
    default:
        return m_regs.value(row);
    }
}

KIVO_HOT Chip::Result Chip::beginImpl()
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
        if (const int source = pendingInterruptImpl()) {
            return INTERUPT(source);
        }
    }
    return Result::Ok;
}

KIVO_HOT void Chip::prepareImpl(InstructionContext& ctx) const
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
        const int row = fileRow(code.operand);
        ctx.IndirectAccess = (code.operand & 0x7F) == 0;
        ctx.OperandRow = row;
        ctx.unimplemented = RegisterFile::isUnimplemented(row);
        ctx.oldOperandValue = m_regs.value(row);
        v = readFile(row);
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

KIVO_HOT void Chip::updateUnlock(K kind, int row, int bits, int literal)
{
    switch (kind) {
    case K::CLRW:
    case K::CLRWDT:
    case K::BTFSC:
    case K::BTFSS:
    case K::RETURN:
    case K::RETLW:
    case K::RETFIE:
        break;
    case K::MOVLW:
        if (m_unlockState == 0 && literal == 0x55) {
            m_unlockState = 1;
        } else if (m_unlockState == 2 && literal == 0xAA) {
            m_unlockState = 3;
        } else {
            m_unlockState = 0;
        }
        break;
    case K::MOVWF:
        if (row == Row::EECON2 && (m_unlockState == 1 || m_unlockState == 3)) {
            ++m_unlockState;
        } else {
            m_unlockState = 0;
        }
        break;
    case K::BSF:
        if (row == Row::EECON1 && bits == Eecon1::WR && m_unlockState == 4) {
            m_unlockState = 5;
        } else if (m_unlockState != 5) {
            m_unlockState = 0;
        }
        break;
    default:
        if (hasFileOperand(kind)) {
            if (m_unlockState != 5) {
                m_unlockState = 0;
            }
        } else {
            m_unlockState = 0; // NOP, SLEEP, CALL, GOTO and the other literal instructions
        }
        break;
    }
}

KIVO_HOT Chip::Result Chip::controlImpl(InstructionContext& ctx)
{
    updateUnlock(ctx.kind, ctx.OperandRow, ctx.DestBits, ctx.LiteralValue);
    if (ctx.OperandRow == Row::PORTB) {
        m_portBAccess = true; // reading or writing PORTB ends a change mismatch
    }
    Result result = Result::Ok;
    switch (ctx.kind) {
    case K::CALL:
        result = callTo(ctx.LiteralValue);
        break;
    case K::GOTO:
        result = jump(ctx.LiteralValue) ? Result::Ok : Result::Crash;
        break;
    case K::RETURN:
    case K::RETLW:
    case K::RETFIE:
        result = popAndReturn(ctx.kind);
        break;
    default:
        return Result::Ok;
    }
    ctx.PcAlreadySet = true;
    ctx.nextPc = m_pc;
    return result;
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

KIVO_HOT Chip::Write Chip::writeRegisterImpl(int row, std::uint8_t value)
{
    if (row >= Row::FirstGeneral && row <= Row::LastGeneral) {
        m_regs.setValue(row, value);
        return Write::Stored;
    }
    if (RegisterFile::isUnimplemented(row)) {
        return Write::Stored;
    }
    const std::uint8_t stored = m_regs.RAMNewDataCheck(value, row);
    switch (row) {
    case Row::INDF:
    case Row::INDF1:
        return Write::Stored; // INDF through FSR = 0 or 80h: no register
    case Row::PCL:
    case Row::PCL1:
        m_regs.setValue(row, stored);
        return jump((m_regs.value(Row::PCLATH) << 8) | stored) ? Write::Jumped : Write::Crashed;
    case Row::TMR0:
        m_regs.setValue(row, stored);
        m_timer0.written();
        return Write::Stored;
    case Row::PORTA:
        m_regs.setValue(row, stored);
        m_regs.PortAControl();
        return Write::Stored;
    case Row::PORTB:
        m_regs.setValue(row, stored);
        m_regs.PortBControl();
        return Write::Stored;
    case Row::TRISA:
        m_regs.setValue(row, stored);
        m_regs.TrisAShadow = stored;
        m_regs.PortAControl();
        return Write::Stored;
    case Row::TRISB:
        m_regs.setValue(row, stored);
        m_regs.TrisBShadow = stored;
        m_regs.PortBControl();
        return Write::Stored;
    case Row::OPTION:
        m_regs.setValue(row, stored);
        m_timer0.SetPrescale(stored);
        m_regs.PortBControl();
        return Write::Stored;
    case Row::EECON1: {
        const std::uint8_t before = m_regs.value(row);
        m_regs.setValue(row, stored);
        startEepromAccess(before, stored);
        return Write::Stored;
    }
    default:
        m_regs.setValue(row, stored);
        return Write::Stored;
    }
}

void Chip::clearWatchdog()
{
    m_wdtCount = 0;
    if (m_timer0.prescalerOnWatchdog()) {
        m_timer0.PrescaleCount = 0;
    }
}

KIVO_HOT Chip::Result Chip::writeResultImpl(InstructionContext& ctx)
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
    const Write written = writeRegisterImpl(ctx.OperandRow, static_cast<std::uint8_t>(ctx.ResultValue));
    if (written != Write::Stored) {
        ctx.PcAlreadySet = true;
        ctx.cycles = 2;
        ctx.nextPc = m_pc;
    }
    return written == Write::Crashed ? Result::Crash : Result::Ok;
}

KIVO_HOT void Chip::writeFlagsImpl(const InstructionContext& ctx)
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

KIVO_HOT void Chip::PortBChangeIRQTest()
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

KIVO_HOT void Chip::RTCCWDTAdjust(int cycles)
{
    m_cycles += static_cast<std::uint64_t>(cycles);
    PortBChangeIRQTest();
    // An overflow in an instruction's last cycle sets T0IF as the next instruction begins: the chip completes
    // that instruction before it takes the interrupt.
    const std::uint8_t intconBefore = m_regs.value(Row::INTCON);
    bool overflowInNextCycle = false;
    if (m_timer0.externalClock()) {
        if (m_timer0.CheckExternalRA4Clock(m_regs.PortAPins)) {
            m_timer0.UpDateRTCC(1, m_regs);
        }
    } else if (const int counted = m_timer0.countedCycles(cycles)) {
        overflowInNextCycle = m_timer0.UpDateRTCC(counted, m_regs);
    }
    if (overflowInNextCycle) {
        const bool wasPending = (intconBefore & (intconBefore >> 3) & 0x07) ||
                                ((intconBefore & Intcon::EEIE) && (m_regs.value(Row::EECON1) & Eecon1::EEIF));
        if (!wasPending) {
            m_holdInterrupt = true;
        }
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

KIVO_HOT Chip::Result Chip::finishImpl(InstructionContext& ctx)
{
    return endInstruction(ctx.kind, ctx.cycles, ctx.PcAlreadySet, ctx.SkipPending);
}

KIVO_HOT Chip::Result Chip::endInstruction(K kind, int cycles, bool pcSet, bool skip)
{
    if (!pcSet) {
        int next = m_pc + 1;
        if (!validTarget(next)) {
            RTCCWDTAdjust(cycles);
            return crashAt(next);
        }
        if (skip) {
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
    if (kind == K::SLEEP) {
        m_asleep = true;
    }
    return Result::Ok;
}

int Chip::pendingInterrupt() const
{
    return pendingInterruptImpl();
}

bool Chip::writeRegister(int row, std::uint8_t value, InstructionContext* ctx)
{
    const Write written = writeRegisterImpl(row, value);
    if (ctx && written != Write::Stored) {
        ctx->PcAlreadySet = true;
        ctx->cycles = 2;
        ctx->nextPc = m_pc;
    }
    return written != Write::Crashed;
}

Chip::Result Chip::begin()
{
    return beginImpl();
}

void Chip::prepare(InstructionContext& ctx) const
{
    prepareImpl(ctx);
}

Chip::Result Chip::control(InstructionContext& ctx)
{
    return controlImpl(ctx);
}

Chip::Result Chip::writeResult(InstructionContext& ctx)
{
    return writeResultImpl(ctx);
}

void Chip::writeFlags(const InstructionContext& ctx)
{
    writeFlagsImpl(ctx);
}

Chip::Result Chip::finish(InstructionContext& ctx)
{
    return finishImpl(ctx);
}

// The whole instruction in one pass: the same rules as the phases, without the context they hand on.
Chip::Result Chip::step()
{
    Result result = beginImpl();
    if (result != Result::Ok) {
        return result;
    }
    const Code code = m_code[static_cast<std::size_t>(m_pc)];
    const auto kind = static_cast<K>(code.kind);
    const int literal = code.operand;
    const std::uint8_t w = m_regs.value(Row::W);

    int row = Row::INDF;
    int v = 0;
    if (hasFileOperand(kind)) {
        row = fileRow(code.operand);
        v = readFile(row);
        if (row == Row::PORTB) {
            m_portBAccess = true;
        }
    }
    updateUnlock(kind, row, code.bits, literal);

    int r = 0;
    bool toFile = code.bits != 0;
    bool store = true;
    bool zero = false;          // Z follows the result
    int carry = -1, digit = -1; // C and DC to write, -1 = unchanged
    bool skip = false;
    int cycles = 1;
    switch (kind) {
    case K::NOP:
    case K::TRIS:
    case K::OPTION:
        store = false;
        break;
    case K::RETURN:
    case K::RETFIE:
    case K::RETLW:
        if ((result = popAndReturn(kind)) != Result::Ok) {
            return result;
        }
        cycles = 2;
        if (kind != K::RETLW) {
            return endInstruction(kind, cycles, true, false);
        }
        r = literal;
        toFile = false;
        break;
    case K::SLEEP:
    case K::CLRWDT: {
        const std::uint8_t status = m_regs.value(Row::STATUS);
        m_regs.SetStatusValue(kind == K::SLEEP ? static_cast<std::uint8_t>((status & 0xF7) | Status::TO)
                                               : static_cast<std::uint8_t>(status | Status::TO | Status::PD));
        clearWatchdog();
        store = false;
        break;
    }
    case K::MOVWF:
        r = w;
        toFile = true;
        break;
    case K::CLRW:
    case K::CLRF:
        zero = true;
        break;
    case K::SUBWF:
        r = (v - w) & 0xFF;
        carry = v >= w;
        digit = (v & 0x0F) >= (w & 0x0F);
        zero = true;
        break;
    case K::DECF:
    case K::DECFSZ:
        r = (v - 1) & 0xFF;
        zero = kind == K::DECF;
        skip = kind == K::DECFSZ && r == 0;
        break;
    case K::INCF:
    case K::INCFSZ:
        r = (v + 1) & 0xFF;
        zero = kind == K::INCF;
        skip = kind == K::INCFSZ && r == 0;
        break;
    case K::IORWF:
        r = v | w;
        zero = true;
        break;
    case K::ANDWF:
        r = v & w;
        zero = true;
        break;
    case K::XORWF:
        r = v ^ w;
        zero = true;
        break;
    case K::ADDWF:
        r = (v + w) & 0xFF;
        carry = v + w > 0xFF;
        digit = (v & 0x0F) + (w & 0x0F) > 0x0F;
        zero = true;
        break;
    case K::MOVF:
        r = v;
        zero = true;
        break;
    case K::COMF:
        r = 255 - v;
        zero = true;
        break;
    case K::RRF:
        r = (v >> 1) | ((m_regs.value(Row::STATUS) & Status::C) ? 0x80 : 0);
        carry = v & 1;
        break;
    case K::RLF:
        r = ((v << 1) & 0xFF) | (m_regs.value(Row::STATUS) & Status::C);
        carry = (v >> 7) & 1;
        break;
    case K::SWAPF:
        r = ((v << 4) & 0xF0) | (v >> 4);
        break;
    case K::BCF:
        r = v & ~code.bits & 0xFF;
        toFile = true;
        break;
    case K::BSF:
        r = v | code.bits;
        toFile = true;
        break;
    case K::BTFSC:
        skip = (v & code.bits) == 0;
        store = false;
        break;
    case K::BTFSS:
        skip = (v & code.bits) == code.bits;
        store = false;
        break;
    case K::CALL:
    case K::GOTO:
        result = kind == K::CALL ? callTo(literal) : (jump(literal) ? Result::Ok : Result::Crash);
        if (result != Result::Ok) {
            return result;
        }
        return endInstruction(kind, 2, true, false);
    case K::MOVLW:
        r = literal;
        toFile = false;
        break;
    case K::IORLW:
        r = w | literal;
        zero = true;
        toFile = false;
        break;
    case K::ANDLW:
        r = w & literal;
        zero = true;
        toFile = false;
        break;
    case K::XORLW:
        r = w ^ literal;
        zero = true;
        toFile = false;
        break;
    case K::SUBLW:
        r = (literal - w) & 0xFF;
        carry = literal >= w;
        digit = (literal & 0x0F) >= (w & 0x0F);
        zero = true;
        toFile = false;
        break;
    case K::ADDLW:
        r = (literal + w) & 0xFF;
        carry = literal + w > 0xFF;
        digit = (literal & 0x0F) + (w & 0x0F) > 0x0F;
        zero = true;
        toFile = false;
        break;
    }

    bool pcSet = kind == K::RETLW;
    if (store) {
        if (!toFile) {
            m_regs.setValue(Row::W, static_cast<std::uint8_t>(r));
        } else {
            const Write written = writeRegisterImpl(row, static_cast<std::uint8_t>(r));
            if (written == Write::Crashed) {
                return Result::Crash;
            }
            if (written == Write::Jumped) {
                pcSet = true;
                cycles = 2;
            }
        }
    }
    if (zero || carry >= 0 || digit >= 0) {
        std::uint8_t status = m_regs.value(Row::STATUS);
        if (zero) {
            setBit(status, Status::Z, r == 0);
        }
        if (carry >= 0) {
            setBit(status, Status::C, carry != 0);
        }
        if (digit >= 0) {
            setBit(status, Status::DC, digit != 0);
        }
        m_regs.setValue(Row::STATUS, status);
    }
    return endInstruction(kind, cycles, pcSet, skip);
}

bool Chip::ProcessSleepCommand()
{
    if (!m_asleep) {
        return false;
    }
    PortBChangeIRQTest();
    const bool interrupt = pendingInterruptImpl() != 0;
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
