// Whole programs assembled by gpasm, run by simrun and by gpsim: the final state must agree.
#include "ExternalTools.h"

#include "platform/testing/FakeDesktop.h"
#include "platform/testing/TempFolder.h"
#include "sim/core/Chip.h"
#include "sim/core/ListFileLoad.h"

#include <gtest/gtest.h>
#include <map>
#include <sstream>

using namespace simtest;
namespace fs = std::filesystem;

namespace {

int lead(const std::map<std::string, int>& leads, const std::string& name)
{
    const auto found = leads.find(name);
    return found == leads.end() ? 0 : found->second;
}

class ToolsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!findOnPath("gpasm") || !findOnPath("gpsim")) {
            GTEST_SKIP() << "gpasm and gpsim are needed on PATH";
        }
        if (sourceDir().empty() || programsBinDir().empty() || !fs::exists(programsBinDir() / "simrun")) {
            GTEST_SKIP() << "KIVO_SOURCE_DIR and KIVO_BIN_DIR must name the repository and a built simrun";
        }
    }
    platform::testing::TempFolder folder;
};

} // namespace

TEST_F(ToolsTest, GpasmListingLoadsAsGpasmHexSays)
{
    platform::testing::FakeDesktop desktop;
    for (const char* name : {"alu", "tables"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(assembleFixture(folder, name));
        kivosim::Chip chip;
        const auto load = kivosim::loadListFile(chip, folder.file(std::string(name) + ".lst").string());
        ASSERT_TRUE(load.loaded);
        EXPECT_TRUE(desktop.messages().empty());
        const HexImage hex = readHex(readFile(folder.file(std::string(name) + ".hex")));
        ASSERT_FALSE(hex.words.empty());
        for (int address = 0; address < kivosim::kProgramWords; ++address) {
            const kivosim::ProgramRecord& record = chip.program()[address];
            const auto word = hex.words.find(address);
            ASSERT_EQ(record.vacant(), word == hex.words.end()) << address;
            if (word != hex.words.end()) {
                EXPECT_EQ(std::stoi(record.opcode, nullptr, 16), word->second) << address;
            }
        }
        ASSERT_EQ(hex.eeprom.size(), 64u);
        for (const auto& [address, value] : hex.eeprom) {
            EXPECT_EQ(chip.program().eepromImage()[static_cast<std::size_t>(address)], value) << address;
        }
    }
}

TEST_F(ToolsTest, ProgramsEndLikeGpsim)
{
    struct Case {
        const char* name;
        const char* covers;
        const char* steps;
        // gpsim holds timer 0 for one cycle after a TMR0 write, the chip for two (the first three reads after
        // the write see the value written): what the program reads from or leaves in timer 0 after its writes
        // is one count ahead in gpsim. Keyed by register name, or "RAM" and the address.
        std::map<std::string, int> gpsimLeads = {};
    };
    const Case cases[] = {
        {"alu", "every byte and literal instruction, C, DC and Z, skips, bit instructions", "1000000"},
        {"indirect", "INDF through FSR in both banks", "1000000"},
        {"tables", "computed jumps through PCL and PCLATH, RETLW tables, nested calls", "1000000"},
        {"tmr0",
         "timer 0 through the prescaler and without, its overflow interrupt, RETFIE",
         "1000000",
         {{"TMR0", 1}, {"W", 1}, {"RAM 0E", 1}, {"RAM 0F", 1}}},
        {"eewrite", "the EEPROM unlock sequence, write time, EEIF, reads, SLEEP woken by EEIF", "50000000"},
        {"ports",
         "port latches read back through the pins, read-modify-write, RB0's edge as an output",
         "1000000",
         {{"TMR0", 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + ": " + c.covers);
        ASSERT_TRUE(assembleFixture(folder, c.name));
        const std::string name = c.name;
        const int finish = labelAddress(readFile(folder.file(name + ".lst")), "finish");
        ASSERT_GE(finish, 0);

        const auto expected = gpsimAt(folder, name, finish);
        ASSERT_TRUE(expected) << readFile(folder.file(name + ".gpsim.txt"));

        const int status = runTool({(programsBinDir() / "simrun").string(), "--seed", "7", "--steps", c.steps,
                                    folder.file(name + ".lst").string()},
                                   folder.file(name + ".simrun.txt"));
        ASSERT_EQ(status, 0);
        const auto actual = parseSimrun(readFile(folder.file(name + ".simrun.txt")));
        ASSERT_TRUE(actual) << readFile(folder.file(name + ".simrun.txt"));

        EXPECT_EQ(actual->registers.at("PC"), finish);
        for (const auto& [reg, value] : expected->registers) {
            // gpsim shows TRISA's three unimplemented bits set; the chip reads them as 0.
            const int mask = reg == "TRISA" ? 0x1F : 0xFF;
            EXPECT_EQ((actual->registers.at(reg) + lead(c.gpsimLeads, reg)) & mask, value & mask) << reg;
        }
        for (std::size_t i = 0; i < actual->ram.size(); ++i) {
            char name[8];
            std::snprintf(name, sizeof name, "RAM %02X", static_cast<unsigned>(0x0C + i));
            EXPECT_EQ((actual->ram[i] + lead(c.gpsimLeads, name)) & 0xFF, expected->ram[i]) << name;
        }
        for (std::size_t i = 0; i < actual->eeprom.size(); ++i) {
            EXPECT_EQ(actual->eeprom[i], expected->eeprom[i]) << "EEPROM " << std::hex << i;
        }
    }
}

TEST_F(ToolsTest, SimrunUsageAndOutput)
{
    struct Case {
        std::vector<std::string> args;
        int status;
    };
    const std::string simrun = (programsBinDir() / "simrun").string();
    const Case cases[] = {
        {{simrun}, 2},
        {{simrun, "--steps"}, 2},
        {{simrun, "--steps", "x", "a.lst"}, 2},
        {{simrun, "--bogus", "a.lst"}, 2},
        {{simrun, "a.lst", "b.lst"}, 2},
        {{simrun, folder.file("missing.lst").string()}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.size());
        EXPECT_EQ(runTool(c.args, folder.file("out.txt")), c.status);
        EXPECT_FALSE(readFile(folder.file("out.txt")).empty());
    }

    // A crash and a stack fault end with status 3 and say which, after the chip's state.
    const struct {
        const char* word;
        const char* said;
    } faults[] = {
        {"2805", "simrun: ERROR: No code at Target Address - 05h"},
        {"0008", "simrun: Stack Underflow."},
    };
    for (const auto& f : faults) {
        SCOPED_TRACE(f.said);
        folder.write("fault.lst", std::string("0000 ") + f.word + std::string(11, ' ') + "00001         fault\n");
        EXPECT_EQ(runTool({simrun, folder.file("fault.lst").string()}, folder.file("out.txt")), 3);
        const std::string said = readFile(folder.file("out.txt"));
        EXPECT_NE(said.find("PC=0000 "), std::string::npos) << said;
        EXPECT_NE(said.find(f.said), std::string::npos) << said;
    }

    ASSERT_TRUE(assembleFixture(folder, "alu"));
    ASSERT_EQ(runTool({simrun, "--trace", "--steps", "3", "--seed", "1", folder.file("alu.lst").string()},
                      folder.file("out.txt")),
              0);
    const std::string out = readFile(folder.file("out.txt"));
    std::stringstream lines(out);
    std::string line;
    std::getline(lines, line);
    EXPECT_TRUE(line.rfind("PC=0000 W=", 0) == 0) << line;
    std::getline(lines, line);
    EXPECT_TRUE(line.rfind("PC=0001 W=0C STATUS=", 0) == 0) << line;
    EXPECT_NE(out.find("STEPS 3 CYCLES 3\n"), std::string::npos) << out;
}
