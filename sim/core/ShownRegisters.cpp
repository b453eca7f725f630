/*
 * Keeps the register panels at their old look while an instruction's results wait for the sprite.
 * takeBefore copies the rows and the pins, hold and release set or clear a flag per row, and the
 * readers choose between the copy and the live register file by that flag. The flag copies nothing
 * itself, so takeBefore has to run before the register file changes.
 */
#include "sim/core/ShownRegisters.h"

#include "lib/pic/RegisterFile.h"
#include "sim/core/DefinedMarks.h"
#include "sim/core/MicroStepScript.h"

namespace kivosim {

int ShownRegisters::rowDeliveredBy(int code, int resultRow)
{
    using namespace stepcode;
    switch (code) {
    case kTmr0:
        return Row::TMR0;
    case kPcl:
    case kShowPc:
        return Row::PCL;
    case kStatus:
    case kStatusClearWdt:
        return Row::STATUS;
    case kFsr:
        return Row::FSR;
    case kPortA:
        return Row::PORTA;
    case kPortB:
        return Row::PORTB;
    case kEedata:
        return Row::EEDATA;
    case kEeadr:
        return Row::EEADR;
    case kPclath:
        return Row::PCLATH;
    case kIntcon:
        return Row::INTCON;
    case kOption:
        return Row::OPTION;
    case kTrisA:
        return Row::TRISA;
    case kTrisB:
        return Row::TRISB;
    case kEecon1:
        return Row::EECON1;
    // The row here depends on the instruction, so the caller passes it in.
    case kRamData:
        return resultRow;
    case kWReg:
        return Row::W;
    default:
        return 0;
    }
}

void ShownRegisters::takeBefore(const RegisterFile& registers, const DefinedMarks& marks)
{
    for (int row = 0; row < Row::Count; ++row) {
        m_value[static_cast<std::size_t>(row)] = registers.value(row);
        m_defined[static_cast<std::size_t>(row)] = marks.ValueDefined(registers, row);
    }
    m_portAPins = registers.PortAPins;
    m_portBPins = registers.PortBPins;
}

void ShownRegisters::setHeld(int row, bool held)
{
    // Row 0 is what rowDeliveredBy returns for a step without a row, so callers may pass its
    // answer on unchecked.
    if (row <= 0 || !RegisterFile::isValidRow(row)) {
        return;
    }
    m_held[static_cast<std::size_t>(row)] = held;
    // Both rows of a twinned register change together; otherwise one bank would show the new value
    // while the other still showed the old.
    if (RegisterFile::TestForDuplication(row)) {
        m_held[static_cast<std::size_t>(RegisterFile::twinRow(row))] = held;
    }
}

void ShownRegisters::hold(int row)
{
    setHeld(row, true);
}

void ShownRegisters::release(int row)
{
    setHeld(row, false);
}

void ShownRegisters::releaseAll()
{
    m_held.fill(false);
}

std::uint8_t ShownRegisters::value(const RegisterFile& registers, int row) const
{
    return held(row) ? m_value[static_cast<std::size_t>(row)] : registers.value(row);
}

bool ShownRegisters::defined(const RegisterFile& registers, const DefinedMarks& marks, int row) const
{
    return held(row) ? m_defined[static_cast<std::size_t>(row)] : marks.ValueDefined(registers, row);
}

std::uint8_t ShownRegisters::portAPins(const RegisterFile& registers) const
{
    return held(Row::PORTA) || held(Row::TRISA) ? m_portAPins : registers.PortAPins;
}

std::uint8_t ShownRegisters::portBPins(const RegisterFile& registers) const
{
    // Any one of the three held rows keeps the whole old pin picture, even when the other two are
    // already released.
    return held(Row::PORTB) || held(Row::TRISB) || held(Row::OPTION) ? m_portBPins : registers.PortBPins;
}

} // namespace kivosim
