/*
 * Checks that a LessonButton runs the action it was last shown with, as often as it is pressed,
 * and that hiding it drops the action. The button is a local of the test; the engine is there only
 * to be passed to press().
 */
#include "EngineFixture.h"

#include "tutors/engine/core/LessonButton.h"

using namespace tutors;
using namespace tutors::testing;

namespace {

class LessonButtonTest : public EngineFixture {};

} // namespace

TEST_F(LessonButtonTest, APressDoesWhatTheLessonShowedItWithAndNothingOnceHidden)
{
    make(withScript(Script{}));
    LessonButton button;
    int presses = 0;
    button.show("Move On", 524, 340, [&presses](LessonEngine&) { ++presses; });
    EXPECT_TRUE(button.visible);
    EXPECT_EQ(button.caption, "Move On");
    button.press(*m_engine);
    button.press(*m_engine);
    EXPECT_EQ(presses, 2);
    button.hide();
    button.press(*m_engine);
    EXPECT_EQ(presses, 2) << "a late press after the lesson hid the button";
    EXPECT_FALSE(button.onPress);
}

TEST_F(LessonButtonTest, AnActionMayShowTheButtonAgainWithTheNextOne)
{
    make(withScript(Script{}));
    LessonButton button;
    std::string pressed;
    button.show("ADDRESS", 40, 340, [&button, &pressed](LessonEngine&) {
        pressed += "address ";
        // Replaces the button's action while that action is still running. The inner lambda refers
        // to the test's own `pressed`, not to the outer lambda.
        button.show("Again", 511, 408, [&pressed](LessonEngine&) { pressed += "again"; });
    });
    button.press(*m_engine);
    EXPECT_EQ(button.caption, "Again");
    EXPECT_EQ(button.x, 511);
    button.press(*m_engine);
    EXPECT_EQ(pressed, "address again");
}
