/*
 * Takes a BASIC program from its lines to its end state on two simulators, each stage handing over
 * through files named after the program in the test's folder. compile writes the .asm, assemble
 * turns it into the listing, and both run functions read that listing, so the steps must come in
 * this order. Failures are recorded in the running test rather than thrown.
 */
#include "LingoTools.h"

#include "basic/core/CompileCommand.h"
#include "basic/core/Translation.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;
using simtest::readFile;
using simtest::runTool;

namespace lingotest {

bool haveTools()
{
    return simtest::findOnPath("gpasm") && simtest::findOnPath("gpsim") &&
           fs::exists(simtest::programsBinDir() / "simrun");
}

fs::path compile(const platform::testing::TempFolder& folder, const std::string& name,
                 const std::vector<std::string>& lines)
{
    kivolingo::Translation t = kivolingo::translate(lines, {}, 0);
    const fs::path path = folder.file(name + ".asm");
    // ADD_FAILURE does not stop the test, so the path is returned even when no file was written to
    // it.
    if (t.outcome != kivolingo::Translation::Outcome::Done) {
        ADD_FAILURE() << name << ": " << t.error;
        return path;
    }
    kivolingo::finishOutput(t.OutputList, name);
    EXPECT_TRUE(kivolingo::saveAssemblerFile(path.string(), t.OutputList));
    return path;
}

int assemble(const platform::testing::TempFolder& folder, const std::string& name)
{
    // The source is named without its folder, which works because gpasm is started in that folder.
    return runTool({"gpasm", "-q", name + ".asm"}, folder.file(name + ".gpasm.txt"), folder.path());
}

std::optional<simtest::ChipState> runOnSimrun(const platform::testing::TempFolder& folder, const std::string& name,
                                              int steps)
{
    // The exit status is not looked at: whether the run succeeded is decided by whether its
    // printed state can be parsed.
    runTool({(simtest::programsBinDir() / "simrun").string(), "--seed", "7", "--steps", std::to_string(steps),
             folder.file(name + ".lst")},
            folder.file(name + ".simrun.txt"));
    return simtest::parseSimrun(readFile(folder.file(name + ".simrun.txt")));
}

std::optional<simtest::ChipState> runOnGpsim(const platform::testing::TempFolder& folder, const std::string& name)
{
    // gpsim is stopped by address, so the label has to be looked up in the listing; a negative
    // result means it is absent.
    const int end = simtest::labelAddress(readFile(folder.file(name + ".lst")), "Do_End");
    EXPECT_GE(end, 0) << "no Do_End in the listing";
    return simtest::gpsimAt(folder, name, end);
}

BothRuns assembleAndRun(const platform::testing::TempFolder& folder, const std::string& name, int steps)
{
    if (assemble(folder, name) != 0) {
        ADD_FAILURE() << readFile(folder.file(name + ".gpasm.txt"));
        return {};
    }
    // Both simulators run before either result is checked, so a failure of one still leaves the
    // other's state and output for comparison.
    BothRuns runs{runOnSimrun(folder, name, steps), runOnGpsim(folder, name)};
    if (!runs.ours) {
        ADD_FAILURE() << readFile(folder.file(name + ".simrun.txt"));
    }
    if (!runs.gpsim) {
        ADD_FAILURE() << readFile(folder.file(name + ".gpsim.txt"));
    }
    return runs;
}

BothRuns compileAndRun(const platform::testing::TempFolder& folder, const std::string& name,
                       const std::vector<std::string>& lines, int steps)
{
    compile(folder, name, lines);
    return assembleAndRun(folder, name, steps);
}

} // namespace lingotest
