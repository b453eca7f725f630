// A List File read by KivoBench's loader and, when it loads, run on the breadboard's engine for a bounded
// number of instructions.
#include "FuzzSupport.h"
#include "bench/core/Bench.h"

#include <sstream>

namespace {

constexpr int kMaxSteps = 2000;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static kivobench::BenchEngine engine;
    std::istringstream in(kivofuzz::textOf(data, size));
    std::optional<kivobench::LoadedProgram> program = kivobench::readListFile(in);
    if (!program) {
        return 0;
    }
    engine.program() = std::move(program->memory);
    engine.programChanged();
    engine.powerOn(true, true);
    for (int step = 0; step < kMaxSteps && !engine.chip().atJumpToSelf(); ++step) {
        const kivobench::BenchEngine::Step result = engine.step();
        if (result == kivobench::BenchEngine::Step::Stopped ||
            (result == kivobench::BenchEngine::Step::Asleep && !engine.wait() && !engine.canWake())) {
            break;
        }
    }
    return 0;
}
