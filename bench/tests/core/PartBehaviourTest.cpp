#include "bench/core/parts/PartBehaviour.h"

#include <gtest/gtest.h>

using namespace kivobench;

namespace {

TEST(PartBehaviour, EachKindFindsItsOwnRecord)
{
    for (int index = 0; index < kPartKinds; ++index) {
        const PartKind kind = kindAt(index);
        SCOPED_TRACE(index);
        const PartBehaviour& behaviour = partBehaviour(kind);
        EXPECT_EQ(behaviour.kind, kind);
        EXPECT_NE(behaviour.draw, nullptr);
        EXPECT_LE(behaviour.checkedInputs, behaviour.info.pinCount);
        // Only the gates compute an output from two inputs, and a kind that names its level or when it drives also says
        // which pins drive.
        EXPECT_EQ(behaviour.gate != nullptr, isGate(kind));
        EXPECT_TRUE(behaviour.level == nullptr || behaviour.outputPins != 0);
        EXPECT_TRUE(behaviour.drives == nullptr || behaviour.outputPins != 0);
    }
}

} // namespace
