/*
 * Writes a chip's registers, general RAM and EEPROM as hex text in a fixed order, followed by the
 * step and cycle counts in decimal.
 */
#include "ChipStateReport.h"

#include "Pic16F84.h"

namespace kivosim {

void printChipState(const Pic16F84& chip, std::uint64_t steps, std::FILE* out)
{
    const RegisterFile& r = chip.registers();
    std::fprintf(out,
                 "PC=%04X W=%02X STATUS=%02X FSR=%02X PCLATH=%02X INTCON=%02X TMR0=%02X OPTION=%02X TRISA=%02X "
                 "TRISB=%02X\n",
                 chip.pc(), chip.w(), r.value(Row::STATUS), r.value(Row::FSR), r.value(Row::PCLATH),
                 r.value(Row::INTCON), r.value(Row::TMR0), r.value(Row::OPTION), r.value(Row::TRISA),
                 r.value(Row::TRISB));
    std::fprintf(out, "RAM");
    // LastGeneral is itself a register row, so the bound is inclusive.
    for (int row = Row::FirstGeneral; row <= Row::LastGeneral; ++row) {
        std::fprintf(out, " %02X", r.value(row));
    }
    std::fprintf(out, "\nEEPROM");
    for (std::uint8_t byte : chip.eeprom()) {
        std::fprintf(out, " %02X", byte);
    }
    // The casts match %llu, since std::uint64_t may be a different type on some platforms.
    std::fprintf(out, "\nSTEPS %llu CYCLES %llu\n", static_cast<unsigned long long>(steps),
                 static_cast<unsigned long long>(chip.cycles()));
}

} // namespace kivosim
