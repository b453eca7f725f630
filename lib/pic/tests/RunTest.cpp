// Pic16F84::run() takes short cuts (a quick loop, timer 0 counted when it matters): it must leave the chip exactly
// as step() in a loop does. Random programs that work timer 0, its prescaler, interrupts, the ports, indirect
// addressing, computed jumps, calls and bank switches run both ways in batches of random length, and the whole
// chip is compared after every batch.
#include "lib/pic/InstructionSet.h"
#include "lib/pic/Pic16F84.h"
#include "platform/core/Random.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <random>
#include <sstream>
#include <vector>

using namespace kivosim;
using K = InstructionKind;

namespace {

constexpr int kMain = 8;         // 0000h jumps here over the interrupt routine at 0004h
constexpr int kSubroutines = 96; // one-word subroutines: RETLW or RETURN
constexpr int kLength = 104;

// General registers in both banks, INDF, TMR0/OPTION, STATUS, FSR, PORTA/TRISA, PORTB/TRISB, EEDATA/EECON1,
// EEADR/EECON2, PCLATH, INTCON and an unimplemented address.
constexpr int kFiles[] = {0x0C, 0x0D, 0x20, 0x4F, 0x00, 0x00, 0x01, 0x03,
                          0x04, 0x05, 0x06, 0x06, 0x08, 0x09, 0x0B, 0x50};
constexpr int kIndirectTargets[] = {0x0C, 0x20, 0x4F, 0x8C, 0xA0, 0x01, 0x03, 0x06, 0x50, 0x00};

class ProgramMaker {
public:
    explicit ProgramMaker(std::uint32_t seed) : m_random(seed) {}

    std::vector<std::uint16_t> make()
    {
        m_words = {encode(K::GOTO, kMain), encode(K::NOP), encode(K::NOP), encode(K::NOP),
                   // the interrupt routine: count, clear the flags, return
                   encode(K::INCF, 0x30, 1), encode(K::MOVLW, pick(2) ? 0x38 : 0xB8), encode(K::ANDWF, 0x0B, 1),
                   encode(K::RETFIE)};
        add({encode(K::MOVLW, 0x0C), encode(K::MOVWF, 0x04)});
        while (m_words.size() < kSubroutines - 10) { // the longest group has 8 words
            addRandom();
        }
        add({encode(K::NOP), encode(K::GOTO, kMain)});
        m_words.resize(kSubroutines, encode(K::NOP));
        while (m_words.size() < kLength) {
            m_words.push_back(pick(2) ? encode(K::RETLW, pick(256)) : encode(K::RETURN));
        }
        return m_words;
    }

private:
    int pick(int count) { return static_cast<int>(m_random() % static_cast<unsigned>(count)); }
    void add(std::initializer_list<std::uint16_t> words) { m_words.insert(m_words.end(), words); }

