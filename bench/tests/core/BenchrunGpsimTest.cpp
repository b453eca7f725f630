// The simulator's fixture programs, assembled by gpasm, run by benchrun, by simrun and by gpsim: the final
// states must agree.
#include "bench/core/SchematicFile.h"
#include "bench/tests/core/BenchPrograms.h"
#include "platform/testing/TempFolder.h"
#include "sim/tests/core/ExternalTools.h"

#include <gtest/gtest.h>
#include <sstream>

using namespace simtest;
namespace fs = std::filesystem;

namespace {

// RAM bytes whose bits the program takes from a register the chip leaves undefined at power-on.
struct Undefined {
    int address;
    int mask; // the bits to compare
};

void expectSameState(const ChipState& actual, const ChipState& expected, const std::vector<Undefined>& undefined)
{
    for (const auto& [reg, value] : expected.registers) {
        // gpsim shows TRISA's three unimplemented bits set; the chip reads them as 0.
        const int mask = reg == "TRISA" ? 0x1F : 0xFF;
        EXPECT_EQ(actual.registers.at(reg) & mask, value & mask) << reg;
    }
    for (std::size_t i = 0; i < actual.ram.size(); ++i) {
        int mask = 0xFF;
        for (const Undefined& u : undefined) {
            mask = u.address == static_cast<int>(0x0C + i) ? u.mask : mask;
        }
        EXPECT_EQ(actual.ram[i] & mask, expected.ram[i] & mask) << "RAM " << std::hex << (0x0C + i);
    }
    for (std::size_t i = 0; i < actual.eeprom.size(); ++i) {
        EXPECT_EQ(actual.eeprom[i], expected.eeprom[i]) << "EEPROM " << std::hex << i;
    }
}

// Words as List File lines from 0000h.
std::string listLines(const std::vector<const char*>& words)
{
    std::string list;
    for (std::size_t i = 0; i < words.size(); ++i) {
        char line[64];
        std::snprintf(line, sizeof line, "%04zX %s           00001     w\n", i, words[i]);
        list += line;
    }
    return list;
}

class BenchrunTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!findOnPath("gpasm") || !findOnPath("gpsim")) {
            GTEST_SKIP() << "gpasm and gpsim are needed on PATH";
        }
        if (!fs::exists(programsBinDir() / "benchrun") || !fs::exists(programsBinDir() / "simrun")) {
            GTEST_SKIP() << "KIVO_BIN_DIR must name a folder with benchrun and simrun built";
        }
    }
    platform::testing::TempFolder folder;
};

