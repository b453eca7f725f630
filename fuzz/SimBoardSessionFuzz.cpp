// The board's replies as KivoSim's BoardSession reads them in real-world mode (the pins after each port write) and in
// analog mode (the converter's answers). Each byte before a piece says what comes: top bit clear, a piece of
// replies of (byte % 16) + 1 characters; set, one act of the window or the program, its kind in the low bits (a
// port write takes the next two bytes as register and value). The reply timer ends every wait.
#include "FedBoardPort.h"
#include "FuzzSupport.h"
#include "lib/pic/RegisterFile.h"
#include "lib/pic/Registers.h"
#include "sim/core/BoardSession.h"

#include <string_view>

namespace {

constexpr int kPortRows[] = {kivosim::Row::PORTA, kivosim::Row::PORTB, kivosim::Row::TRISA, kivosim::Row::TRISB,
                             kivosim::Row::OPTION};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    kivosim::RegisterFile registers;
    registers.SetRAMatClear();
    registers.setValueOnly(kivosim::Row::TRISA, 31);
    registers.setValueOnly(kivosim::Row::TRISB, 255);
    std::string code;
    kivosim::BoardSessionHooks hooks;
    hooks.soundOn = [] { return false; };
    hooks.codeText = [&code] { return code; };
    hooks.setCodeText = [&code](const std::string& text) { code = text; };
    kivofuzz::FedBoardPort port;
    kivosim::BoardSession link(registers, port, hooks);

    const auto heard = [&link] { link.Serial1RxData(); };
    const auto act = [&link](std::uint8_t lead, std::string_view& rest) {
        switch (lead % 10) {
        case 0:
            link.RealWorld2Click();
            break;
        case 1:
            link.Analog2Click();
            break;
        case 2:
            if (rest.size() >= 2) {
                link.NewMove();
                link.RecordBoardCommand(kPortRows[static_cast<std::uint8_t>(rest[0]) % 5],
                                        static_cast<std::uint8_t>(rest[1]));
                rest.remove_prefix(2);
            }
            break;
        case 3:
            link.SendBoardUpdate();
            break;
        case 4:
            link.SetInitialAnalog();
            break;
        case 5:
            link.Serial1Error();
            break;
        case 6:
            link.ShutDown();
            break;
        case 7:
            link.windowClosing();
            break;
        default:
            link.SerTimer().tick();
            break;
        }
        // A reply awaited is always bounded by the timer.
        FUZZ_REQUIRE(!(link.awaitingConverter() || link.portReplyPending()) || link.SerTimer().enabled());
    };
    kivofuzz::feedInTurns(port, std::string_view(reinterpret_cast<const char*>(data), size), heard, act);
    // Whatever was awaited ends at the reply timer.
    for (int tick = 0; tick < 3 && link.SerTimer().enabled(); ++tick) {
        link.SerTimer().tick();
    }
    FUZZ_REQUIRE(!link.awaitingConverter() && !link.portReplyPending());
    return 0;
}
