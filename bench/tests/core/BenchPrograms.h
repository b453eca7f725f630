#pragma once

#include "bench/core/Bench.h"
#include "bench/core/ListFileLoader.h"
#include "bench/core/NumberText.h"
#include "bench/tests/core/ListFileLines.h"

#include <cstdint>
#include <sstream>
#include <utility>
#include <vector>

namespace kivobench::testing {

// Loads program words at 0000h onwards (and any at given addresses) into the engine's chip through the List File
// reader.
inline bool loadWords(BenchEngine& engine, const std::vector<std::uint16_t>& words,
                      const std::vector<std::pair<int, std::uint16_t>>& placed = {})
{
    std::string text;
    for (std::size_t i = 0; i < words.size(); ++i) {
        text += codeLine(DecToHex(static_cast<int>(i)), DecToHex(words[i]), "w");
    }
    for (const auto& [address, word] : placed) {
        text += codeLine(DecToHex(address), DecToHex(word), "w");
    }
    std::istringstream in(text);
    std::optional<LoadedProgram> program = readListFile(in);
    if (!program) {
        return false;
    }
    engine.program() = std::move(program->memory);
    engine.programChanged();
    return true;
}

} // namespace kivobench::testing
