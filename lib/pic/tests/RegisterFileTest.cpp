#include "lib/pic/RegisterFile.h"

#include "platform/core/Random.h"

#include <gtest/gtest.h>
#include <random>

using namespace kivosim;

TEST(RegisterFile, RegistersSeenInBothBanks)
{
    const int ownRows[] = {2, 6, 7, 9, 10, 130, 134, 135, 136, 137, 138, 257, 258};
    for (int row : ownRows) {
        SCOPED_TRACE(row);
        EXPECT_FALSE(RegisterFile::TestForDuplication(row));
    }
    const int sharedRows[] = {1, 3, 4, 5, 11, 12, 13, 80, 128, 129, 131, 132, 133, 139, 140, 141, 208};
    for (int row : sharedRows) {
        SCOPED_TRACE(row);
        EXPECT_TRUE(RegisterFile::TestForDuplication(row));
    }

    RegisterFile file;
    file.setValue(Row::ofAddress(0x20), 0x5A);
    EXPECT_EQ(file.value(Row::ofAddress(0xA0)), 0x5A);
    EXPECT_TRUE(file.stored(Row::ofAddress(0xA0)));
    file.setValue(Row::ofAddress(0x8B), 0x80);
    EXPECT_EQ(file.value(Row::INTCON), 0x80);
    file.setValue(Row::TMR0, 7);
    file.setValue(Row::OPTION, 9);
    EXPECT_EQ(file.value(Row::TMR0), 7); // TMR0 at 01h has no twin at 81h
    EXPECT_EQ(file.value(Row::OPTION), 9);
}

TEST(RegisterFile, WriteMasks)
{
    RegisterFile file;
    file.setValueOnly(Row::STATUS, 0x18);
    file.setValueOnly(Row::EECON1, Eecon1::WR);
    struct Case {
        int row;
        std::uint8_t written, stored;
    };
    const Case cases[] = {
        {Row::STATUS, 0xFF, 0xFF},  // TO and PD were set and stay so
        {Row::STATUS, 0x00, 0x18},  // ... and cannot be cleared
        {Row::STATUS1, 0x07, 0x1F}, // the bank 1 row masks alike
        {Row::PORTA, 0xFF, 0x1F},
        {Row::TRISA, 0xE5, 0x05},
        {Row::PCLATH, 0xFF, 0x1F},
        {Row::PCLATH1, 0x21, 0x01},
        {Row::EECON1, 0x00, 0x02}, // WR stays set
        {Row::EECON1, 0xFD, 0x1F}, // RD can be set; bits 5-7 read 0
        {Row::EECON2, 0x55, 0x00},
        {Row::Unused07, 0xFF, 0},
        {Row::Unused87, 0xFF, 0},
        {81, 0x12, 0},
        {128, 0x12, 0},
        {209, 0x12, 0},
        {256, 0x12, 0},
        {80, 0x12, 0x12},
        {Row::PORTB, 0xFF, 0xFF},
        {Row::OPTION, 0xAA, 0xAA},
        {Row::W, 0xFF, 0xFF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << c.row << " value " << int(c.written));
        EXPECT_EQ(file.RAMNewDataCheck(c.written, c.row), c.stored);
    }
}

TEST(RegisterFile, PowerOnValues)
{
    RegisterFile file;
    for (int round = 0; round < 200; ++round) {
        file.setValue(Row::INDF, 5);
        file.SetRAMatClear();
        const std::uint8_t status = file.value(Row::STATUS);
        ASSERT_GE(status, 0x18);
        ASSERT_LE(status, 0x1E);
        EXPECT_EQ(file.value(Row::OPTION), 255);
        EXPECT_EQ(file.value(Row::TRISA), 31);
        EXPECT_EQ(file.value(Row::TRISB), 255);
        EXPECT_EQ(file.value(Row::PCL), 0);
        EXPECT_EQ(file.value(Row::PCLATH1), 0);
        EXPECT_EQ(file.value(Row::INDF1), 0);
        EXPECT_LE(file.value(Row::INTCON), 1);
        EXPECT_TRUE(file.value(Row::EECON1) == 0 || file.value(Row::EECON1) == 8);
        EXPECT_EQ(file.value(Row::EECON2), 0);
        EXPECT_LE(file.value(Row::PORTA), 30);
        EXPECT_LE(file.value(Row::EEADR), 62);
        EXPECT_EQ(file.value(Row::Unused07), 0);
        EXPECT_EQ(file.value(100), 0);
        EXPECT_EQ(file.value(141), file.value(13));
        EXPECT_EQ(file.value(Row::FSR1), file.value(Row::FSR));
        EXPECT_EQ(file.TrisAShadow, 31);
        EXPECT_EQ(file.TrisBShadow, 255);
    }
}

