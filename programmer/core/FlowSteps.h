#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace kivoburner {

// What a step says once it has run: go on with the next step, leave the loop it stands in, or the flow is over (the
// step itself has ended the dialogue and told why).
enum class StepResult { Next, LeaveLoop, End };

struct FlowStep;
using FlowSteps = std::vector<FlowStep>;

// One step of a flow over the board dialogue, as the flow runner takes them in turn.
struct FlowStep {
    enum class Kind { Send, Do, Await, AwaitY, Loop, When };
    Kind kind = Kind::Do;
    std::function<std::string()> text;                       // Send: what goes out, made when the step is reached
    int need = 0;                                            // Await: the characters the reply must hold
    std::function<StepResult(const std::string& reply)> run; // Do (no reply), Await and AwaitY; may be empty
    std::function<bool()> condition;                         // Loop: one more round; When: the body rather than else
    FlowSteps body;
    FlowSteps otherwise; // When
};

namespace flow {

inline FlowStep stepOf(FlowStep::Kind kind)
{
    FlowStep step;
    step.kind = kind;
    return step;
}

inline FlowStep send(std::function<std::string()> text)
{
    FlowStep step = stepOf(FlowStep::Kind::Send);
    step.text = std::move(text);
    return step;
}

inline FlowStep send(std::string text)
{
    return send([text = std::move(text)] { return text; });
}

// A step that does something and always goes on.
inline FlowStep act(std::function<void()> what)
{
    FlowStep step = stepOf(FlowStep::Kind::Do);
    step.run = [what = std::move(what)](const std::string&) {
        what();
        return StepResult::Next;
    };
    return step;
}

// A step whose result decides how the flow goes on.
inline FlowStep decide(std::function<StepResult()> what)
{
    FlowStep step = stepOf(FlowStep::Kind::Do);
    step.run = [what = std::move(what)](const std::string&) { return what(); };
    return step;
}

// Waits for `need` characters and judges them; without a judge the reply is only awaited.
inline FlowStep await(int need, std::function<StepResult(const std::string& reply)> judge = {})
{
    FlowStep step = stepOf(FlowStep::Kind::Await);
    step.need = need;
    step.run = std::move(judge);
    return step;
}

// Waits, however long the board takes, for a reply that starts with Y.
inline FlowStep awaitY()
{
    return stepOf(FlowStep::Kind::AwaitY);
}

// The body again and again while `condition` holds when a round would start, or until a step leaves the loop.
inline FlowStep loop(std::function<bool()> condition, FlowSteps body)
{
    FlowStep step = stepOf(FlowStep::Kind::Loop);
    step.condition = std::move(condition);
    step.body = std::move(body);
    return step;
}

inline FlowStep repeat(FlowSteps body)
{
    return loop([] { return true; }, std::move(body));
}

// Leaves the loop it stands in.
inline FlowStep leave()
{
    return decide([] { return StepResult::LeaveLoop; });
}

// Leaves the loop it stands in when `condition` holds.
inline FlowStep leaveWhen(std::function<bool()> condition)
{
    return decide(
        [condition = std::move(condition)] { return condition() ? StepResult::LeaveLoop : StepResult::Next; });
}

// The body when `condition` holds as the step is reached, else `otherwise`.
inline FlowStep when(std::function<bool()> condition, FlowSteps body, FlowSteps otherwise = {})
{
    FlowStep step = stepOf(FlowStep::Kind::When);
    step.condition = std::move(condition);
    step.body = std::move(body);
    step.otherwise = std::move(otherwise);
    return step;
}

// Steps that always run, where one step must stand for several.
inline FlowStep steps(FlowSteps body)
{
    return when([] { return true; }, std::move(body));
}

} // namespace flow

} // namespace kivoburner
