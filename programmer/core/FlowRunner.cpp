#include "FlowRunner.h"

namespace kivoburner {

void FlowRunner::start(FlowSteps steps)
{
    ++m_generation;
    m_flow = std::make_shared<const FlowSteps>(std::move(steps));
    m_frames = {{m_flow.get(), 0, false}};
    run();
}

// Steps run until one awaits a reply. A step may start another flow: the flow at hand is kept alive until its step
// has returned, and is then left alone.
void FlowRunner::run()
{
    const std::shared_ptr<const FlowSteps> flow = m_flow;
    const unsigned generation = m_generation;
    while (!m_frames.empty()) {
        Frame& frame = m_frames.back();
        if (frame.next == frame.steps->size()) {
            // A loop's body is done: the loop step, not yet passed, weighs its condition again.
            m_frames.pop_back();
            continue;
        }
        const FlowStep& step = (*frame.steps)[frame.next];
        switch (step.kind) {
        case FlowStep::Kind::Send:
            ++frame.next;
            m_dialogue.send(step.text());
            break;
        case FlowStep::Kind::Do: {
            ++frame.next;
            const StepResult result = step.run ? step.run({}) : StepResult::Next;
            if (generation != m_generation || !follow(result)) {
                return;
            }
            break;
        }
        case FlowStep::Kind::Await:
        case FlowStep::Kind::AwaitY:
            ++frame.next;
            awaitReply(step);
            return;
        case FlowStep::Kind::Loop:
            if (step.condition()) {
                m_frames.push_back({&step.body, 0, true});
            } else {
                ++frame.next;
            }
            break;
        case FlowStep::Kind::When: {
            ++frame.next;
            const FlowSteps* branch = step.condition() ? &step.body : &step.otherwise;
            m_frames.push_back({branch, 0, false});
            break;
        }
        }
    }
    m_flow.reset();
}

// False when the flow has ended.
bool FlowRunner::follow(StepResult result)
{
    switch (result) {
    case StepResult::Next:
        return true;
    case StepResult::LeaveLoop:
        leaveLoop();
        return true;
    case StepResult::End:
        m_frames.clear();
        m_flow.reset();
        return false;
    }
    return true;
}

void FlowRunner::leaveLoop()
{
    while (!m_frames.empty()) {
        const bool loopBody = m_frames.back().loopBody;
        m_frames.pop_back();
        if (loopBody) {
            if (!m_frames.empty()) {
                ++m_frames.back().next;
            }
            return;
        }
    }
}

// The awaited step holds the flow: it goes with the dialogue's end, and a step of a flow replaced since is ignored.
void FlowRunner::awaitReply(const FlowStep& step)
{
    auto judged = [this, flow = m_flow, generation = m_generation, judge = &step.run](const std::string& reply) {
        if (generation != m_generation) {
            return;
        }
        const StepResult result = *judge ? (*judge)(reply) : StepResult::Next;
        if (generation == m_generation && follow(result)) {
            run();
        }
    };
    if (step.kind == FlowStep::Kind::AwaitY) {
        m_dialogue.waitY(std::move(judged));
    } else {
        m_dialogue.expect(step.need, std::move(judged));
    }
}

} // namespace kivoburner
