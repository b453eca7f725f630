// The debug monitor on the simulator's own core, spoken to over its bit-serial line as the board speaks to it:
// RA0 in, RA1 out, true levels at 2400 baud, a command code in the low three bits of each byte.
#include "LingoTools.h"
#include "sim/core/Chip.h"
#include "sim/core/ListFileLoad.h"

#include <gtest/gtest.h>

namespace {

constexpr double kBitCycles = 1e6 / 2400;
constexpr std::uint8_t kRa0 = 0x01;
constexpr std::uint8_t kRa1 = 0x02;

enum Code : std::uint8_t { StepOnce = 0, RunDebug = 1, ReadReg = 3, ChangeReg = 4, SetBreak = 5, Paused = 6 };

// The board's end of the line: it drives RA0 and decodes every frame on RA1 while the chip runs.
class MonitorLine {
public:
    explicit MonitorLine(kivosim::Chip& chip) : m_chip(chip) { m_chip.registers().setBoardMode(true); }

    // The next byte the chip sends, or -1 when none comes within the limit.
    int receive(double limitCycles = 400000)
    {
        const double until = now() + limitCycles;
        while (m_received.empty() && now() < until) {
            step();
        }
        if (m_received.empty()) {
            return -1;
        }
        const int byte = m_received.front();
        m_received.erase(m_received.begin());
        // The chip listens again only once its stop bit is out.
        runFor(kBitCycles);
        return byte;
    }

    void send(std::initializer_list<std::uint8_t> bytes)
    {
        for (const std::uint8_t byte : bytes) {
            const double start = now();
            m_receiveLine = false;
            runUntil(start + kBitCycles);
            for (int bit = 0; bit < 8; ++bit) {
                m_receiveLine = (byte >> bit) & 1;
                runUntil(start + kBitCycles * (2 + bit));
            }
            m_receiveLine = true;
            runUntil(start + kBitCycles * 11);
        }
    }

    // The stop request: RA0 held low until the chip answers with its pulse on RA1; the cycles the pulse lasted.
    int requestStop(double limitCycles = 400000)
    {
        m_decoding = false;
        m_receiveLine = false;
        const double until = now() + limitCycles;
        while (sendLine() && now() < until) {
            step();
        }
        const double fell = now();
        while (!sendLine() && now() < until) {
            step();
        }
        const int pulse = static_cast<int>(now() - fell);
        m_receiveLine = true;
        m_decoding = true;
        return pulse;
    }

    void runFor(double cycles) { runUntil(now() + cycles); }

private:
    double now() const { return static_cast<double>(m_chip.core().cycles()); }
    bool sendLine() const { return m_chip.registers().value(kivosim::Row::PORTA) & kRa1; }
    void step()
    {
        // The inputs RA2..RA4 rest high; RA1 shows the chip's own output.
        kivosim::RegisterFile& regs = m_chip.registers();
        regs.PortAPins =
            static_cast<std::uint8_t>(0x1C | (regs.value(kivosim::Row::PORTA) & kRa1) | (m_receiveLine ? kRa0 : 0));
        ASSERT_EQ(m_chip.core().step(), kivosim::Pic16F84::Result::Ok);
        decode();
    }
    // Idle-high frames: a start bit, eight data bits least significant first, sampled in the middle of each bit.
    void decode()
    {
        const bool level = sendLine();
        if (m_frameStart < 0) {
            if (m_decoding && m_lastLevel && !level) {
                m_frameStart = now();
                m_bit = 0;
                m_byte = 0;
            }
        } else if (now() >= m_frameStart + kBitCycles * (1.5 + m_bit)) {
            if (m_bit < 8) {
                m_byte |= level ? 1 << m_bit : 0;
                ++m_bit;
            } else {
                EXPECT_TRUE(level) << "no stop bit";
                m_received.push_back(m_byte);
                m_frameStart = -1;
            }
        }
        m_lastLevel = level;
    }
    void runUntil(double cycle)
    {
        while (now() < cycle) {
            step();
        }
    }

    kivosim::Chip& m_chip;
    bool m_receiveLine = true;
    bool m_decoding = true;
    bool m_lastLevel = true;
    double m_frameStart = -1;
    int m_bit = 0;
    int m_byte = 0;
    std::vector<int> m_received;
};

TEST(DebugMonitorRun, StepsReadsWritesBreaksAndStopsOnTheChip)
{
    if (!simtest::findOnPath("gpasm")) {
        GTEST_SKIP() << "gpasm is needed on PATH";
    }
    platform::testing::TempFolder folder;
    lingotest::compile(folder, "monitor",
                       {"debugmode", "b0 = 5", "b1 = b0 + 3", "w1 = 500", "loop:", "b4 = b4 + 1", "goto loop"});
    ASSERT_EQ(lingotest::assemble(folder, "monitor"), 0) << simtest::readFile(folder.file("monitor.gpasm.txt"));
    static kivosim::Chip chip;
    ASSERT_TRUE(kivosim::loadListFile(chip, folder.file("monitor.lst").string()).loaded);
    chip.InitialiseAll();
    chip.core().SetStartUpVariables();
    chip.core().NewStartUp();
    chip.core().setTimersDone(true);
    MonitorLine line(chip);

    EXPECT_EQ(line.receive(), 0) << "the chip reports the first statement";
    line.send({StepOnce});
    EXPECT_EQ(line.receive(), 1);
    line.send({ReadReg, 0x0C});
    EXPECT_EQ(line.receive(), 5) << "b0";
    line.send({StepOnce});
    EXPECT_EQ(line.receive(), 2);
    line.send({ReadReg, 0x0D});
    EXPECT_EQ(line.receive(), 8) << "b1";
    line.send({ChangeReg, 0x0C, 0x58, ReadReg, 0x0C});
    EXPECT_EQ(line.receive(), 0x58) << "b0 written";
    line.send({StepOnce});
    EXPECT_EQ(line.receive(), 3);
    line.send({ReadReg, 0x0E});
    EXPECT_EQ(line.receive(), 0xF4) << "w1's low byte";
    line.send({ReadReg, 0x0F});
    EXPECT_EQ(line.receive(), 0x01) << "w1's high byte";

    line.send({SetBreak, 4});
    // At the break the step number has gone through the test against the break step, so the chip sends 0; the
    // console shows the break line whatever byte comes.
    EXPECT_EQ(line.receive(), 0) << "the run stops at the break step";
    line.send({RunDebug});
    line.runFor(20000);
    EXPECT_EQ(line.requestStop(), 4) << "the acknowledgement lasts the four cycles of StopRun";
    line.send({Paused});
    const int stoppedAt = line.receive();
    EXPECT_TRUE(stoppedAt == 3 || stoppedAt == 4) << stoppedAt;
    line.send({ReadReg, 0x10});
    const int count = line.receive();
    EXPECT_GT(count, 2) << "b4 counted while the program ran";
    line.send({StepOnce});
    line.receive();
    line.send({StepOnce});
    line.receive();
    line.send({ReadReg, 0x10});
    EXPECT_EQ(line.receive(), count + 1) << "one pass of the loop in two steps";
}

} // namespace