TEST(RegisterFile, ResetKinds)
{
    struct Case {
        int kind;
        bool writing;
        std::uint8_t status, intcon, eecon1;
    };
    const Case cases[] = {
        {1, false, 0x0B, 0x01, 0x00}, // watchdog: TO = 0, PD = 1, RP0 = 0, RBIF kept
        {2, false, 0x13, 0x00, 0x00}, // Reset while asleep: TO = 1, PD = 0, INTCON cleared
        {3, true, 0x3B, 0x01, 0x08},  // Reset: STATUS unchanged; a write cut short sets WRERR
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        RegisterFile file;
        file.SetRAMatClear();
        file.setValue(Row::STATUS, 0x3B);
        file.setValue(Row::INTCON, 0xF1);
        file.setValue(Row::TRISA, 0);
        file.setValue(Row::TRISB, 0);
        file.TrisAShadow = file.TrisBShadow = 0;
        file.setValue(Row::OPTION, 0);
        file.setValue(Row::PCLATH, 3);
        file.setValue(Row::EECON1, 0x07);
        file.setValue(Row::PORTB, 0x42);
        file.setValue(Row::ofAddress(0x30), 0x99);
        file.ResetControl(c.kind, c.writing);
        EXPECT_EQ(file.value(Row::STATUS1), c.status);
        EXPECT_EQ(file.value(Row::INTCON1), c.intcon);
        EXPECT_EQ(file.value(Row::EECON1), c.eecon1);
        EXPECT_EQ(file.value(Row::TRISA), 31);
        EXPECT_EQ(file.value(Row::TRISB), 255);
        EXPECT_EQ(file.TrisBShadow, 255);
        EXPECT_EQ(file.value(Row::OPTION), 255);
        EXPECT_EQ(file.value(Row::PCLATH1), 0);
        EXPECT_EQ(file.value(Row::PORTB), 0x42); // latches and general registers are kept
        EXPECT_EQ(file.value(Row::ofAddress(0x30)), 0x99);
    }
}

TEST(RegisterFile, PortPins)
{
    RegisterFile file;
    file.SetRAMatClear();
    // Outputs follow the latch; RA4 driven low reads 0; inputs vary.
    file.setValue(Row::PORTA, 0x05);
    file.TrisAShadow = 0x08; // RA3 input, RA4 output
    bool sawHigh = false, sawLow = false;
    for (int i = 0; i < 64; ++i) {
        const std::uint8_t pins = file.PortAControl();
        EXPECT_EQ(pins & 0x17, 0x05);
        EXPECT_EQ(file.PortAPins, pins);
        (pins & 0x08 ? sawHigh : sawLow) = true;
    }
    EXPECT_TRUE(sawHigh && sawLow);

    file.setValue(Row::PORTB, 0x0F);
    file.TrisBShadow = 0xF0;
    file.setValue(Row::OPTION, 0x7F); // RBPU = 0: pull-ups on
    EXPECT_EQ(file.PortBControl(), 0xFF);
    file.setValue(Row::PORTB, 0x0A);
    EXPECT_EQ(file.PortBControl(), 0xFA);
    EXPECT_EQ(file.PortBPins, 0xFA);

    file.setPortBModule([](std::uint8_t latch, std::uint8_t) { return static_cast<std::uint8_t>(latch ^ 0xFF); });
    EXPECT_EQ(file.PortBControl(), 0xF5);
    file.setBoardMode(true);
    file.PortBPins = 0x33;
    EXPECT_EQ(file.PortBControl(), 0x33); // the board owns the pins
}

// The random source is seeded at power-on only: a port update draws from it, once, and only where a pin floats
// (an input without pull-up or module, RA4 as an output "high"). The draws are checked against the generator's
// own sequence, with the seed not fixed so that a fresh seed from the clock would show.
TEST(RegisterFile, PortUpdatesDrawOnlyForFloatingPins)
{
    struct Case {
        const char* what;
        std::uint8_t trisA, latchA, trisB, option;
        int draws; // per update of both ports
    };
    const Case cases[] = {
        {"all outputs, RA4 low", 0x00, 0x0F, 0x00, 0xFF, 0},
        {"RA4 an output high: open drain", 0x00, 0x10, 0x00, 0xFF, 1},
        {"port A inputs", 0x03, 0x00, 0x00, 0xFF, 1},
        {"port B inputs with the pull-ups on", 0x00, 0x00, 0xF0, 0x7F, 0},
        {"port B inputs floating", 0x00, 0x00, 0x01, 0xFF, 1},
        {"both ports floating", 0x1F, 0x00, 0xFF, 0xFF, 2},
    };
    platform::Random& random = platform::Random::program();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RegisterFile file;
        file.SetRAMatClear();
        file.TrisAShadow = c.trisA;
        file.setValue(Row::PORTA, c.latchA);
        file.TrisBShadow = c.trisB;
        file.setValue(Row::OPTION, c.option);
        random.setFixedSeed(std::nullopt);
        random.seed(99);
        for (int update = 0; update < 10; ++update) {
            file.PortAControl();
            file.PortBControl();
        }
        std::mt19937 expected(99);
        for (int draw = 0; draw < 10 * c.draws; ++draw) {
            std::uniform_int_distribution<int>(0, 254)(expected);
        }
        EXPECT_EQ(random.below(1000), std::uniform_int_distribution<int>(0, 999)(expected));
    }
    random.setFixedSeed(12345);
}
