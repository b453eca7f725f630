// Serout on the simulator's own core: the output pin sampled after every instruction gives frames whose bits
// last one bit time within 1 %, and a receiver decoding them reads the bytes the statement sends.
#include "LingoTools.h"
#include "basic/core/CodeGenerator.h"
#include "basic/core/FrontEnd.h"
#include "sim/core/Chip.h"
#include "sim/core/ListFileLoad.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

using Lines = std::vector<std::string>;

// One level change of the watched pin: the cycle count read after the instruction that made it,
// and the level from then on.
struct Edge {
    std::uint64_t cycle;
    bool high;
};

// Runs the List File to the End loop and records every change of the pin RB<bit>.
std::vector<Edge> portBEdges(const std::string& listFile, int bit, std::uint8_t& finalPins)
{
    static kivosim::Chip chip;
    const kivosim::ListFileLoad load = kivosim::loadListFile(chip, listFile);
    EXPECT_TRUE(load.loaded);
    chip.InitialiseAll();
    chip.core().SetStartUpVariables();
    chip.registers().PortAControl();
    chip.registers().PortBControl();
    chip.core().NewStartUp();
    chip.core().setTimersDone(true);
    std::vector<Edge> edges;
    bool level = (chip.registers().value(kivosim::Row::PORTB) >> bit) & 1;
    // Stepping ends when the core sits on a jump to itself, or after 2,000,000 instructions so
    // that a program without an end cannot hang the test. Nine frames of ten bits at 300 baud take
    // about 300,000 cycles, well inside that.
    for (int step = 0; step < 2000000 && !chip.core().atJumpToSelf(); ++step) {
        chip.core().step();
        const bool now = (chip.registers().value(kivosim::Row::PORTB) >> bit) & 1;
        if (now != level) {
            edges.push_back({chip.core().cycles(), now});
            level = now;
        }
    }
    finalPins = chip.registers().value(kivosim::Row::PORTB);
    return edges;
}

// Decodes idle-high frames (start bit low, eight data bits least significant first, stop bit high).
std::vector<int> decode(const std::vector<Edge>& edges, double bitTime, std::uint64_t end)
{
    // The level at a cycle is that of the last edge at or before it, which relies on edges in time
    // order; before the first edge the line counts as idle high.
    const auto levelAt = [&](double cycle) {
        bool high = true;
        for (const Edge& e : edges) {
            if (static_cast<double>(e.cycle) > cycle) {
                break;
            }
            high = e.high;
        }
        return high;
    };
    std::vector<int> bytes;
    double searchFrom = 0;
    for (;;) {
        const Edge* start = nullptr;
        for (const Edge& e : edges) {
            if (!e.high && static_cast<double>(e.cycle) >= searchFrom) {
                start = &e;
                break;
            }
        }
        if (!start || static_cast<double>(start->cycle) > static_cast<double>(end)) {
            return bytes;
        }
        int byte = 0;
        for (int i = 0; i < 8; ++i) {
            // Samples each data bit in its middle: the start bit fills bit time 0 to 1, so bit i
            // runs from 1 + i to 2 + i. At 2400 baud a bit lasts 416.7 cycles and bit 0 is read
            // 625 cycles after the falling edge.
            byte |= levelAt(static_cast<double>(start->cycle) + bitTime * (1.5 + i)) ? 1 << i : 0;
        }
        EXPECT_TRUE(levelAt(static_cast<double>(start->cycle) + bitTime * 9.5)) << "no stop bit";
        bytes.push_back(byte);
        // The search resumes at 9.6 bit times: past the frame's own falling edges, the last of
        // which can come at 8, yet before 10, where the start bit of a frame sent without a gap
        // begins.
        searchFrom = static_cast<double>(start->cycle) + bitTime * 9.6;
    }
}

class SerialRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!simtest::findOnPath("gpasm")) {
            GTEST_SKIP() << "gpasm is needed on PATH";
        }
    }
    platform::testing::TempFolder folder;
};

