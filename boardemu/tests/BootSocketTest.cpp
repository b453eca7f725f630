/*
 * Clocks a few program words and a configuration word into a BootSocket over a serial port's two
 * modem lines, then checks the address, chip image and command log it gathered. The helpers build
 * on one another: sendData frames a word and sends it through sendCommand and clockBit, which sets
 * the lines bit by bit. The port and the test share one socket, so the test can read back what the
 * port's signals did.
 */
#include "boardemu/core/BootSocket.h"
#include "serial/core/TSerial.h"
#include "serial/tests/SerialTestSupport.h"

#include <gtest/gtest.h>

namespace boardemu {
namespace {

constexpr int kRts = 0;
constexpr int kDtr = 1;

// The boot programming's clocking as the chip programmer does it, without its millisecond waits.
void clockBit(serial::TSerial& port, char bit)
{
    // DTR carries the bit inverted and is set while RTS is false, so it is settled before RTS goes
    // true.
    port.SetSignal(kRts, false);
    port.SetSignal(kDtr, bit == '0');
    port.SetSignal(kRts, true);
}

void sendCommand(serial::TSerial& port, const std::string& bits, int count)
{
    for (int i = 0; i < count; ++i) {
        for (const char bit : bits) {
            clockBit(port, bit);
        }
    }
}

void sendData(serial::TSerial& port, std::uint16_t word)
{
    sendCommand(port, "010000", 1);
    // Sixteen bits go out: a 0, the fourteen word bits lowest first, and a 0. For 0x2805 the
    // middle part is 10100000000101.
    std::string frame = "0";
    for (int bit = 0; bit < 14; ++bit) {
        frame += (word >> bit) & 1 ? '1' : '0';
    }
    frame += '0';
    for (const char bit : frame) {
        clockBit(port, bit);
    }
    // Programming comes before the increment, so the next sendData call writes the next address.
    sendCommand(port, "000100", 1);
    sendCommand(port, "011000", 1);
}

TEST(BootSocket, TakesWordsAndTheConfigurationFromTheModemLines)
{
    serial::testing::TestPty pty;
    serial::testing::PortEnvironment env(1, pty.path());
    auto socket = std::make_shared<BootSocket>();
    serial::EventQueue queue;
    serial::TSerial port(queue, socket);
    port.SetPortOpen(true);
    ASSERT_TRUE(port.PortOpen());
    port.SetSignal(kRts, true);
    port.SetSignal(kDtr, true);

    sendData(port, 0x2805);
    sendData(port, 0x0000);
    sendData(port, 0x1683);
    // The configuration: Load Configuration with sixteen 0 bits, seven increments to 2007h, then the word.
    sendCommand(port, "000000", 1);
    port.SetSignal(kDtr, true);
    for (int i = 0; i < 16; ++i) {
        port.SetSignal(kRts, false);
        port.SetSignal(kRts, true);
    }
    sendCommand(port, "011000", 7);
    EXPECT_EQ(socket->address(), 0x2007);
    sendData(port, 0x3FFA);

    const ChipModel chip = socket->chip();
    EXPECT_EQ(chip.program[0], 0x2805);
    EXPECT_EQ(chip.program[1], 0x0000);
    EXPECT_EQ(chip.program[2], 0x1683);
    // Three words were sent, so address 3 still holds the blank word.
    EXPECT_EQ(chip.program[3], 0x3FFF);
    EXPECT_EQ(chip.config, 0x3FFA);
    const auto commands = socket->commands();
    ASSERT_GE(commands.size(), 3u);
    EXPECT_EQ(commands[0], "Load Data 2805");
    EXPECT_EQ(commands[1], "Begin Programming");
    EXPECT_EQ(commands[2], "Increment Address");
}

} // namespace
} // namespace boardemu
