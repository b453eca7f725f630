#include "bench/core/SerialEepromModel.h"
#include "bench/core/BoardCanvas.h"
#include "bench/tests/core/ModelBoard.h"

#include <gtest/gtest.h>

#include <vector>

namespace kivobench::testing {
namespace {

// CS on RB0, CLK on RB1, DI on RB2, DO read on RB4.
struct EepromBoard : ModelBoard {
    EepromBoard() : ModelBoard(PartKind::SerialEeprom)
    {
        fromPortB(0, 1);
        fromPortB(1, 2);
        fromPortB(2, 3);
        toPortB(4, 4);
        EXPECT_TRUE(start());
    }
    SerialEepromModel& eeprom() { return board.models.serialEeprom; }
    SerialEepromModel::Cells& cells() { return board.options.serialEepromCells; }
    void select(bool on) { ASSERT_EQ(drive(on ? 1 : 0), SolverCode::Stable); }
    // One bit clocked in with CS high: CLK low, then its rising edge.
    void clock(int bit)
    {
        ASSERT_EQ(drive(static_cast<std::uint8_t>(1 | bit << 2)), SolverCode::Stable);
        ASSERT_EQ(drive(static_cast<std::uint8_t>(1 | 2 | bit << 2)), SolverCode::Stable);
    }
    // Start bit, two opcode bits and seven address bits.
    void instruction(int opcode, int address)
    {
        select(true);
        clock(1);
        clock(opcode >> 1);
        clock(opcode & 1);
        for (int bit = 6; bit >= 0; --bit) {
            clock((address >> bit) & 1);
        }
    }
    void byte(int value)
    {
        for (int bit = 7; bit >= 0; --bit) {
            clock((value >> bit) & 1);
        }
    }
    void enableWriting()
    {
        instruction(0, 0x60); // EWEN
        select(false);
    }
    // Runs the write cycle out, as the engine counts it.
    int runWriteCycle()
    {
        int cycles = 0;
        while (eeprom().countDown(solver, model()) == SerialEepromModel::TimerEnd::Running && cycles < 100000) {
            ++cycles;
        }
        return cycles + 1;
    }
};

TEST(SerialEepromModel, ReadShiftsACellOutAfterTheDummyZeroAndGoesOnWithTheNext)
{
    EepromBoard board;
    board.cells()[5] = 0xA5;
    board.cells()[6] = 0x80;
    board.instruction(2, 0x05);
    EXPECT_EQ(board.at(4), 0); // the dummy 0 bit
    std::vector<int> bits;
    for (int i = 0; i < 9; ++i) {
        board.clock(0);
        bits.push_back(board.at(4));
    }
    EXPECT_EQ(bits, (std::vector<int>{1, 0, 1, 0, 0, 1, 0, 1, 1})); // A5h, then the top bit of cell 6
}

TEST(SerialEepromModel, WriteChangesTheCellAtOnceAndTheDeselectStartsTheBusyTime)
{
    EepromBoard board;
    board.enableWriting();
    EXPECT_TRUE(board.eeprom().wenLamp());
    BoardCanvas canvas;
    canvas.drawBoard(board.board.circuit);
    canvas.showStates(board.board);
    const TComponentData& part = board.model();
    EXPECT_EQ(canvas.raster().pixel(part.Left + 60, part.Top + 43), platform::colours::Red); // WEN
    EXPECT_EQ(canvas.raster().pixel(part.Left + 60, part.Top + 29), platform::colours::Maroon);
    board.instruction(1, 0x02);
    board.byte(0x3C);
    EXPECT_EQ(board.cells()[2], 0x3C);
    EXPECT_EQ(serialEepromLabel(2, board.cells()[2]), "Memory Location [2] = 60");
    EXPECT_FALSE(board.eeprom().busyLamp());

    board.select(false);
    EXPECT_TRUE(board.eeprom().busyLamp());
    EXPECT_EQ(board.eeprom().writeCycleLeft(), SerialEepromModel::kWriteCycles);
    board.select(true); // a status read: busy
    EXPECT_EQ(board.at(4), 0);
    EXPECT_EQ(board.runWriteCycle(), SerialEepromModel::kWriteCycles);
    EXPECT_FALSE(board.eeprom().busyLamp());
    EXPECT_EQ(board.at(4), 1); // ready
    board.select(false);       // the next deselect lets DO go
    EXPECT_EQ(board.at(4), 5);
}

TEST(SerialEepromModel, WritingNeedsEwenAndEwdsTakesItAway)
{
    EepromBoard board;
    board.cells().fill(7);
    board.instruction(1, 0x01); // WRITE without EWEN: ignored until CS goes low
    board.byte(0x00);
    board.select(false);
    EXPECT_EQ(board.cells()[1], 7);
    EXPECT_EQ(board.eeprom().writeCycleLeft(), 0);

    board.enableWriting();
    board.instruction(0, 0x00); // EWDS
    board.select(false);
    EXPECT_FALSE(board.eeprom().wenLamp());
    board.instruction(1, 0x01);
    board.byte(0x00);
    board.select(false);
    EXPECT_EQ(board.cells()[1], 7);
}

TEST(SerialEepromModel, EraseAllAndWriteAllWithTheirBusyTimes)
{
    struct Case {
        int address;
        bool data;
        int expectedCell;
        int busy;
    };
    for (const Case& c : {Case{0x40, false, 255, SerialEepromModel::kEraseAllCycles},
                          Case{0x20, true, 0, SerialEepromModel::kWriteAllCycles}}) {
        EepromBoard board;
        board.cells().fill(9);
        board.enableWriting();
        board.instruction(0, c.address);
        if (c.data) {
            board.byte(0x00);
        }
        board.select(false);
        for (int cell : board.cells()) {
            EXPECT_EQ(cell, c.expectedCell) << c.address;
        }
        EXPECT_EQ(board.eeprom().writeCycleLeft(), c.busy);
    }
}

TEST(SerialEepromModel, AFloatingDiIsAOneInTheFirstOpcodeBitAndZeroElsewhere)
{
    EepromBoard board;
    board.cells()[0] = 0xFF;
    board.select(true);
    board.clock(1);               // start bit
    board.board.ports.TRISB |= 4; // DI floats from here on
    for (int i = 0; i < 9; ++i) { // opcode 1 then 0: READ, address 0
        board.clock(0);
    }
    EXPECT_EQ(board.at(4), 0); // the READ's dummy 0 bit is driven
    board.clock(0);
    EXPECT_EQ(board.at(4), 1);
}

TEST(SerialEepromModel, EraseSetsOneCell)
{
    EepromBoard board;
    board.cells().fill(1);
    board.enableWriting();
    board.instruction(3, 0x04); // ERASE cell 4
    board.select(false);
    EXPECT_EQ(board.cells()[4], 255);
    EXPECT_EQ(board.cells()[3], 1);
    EXPECT_EQ(board.eeprom().writeCycleLeft(), SerialEepromModel::kWriteCycles);
}

TEST(SerialEepromModel, FurtherClocksAfterAnEraseEraseTheCellsTheyAddress)
{
    EepromBoard board;
    board.cells().fill(1);
    board.enableWriting();
    board.instruction(3, 0x7F); // ERASE cell 7, with every address bit set
    // Seven clocks each, many times over, without CS going low: each group erases the cell it names.
    for (int round = 0; round < 12; ++round) {
        const int cell = round % 2 == 0 ? 2 : 5;
        for (int bit = 6; bit >= 0; --bit) {
            board.clock((cell >> bit) & 1);
        }
    }
    board.select(false);
    EXPECT_EQ(board.cells(), (SerialEepromModel::Cells{1, 1, 255, 1, 1, 255, 1, 255}));
}

TEST(SerialEepromModel, DoHeldByAnotherDriverIsAShortAtTheRead)
{
    ModelBoard board(PartKind::SerialEeprom);
    board.fromPortB(0, 1);
    board.fromPortB(1, 2);
    board.fromPortB(2, 3);
    board.fromPortB(3, 4); // RB3 drives DO
    ASSERT_TRUE(board.start());
    const auto clock = [&board](int bit) {
        board.drive(static_cast<std::uint8_t>(1 | bit << 2));
        return board.drive(static_cast<std::uint8_t>(1 | 2 | bit << 2));
    };
    for (int bit : {1, 1, 0, 0, 0, 0, 0, 0, 0}) {
        ASSERT_EQ(clock(bit), SolverCode::Stable);
    }
    EXPECT_EQ(clock(0), SolverCode::ModelShort); // the seventh address bit starts the READ
}

} // namespace
} // namespace kivobench::testing