TEST_F(SerialRun, SeroutSendsItsBytesAtTheBitTime)
{
    struct Rate {
        const char* mode;
        double baud;
    };
    const Rate rates[] = {{"T2400", 2400}, {"T1200", 1200}, {"T600", 600}, {"T300", 300}};
    int n = 0;
    for (const Rate& rate : rates) {
        SCOPED_TRACE(rate.mode);
        const std::string name = "serout" + std::to_string(n++);
        // The nine expected bytes follow from the operands: the string's two characters, 7 as it
        // is, #b3 as the digits 1, 0, 5, #0 as the digit 0, and 300 as a word with its high byte
        // first, 1 then 2Ch (256 + 44).
        lingotest::compile(folder, name,
                           {"b3 = 105", "setupserial portb 3, portb 0, " + std::string(rate.mode),
                            "serout (\"OK\", 7, #b3, #0, 300)", "end"});
        ASSERT_EQ(lingotest::assemble(folder, name), 0) << simtest::readFile(folder.file(name + ".gpasm.txt"));
        std::uint8_t pins = 0;
        const std::vector<Edge> edges = portBEdges(folder.file(name + ".lst").string(), 3, pins);
        const double bitTime = 1e6 / rate.baud;
        ASSERT_FALSE(edges.empty());
        EXPECT_EQ(decode(edges, bitTime, edges.back().cycle),
                  (std::vector<int>{'O', 'K', 7, '1', '0', '5', '0', 1, 0x2C}));
        EXPECT_TRUE(pins & 0x08) << "the line rests at the mark level";
        // Every edge of a frame lies a whole number of bit times after its start bit, each bit within 1 %.
        double frameStart = -1e9;
        for (std::size_t i = 0; i < edges.size(); ++i) {
            const double at = static_cast<double>(edges[i].cycle);
            // A falling edge more than 9.5 bit times after the last start bit opens a new frame.
            // The far negative initial value makes the first falling edge a start bit.
            if (!edges[i].high && at - frameStart > bitTime * 9.5) {
                frameStart = at;
                continue;
            }
            // Rounding gives how many bits the edge lies from the start, and the division the
            // average bit length up to there. At 2400 baud an edge at 1250 cycles counts as 3 bits
            // of 416.7.
            const double bits = std::round((at - frameStart) / bitTime);
            EXPECT_NEAR((at - frameStart) / bits, bitTime, bitTime * 0.01) << "edge " << i;
        }
    }
}

TEST(SerialCode, SerinWaitsForItsQualifiersThenReceives)
{
    kivolingo::ParsedProgram program;
    ASSERT_TRUE(
        kivolingo::ParseProgram({"setupserial portb 3, porta 0, N2400", "serin (\"o'\"), b5, w1"}, {}, program).ok);
    kivolingo::CodeGenerator generator(program, 0);
    ASSERT_TRUE(generator.BuildCodePIC());
    const Lines& out = generator.OutputList();
    // The output latch is cleared before TRIS turns pin 3 into an output, so the line starts out
    // low. The apostrophe is expected as 27h, not between quotes, and w1 is filled high byte
    // first, the order in which serout sends a word.
    const Lines expected = {"\tbcf PortB,rb3",  "\tbsf Status,rp0", "\tbcf TrisB,rb3", "\tbsf TrisA,ra0",
                            "\tbcf Status,rp0", "\tmovlw 'o'",      "\tcall RxTest",   "\tmovlw 27h",
                            "\tcall RxTest",    "\tcall RxRoutine", "\tmovwf B5",      "\tcall RxRoutine",
                            "\tmovwf W1H",      "\tcall RxRoutine", "\tmovwf W1L"};
    EXPECT_EQ(Lines(out.end() - static_cast<std::ptrdiff_t>(expected.size()), out.end()), expected);
    EXPECT_TRUE(generator.flags().SerialInNeeded);
    EXPECT_EQ(generator.settings().SerialMode, 4);
}

TEST(SerialCode, SetUpSerialAndItsRefusals)
{
    // The source has to parse, so each refusal below comes from the code generator.
    const auto generate = [](const Lines& source) {
        kivolingo::ParsedProgram program;
        EXPECT_TRUE(kivolingo::ParseProgram(source, {}, program).ok);
        kivolingo::CodeGenerator generator(program, 0);
        const bool ok = generator.BuildCodePIC();
        return std::pair{ok, ok ? std::string{} : generator.CompileError()};
    };
    EXPECT_TRUE(generate({"setupserial porta 3, porta 4, 0"}).first);
    // PortA pin 4 may receive but not send, hence the two ranges. In the last case setupserial
    // stands after serin, and source order counts: the baud parameters must be set before the
    // statement that needs them.
    const std::pair<Lines, const char*> refusals[] = {
        {{"setupserial porta 4, portb 0, 0"}, "PortA [Out] value out of range. [0 - 3]"},
        {{"setupserial portb 0, porta 5, 0"}, "PortA [In] value out of range. [0 - 4]"},
        {{"setupserial portb 2, portb 2, 0"}, "Port [Out] and Port [In] values are the same."},
        {{"serout (1)"}, "Baud parameters have not been defined."},
        {{"serin b1", "setupserial portb 2, portb 1, 0"}, "Baud parameters have not been defined."},
    };
    for (const auto& [source, message] : refusals) {
        const auto [ok, error] = generate(source);
        EXPECT_FALSE(ok);
        EXPECT_EQ(error, message);
    }
}

} // namespace