    void addRandom()
    {
        const K fileOps[] = {K::SUBWF, K::DECF, K::IORWF,  K::ANDWF, K::XORWF, K::ADDWF, K::MOVF,
                             K::COMF,  K::INCF, K::DECFSZ, K::RRF,   K::RLF,   K::SWAPF, K::INCFSZ};
        const K bitOps[] = {K::BCF, K::BSF, K::BTFSC, K::BTFSS};
        const K literalOps[] = {K::MOVLW, K::IORLW, K::ANDLW, K::XORLW, K::SUBLW, K::ADDLW};
        const int file = kFiles[pick(std::size(kFiles))];
        switch (pick(18)) {
        case 0:
        case 1:
        case 2:
        case 3:
            add({encode(fileOps[pick(std::size(fileOps))], pick(3) ? kFiles[pick(4)] : file, pick(2))});
            break;
        case 4:
        case 5:
            add({encode(bitOps[pick(std::size(bitOps))], file, pick(8))});
            break;
        case 6:
            add({encode(pick(2) ? K::BSF : K::BCF, 0x03, 5)}); // bank switch
            break;
        case 7:
        case 8:
            add({encode(literalOps[pick(std::size(literalOps))], pick(256))});
            break;
        case 9:
            add({pick(3) ? encode(K::CALL, kSubroutines + pick(kLength - kSubroutines))
                         : encode(K::GOTO, kMain + pick(kSubroutines - kMain - 10))});
            break;
        case 10:
            add({encode(K::MOVLW, kIndirectTargets[pick(std::size(kIndirectTargets))]), encode(K::MOVWF, 0x04)});
            break;
        case 11: // timer 0: a count, or a new OPTION in bank 1 (internal clock mostly, any prescaler)
        case 15:
            if (pick(2)) {
                add({encode(K::MOVLW, pick(256)), encode(K::MOVWF, 0x01)});
            } else {
                const int option = (pick(256) & (pick(4) ? ~0x20 : 0xFF)) | (pick(2) ? 0x08 : 0); // often 1:1
                add({encode(K::BSF, 0x03, 5), encode(K::MOVLW, option), encode(K::MOVWF, 0x01),
                     encode(K::BCF, 0x03, 5)});
            }
            break;
        case 12: // interrupt enables
            add({encode(K::MOVLW, pick(256) & 0xB8), encode(K::MOVWF, 0x0B)});
            break;
        case 13: // a computed jump over four words
            add({encode(K::CLRF, 0x0A), encode(K::MOVF, 0x0C, 0), encode(K::ANDLW, 3), encode(K::ADDWF, 0x02, 1),
                 encode(K::NOP), encode(K::INCF, 0x0D, 1), encode(K::NOP), encode(K::DECF, 0x0D, 1)});
            break;
        case 14: // the ports' directions in bank 1, or their latches in bank 0
            if (pick(2)) {
                add({encode(K::BSF, 0x03, 5), encode(K::MOVLW, pick(256)), encode(K::MOVWF, pick(2) ? 0x05 : 0x06),
                     encode(K::BCF, 0x03, 5)});
            } else {
                add({encode(K::MOVLW, pick(256)), encode(K::MOVWF, pick(2) ? 0x05 : 0x06), encode(K::INCF, 0x06, 1),
                     encode(K::BTFSC, 0x06, pick(8))});
            }
            break;
        case 16: // now and then an EEPROM write, unlocked, waited for by polling WR (or a write refused)
            if (pick(8) == 0) {
                add({encode(K::BSF, 0x03, 5), encode(K::BSF, 0x08, 2), encode(K::MOVLW, pick(4) ? 0x55 : 0x54),
                     encode(K::MOVWF, 0x09), encode(K::MOVLW, 0xAA), encode(K::MOVWF, 0x09), encode(K::BSF, 0x08, 1)});
                const int poll = static_cast<int>(m_words.size());
                add({encode(K::BTFSC, 0x08, 1), encode(K::GOTO, poll), encode(K::BCF, 0x03, 5)});
            }
            break;
        default: {
            const K single[] = {K::MOVWF, K::CLRF, K::CLRW, K::NOP, K::CLRWDT};
            add({encode(single[pick(std::size(single))], file)});
            break;
        }
        }
    }