TEST_F(BenchrunTest, ProgramsEndLikeGpsimAndSimrun)
{
    struct Case {
        const char* name;
        const char* simrunSteps;
        std::vector<Undefined> undefined;
        // gpsim holds timer 0 for one cycle after a TMR0 write, the chip for two: such a program is held to
        // simrun, whose agreement with gpsim less that lead the simulator's own comparison checks.
        bool gpsimTimer0Lead = false;
    };
    // eewrite keeps EECON1 twice: its WRERR bit is unknown after power-on, and the core gives it a random value.
    const Case cases[] = {
        {"alu", "1000000", {}},
        {"indirect", "1000000", {}},
        {"tables", "1000000", {}},
        {"tmr0", "1000000", {}, true},
        {"eewrite", "50000000", {{0x0E, 0xF7}, {0x0F, 0xF7}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(assembleFixture(folder, c.name));
        const std::string name = c.name;
        const int finish = labelAddress(readFile(folder.file(name + ".lst")), "finish");
        ASSERT_GE(finish, 0);

        const auto expected = gpsimAt(folder, name, finish);
        ASSERT_TRUE(expected) << readFile(folder.file(name + ".gpsim.txt"));

        ASSERT_EQ(runTool({(programsBinDir() / "benchrun").string(), "--seed", "7", "--cycles", "10000000",
                           folder.file(name + ".lst").string()},
                          folder.file(name + ".benchrun.txt")),
                  0);
        const std::string benchOut = readFile(folder.file(name + ".benchrun.txt"));
        const auto bench = parseSimrun(benchOut);
        ASSERT_TRUE(bench) << benchOut;
        EXPECT_EQ(bench->registers.at("PC"), finish);
        EXPECT_NE(benchOut.find("\nPINS A="), std::string::npos);

        runTool({(programsBinDir() / "simrun").string(), "--seed", "7", "--steps", c.simrunSteps,
                 folder.file(name + ".lst").string()},
                folder.file(name + ".simrun.txt"));
        const auto sim = parseSimrun(readFile(folder.file(name + ".simrun.txt")));
        ASSERT_TRUE(sim);
        expectSameState(*bench, c.gpsimTimer0Lead ? *sim : *expected, c.undefined);
        if (!c.gpsimTimer0Lead) {
            expectSameState(*sim, *expected, c.undefined);
        }
    }
}

// KivoLingo's Compile leaves gpasm's listing beside the source: benchrun and simrun load it and end where gpsim
// ends on the hex file, and KivoBench's reader gives the hex file's words.
TEST_F(BenchrunTest, CompiledBasicListingsRunAsTheirHexFile)
{
    if (!fs::exists(programsBinDir() / "lingoc")) {
        GTEST_SKIP() << "lingoc is needed";
    }
    struct Program {
        const char* name;
        const char* source;
        std::vector<int> variables; // the bytes from B0 on that the program sets
        std::vector<int> eepromCells;
    };
    const Program programs[] = {
        {"arith", "b0 = 200\nb1 = b0 * 3 + 7\nw1 = 1000\nw2 = w1 / 7\nb6 = w1 // 7\nend\n", {0, 1, 2, 3, 4, 5, 6}, {}},
        {"loops",
         "b3 = 0\nfor b2 = 1 to 10\nb3 = b3 + b2\nnext b2\nlookup 3, (5, 300, 7, 9), w3\n"
         "if b3 = 55 then good\nb4 = 1\ngood: b5 = 2\nend\n",
         {2, 3, 5, 6, 7},
         {}},
        {"eeprom", "write 5, 99\nwrite 63, 77\nread 5, b7\nread 63, b8\nend\n", {7, 8}, {5, 63}},
    };
    for (const Program& program : programs) {
        SCOPED_TRACE(program.name);
        const std::string stem = program.name;
        ASSERT_TRUE(compileBasic(folder.path(), stem, program.source)) << readFile(folder.file(stem + ".log"));
        const std::string listing = folder.file(stem + ".lst").string();

        std::optional<kivobench::LoadedProgram> loaded = kivobench::readListFile(listing);
        ASSERT_TRUE(loaded);
        const HexImage hex = readHex(readFile(folder.file(stem + ".hex")));
        for (const auto& [address, word] : hex.words) {
            if (address < 0x400) {
                EXPECT_EQ(std::stoi(loaded->memory[address].opcode, nullptr, 16), word) << address;
            }
        }

        const int end = labelAddress(readFile(folder.file(stem + ".lst")), "Do_End");
        ASSERT_GE(end, 0);
        const auto expected = gpsimAt(folder, stem, end);
        ASSERT_TRUE(expected) << readFile(folder.file(stem + ".gpsim.txt"));
        for (const char* runner : {"benchrun", "simrun"}) {
            SCOPED_TRACE(runner);
            const bool bench = std::string(runner) == "benchrun";
            runTool({(programsBinDir() / runner).string(), "--seed", "7", bench ? "--cycles" : "--steps", "30000000",
                     listing},
                    folder.file(stem + ".run.txt"));
            const auto state = parseSimrun(readFile(folder.file(stem + ".run.txt")));
            ASSERT_TRUE(state) << readFile(folder.file(stem + ".run.txt"));
            EXPECT_EQ(state->registers.at("PC"), end);
            for (const int variable : program.variables) {
                EXPECT_EQ(state->ram[static_cast<std::size_t>(variable)],
                          expected->ram[static_cast<std::size_t>(variable)])
                    << "B" << variable;
            }
            for (const int cell : program.eepromCells) {
                EXPECT_EQ(state->eeprom[static_cast<std::size_t>(cell)],
                          expected->eeprom[static_cast<std::size_t>(cell)])
                    << "EEPROM " << cell;
            }
        }
    }
}

TEST_F(BenchrunTest, UsageErrorsAndFaults)
{
    const std::string benchrun = (programsBinDir() / "benchrun").string();
    struct Case {
        std::vector<std::string> args;
        int status;
    };
    folder.write("bad.lst", "0000 2D00           00001 goto 500h\n");
    const Case cases[] = {
        {{benchrun}, 2},
        {{benchrun, "--cycles"}, 2},
        {{benchrun, "--cycles", "-1", "a.lst"}, 2},
        {{benchrun, "--bogus", "a.lst"}, 2},
        {{benchrun, "a.lst", "b.lst"}, 2},
        {{benchrun, folder.file("missing.lst").string()}, 1},
        {{benchrun, folder.file("bad.lst").string()}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.size());
        EXPECT_EQ(runTool(c.args, folder.file("out.txt")), c.status);
        EXPECT_FALSE(readFile(folder.file("out.txt")).empty());
    }
    EXPECT_NE(readFile(folder.file("out.txt")).find("ROM Address Overflow."), std::string::npos);
}

TEST_F(BenchrunTest, ACircuitFeedsThePins)
{
    // RB0 drives an inverter whose output is RA0: the program copies PORTA to 20h after setting RB0.
    kivobench::Circuit circuit;
    const int pic = circuit.addPart(kivobench::PartKind::Processor, 0, 0);
    const int inverter = circuit.addPart(kivobench::PartKind::Inverter, 140, 280);
    circuit.addWire(pic, 6, inverter, 1);
    circuit.addWire(inverter, 2, pic, 1);
    folder.write("inv.cct", kivobench::schematicText(circuit, nullptr));
    // bsf STATUS,RP0; clrf TRISB; bcf STATUS,RP0; clrf PORTB; movf PORTA,W; movwf 20h; bsf PORTB,0; movf PORTA,W;
    // movwf 21h; goto $
    folder.write("inv.lst",
                 listLines({"1683", "0186", "1283", "0186", "0805", "00A0", "1406", "0805", "00A1", "2809"}));
    const std::string benchrun = (programsBinDir() / "benchrun").string();
    ASSERT_EQ(runTool({benchrun, "--circuit", folder.file("inv.cct").string(), folder.file("inv.lst").string()},
                      folder.file("out.txt")),
              0)
        << readFile(folder.file("out.txt"));
    const auto state = parseSimrun(readFile(folder.file("out.txt")));
    ASSERT_TRUE(state);
    EXPECT_EQ(state->ram[0x20 - 0x0C] & 1, 1);
    EXPECT_EQ(state->ram[0x21 - 0x0C] & 1, 0);
    folder.write("bad.cct", "Component List\r\n1\r\n");
    EXPECT_EQ(runTool({benchrun, "--circuit", folder.file("bad.cct").string(), folder.file("inv.lst").string()},
                      folder.file("out.txt")),
              1);
    EXPECT_NE(readFile(folder.file("out.txt")).find("line 3"), std::string::npos);
}

TEST_F(BenchrunTest, RunsWhatTheWindowRunsWithTheCircuitsOptionsAndTheMaze)
{
    const std::string benchrun = (programsBinDir() / "benchrun").string();
    // The circuit's option lines turn the watchdog on: it wakes the chip. clrf 20h; sleep; incf 20h,f; goto $
    kivobench::Circuit circuit;
    circuit.addPart(kivobench::PartKind::Processor, 0, 0);
    kivobench::BenchOptions options;
    options.enableWdt = true;
    folder.write("wdt.cct", kivobench::schematicText(circuit, &options));
    folder.write("sleep.lst", listLines({"01A0", "0063", "0AA0", "2803"}));
    ASSERT_EQ(runTool({benchrun, "--circuit", folder.file("wdt.cct").string(), folder.file("sleep.lst").string()},
                      folder.file("out.txt")),
              0)
        << readFile(folder.file("out.txt"));
    auto state = parseSimrun(readFile(folder.file("out.txt")));
    ASSERT_TRUE(state) << readFile(folder.file("out.txt"));
    EXPECT_EQ(state->registers.at("PC"), 3);
    EXPECT_EQ(state->ram[0x20 - 0x0C], 1);
    EXPECT_EQ(state->registers.at("STATUS") & 0x10, 0); // TO: the watchdog timed out

    // The maze has its dog and bone: a rising edge on its Up pin (RB0) starts a move, shown on its pin 8 (RB4).
    // bsf STATUS,RP0; movlw F0h; movwf TRISB; bcf STATUS,RP0; clrf PORTB; bsf PORTB,0; movf PORTB,W; movwf 20h;
    // goto $
    kivobench::Circuit mazeBoard;
    const int pic = mazeBoard.addPart(kivobench::PartKind::Processor, 0, 0);
    const int maze = mazeBoard.addPart(kivobench::PartKind::Maze, 200, 100);
    for (int bit = 0; bit < 4; ++bit) {
        mazeBoard.addWire(pic, 6 + bit, maze, 1 + bit); // RB0 to RB3 on Up, Down, Left and Right
    }
    mazeBoard.addWire(maze, 8, pic, 10);
    folder.write("maze.cct", kivobench::schematicText(mazeBoard, nullptr));
    folder.write("maze.lst", listLines({"1683", "30F0", "0086", "1283", "0186", "1406", "0806", "00A0", "2808"}));
    ASSERT_EQ(runTool({benchrun, "--circuit", folder.file("maze.cct").string(), folder.file("maze.lst").string()},
                      folder.file("out.txt")),
              0)
        << readFile(folder.file("out.txt"));
    state = parseSimrun(readFile(folder.file("out.txt")));
    ASSERT_TRUE(state) << readFile(folder.file("out.txt"));
    EXPECT_EQ(state->ram[0x20 - 0x0C] & 0x10, 0x10);
}

} // namespace
