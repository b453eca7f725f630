/*
 * Drives the tutorial panels through clicks on their real child widgets, inside a plain 640 by 440
 * client window. One test goes from the instruction list to a tutorial and back. The other fills
 * in the example, sends it to a recording board and checks that the panel stays locked until the
 * right reply comes.
 */
#include "sim/ui/TutorialPanels.h"
#include "platform/testing/GuiHelpers.h"
#include "sim/core/Chip.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <gtest/gtest.h>

using platform::testing::child;

namespace kivosim::testing {
namespace {

// Reports a running board and accepts each text, keeping it in order so that a test can compare
// what was sent.
struct RecordingBoard : ClassBoard {
    std::vector<std::string> sent;
    bool boardRunning() override { return true; }
    void startBoard() override {}
    void waitMs(int) override {}
    bool send(const std::string& text) override
    {
        sent.push_back(text);
        return true;
    }
    void raiseBoard() override {}
};

struct TutorialPanelsRig {
    QWidget client;
    Chip chip;
    Tutorial tutorial{chip};
    RecordingBoard board;
    // Declared last because members are built in order of declaration, and the panels take the
    // client, the tutorial and the board.
    TutorialPanels panels{&client, tutorial, board};

    TutorialPanelsRig()
    {
        client.resize(640, 440);
        // isVisible() is false for a child of a hidden parent, so the visibility checks depend on
        // this call.
        client.show();
        chip.InitialiseAll();
        panels.showInstructionPanel();
    }
    void step(int times = 1)
    {
        for (int i = 0; i < times; ++i) {
            child<QToolButton>(panels.SetupPan(), QStringLiteral("RightSB"))->click();
        }
    }
};

TEST(TutorialPanels, InstructionButtonOpensItsTutorialCentred)
{
    TutorialPanelsRig rig;
    EXPECT_TRUE(rig.panels.InsPanel()->isVisible());
    // The integer division gives (181, 142).
    EXPECT_EQ(rig.panels.InsPanel()->pos(), QPoint((640 - 277) / 2, (440 - 156) / 2));
    child<QPushButton>(rig.panels.InsPanel(), QStringLiteral("comfb"))->click();
    EXPECT_FALSE(rig.panels.InsPanel()->isVisible());
    EXPECT_TRUE(rig.panels.SetupPan()->isVisible());
    EXPECT_EQ(child<QLabel>(rig.panels.SetupPan(), QStringLiteral("SetupImage"))->text(),
              "The Complement File instruction is used to do a 1's complement of the value in a RAM Location.");
    child<QPushButton>(rig.panels.SetupPan(), QStringLiteral("InsExit"))->click();
    EXPECT_TRUE(rig.panels.InsPanel()->isVisible());
    EXPECT_FALSE(rig.panels.SetupPan()->isVisible());
}

TEST(TutorialPanels, ClassSendsTheBoxesAndLocksThePanelUntilAnExactDone)
{
    TutorialPanelsRig rig;
    child<QPushButton>(rig.panels.InsPanel(), QStringLiteral("swapfb"))->click();
    rig.step(2); // the data-entry step
    child<QLineEdit>(rig.panels.SetupPan(), QStringLiteral("NumAEd"))->setText("5");
    child<QLineEdit>(rig.panels.SetupPan(), QStringLiteral("NumBEd"))->setText("18");
    rig.step(2); // calculation, then the look step with "Class"
    // 18 is 0x12, and swapping its halves gives 0x21, which is 33. The 5 in the left box plays no
    // part.
    EXPECT_EQ(child<QLabel>(rig.panels.SetupPan(), QStringLiteral("ResultLab"))->text(), "33");
    auto* classButton = child<QPushButton>(rig.panels.SetupPan(), QStringLiteral("ClassButt"));
    ASSERT_TRUE(classButton->isVisible());
    classButton->click();
    // The middle field is the 18 of the right box in eight binary digits.
    EXPECT_EQ(rig.board.sent, (std::vector<std::string>{"7,00010010,00000000"}));
    EXPECT_FALSE(classButton->isVisible());
    EXPECT_FALSE(rig.panels.SetupPan()->isEnabled());
    // A capital letter or a trailing space must not unlock the panel, since the reply is compared
    // exactly.
    rig.panels.CopyDataReceived("Done");
    rig.panels.CopyDataReceived("done ");
    EXPECT_FALSE(rig.panels.SetupPan()->isEnabled());
    rig.panels.CopyDataReceived("done");
    EXPECT_TRUE(rig.panels.SetupPan()->isEnabled());
}

} // namespace
} // namespace kivosim::testing
