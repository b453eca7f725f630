/*
 * Checks saving and loading of schematic files through the window's own handlers, with boards
 * built directly in the circuit. File choices and answers are queued on the desktop before each
 * call, which uses them up in the order dialog, then question. The outcome is read from the
 * circuit, the last message and the window title.
 */
#include "bench/core/SchematicFile.h"
#include "bench/tests/ui/BenchWindowFixture.h"
#include "platform/testing/GuiHelpers.h"
#include "platform/testing/TextFit.h"

#include <QToolButton>

using namespace kivobench;
using kivobench::testing::BenchWindowTest;
using kivobench::testing::blinkProgram;
using platform::testing::child;

namespace {

// An LED on RB7 with its cathode pulled down.
void buildLedOnRb7(Circuit& circuit)
{
    // addPart returns the slot that addWire takes with a pin number, so a part must exist before
    // its wires. The result is three parts and two wires, the counts the tests rely on.
    const int pic = circuit.addPart(PartKind::Processor, 0, 28);
    const int led = circuit.addPart(PartKind::Led, 140, 415);
    circuit.addWire(pic, 13, led, 1);
    circuit.addWire(led, 2, circuit.addPart(PartKind::PullDown, 160, 380), 1);
}

TEST_F(BenchWindowTest, SaveThenLoadRestoresTheBoardAndRunsOnIt)
{
    buildLedOnRb7(window->bench().circuit());
    window->bench().options().saveOptions = true;
    window->bench().options().logicWindow = "4000";
    const std::string path = folder.file("my.board.cct").string();
    desktop.chooseNext(path);
    EXPECT_TRUE(window->SaveSBClick());
    EXPECT_EQ(desktop.fileDialogs().back().title, "Save Schematic File");
    EXPECT_EQ(desktop.fileDialogs().back().filter, "Schematics (*.cct)|*.cct|All Files (*.*)|*.*");
    // The caption takes the file name up to its first dot, so my.board.cct shows as my.
    EXPECT_EQ(window->windowTitle(), "KivoBench    Circuit File = my    ");
    // rfind from position 0 is a test for the beginning of the text only.
    EXPECT_EQ(folder.read("my.board.cct").rfind("Component List\r\n0\r\n121\r\n28\r\n419\r\n13\r\n", 0), 0u);

    window->bench().circuit().clear();
    // Changed after the save, so that finding 4000 again proves the value came from the file.
    window->bench().options().logicWindow = "1000";
    desktop.chooseNext(path);
    window->LdComSBClick();
    EXPECT_TRUE(desktop.messages().empty()); // an empty board asks nothing
    EXPECT_EQ(window->bench().circuit().ComponentTotal(), 3);
    EXPECT_EQ(window->bench().circuit().WireCount(), 2);
    EXPECT_EQ(window->bench().options().logicWindow, "4000");

    loadProgram("blink.lst", blinkProgram());
    // Armed before the click, which does not return until the run has stopped.
    stopAfter(5000);
    child<QToolButton>(window.get(), "RunSB")->click();
    EXPECT_TRUE(desktop.messages().empty()) << desktop.lastMessage();
    EXPECT_EQ(window->bench().engine().board().partSlots.ProcessorSlot, 0);
    platform::testing::expectTextFits(*window); // the loaded board and the file's caption
}

TEST_F(BenchWindowTest, LoadAsksAfterTheDialogAndKeepsTheBoardOnNoCancelOrAFault)
{
    buildLedOnRb7(window->bench().circuit());
    Circuit other;
    // One part against the board's three, so the count alone tells which board is in place.
    other.addPart(PartKind::Inverter, 14, 14);
    folder.write("other.cct", schematicText(other, nullptr));
    folder.write("bad.cct", "Component List\r\n14\r\n");

    window->LdComSBClick(); // the dialog cancelled: no question, nothing changes
    EXPECT_TRUE(desktop.messages().empty());
    EXPECT_EQ(window->bench().circuit().ComponentTotal(), 3);

    desktop.chooseNext(folder.file("other.cct").string());
    desktop.answerNext(platform::Answer::No);
    window->LdComSBClick();
    EXPECT_EQ(desktop.lastMessage(), "This action will clear the screen. Continue?");
    EXPECT_EQ(window->bench().circuit().ComponentTotal(), 3);

    desktop.chooseNext(folder.file("bad.cct").string());
    desktop.answerNext(platform::Answer::Yes);
    window->LdComSBClick();
    EXPECT_EQ(desktop.lastMessage(), "bad.cct, line 3: the file ends too early");
    // The answer was Yes, so only the failed read protects the board: it may be replaced only
    // after the whole file has been read.
    EXPECT_EQ(window->bench().circuit().ComponentTotal(), 3);

    folder.write("wrong.cct", "Circuit\r\n");
    desktop.chooseNext(folder.file("wrong.cct").string());
    desktop.answerNext(platform::Answer::Yes);
    window->LdComSBClick();
    EXPECT_EQ(desktop.lastMessage(), "Incompatable file format");

    desktop.chooseNext(folder.file("other.cct").string());
    desktop.answerNext(platform::Answer::Yes);
    window->LdComSBClick();
    // One part, not four: a load replaces the board and does not add to it.
    EXPECT_EQ(window->bench().circuit().ComponentTotal(), 1);
    EXPECT_EQ(window->bench().circuit().component(0).Kind, PartKind::Inverter);
    EXPECT_EQ(window->windowTitle(), "KivoBench    Circuit File = other    ");
    platform::testing::expectTextFits(*window);
}

TEST_F(BenchWindowTest, AFailedSaveSaysSoAndKeepsTheCaption)
{
    buildLedOnRb7(window->bench().circuit());
    // The folder does not exist, so the file cannot be created.
    desktop.chooseNext(folder.file("missing-folder/board.cct").string());
    EXPECT_FALSE(window->SaveSBClick());
    EXPECT_NE(desktop.lastMessage().find("board.cct"), std::string::npos);
    // No circuit name may appear, since nothing was written under it.
    EXPECT_EQ(window->windowTitle(), "KivoBench    ");
}

} // namespace
