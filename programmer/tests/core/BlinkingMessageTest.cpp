#include "programmer/core/BlinkingMessage.h"

#include <gtest/gtest.h>

#include <string>

namespace kivoburner {
namespace {

// Shown at once, then hidden and shown on alternate ticks of a 1 s timer; stopping hands the timer back at the
// dialogue's 300 ms, stopped.
TEST(BlinkingMessage, AlternatesEachSecondAndHandsTheTimerBack)
{
    platform::Timer timer(300);
    std::string drawn;
    BlinkingMessage message(
        timer, [&drawn] { drawn += "S"; }, [&drawn] { drawn += "h"; });
    EXPECT_FALSE(message.blinking());
    message.start();
    EXPECT_TRUE(message.blinking());
    EXPECT_TRUE(timer.enabled());
    EXPECT_EQ(timer.interval(), 1000);
    for (int tick = 0; tick < 4; ++tick) {
        message.tick();
    }
    EXPECT_EQ(drawn, "ShShS");
    message.stop();
    EXPECT_FALSE(message.blinking());
    EXPECT_FALSE(timer.enabled());
    EXPECT_EQ(timer.interval(), 300);
    message.start();
    message.tick();
    EXPECT_EQ(drawn, "ShShSSh");
}

} // namespace
} // namespace kivoburner
