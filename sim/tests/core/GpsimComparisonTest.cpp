// Whole programs assembled by gpasm, run by simrun and by gpsim: the final state must agree.
#include "ExternalTools.h"

#include "platform/testing/FakeDesktop.h"
#include "platform/testing/TempFolder.h"
#include "sim/core/Chip.h"
#include "sim/core/ListFileLoad.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <map>
#include <sstream>

using namespace simtest;
namespace fs = std::filesystem;

namespace {

// The repository and the program folder come from the environment; without it (ctest applies only the first
// variable of the test environment), from this file's path and from the test binary's folder beside bin/.
fs::path sourceDir()
{
    const char* dir = std::getenv("KIVO_SOURCE_DIR");
    return dir ? fs::path(dir) : fs::path(__FILE__).parent_path().parent_path().parent_path().parent_path();
}

fs::path binDir()
{
    const char* dir = std::getenv("KIVO_BIN_DIR");
    std::error_code error;
    return dir ? fs::path(dir) : fs::read_symlink("/proc/self/exe", error).parent_path().parent_path() / "bin";
}

fs::path programsDir()
{
    return sourceDir() / "sim" / "tests" / "programs";
}

// Assembles a fixture into the folder: NAME.hex and NAME.lst (gpasm's listing, which the simulators load).
bool assemble(const platform::testing::TempFolder& folder, const std::string& name)
{
    const fs::path source = folder.file(name + ".asm");
    fs::copy_file(programsDir() / (name + ".asm"), source, fs::copy_options::overwrite_existing);
    const int status = runTool({"gpasm", "-a", "inhx8m", "-p", "p16f84", "-I", programsDir().string(), "-o",
                                folder.file(name + ".hex").string(), source.string()},
                               folder.file(name + ".gpasm.txt"));
    if (status != 0) {
        ADD_FAILURE() << readFile(folder.file(name + ".gpasm.txt"));
        return false;
    }
    return true;
}

// The address of the line labelled "finish" in gpasm's listing.
int finishAddress(const std::string& listing)
{
    std::stringstream in(listing);
    for (std::string line; std::getline(in, line);) {
        if (line.size() > 35 && line.find(" finish ") != std::string::npos && std::isxdigit(line[0])) {
            return std::stoi(line.substr(0, 4), nullptr, 16);
        }
    }
    return -1;
}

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
        if (sourceDir().empty() || binDir().empty() || !fs::exists(binDir() / "simrun")) {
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
        ASSERT_TRUE(assemble(folder, name));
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
        ASSERT_TRUE(assemble(folder, c.name));
        const std::string name = c.name;
        const int finish = finishAddress(readFile(folder.file(name + ".lst")));
        ASSERT_GE(finish, 0);

        char script[160];
        std::snprintf(script, sizeof script, "break e 0x%X\nrun\ndump r\nx W\nx pc\ndump e\nquit\n", finish);
        folder.write(name + ".stc", script);
        runTool({"timeout", "120", "gpsim", "-i", "-p", "p16f84", "-c", folder.file(name + ".stc").string(),
                 folder.file(name + ".hex").string()},
                folder.file(name + ".gpsim.txt"));
        const auto expected = parseGpsim(readFile(folder.file(name + ".gpsim.txt")));
        ASSERT_TRUE(expected) << readFile(folder.file(name + ".gpsim.txt"));

        const int status = runTool(
            {(binDir() / "simrun").string(), "--seed", "7", "--steps", c.steps, folder.file(name + ".lst").string()},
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
    const std::string simrun = (binDir() / "simrun").string();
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

    ASSERT_TRUE(assemble(folder, "alu"));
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
