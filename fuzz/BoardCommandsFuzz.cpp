// The software programmer board's command parser, fed the bytes in pieces as a serial line brings them: each
// piece's length is taken from the byte before it.
#include "FuzzSupport.h"
#include "serial/boardemu/ProgrammerBoard.h"

#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    boardemu::ProgrammerBoard board;
    const std::string text = kivofuzz::textOf(data, size);
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t piece = static_cast<unsigned char>(text[at]) % 16 + 1;
        ++at;
        board.receive(std::string_view(text).substr(at, piece));
        at += piece;
    }
    return 0;
}
