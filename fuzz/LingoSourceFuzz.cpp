// KivoLingo's lexer, parser and code generator on any source text: a program either refuses with a message on a
// line it has, or becomes assembler text.
#include "FuzzSupport.h"
#include "basic/core/Translation.h"

#include <sstream>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::string> lines;
    std::istringstream text(kivofuzz::textOf(data, size));
    for (std::string line; std::getline(text, line);) {
        lines.push_back(line);
    }
    static const kivolingo::NoteTable notes = [] {
        kivolingo::NoteTable table;
        std::istringstream file(
            "A\n10\nA#\n11\nB\n12\nC\n13\nC#\n14\nD\n15\nD#\n16\nE\n17\nF\n18\nF#\n19\nG\n20\nG#\n21\n");
        table.load(file);
        return table;
    }();
    const kivolingo::Translation t = kivolingo::translate(lines, notes, 7);
    if (t.outcome == kivolingo::Translation::Outcome::ParseError) {
        FUZZ_REQUIRE(!t.error.empty());
        FUZZ_REQUIRE(t.errorLine >= 0 && t.errorLine < static_cast<int>(lines.size()));
    } else {
        FUZZ_REQUIRE(!t.program.TokenList.empty() && t.program.TokenList.back() == ">E");
        FUZZ_REQUIRE(t.program.StatementLineMap.size() <= t.program.TokenList.size());
    }
    if (t.outcome == kivolingo::Translation::Outcome::Done) {
        FUZZ_REQUIRE(!t.OutputList.empty());
    }
    return 0;
}
