// The window's animated path and the core's fast step must leave the chip in the same state after every
// instruction: random programs run through both, and every register is compared.
#include "lib/pic/InstructionSet.h"
#include "platform/testing/FakeDesktop.h"
#include "sim/core/AnimationChipAdapter.h"
#include "sim/core/StepPlayer.h"
#include "sim/tests/core/AnimationPrograms.h"

#include <gtest/gtest.h>
#include <random>
#include <sstream>
#include <vector>

using namespace kivosim;
using kivosim::testing::placeWords;
using kivosim::testing::PlayedChip;
using kivosim::testing::playInstruction;
using K = InstructionKind;

namespace {

constexpr int kRandomWords = 118; // then a NOP and a GOTO 0, so no skip runs into the subroutines
constexpr int kSubroutines = 120; // eight one-word subroutines: RETLW or RETURN
constexpr int kProgramLength = 128;

// Registers a random program may touch without reaching a port (whose floating pins are random) or PCL:
// INDF, STATUS (bank switches included), general registers in both banks through RP0.
constexpr int kFiles[] = {0x00, 0x03, 0x0C, 0x0D, 0x0E, 0x0F, 0x20, 0x21, 0x4F};
constexpr int kIndirectTargets[] = {0x0C, 0x0D, 0x20, 0x4F, 0x8C, 0xA0};

std::vector<std::uint16_t> randomProgram(std::mt19937& random)
{
    auto pick = [&random](int count) { return static_cast<int>(random() % static_cast<unsigned>(count)); };
    const K fileOps[] = {K::SUBWF, K::DECF, K::IORWF,  K::ANDWF, K::XORWF, K::ADDWF, K::MOVF,
                         K::COMF,  K::INCF, K::DECFSZ, K::RRF,   K::RLF,   K::SWAPF, K::INCFSZ};
    const K bitOps[] = {K::BCF, K::BSF, K::BTFSC, K::BTFSS};
    const K literalOps[] = {K::MOVLW, K::IORLW, K::ANDLW, K::XORLW, K::SUBLW, K::ADDLW};
    // FSR's power-on value is random: point it at a general register first.
    std::vector<std::uint16_t> words = {encode(K::MOVLW, 0x0C), encode(K::MOVWF, 0x04)};
    while (static_cast<int>(words.size()) < kRandomWords) {
        const int file = kFiles[pick(std::size(kFiles))];
        switch (pick(10)) {
        case 0:
        case 1:
        case 2:
            words.push_back(encode(fileOps[pick(std::size(fileOps))], file, pick(2)));
            break;
        case 3:
        case 4:
            words.push_back(encode(bitOps[pick(std::size(bitOps))], file, pick(8)));
            break;
        case 5:
            words.push_back(encode(pick(2) ? K::BSF : K::BCF, 0x03, 5)); // bank switch
            break;
        case 6:
        case 7:
            words.push_back(encode(literalOps[pick(std::size(literalOps))], pick(256)));
            break;
        case 8:
            words.push_back(pick(2) ? encode(K::CALL, kSubroutines + pick(8)) : encode(K::GOTO, pick(kRandomWords)));
            break;
        default: {
            const K single[] = {K::MOVWF, K::CLRF, K::CLRW, K::NOP, K::CLRWDT};
            const K kind = single[pick(std::size(single))];
            if (kind == K::MOVWF && pick(3) == 0 && words.size() + 2 <= kRandomWords) {
                words.push_back(encode(K::MOVLW, kIndirectTargets[pick(std::size(kIndirectTargets))]));
                words.push_back(encode(K::MOVWF, 0x04)); // FSR
            } else {
                words.push_back(encode(kind, file));
            }
            break;
        }
        }
    }
    words.resize(kRandomWords);
    words.push_back(encode(K::NOP));
    words.push_back(encode(K::GOTO, 0));
    while (static_cast<int>(words.size()) < kProgramLength) {
        words.push_back(pick(2) ? encode(K::RETLW, pick(256)) : encode(K::RETURN));
    }
    return words;
}

std::string differences(const Chip& animated, const Chip& fast)
{
    std::ostringstream out;
    if (animated.pc() != fast.pc()) {
        out << " PC " << animated.pc() << " != " << fast.pc();
    }
    if (animated.core().cycles() != fast.core().cycles()) {
        out << " cycles " << animated.core().cycles() << " != " << fast.core().cycles();
    }
    if (animated.stack().depth() != fast.stack().depth()) {
        out << " stack depth " << animated.stack().depth() << " != " << fast.stack().depth();
    }
    for (int row = 1; row < Row::Count; ++row) {
        const int a = animated.registers().value(row);
        const int f = fast.registers().value(row);
        if (a != f) {
            out << " row " << row << ": " << a << " != " << f;
        }
    }
    return out.str();
}

// Runs a program through both paths; empty when they agree after every instruction.
std::string compareRun(const std::vector<std::uint16_t>& words, bool visual, int instructions)
{
    PlayedChip animated(words, visual);
    Chip fast;
    placeWords(fast, words);
    for (int row = 1; row < Row::Count; ++row) { // the same power-on values, which are random
        fast.registers().setValueOnly(row, animated.chip.registers().value(row));
    }
    for (int i = 0; i < instructions; ++i) {
        const int pc = fast.pc();
        if (!playInstruction(animated.player)) {
            return "instruction " + std::to_string(i) + " never ended";
        }
        if (const Pic16F84::Result result = fast.core().step(); result != Pic16F84::Result::Ok) {
            return "the fast step stopped at instruction " + std::to_string(i) + " at " + std::to_string(pc) +
                   ", result " + std::to_string(static_cast<int>(result));
        }
        if (const std::string diff = differences(animated.chip, fast); !diff.empty()) {
            return "after instruction " + std::to_string(i) + " at " + std::to_string(pc) + ":" + diff;
        }
    }
    return {};
}

} // namespace

TEST(AnimatedVersusFast, RotatesWriteTheCarryInBothPaths)
{
    platform::testing::FakeDesktop desktop;
    // movlw 1; movwf 0Ch; bcf STATUS,C; rrf 0Ch,F; rlf 0Ch,F; rlf 0Ch,W; goto 0
    const std::vector<std::uint16_t> words = {0x3001, 0x008C, 0x1003, 0x0C8C, 0x0D8C, 0x0D0C, 0x2800};
    for (bool visual : {false, true}) {
        SCOPED_TRACE(visual ? "visual" : "non-visual");
        EXPECT_EQ(compareRun(words, visual, 6), "");
        PlayedChip played(words, visual);
        for (int i = 0; i < 4; ++i) {
            ASSERT_TRUE(playInstruction(played.player));
        }
        EXPECT_EQ(played.chip.registers().value(Row::STATUS) & Status::C, Status::C); // bit 0 rotated out
        EXPECT_EQ(played.chip.registers().value(0x0D), 0x00);
    }
}

TEST(AnimatedVersusFast, RandomProgramsAgreeAfterEveryInstruction)
{
    platform::testing::FakeDesktop desktop;
    std::mt19937 random(20261226);
    for (int program = 0; program < 80; ++program) {
        const std::vector<std::uint16_t> words = randomProgram(random);
        const bool visual = program % 8 == 0;
        SCOPED_TRACE("program " + std::to_string(program) + (visual ? " visual" : " non-visual"));
        ASSERT_EQ(compareRun(words, visual, 150), "");
    }
    EXPECT_TRUE(desktop.messages().empty());
}
