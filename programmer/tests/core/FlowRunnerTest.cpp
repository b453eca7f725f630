// The flow runner on its own: steps in turn over the board dialogue, replies fed by hand.
#include "programmer/core/FlowRunner.h"
#include "programmer/tests/support/ScriptedPort.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using kivoburner::BoardDialogue;
using kivoburner::FlowRunner;
using kivoburner::FlowSteps;
using kivoburner::StepResult;
namespace flow = kivoburner::flow;
using kivoburner::testing::ScriptedPort;

namespace {

// Drives a runner by hand with no real port. The order of the members matters: the dialogue takes
// the port and the runner takes the dialogue, so each must be built after the one it refers to.
class FlowRunnerTest : public ::testing::Test {
protected:
    void SetUp() override { m_dialogue.setState(0); }
    // What the screen does with characters from the board: every step whose reply is whole runs.
    void reply(const std::string& text)
    {
        m_dialogue.heard(text);
        // One piece of text can finish more than one awaited reply, and acting on a step may park
        // the flow at the next await, so steps are taken until none is ready. Text too short for
        // the awaited length stays with the dialogue and is completed by a later call.
        while (auto ready = m_dialogue.takeReadyStep()) {
            ready->act(ready->reply);
        }
    }
    ScriptedPort m_port;
    BoardDialogue m_dialogue{m_port};
    FlowRunner m_runner{m_dialogue};
};

TEST_F(FlowRunnerTest, StepsRunUpToEachAwaitedReplyAndGoOnWhenItIsWhole)
{
    // Collects what the awaiting step was handed, to show that it is called once, with the whole
    // reply.
    std::vector<std::string> judged;
    m_runner.start({flow::send("A"), flow::send("B"),
                    flow::await(3,
                                [&judged](const std::string& reply) {
                                    judged.push_back(reply);
                                    return StepResult::Next;
                                }),
                    flow::send("C"), flow::await(1), flow::send("D")});
    EXPECT_EQ(m_port.sent, (std::vector<std::string>{"A", "B"}));
    // Two of the three awaited characters are not enough: nothing is judged and C stays unsent.
    // The third makes "123", and the flow runs on to the await behind C.
    reply("12");
    EXPECT_EQ(m_port.sent.size(), 2u);
    reply("3");
    EXPECT_EQ(judged, std::vector<std::string>{"123"});
    EXPECT_EQ(m_port.sent.back(), "C");
    EXPECT_TRUE(m_runner.running());
    reply("Y");
    EXPECT_EQ(m_port.sent.back(), "D");
    EXPECT_FALSE(m_runner.running());
}

TEST_F(FlowRunnerTest, ALoopRunsWhileItsConditionHoldsAndAStepCanLeaveIt)
{
    // The send inside the loop works out its text when it is reached, so the rounds give R0, R1
    // and R2. With address at 3 the condition fails before a fourth R goes out.
    int address = 0;
    int rounds = 0;
    m_runner.start({
        flow::loop([&address] { return address < 3; },
                   {flow::send([&address] { return "R" + std::to_string(address); }), flow::await(1),
                    flow::act([&address] { ++address; })}),
        flow::repeat({flow::decide([&rounds] { return ++rounds == 2 ? StepResult::LeaveLoop : StepResult::Next; }),
                      flow::send("W"), flow::await(1)}),
        flow::send("done"),
    });
    // Three replies serve the address loop and the fourth serves W. The repeat then begins its
    // second round, where rounds reaches 2 and LeaveLoop passes on to "done" without another W.
    for (int i = 0; i < 4; ++i) {
        reply("Y");
    }
    EXPECT_EQ(m_port.sent, (std::vector<std::string>{"R0", "R1", "R2", "W", "done"}));
    EXPECT_FALSE(m_runner.running());
}

TEST_F(FlowRunnerTest, WhenTakesItsBranchAsItIsReached)
{
    // Still false when the second flow is started, so "write" can appear only if the condition is
    // read when the step is reached, after the await has stored the reply.
    bool erased = false;
    const auto steps = [&erased] {
        return FlowSteps{flow::await(1,
                                     [&erased](const std::string& reply) {
                                         erased = reply == "Y";
                                         return StepResult::Next;
                                     }),
                         flow::when([&erased] { return erased; }, {flow::send("write")}, {flow::send("ask")}),
                         flow::send("end")};
    };
    m_runner.start(steps());
    reply("N");
    m_runner.start(steps());
    reply("Y");
    EXPECT_EQ(m_port.sent, (std::vector<std::string>{"ask", "end", "write", "end"}));
}

TEST_F(FlowRunnerTest, AnEndingStepStopsTheFlowEvenInsideALoop)
{
    // The Y starts another round and so sends a second G; the N ends the whole flow. LeaveLoop
    // would have gone on to the step behind the loop, End does not.
    m_runner.start({flow::repeat({flow::send("G"), flow::await(1,
                                                               [](const std::string& reply) {
                                                                   return reply == "Y" ? StepResult::Next
                                                                                       : StepResult::End;
                                                               })}),
                    flow::send("never")});
    reply("Y");
    reply("N");
    EXPECT_EQ(m_port.sent, (std::vector<std::string>{"G", "G"}));
    EXPECT_FALSE(m_runner.running());
}

TEST_F(FlowRunnerTest, WaitingForYPassesOverOtherReplies)
{
    m_runner.start({flow::send("VU"), flow::awaitY(), flow::send("I")});
    // The N must leave the flow standing at its wait, so VU is still the last text sent.
    reply("N");
    m_dialogue.clearReply();
    EXPECT_EQ(m_port.sent.back(), "VU");
    reply("Y");
    EXPECT_EQ(m_port.sent.back(), "I");
}

TEST_F(FlowRunnerTest, AReplyAwaitedByAReplacedFlowIsNeverJudged)
{
    // Set only by the first flow's await. The second flow has no await at all, so a Y arriving now
    // would reach the old step if the dialogue still held it.
    bool oldJudged = false;
    m_runner.start({flow::await(1, [&oldJudged](const std::string&) {
        oldJudged = true;
        return StepResult::Next;
    })});
    // A step of the new flow starts at once, before the dialogue has a step of its own to await.
    m_runner.start({flow::act([] {}), flow::send("new")});
    reply("Y");
    EXPECT_FALSE(oldJudged);
    EXPECT_EQ(m_port.sent.back(), "new");
}

TEST_F(FlowRunnerTest, AStepMayStartTheNextFlow)
{
    // The runner is restarted from inside a step it is still carrying out. The Next returned
    // afterwards belongs to the replaced flow and must not move either flow on: the first one's
    // rest stays unsent, and the second still waits because the Y is already used up.
    m_runner.start({flow::await(1,
                                [this](const std::string&) {
                                    m_runner.start({flow::send("second"), flow::await(1)});
                                    return StepResult::Next;
                                }),
                    flow::send("first's rest")});
    reply("Y");
    EXPECT_EQ(m_port.sent, std::vector<std::string>{"second"});
    EXPECT_TRUE(m_runner.running());
}

} // namespace
