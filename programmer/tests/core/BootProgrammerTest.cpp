#include "programmer/core/BootProgrammer.h"
#include "programmer/core/FirmwareFile.h"

#include <gtest/gtest.h>

using kivoburner::BootProgrammer;

namespace {

// Records every line change with the time it happened, on a clock that the waits advance.
struct LineRecord {
    struct Change {
        int line;
        bool on;
        int ms;
    };
    std::vector<Change> changes;
    int now = 0;
    BootProgrammer programmer{[this](int line, bool on) {
                                  changes.push_back({line, on, now});
                              },
                              [this](int ms) { now += ms; }};

    // The data bit clocked in at each RTS on (the board's falling clock edge): DTR on is a 0.
    std::string bits() const
    {
        bool dtr = false;
        std::string out;
        for (const Change& c : changes) {
            if (c.line == BootProgrammer::Dtr) {
                dtr = c.on;
            } else if (c.on) {
                out += dtr ? '0' : '1';
            }
        }
        return out;
    }
};

} // namespace

TEST(BootProgrammer, OneWordIsLoadDataItsFrameBeginProgrammingAndIncrement)
{
    LineRecord record;
    record.programmer.PSendData("2805");
    // 2805 = 10 1000 0000 0101: bits 0 to 13, least significant first, between a start and a stop bit.
    const std::string frame = "0"
                              "10100000000101"
                              "0";
    EXPECT_EQ(record.bits(), std::string("010000") + frame + "000100" + "011000");
    // Four 1 ms phases a bit, a 1 ms pause after Load Data and after Increment Address, and 30 ms to program.
    EXPECT_EQ(record.now, 6 * 4 + 1 + 16 * 4 + 6 * 4 + 30 + 6 * 4 + 1);
    ASSERT_GE(record.changes.size(), 3u);
    EXPECT_EQ(record.changes[0].line, BootProgrammer::Rts);
    EXPECT_FALSE(record.changes[0].on);
    EXPECT_EQ(record.changes[1].line, BootProgrammer::Dtr);
    EXPECT_EQ(record.changes[1].ms, 1);
    EXPECT_EQ(record.changes[2].ms, 2);
}

TEST(BootProgrammer, WordsThenTheConfigurationWord3FFAWithNoAddresses)
{
    LineRecord record;
    std::vector<int> locations;
    record.programmer.PExtractDataFromHexRecord({"0001", "0002"}, [&](int l) { locations.push_back(l); });
    EXPECT_EQ(locations, (std::vector<int>{0, 1}));
    const std::string word1 = "010000"
                              "0"
                              "10000000000000"
                              "0"
                              "000100"
                              "011000";
    const std::string word2 = "010000"
                              "0"
                              "01000000000000"
                              "0"
                              "000100"
                              "011000";
    const std::string configuration = std::string("000000") + std::string(16, '0') +
                                      "011000011000011000011000011000011000011000" + "010000" + "0" + "01011111111111" +
                                      "0" + "000100" + "011000";
    EXPECT_EQ(record.bits(), word1 + word2 + configuration);
}

TEST(FirmwareFile, WordsInFileOrderWithoutConfigurationOrDataRecords)
{
    const std::vector<std::string> lines{":0400000083160610B4", ":020010000328C3", ":02400E00FA3F77", ":02420000410075",
                                         ":00000001FF"};
    EXPECT_EQ(kivoburner::firmwareWords(lines), (std::vector<std::string>{"1683", "1006", "2803"}));
}
