#pragma once

#include "lib/pic/InstructionSet.h"
#include "sim/core/AnimationChipAdapter.h"
#include "sim/core/Chip.h"
#include "sim/core/StepPlayer.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kivosim::testing {

// Program words placed from address 0, each record's text "    word <address>"; with `startRun` the chip then
// takes its power-on values and the start of a run, with the flags and the general registers used cleared.
inline void placeWords(Chip& chip, const std::vector<std::uint16_t>& words, bool startRun = true)
{
    chip.program().clear();
    for (std::size_t i = 0; i < words.size(); ++i) {
        ProgramRecord& record = chip.program()[static_cast<int>(i)];
        const Decoded d = decodeWord(words[i]);
        record.text = "    word " + std::to_string(i);
        record.kind = d.kind;
        record.operand = d.operand;
        record.destination = d.destination;
    }
    chip.programChanged();
    if (!startRun) {
        return;
    }
    chip.InitialiseAll();
    chip.core().SetStartUpVariables();
    chip.core().NewStartUp();
    chip.registers().setValue(Row::STATUS, 0x18);
    chip.registers().setValue(Row::INTCON, 0);
    chip.registers().setValue(0x21, 0); // power-on values are random
    chip.registers().setValue(0x22, 0);
}

// Ticks the player through the boundary (and a skip's forced NOP) and the next instruction; false when it
// did not end within the limit.
inline bool playInstruction(StepPlayer& player, int limit = 3000)
{
    int ticks = 0;
    while (player.instructionDone() && ++ticks < limit) {
        player.tick();
    }
    while (!player.instructionDone() && ++ticks < limit) {
        player.tick();
    }
    return ticks < limit;
}

// The engine played by a step player, running.
struct PlayedChip {
    PlayedChip(const std::vector<std::uint16_t>& words, bool visual)
    {
        placeWords(chip, words);
        flags.visual = visual;
        flags.runState = RunState::Running;
        player.startUp();
    }
    Chip chip;
    AnimationChipAdapter adapter{chip};
    RunFlags flags;
    StepPlayer player{adapter, flags};
};

} // namespace kivosim::testing
