// A .cct schematic file read by KivoBench and, when it is taken, set up and solved as the board would be.
#include "FuzzSupport.h"
#include "bench/core/BenchEngine.h"
#include "bench/core/SchematicFile.h"

#include <sstream>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::istringstream in(kivofuzz::textOf(data, size));
    kivobench::SchematicRead read = kivobench::readSchematic(in, "fuzz.cct", {});
    if (!read.schematic) {
        return 0;
    }
    static kivobench::BenchEngine engine;
    engine.board().circuit = read.schematic->circuit;
    engine.initialiseCircuit();
    return 0;
}
