// The board's replies as KivoBench's PortMirror reads them while the Port Interface is on the breadboard. Each byte
// before a piece says what comes: top bit clear, a piece of replies of (byte % 16) + 1 characters; set, one act of
// the bench, its kind in the low bits (a register write takes the next two bytes as register and value). The reply
// timer bounds every wait.
#include "FedBoardPort.h"
#include "FuzzSupport.h"
#include "bench/core/PortMirror.h"

#include <string_view>

namespace {

using Register = kivobench::PortMirror::Register;
constexpr Register kRegisters[] = {Register::PortA, Register::PortB, Register::TrisA, Register::TrisB};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    bool running = false;
    kivobench::PortMirrorHooks hooks;
    hooks.runActive = [&running] { return running; };
    hooks.stopAll = [&running] { running = false; };
    kivofuzz::FedBoardPort port;
    kivobench::PortMirror mirror(port, hooks);

    const auto heard = [&mirror] { mirror.Serial1RxData(); };
    const auto act = [&](std::uint8_t lead, std::string_view& rest) {
        const auto next = [&rest](std::uint8_t fallback) {
            if (rest.empty()) {
                return fallback;
            }
            const auto byte = static_cast<std::uint8_t>(rest.front());
            rest.remove_prefix(1);
            return byte;
        };
        switch (lead % 12) {
        case 0:
            mirror.enter();
            break;
        case 1:
            mirror.leave(lead & 0x40);
            break;
        case 2:
            running = !running;
            break;
        case 3:
            mirror.NewMove();
            break;
        case 4: {
            const Register which = kRegisters[next(0) % 4];
            mirror.recordWrite(which, next(0));
            break;
        }
        case 5: {
            const std::uint8_t before = next(0xFF);
            mirror.recordOption(before, next(0xFF));
            break;
        }
        case 6:
            mirror.recordOptionWrite(next(0xFF));
            break;
        case 7:
            mirror.endOfCycle();
            break;
        case 8:
            mirror.StopAll();
            break;
        case 9:
            mirror.programClosing();
            break;
        default:
            mirror.SerTimer().tick();
            break;
        }
        FUZZ_REQUIRE(!mirror.awaitingReply() || mirror.SerTimer().enabled());
    };
    kivofuzz::feedInTurns(port, std::string_view(reinterpret_cast<const char*>(data), size), heard, act);
    for (int tick = 0; tick < 3 && mirror.SerTimer().enabled(); ++tick) {
        mirror.SerTimer().tick();
    }
    FUZZ_REQUIRE(!mirror.awaitingReply());
    return 0;
}
