// The software programmer board's command parser, fed the bytes in pieces as a serial line brings them: each
// piece's length is taken from the byte before it, whose top bit also ends the burst after the piece (so a lone
// letter is taken as a command). A chip programmed on the way runs between the pieces, for a bounded time.
#include "FuzzSupport.h"
#include "boardemu/core/ProgrammerBoard.h"

#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    constexpr std::uint64_t kCyclesPerPiece = 2000;
    std::uint64_t chipBudget = 60'000;
    boardemu::ProgrammerBoard board;
    const std::string text = kivofuzz::textOf(data, size);
    std::size_t at = 0;
    while (at < text.size()) {
        const auto lead = static_cast<unsigned char>(text[at]);
        const std::size_t piece = lead % 16 + 1;
        ++at;
        board.receive(std::string_view(text).substr(at, piece));
        at += piece;
        if (lead & 0x80) {
            board.endBurst();
        }
        if (board.chipRunning() && chipBudget > 0) {
            board.runChip(kCyclesPerPiece);
            chipBudget -= kCyclesPerPiece;
        }
    }
    return 0;
}