    std::mt19937 m_random;
    std::vector<std::uint16_t> m_words;
};

// A chip at the start of a run; its power-on values and floating pins come from the random source's seed.
Pic16F84 startedChip(const std::vector<std::uint16_t>& words, std::uint32_t seed)
{
    platform::Random::program().setFixedSeed(seed);
    Pic16F84 chip;
    for (int address = 0; address < static_cast<int>(words.size()); ++address) {
        chip.loadWord(address, words[static_cast<std::size_t>(address)]);
    }
    chip.InitialiseAll();
    chip.SetStartUpVariables();
    chip.registers().PortAControl();
    chip.registers().PortBControl();
    chip.NewStartUp();
    chip.registers().setValue(Row::STATUS, 0x18);
    chip.registers().setValue(Row::INTCON, 0);
    return chip;
}

// What run() promises, done by step().
Pic16F84::Result stepLoop(Pic16F84& chip, std::uint64_t& steps, std::uint64_t maxSteps, std::uint64_t untilCycle)
{
    while (steps < maxSteps && chip.cycles() < untilCycle && !chip.atJumpToSelf()) {
        const Pic16F84::Result result = chip.step();
        if (result == Pic16F84::Result::Ok) {
            ++steps;
        } else if (result != Pic16F84::Result::Interrupt) {
            return result;
        }
    }
    return Pic16F84::Result::Ok;
}

std::string differences(const Pic16F84& expected, const Pic16F84& actual)
{
    std::ostringstream out;
    auto compare = [&out](const char* what, long long e, long long a) {
        if (e != a) {
            out << ' ' << what << ' ' << e << " != " << a;
        }
    };
    compare("PC", expected.pc(), actual.pc());
    compare("cycles", static_cast<long long>(expected.cycles()), static_cast<long long>(actual.cycles()));
    compare("stack depth", expected.stack().depth(), actual.stack().depth());
    for (int level = 0; level < std::min(expected.stack().depth(), actual.stack().depth()); ++level) {
        compare("stack entry", expected.stack().entry(level), actual.stack().entry(level));
    }
    const RegisterFile& e = expected.registers();
    const RegisterFile& a = actual.registers();
    for (int row = 1; row < Row::Count; ++row) {
        if (e.value(row) != a.value(row) || e.stored(row) != a.stored(row)) {
            out << " row " << row << ": " << int(e.value(row)) << '/' << e.stored(row) << " != " << int(a.value(row))
                << '/' << a.stored(row);
        }
    }
    compare("port A pins", e.PortAPins, a.PortAPins);
    compare("port B pins", e.PortBPins, a.PortBPins);
    compare("port writes", e.portWrites(), a.portWrites());
    compare("prescaler", expected.timer0().PrescaleCount, actual.timer0().PrescaleCount);
    compare("TMR0 inhibit", expected.timer0().Tmr0Inhibit, actual.timer0().Tmr0Inhibit);
    compare("in interrupt routine", expected.InInterruptRoutine(), actual.InInterruptRoutine());
    compare("interrupt source", static_cast<int>(expected.IrqSource()), static_cast<int>(actual.IrqSource()));
    compare("port B mismatch", expected.portBMismatch(), actual.portBMismatch());
    compare("asleep", expected.Asleep(), actual.Asleep());
    compare("EEPROM unlock", static_cast<int>(expected.EepromUnlockState()),
            static_cast<int>(actual.EepromUnlockState()));
    compare("EEPROM write ticks", expected.EepromWriteTicks(), actual.EepromWriteTicks());
    compare("watchdog count", expected.WdtCount(), actual.WdtCount());
    for (int address = 0; address < kEepromBytes; ++address) {
        compare("EEPROM byte", expected.eeprom()[static_cast<std::size_t>(address)],
                actual.eeprom()[static_cast<std::size_t>(address)]);
    }
    return out.str();
}

// What the program running the chip does after a batch: a watchdog reset restarts it, any other stop ends the run.
bool goOn(Pic16F84& chip, Pic16F84::Result result)
{
    if (result == Pic16F84::Result::WatchdogReset) {
        chip.reset(ResetKind::Watchdog);
        return true;
    }
    return result == Pic16F84::Result::Ok;
}

// What happens to the chip from outside between two batches (the same on both chips).
using Outside = std::function<void(std::size_t batch, Pic16F84& chip)>;

// Runs a started chip both ways in batches of random length (up to `longest` cycles) and returns the first
// difference, empty when there is none.
std::string compareBatches(const Pic16F84& started, std::uint32_t seed, int instructions, int longest,
                           const Outside& outside = {})
{
    std::mt19937 random(seed);
    platform::Random::program().setFixedSeed(seed);
    Pic16F84 byStep = started;
    std::vector<std::pair<std::uint64_t, std::uint64_t>> limits; // steps, cycles of each batch
    std::vector<Pic16F84> expected;
    std::vector<Pic16F84::Result> results;
    std::uint64_t steps = 0;
    bool going = true;
    while (going && steps < static_cast<std::uint64_t>(instructions) && !byStep.atJumpToSelf()) {
        const bool shortBatch = random() % 4 == 0;
        const std::uint64_t maxSteps = steps + 1 + random() % (shortBatch ? 3 : 3000);
        const std::uint64_t untilCycle = byStep.cycles() + 1 + random() % static_cast<unsigned>(longest);
        limits.emplace_back(maxSteps, untilCycle);
        if (outside) {
            outside(limits.size() - 1, byStep);
        }
        const Pic16F84::Result result = stepLoop(byStep, steps, maxSteps, untilCycle);
        expected.push_back(byStep);
        results.push_back(result);
        going = goOn(byStep, result);
    }

    platform::Random::program().setFixedSeed(seed);
    Pic16F84 byRun = started;
    steps = 0;
    for (std::size_t batch = 0; batch < limits.size(); ++batch) {
        if (outside) {
            outside(batch, byRun);
        }
        const Pic16F84::Result got = byRun.run(steps, limits[batch].first, limits[batch].second);
        std::string diff = differences(expected[batch], byRun);
        if (got != results[batch]) {
            diff += " result " + std::to_string(static_cast<int>(results[batch])) +
                    " != " + std::to_string(static_cast<int>(got));
        }
        if (!diff.empty()) {
            return "batch " + std::to_string(batch) + " ending at cycle " + std::to_string(limits[batch].second) + ":" +
                   diff;
        }
        goOn(byRun, got);
    }
    return {};
}

} // namespace

