/*
 * Feeds the editor lines one by one through the lexer and a single parser that fills the program,
 * stopping at the first line either of them refuses.
 */
#include "FrontEnd.h"

#include "Lexer.h"
#include "StatementParser.h"

namespace kivolingo {

FrontEndResult ParseProgram(const std::vector<std::string>& lines, const NoteTable& notes, ParsedProgram& program,
                            const std::function<void(int)>& progress)
{
    program.reset();
    StatementParser parser(program, notes);
    for (std::size_t n = 0; n < lines.size(); ++n) {
        const int line = static_cast<int>(n);
        if (progress) {
            progress(line);
        }
        const LexedLine lexed = ParseLine(lines[n]);
        if (!lexed.ok) {
            return {false, lexed.error, line};
        }
        if (!parser.BuildCode(lexed.tokens, line)) {
            return {false, parser.CompileError(), line};
        }
    }
    // Reached only when no line was refused, so a failed parse returns without this end mark.
    program.TokenList.push_back(">E");
    return {};
}

} // namespace kivolingo
