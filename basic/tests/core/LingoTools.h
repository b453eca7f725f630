#pragma once

#include "platform/testing/TempFolder.h"
#include "sim/tests/core/ExternalTools.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

// Compiles BASIC programs as the Compile button does, assembles them with gpasm and runs them on simrun and gpsim.
namespace lingotest {

bool haveTools();

// NAME.asm in the folder from the program's lines; the compile must succeed.
std::filesystem::path compile(const platform::testing::TempFolder& folder, const std::string& name,
                              const std::vector<std::string>& lines);

// gpasm's exit status; NAME.hex and NAME.lst beside the source, its messages in NAME.gpasm.txt.
int assemble(const platform::testing::TempFolder& folder, const std::string& name);

// The chip state at the program's End loop (label Do_End), on our simulator's core and on gpsim.
// simrun runs at most `steps` instructions; its EEPROM write lasts 10 million cycles.
std::optional<simtest::ChipState> runOnSimrun(const platform::testing::TempFolder& folder, const std::string& name,
                                              int steps = 5000000);
std::optional<simtest::ChipState> runOnGpsim(const platform::testing::TempFolder& folder, const std::string& name);

// Both simulators' end states of one program.
struct BothRuns {
    std::optional<simtest::ChipState> ours;
    std::optional<simtest::ChipState> gpsim;
};

// NAME.asm in the folder assembled, then run on simrun and on gpsim; a step that fails is reported to the test
// with the tool's output, and leaves the states it did not reach empty.
BothRuns assembleAndRun(const platform::testing::TempFolder& folder, const std::string& name, int steps = 5000000);
// The program compiled from its lines, then as assembleAndRun.
BothRuns compileAndRun(const platform::testing::TempFolder& folder, const std::string& name,
                       const std::vector<std::string>& lines, int steps = 5000000);

// A test that compiles, assembles and runs programs in a temporary folder; skipped where the tools are missing.
class RunTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!haveTools()) {
            GTEST_SKIP() << "gpasm, gpsim and a built simrun are needed";
        }
    }
    platform::testing::TempFolder folder;
};

} // namespace lingotest
