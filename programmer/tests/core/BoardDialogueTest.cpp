// The board dialogue on its own: when an awaited reply is whole, and when the board has been silent too long.
#include "programmer/core/BoardDialogue.h"
#include "programmer/tests/support/ScriptedPort.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using kivoburner::BoardDialogue;
using kivoburner::testing::ScriptedPort;

namespace {

// Runs a dialogue on a scripted port. The action from record() stores each reply it is handed in
// m_judged, so a test sees both whether a step ran and what it was given.
class BoardDialogueTest : public ::testing::Test {
protected:
    ScriptedPort m_port;
    // Declared after the port it is built on, since members are initialised in the order of their
    // declaration.
    BoardDialogue m_dialogue{m_port};
    std::vector<std::string> m_judged;
    BoardDialogue::Action record()
    {
        return [this](const std::string& reply) { m_judged.push_back(reply); };
    }
    // Takes the ready step, if there is one, and runs it on the reply that was taken with it;
    // otherwise m_judged stays as it was.
    void runReady()
    {
        if (auto ready = m_dialogue.takeReadyStep()) {
            ready->act(ready->reply);
        }
    }
};

TEST_F(BoardDialogueTest, AStepRunsOnceItsReplyIsWholeAndTakesTheReplyWithIt)
{
    m_dialogue.setState(0);
    m_dialogue.expect(4, record());
    EXPECT_EQ(m_dialogue.state(), 1);
    m_dialogue.heard("3F");
    // Two of the four characters are in, so the step is held back.
    EXPECT_FALSE(m_dialogue.takeReadyStep());
    m_dialogue.heard("FFY");
    runReady();
    // The reply is handed over with its fifth character: the 4 is the least that makes it whole,
    // not a cut.
    EXPECT_EQ(m_judged, std::vector<std::string>{"3FFFY"});
    EXPECT_TRUE(m_dialogue.reply().empty());
    // The step ran: more characters find nothing awaiting them.
    m_dialogue.heard("Y");
    EXPECT_FALSE(m_dialogue.takeReadyStep());
    EXPECT_EQ(m_dialogue.reply(), "Y");
}

TEST_F(BoardDialogueTest, WaitingForYPassesOverOtherReplies)
{
    m_dialogue.setState(0);
    m_dialogue.waitY(record());
    m_dialogue.heard("N");
    EXPECT_FALSE(m_dialogue.takeReadyStep());
    // The "N" has to be cleared by hand; the step passes it over but does not remove it.
    m_dialogue.clearReply();
    m_dialogue.heard("Y");
    runReady();
    EXPECT_EQ(m_judged, std::vector<std::string>{"Y"});
}

TEST_F(BoardDialogueTest, NothingIsJudgedOnceTheDialogueHasEnded)
{
    m_dialogue.setState(0);
    m_dialogue.expect(1, record());
    m_dialogue.end();
    EXPECT_TRUE(m_dialogue.idle());
    m_dialogue.heard("Y");
    // Ending drops the awaited step, so even a reply of the right length finds nothing to run.
    EXPECT_FALSE(m_dialogue.takeReadyStep());
}

TEST_F(BoardDialogueTest, TheTimeOutCountsSilentTicksAndAnyCharacterStartsItAgain)
{
    m_dialogue.startTimeout();
    EXPECT_TRUE(m_dialogue.timing());
    // Stops one tick short of the limit, so the character that follows arrives at the last moment
    // it can still help.
    for (int tick = 1; tick < BoardDialogue::kTimeoutTicks; ++tick) {
        ASSERT_FALSE(m_dialogue.tickTimedOut()) << tick;
    }
    m_dialogue.heard("K");
    for (int tick = 1; tick < BoardDialogue::kTimeoutTicks; ++tick) {
        ASSERT_FALSE(m_dialogue.tickTimedOut()) << tick;
    }
    // The count began again at the "K": this is the tick that completes a full silent period.
    EXPECT_TRUE(m_dialogue.tickTimedOut());
    m_dialogue.stopTimeout();
    EXPECT_FALSE(m_dialogue.timing());
}

} // namespace