// Port modules outside the chip: inputs that follow the outputs, so a write moves them.
std::uint8_t portAModule(std::uint8_t pins)
{
    return static_cast<std::uint8_t>((pins ^ (pins >> 1)) & 0x1F);
}

std::uint8_t portBModule(std::uint8_t latch, std::uint8_t tris)
{
    return static_cast<std::uint8_t>((latch & ~tris) | (static_cast<std::uint8_t>(latch << 4 | latch >> 4) & tris));
}

TEST(Run, LeavesTheChipAsStepsDo)
{
    for (std::uint32_t program = 0; program < 80; ++program) {
        SCOPED_TRACE(testing::Message() << "program " << program);
        Pic16F84 chip = startedChip(ProgramMaker(program).make(), 1000 + program);
        // Every third program runs with the slow clock on the chip's cycles and the watchdog on; every fourth
        // with modules on both ports.
        if (program % 3 == 1) {
            chip.setSlowClockOnCycles(true);
            chip.setWatchdogEnabled(program % 2 == 1);
            chip.setTimersDone(true);
            chip.setWatchdogPeriod(static_cast<int>(program % 7));
        }
        if (program % 4 == 2) {
            chip.registers().setPortAModule(portAModule);
            chip.registers().setPortBModule(portBModule);
        }
        EXPECT_EQ(compareBatches(chip, program, 20000, program % 2 ? 600 : 60), "");
    }
    platform::Random::program().setFixedSeed(12345);
}

// A CALL at the last word pushes 0400h, which returns to 0000h, in the quick loop as in the full step.
TEST(Run, CallsFromTheLastWordAsStepsDo)
{
    std::vector<std::uint16_t> words(kProgramWords, encode(K::NOP));
    words[1] = encode(K::GOTO, 0x3FF);
    words[0x10] = encode(K::INCF, 0x20, 1);
    words[0x11] = encode(K::RETURN);
    words[0x3FF] = encode(K::CALL, 0x10);
    EXPECT_EQ(compareBatches(startedChip(words, 4), 4, 2000, 40), "");
    Pic16F84 chip = startedChip(words, 4);
    std::uint64_t steps = 0;
    chip.run(steps, 3, ~std::uint64_t{0});
    ASSERT_EQ(chip.stack().depth(), 1);
    EXPECT_EQ(chip.stack().entry(0), 0x400);
    chip.run(steps, 5, ~std::uint64_t{0});
    EXPECT_EQ(chip.pc(), 0);
    platform::Random::program().setFixedSeed(12345);
}

// Timer 0 overflows at every phase of a loop of one- and two-cycle instructions, with and without the prescaler,
// with the interrupt on and off: an overflow in the last cycle of an instruction, in its first, or in a skip's
// forced NOP is taken as the step takes it.
TEST(Run, Timer0OverflowsAsStepsHaveThem)
{
    // 0000h goto 8; 0004h incf 30h,F; bcf INTCON,T0IF; retfie; 0008h nop; goto 0Ah; decfsz 31h,F; goto 8; goto 8
    const std::vector<std::uint16_t> words = {
        encode(K::GOTO, 8),         encode(K::NOP),     encode(K::NOP),    encode(K::NOP), encode(K::INCF, 0x30, 1),
        encode(K::BCF, 0x0B, 2),    encode(K::RETFIE),  encode(K::NOP),    encode(K::NOP), encode(K::GOTO, 10),
        encode(K::DECFSZ, 0x31, 1), encode(K::GOTO, 8), encode(K::GOTO, 8)};
    struct Case {
        std::uint8_t option;
        std::uint8_t intcon;
    };
    const Case cases[] = {{0x88, 0xA0}, {0x88, 0x00}, {0x80, 0xA0}, {0x82, 0xA0}, {0x81, 0x20}};
    for (const Case& c : cases) {
        for (int start = 0; start < 8; ++start) {
            SCOPED_TRACE(testing::Message()
                         << "OPTION " << int(c.option) << " INTCON " << int(c.intcon) << " TMR0 " << 250 - start);
            Pic16F84 chip = startedChip(words, 7);
            chip.registers().setBoardMode(true);
            chip.registers().setValue(Row::OPTION, c.option);
            chip.timer0().SetPrescale(c.option);
            chip.registers().setValue(Row::TMR0, static_cast<std::uint8_t>(250 - start));
            chip.registers().setValue(Row::INTCON, c.intcon);
            EXPECT_EQ(compareBatches(chip, static_cast<std::uint32_t>(start), 6000, 400), "");
        }
    }
    platform::Random::program().setFixedSeed(12345);
}

