#pragma once

#include <cstdint>

// The PIC16F84 register map as register rows (row = address + 1; bank 1 rows are address + 129; W is row 258)
// and the bits of its special registers, in the chip's spelling.
namespace kivosim {

namespace Row {
constexpr int INDF = 1;
constexpr int TMR0 = 2;
constexpr int PCL = 3;
constexpr int STATUS = 4;
constexpr int FSR = 5;
constexpr int PORTA = 6;
constexpr int PORTB = 7;
constexpr int Unused07 = 8;
constexpr int EEDATA = 9;
constexpr int EEADR = 10;
constexpr int PCLATH = 11;
constexpr int INTCON = 12;
constexpr int FirstGeneral = 13; // 0Ch
constexpr int LastGeneral = 80;  // 4Fh
constexpr int INDF1 = 129;
constexpr int OPTION = 130;
constexpr int PCL1 = 131;
constexpr int STATUS1 = 132;
constexpr int FSR1 = 133;
constexpr int TRISA = 134;
constexpr int TRISB = 135;
constexpr int Unused87 = 136;
constexpr int EECON1 = 137;
constexpr int EECON2 = 138;
constexpr int PCLATH1 = 139;
constexpr int INTCON1 = 140;
constexpr int NoRegister = 257;
constexpr int W = 258;
constexpr int Count = 259; // rows 0..258, row 0 being the grid's header

constexpr int ofAddress(int address)
{
    return address + 1;
}
} // namespace Row

namespace Status {
constexpr std::uint8_t C = 0x01;
constexpr std::uint8_t DC = 0x02;
constexpr std::uint8_t Z = 0x04;
constexpr std::uint8_t PD = 0x08;
constexpr std::uint8_t TO = 0x10;
constexpr std::uint8_t RP0 = 0x20;
} // namespace Status

namespace Intcon {
constexpr std::uint8_t RBIF = 0x01;
constexpr std::uint8_t INTF = 0x02;
constexpr std::uint8_t T0IF = 0x04;
constexpr std::uint8_t RBIE = 0x08;
constexpr std::uint8_t INTE = 0x10;
constexpr std::uint8_t T0IE = 0x20;
constexpr std::uint8_t EEIE = 0x40;
constexpr std::uint8_t GIE = 0x80;
} // namespace Intcon

namespace Option {
constexpr std::uint8_t PS = 0x07;
constexpr std::uint8_t PSA = 0x08;
constexpr std::uint8_t T0SE = 0x10;
constexpr std::uint8_t T0CS = 0x20;
constexpr std::uint8_t INTEDG = 0x40;
constexpr std::uint8_t RBPU = 0x80;
} // namespace Option

// The bits of RegisterFile::portWrites(): the registers the board mirrors, one bit each.
namespace PortWrite {
constexpr std::uint8_t PORTA = 0x01;
constexpr std::uint8_t PORTB = 0x02;
constexpr std::uint8_t TRISA = 0x04;
constexpr std::uint8_t TRISB = 0x08;
constexpr std::uint8_t OPTION = 0x10;
} // namespace PortWrite

namespace Eecon1 {
constexpr std::uint8_t RD = 0x01;
constexpr std::uint8_t WR = 0x02;
constexpr std::uint8_t WREN = 0x04;
constexpr std::uint8_t WRERR = 0x08;
constexpr std::uint8_t EEIF = 0x10;
} // namespace Eecon1

// Interrupt sources; the values are the codes by which the simulator's banner names them.
enum class InterruptSource : int { None = 0, PortBChange = 9, Rb0 = 18, Timer0 = 36, EepromWrite = 64 };

// What resets a running chip.
enum class ResetKind : int { Watchdog = 1, ButtonAsleep = 2, Button = 3 };

// How far the data EEPROM's write unlock has come: 55h written to EECON2, then AAh; the next setting of WR
// starts the write.
enum class EepromUnlock : std::uint8_t { Locked, Wrote55, Unlocked };

} // namespace kivosim
