#pragma once

#include "BoardDialogue.h"
#include "FlowSteps.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace kivoburner {

// Runs a flow's steps in turn over the board dialogue: the steps up to the next awaited reply at once, the rest as
// the replies come. A flow ends when a step says so, when its steps run out, or with the dialogue (a reply never
// judged), and a new flow replaces the one before.
class FlowRunner {
public:
    explicit FlowRunner(BoardDialogue& dialogue) : m_dialogue(dialogue) {}

    void start(FlowSteps steps);
    // True while steps remain, even if the dialogue ended under them.
    bool running() const { return !m_frames.empty(); }

private:
    struct Frame {
        const FlowSteps* steps;
        std::size_t next;
        bool loopBody;
    };

    void run();
    bool follow(StepResult result);
    void leaveLoop();
    void awaitReply(const FlowStep& step);

    BoardDialogue& m_dialogue;
    std::shared_ptr<const FlowSteps> m_flow;
    std::vector<Frame> m_frames;
    unsigned m_generation = 0;
};

} // namespace kivoburner