// While the chip waits between batches the board drives its pins (RB0, RB7..RB4, T0CKI), TMR0, OPTION and INTCON
// are edited and the watchdog times out: the first instruction after each takes the change as the step does.
TEST(Run, TakesChangesFromOutsideAsStepsDo)
{
    // 0004h: the interrupt routine clears the flags; 0010h: a loop of quick instructions
    std::vector<std::uint16_t> words = {encode(K::GOTO, 0x10),   encode(K::NOP),           encode(K::NOP),
                                        encode(K::NOP),          encode(K::INCF, 0x30, 1), encode(K::BCF, 0x0B, 0),
                                        encode(K::BCF, 0x0B, 1), encode(K::BCF, 0x0B, 2),  encode(K::RETFIE)};
    words.resize(0x10, encode(K::NOP));
    words.insert(words.end(), {encode(K::INCF, 0x31, 1), encode(K::MOVF, 0x31, 0), encode(K::DECFSZ, 0x32, 1),
                               encode(K::GOTO, 0x10), encode(K::GOTO, 0x10)});
    for (std::uint32_t run = 0; run < 24; ++run) {
        SCOPED_TRACE(testing::Message() << "run " << run);
        Pic16F84 chip = startedChip(words, 50 + run);
        chip.registers().setBoardMode(true);
        const auto option = static_cast<std::uint8_t>((run * 0x35) & 0xFF);
        chip.registers().setValue(Row::OPTION, option);
        chip.timer0().SetPrescale(option);
        chip.registers().setValue(Row::INTCON, static_cast<std::uint8_t>(0x80 | ((run * 0x08) & 0x38)));
        const Outside outside = [run](std::size_t batch, Pic16F84& c) {
            std::mt19937 change(static_cast<std::uint32_t>(run * 1000 + batch));
            RegisterFile& regs = c.registers();
            switch (change() % (batch % 50 == 49 ? 6 : 8)) {
            case 0: // RB0 toggles, RB7..RB4 change or go low
                regs.PortBPins =
                    static_cast<std::uint8_t>((change() % 2 ? change() & 0xF0 : 0) | (~regs.PortBPins & 1));
                break;
            case 1:
                regs.PortAPins = static_cast<std::uint8_t>(change() & 0x1F);
                break;
            case 2:
                regs.setValueOnly(Row::TMR0, static_cast<std::uint8_t>(change()));
                c.tmr0Edited();
                break;
            case 3:
                regs.setValueOnly(Row::OPTION, static_cast<std::uint8_t>(change()));
                c.optionEdited();
                break;
            case 4: // an edit that makes an interrupt due, or takes a due one back
                regs.setValueOnly(Row::INTCON, static_cast<std::uint8_t>(change()));
                break;
            case 5: // the 100 ms timer: a watchdog time-out through the prescaler
                c.setWatchdogEnabled(true);
                c.setTimersDone(true);
                c.setWatchdogPeriod(0);
                c.Timer2Tick();
                break;
            default:
                break;
            }
        };
        EXPECT_EQ(compareBatches(chip, run, 8000, run % 2 ? 300 : 40, outside), "");
    }
    platform::Random::program().setFixedSeed(12345);
}

// Crashes and stack faults stop run() where they stop step(), with the same state.
TEST(Run, StopsWhereStepsStop)
{
    struct Case {
        const char* what;
        std::vector<std::uint16_t> words; // every word after them is vacant
    };
    const Case cases[] = {
        {"a ninth return address", {encode(K::NOP), encode(K::CALL, 0)}},
        {"a return with nothing on the stack", {encode(K::INCF, 0x0C, 1), encode(K::RETLW, 5)}},
        {"a computed jump to a vacant word", {encode(K::CLRF, 0x0A), encode(K::MOVLW, 9), encode(K::ADDWF, 0x02, 1)}},
        {"running into a vacant word", {encode(K::MOVLW, 1), encode(K::ADDWF, 0x0C, 1)}},
        {"a skip over the last word", {encode(K::CLRF, 0x0C), encode(K::INCFSZ, 0x0C, 1), encode(K::GOTO, 1)}},
        {"a jump to a vacant word", {encode(K::DECF, 0x0C, 1), encode(K::GOTO, 0x3FF)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(compareBatches(startedChip(c.words, 3), 3, 2000, 600), "");
        Pic16F84 chip = startedChip(c.words, 3);
        std::uint64_t steps = 0;
        EXPECT_NE(chip.run(steps, 5000, 100000), Pic16F84::Result::Ok);
    }
    platform::Random::program().setFixedSeed(12345);
}
