// A link message body to KivoSim from the classroom board: only exactly "done" ends the wait for a lesson.
#include "FuzzSupport.h"
#include "sim/core/ClassLink.h"

namespace {

class ThereBoard final : public kivosim::ClassBoard {
public:
    bool boardRunning() override { return true; }
    void startBoard() override {}
    void waitMs(int) override {}
    bool send(const std::string&) override { return true; }
    void raiseBoard() override {}
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    ThereBoard board;
    kivosim::ClassLink link(board);
    FUZZ_REQUIRE(link.XmitMessage("0,00000011,00000101"));
    const std::string body = kivofuzz::textOf(data, size);
    link.CopyDataReceived(body);
    FUZZ_REQUIRE(link.waiting() == (body != "done"));
    link.checkWait(kivosim::ClassLink::kDoneTimeoutMs);
    FUZZ_REQUIRE(!link.waiting());
    return 0;
}
