#include "programmer/core/BoardLine.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace kivoburner {
namespace {

class OpeningPort final : public BoardPort {
public:
    enum class Outcome { Opens, Refuses, Throws };
    explicit OpeningPort(Outcome outcome) : m_outcome(outcome) {}

    bool open(int, int) override
    {
        if (m_outcome == Outcome::Throws) {
            throw std::runtime_error("no such port");
        }
        return m_outcome == Outcome::Opens;
    }
    bool setSignal(int line, bool on) override
    {
        raised.push_back(line);
        return on;
    }
    void SendChar(char) override {}
    void SendString(const std::string&) override {}
    bool ReceiveChar(char&) override { return false; }

    std::vector<int> raised;

private:
    Outcome m_outcome;
};

// A port that opens gets both lines raised; one that does not still has its label, so the window names the port
// it could not open; one that cannot even be set up has none.
TEST(BoardLine, OpensFromTheSettingsAndLabelsOnlyAPortThatWasSetUp)
{
    const struct {
        OpeningPort::Outcome outcome;
        bool setUp;
        std::vector<int> raised;
        const char* label;
    } cases[] = {
        {OpeningPort::Outcome::Opens, true, {0, 1}, "Com Port   3"},
        {OpeningPort::Outcome::Refuses, true, {}, "Com Port   3"},
        {OpeningPort::Outcome::Throws, false, {}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        OpeningPort port(c.outcome);
        BoardLine line(port);
        EXPECT_EQ(line.open({3, 9600}), c.setUp);
        EXPECT_FALSE(line.opening());
        EXPECT_EQ(port.raised, c.raised);
        EXPECT_EQ(line.label(), c.label);
        EXPECT_EQ(line.number(), 3);
        EXPECT_EQ(line.baudrate(), 9600);
    }
}

} // namespace
} // namespace kivoburner
