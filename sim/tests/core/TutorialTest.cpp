/*
 * Drives the instruction tutorials without a window: a rig opens a tutorial on its own chip,
 * clicks through the steps, fills the calculator's two boxes and plays the armed example on the
 * chip core. A click moves the step counter on and draws the step with that number, so tests type
 * into the boxes one step ahead of the calculation and then click. An example can be played once
 * stepping has armed it, and stopping it sets the counter to the step the example names. Outcomes
 * are read from the result label, the counter and the chip's registers.
 */
#include "sim/core/Tutorial.h"
#include "lib/listfile/ListLine.h"
#include "lib/pic/InstructionResult.h"
#include "lib/pic/Registers.h"
#include "sim/core/Chip.h"

#include <gtest/gtest.h>

#include <set>
#include <span>

using namespace kivosim;

namespace {

// A RAM register's row is its file address plus one, so address 12 sits in row 13. Its bank 1
// mirror is 128 rows further on, in row 141.
constexpr int kRam12Row = 13;

// Picks out the instructions that put a target address in the program counter. The skip
// instructions stay out, because they move on by one or two words without loading a target. The
// run loop passes the answer to instructionDone along with the address reached.
bool loadsPc(InstructionKind kind)
{
    return kind == InstructionKind::GOTO || kind == InstructionKind::CALL || kind == InstructionKind::RETURN ||
           kind == InstructionKind::RETLW || kind == InstructionKind::RETFIE;
}

// chip has to be declared before tutorial, since members are built in that order and tutorial is
// built on the chip. Tests that loop over cases make a new rig inside the loop, so registers and
// step counts don't carry over from one case to the next.
struct TutorialRig {
    Chip chip;
    Tutorial tutorial{chip};
    // Reset at the start of a run. A step that reports Asleep or WatchdogReset is not counted.
    int instructions = 0;

    TutorialRig() { chip.InitialiseAll(); }

    void open(const char* caption)
    {
        const TutorialEntry* entry = findTutorial(caption);
        // A failed ASSERT leaves this method but not the calling test, and it compiles here
        // because the method returns void.
        ASSERT_NE(entry, nullptr) << caption;
        tutorial.open(*entry);
    }
    // Clicks the step button until a run is armed (or up to the tutorial's last step).
    void stepToRun()
    {
        // The guard bounds the loop if a tutorial neither arms nor stops moving.
        for (int guard = 0; guard < 300 && !tutorial.armed(); ++guard) {
            const int before = tutorial.TutorStep();
            tutorial.stepClick();
            // An unchanged counter means the click had no further step to go to, so more clicks
            // would change nothing.
            if (tutorial.TutorStep() == before) {
                return;
            }
        }
    }
    // Plays the armed example as the window's animation does; an endless one is stopped by the STOP button.
    void run(int limit = 200)
    {
        // Puts the core through its start-up before the first instruction. The sleep test, which
        // steps the core by hand, makes the same two calls in the same order.
        chip.core().SetStartUpVariables();
        chip.core().NewStartUp();
        instructions = 0;
        // An example that loops for good leaves here when limit is reached and is then stopped
        // below, so callers can pass a small limit to cut it short.
        while (tutorial.armed() && instructions < limit) {
            // The address and kind must be read before the step, because the step moves the
            // program counter off the instruction being played.
            const int pc = chip.pc();
            const InstructionKind kind = chip.program()[pc].kind;
            const auto result = chip.core().step();
            // Leaves before the count and before instructionDone, so the tutorial is told nothing
            // about a step that ran no instruction to its end.
            if (result == Pic16F84::Result::Asleep || result == Pic16F84::Result::WatchdogReset) {
                break;
            }
            ++instructions;
            // The word after an example's last instruction is vacant: its STOP marker is seen before the crash.
            const int next = result == Pic16F84::Result::Crash ? chip.core().crashAddress() : chip.pc();
            // An interrupt counts as a loaded program counter too, because the core goes to the
            // interrupt vector and not to the next word. A true answer means the example has
            // reached its end.
            if (tutorial.instructionDone(next, loadsPc(kind) || result == Pic16F84::Result::Interrupt)) {
                tutorial.stopTutorial();
                return;
            }
            // The end marker was tested first, so a crash that gets this far happened somewhere
            // other than the example's end.
            if (result == Pic16F84::Result::Crash) {
                break;
            }
        }
        // Reached on sleep, watchdog reset, crash, the limit, or when nothing was armed at all, so
        // run leaves the tutorial stopped on this path as well.
        tutorial.stopTutorial();
    }
    // Writes the text as typed. Values such as "" or "999" are only put in order when the tutorial
    // itself reads the boxes.
    void setBoxes(const std::string& left, const std::string& right)
    {
        tutorial.leftBox = left;
        tutorial.rightBox = right;
    }
};

} // namespace

TEST(TutorialTable, ThirtyFiveButtonsCoverBothTextSets)
{
    // A set keeps one copy of a repeated caption, so the size below counts distinct captions and
    // not table rows.
    std::set<std::string> captions;
    for (const TutorialEntry& entry : tutorialTable()) {
        captions.insert(entry.caption);
        EXPECT_LT(entry.first, entry.last) << entry.caption;
    }
    EXPECT_EQ(captions.size(), 35u);
    EXPECT_EQ(captions.count("tris"), 0u);
    EXPECT_EQ(captions.count("option"), 0u);
}

// Every tutorial, with no input, walks to its run step, loads an example whose lines parse, runs it to its end
// and comes back to the step after the one its run step set back to.
TEST(Tutorial, EveryTutorialStepsToItsRunAndBack)
{
    for (const TutorialEntry& entry : tutorialTable()) {
        SCOPED_TRACE(entry.caption);
        TutorialRig rig;
        rig.open(entry.caption);
        // open already draws the first step, so the counter stands one past entry.first before a
        // single click has been made.
        EXPECT_EQ(rig.tutorial.TutorStep(), entry.first + 1);
        EXPECT_FALSE(rig.tutorial.text().empty());
        rig.stepToRun();
        ASSERT_TRUE(rig.tutorial.armed());
        ASSERT_FALSE(rig.tutorial.exampleFailed());
        const TutorialExample* example = rig.tutorial.example();
        ASSERT_NE(example, nullptr);
        // The setup panel is hidden from the moment the example is armed, not from its first
        // instruction, and comes back once the run has stopped.
        EXPECT_TRUE(rig.tutorial.setupPanelHidden());
        rig.run();
        EXPECT_FALSE(rig.tutorial.armed());
        EXPECT_FALSE(rig.tutorial.setupPanelHidden());
        // Stopping sets the counter to back and then moves one step on, which gives back + 1.
        EXPECT_EQ(rig.tutorial.TutorStep(), example->back + 1);
        // This also holds for sleep, since its example runs an incf before the sleep instruction.
        EXPECT_GT(rig.instructions, 0);
    }
}

TEST(Tutorial, EveryExampleLineParsesAsAListFileCodeLine)
{
    for (const auto steps : {tutorialStepsA(), tutorialStepsB()}) {
        for (const TutorialStep& step : steps) {
            // Steps that only show text have no example, so their run pointer is null.
            if (!step.run) {
                continue;
            }
            for (const char* line : step.run->lines) {
                EXPECT_EQ(parseListLine(line).kind, ListLine::Kind::ProgramWord) << line;
            }
        }
    }
    for (const TutorialEntry& entry : tutorialTable()) {
        TutorialRig rig;
        rig.open(entry.caption);
        // 200 and 7 suit the different operand kinds: both fit in a byte, and 7 is also a valid
        // bit number when the right box holds one.
        rig.setBoxes("200", "7");
        rig.stepToRun();
        const TutorialExample* example = rig.tutorial.example();
        ASSERT_NE(example, nullptr) << entry.caption;
        // These examples have a line put together at run time from the boxes, so the check of the
        // fixed lines above can't cover it.
        if (example->mnemonic || example->operand == TutorialExample::Operand::RetlwRight) {
            const std::string line = rig.tutorial.builtLine(*example);
            const ListLine parsed = parseListLine(line);
            EXPECT_EQ(parsed.kind, ListLine::Kind::ProgramWord) << line;
        }
    }
}

TEST(Tutorial, BuiltLineHasTheFixedColumns)
{
    TutorialRig rig;
    rig.open("addwf");
    rig.stepToRun();
    const std::string line = rig.tutorial.builtLine(*rig.tutorial.example());
    // The word is worked out from the instruction: addwf is 0700h, the destination bit for f adds
    // 80h and address 12 adds 0Ch, giving 078Ch.
    EXPECT_EQ(line, "0000 078C           00000 start     addwf d'12', f");
    // Compares the column of the label with that of a fixed clrf line, so a built line stays
    // aligned with the ones around it in the listing.
    EXPECT_EQ(line.find("start"), std::string("0000 018C           00000 start     clrf d'12'").find("start"));
}

TEST(Tutorial, StepButtonAtTheLastStepDoesNothing)
{
    TutorialRig rig;
    rig.open("sleep");
    rig.stepToRun();
    rig.tutorial.stopTutorial(); // the STOP button
    // For sleep, stopping lands on the tutorial's last step, 253, so the click that follows has
    // nowhere to go.
    EXPECT_EQ(rig.tutorial.TutorStep(), 253);
    rig.tutorial.stepClick();
    rig.chip.core().SetStartUpVariables();
    // run calls stopTutorial at its end even if its loop did nothing, so this also shows that a
    // second stop leaves the counter where it was.
    rig.run(5);
    EXPECT_EQ(rig.tutorial.TutorStep(), 253);
}

// Collects the step numbers as drawn, because the counter alone would not show which step was on
// screen. The step is noted before each click, so the one that arms the example is not in the set.
TEST(Tutorial, RlfPassesOverStep210)
{
    TutorialRig rig;
    rig.open("rlf");
    std::set<int> shown;
    for (int i = 0; i < 10 && !rig.tutorial.armed(); ++i) {
        shown.insert(rig.tutorial.drawnStep()->number);
        rig.tutorial.stepClick();
    }
    EXPECT_EQ(shown.count(210), 0u);
    EXPECT_EQ(shown.count(211), 1u);
}

// The calculation step of a tutorial with the given boxes (and carry), as the result label shows it.
TEST(Tutorial, ResultCases)
{
    // Step numbers start afresh in the second text set: addlw and subwf both calculate at step 22.
    // calcStep and nextStep therefore mean something only together with the tutorial's caption.
    struct Case {
        const char* tutorial;
        const char* left;
        const char* right;
        bool carry;
        int calcStep;
        std::string shown;
        std::string afterward; // the result label at the next step ("" to skip the check)
        int nextStep;
    };
    // Some rows worked through: sublw takes W from the literal, 5 - 7 = -2, shown as 254. rlf
    // shifts 128 out of the byte and brings the carry in at bit 0, giving 1, while rrf brings it
    // in at bit 7, giving 128. swapf turns 18 (12h) into 33 (21h). Bit number 9 is out of range
    // and bcf clears bit 0, leaving 254. For addlw an empty box counts as 0 and 999 is cut to 255.
    const Case cases[] = {
        {"addwf", "200", "100", false, 8, "300", "300", 9}, {"addwf", "20", "30", false, 8, "50", "50", 10},
        {"sublw", "5", "7", false, 9, "254", "254", 10},    {"rlf", "128", "", true, 212, "1", "1", 213},
        {"rrf", "1", "", true, 220, "128", "128", 221},     {"swapf", "5", "18", false, 59, "33", "33", 60},
        {"comf", "240", "", false, 122, "15", "15", 123},   {"xorlw", "77", "77", false, 32, "0", "0", 33},
        {"btfsc", "8", "3", false, 66, "exec", "", 67},     {"btfsc", "8", "2", false, 66, "skip", "", 67},
        {"btfss", "8", "3", false, 76, "skip", "", 77},     {"btfss", "8", "2", false, 76, "exec", "", 77},
        {"bcf", "255", "9", false, 50, "254", "", 51},      {"decf", "0", "", false, 131, "255", "", 132},
        {"decfsz", "0", "", false, 151, "255", "", 152},    {"incf", "255", "", false, 140, "0", "", 141},
        {"incfsz", "255", "", false, 164, "0", "", 165},    {"addlw", "", "999", false, 22, "255", "", 24},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tutorial) + " " + c.left + " " + c.right);
        TutorialRig rig;
        // Bit 0 of STATUS is the carry. It has to be in place before the calculation step, since
        // the rotates take it in: 128 through rlf would give 0 without it.
        rig.chip.registers().setValue(Row::STATUS, c.carry ? 1 : 0);
        rig.open(c.tutorial);
        // Stops one step short of the calculation, so the boxes are filled before the click that
        // reads them. The loop has no guard, so calcStep must lie within the tutorial.
        while (rig.tutorial.TutorStep() + 1 < c.calcStep) {
            rig.tutorial.stepClick();
        }
        rig.setBoxes(c.left, c.right);
        rig.tutorial.stepClick();
        ASSERT_EQ(rig.tutorial.drawnStep()->number, c.calcStep);
        EXPECT_EQ(rig.tutorial.resultText(), c.shown);
        EXPECT_EQ(rig.tutorial.resultColour(), Tutorial::ResultColour::Aqua);
        rig.tutorial.stepClick();
        // Where the tutorial goes next can depend on the sum: addwf with 300 goes to step 9, which
        // explains the cut to 8 bits, while 50 fits and passes straight to step 10.
        EXPECT_EQ(rig.tutorial.TutorStep(), c.nextStep);
    }
}

TEST(Tutorial, AddwfOver255CutsTo8BitsInYellow)
{
    TutorialRig rig;
    rig.open("addwf");
    while (rig.tutorial.TutorStep() < 7) {
        rig.tutorial.stepClick();
    }
    rig.setBoxes("200", "100");
    rig.tutorial.stepClick(); // 8
    rig.tutorial.stepClick(); // 9: S10, the full sum
    EXPECT_EQ(rig.tutorial.text(), "The result was greater than 255, so it is chopped off to fit into 8 bits.");
    // The label keeps the full sum while the text explains the overflow. The cut comes one click
    // later: 300 - 256 = 44.
    EXPECT_EQ(rig.tutorial.resultText(), "300");
    rig.tutorial.stepClick(); // 10
    EXPECT_EQ(rig.tutorial.resultText(), "44");
    EXPECT_EQ(rig.tutorial.resultColour(), Tutorial::ResultColour::Yellow);
    EXPECT_TRUE(rig.tutorial.classVisible());
    // The boxes have reached the chip by now, the left one in W and the right one in RAM 12, and
    // the calculator has not written its sum over them.
    EXPECT_EQ(rig.chip.registers().value(Row::W), 200);
    EXPECT_EQ(rig.chip.registers().value(kRam12Row), 100);
}

TEST(Tutorial, AddwfExampleWritesTheSumToRam12)
{
    TutorialRig rig;
    rig.open("addwf");
    while (rig.tutorial.TutorStep() < 7) {
        rig.tutorial.stepClick();
    }
    rig.setBoxes("20", "30");
    rig.stepToRun();
    rig.run();
    // One addwf gives 20 + 30 = 50, so the operands must already be in W and RAM 12 when the
    // example starts.
    EXPECT_EQ(rig.instructions, 1);
    EXPECT_EQ(rig.chip.registers().value(kRam12Row), 50);
    // RAM 12 is mirrored in bank 1, so a write to one row has to show in the other.
    EXPECT_EQ(rig.chip.registers().value(kRam12Row + 128), 50);
    EXPECT_EQ(rig.tutorial.TutorStep(), 7);
}

// This tutorial has two examples. The first run returns to step 100, stepping on from there arms
// the second, and the second returns to step 98. The countdown read once an example is armed
// equals the number of instructions it then plays.
TEST(Tutorial, ClrwdtRunsExactly8Then7Instructions)
{
    TutorialRig rig;
    rig.open("clrwdt");
    rig.stepToRun();
    EXPECT_EQ(rig.tutorial.TutorCountdown(), 8);
    rig.run();
    EXPECT_EQ(rig.instructions, 8);
    EXPECT_EQ(rig.tutorial.TutorStep(), 100);
    rig.stepToRun();
    EXPECT_EQ(rig.tutorial.TutorCountdown(), 7);
    // OPTION holds 248 (11111000b) as soon as the second example is armed, before any of its
    // instructions has run.
    EXPECT_EQ(rig.chip.registers().value(Row::OPTION), 248);
    rig.run();
    EXPECT_EQ(rig.instructions, 7);
    EXPECT_EQ(rig.tutorial.TutorStep(), 98);
}

TEST(Tutorial, SubroutineExamplesStopAfterTheInstructionAfterTheReturn)
{
    for (const char* caption : {"call", "return", "retlw"}) {
        SCOPED_TRACE(caption);
        TutorialRig rig;
        rig.chip.registers().setValue(kRam12Row, 10);
        rig.open(caption);
        if (std::string(caption) == "retlw") {
            // The literal for retlw is typed at step 237 and the other two captions need no input.
            // The tutorial must reach that step, as the loop has no other way out.
            while (rig.tutorial.TutorStep() < 237) {
                rig.tutorial.stepClick();
            }
            rig.tutorial.rightBox = "42";
        }
        rig.stepToRun();
        rig.run();
        // The retlw example is one instruction shorter than the other two.
        EXPECT_EQ(rig.instructions, std::string(caption) == "retlw" ? 3 : 4);
    }
}

// Steps the core directly instead of using run, so the result of both instructions can be checked.
// The sleep instruction itself still reports Ok, and the chip is asleep once it has finished.
TEST(Tutorial, SleepExampleFallsAsleepRatherThanCrashing)
{
    TutorialRig rig;
    rig.open("sleep");
    rig.stepToRun();
    ASSERT_TRUE(rig.tutorial.armed());
    rig.chip.core().SetStartUpVariables();
    rig.chip.core().NewStartUp();
    EXPECT_EQ(rig.chip.core().step(), Pic16F84::Result::Ok); // incf
    EXPECT_EQ(rig.chip.core().step(), Pic16F84::Result::Ok); // sleep
    EXPECT_TRUE(rig.chip.Asleep());
}

// Tells from the final register value whether the instruction after the test was skipped. Two
// decrements follow the test and a skip passes over the first, so the register drops by 1 after a
// skip and by 2 otherwise. With 8 in RAM 12, testing bit 2 leaves 7 and testing bit 3 leaves 6.
TEST(Tutorial, SkipExamplesDecrementOnceOrTwice)
{
    struct Case {
        const char* tutorial;
        const char* left;
        const char* right;
        int row;
        int expected;
    };
    const Case cases[] = {
        {"btfsc", "8", "2", kRam12Row, 7},       // bit clear: skip, one decrement
        {"btfsc", "8", "3", kRam12Row, 6},       // bit set: both decrements
        {"decfsz", "1", "", kRam12Row + 1, 255}, // result 0: one decrement of RAM 13
        {"incfsz", "5", "", kRam12Row + 1, 254},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tutorial) + " " + c.left + " " + c.right);
        TutorialRig rig;
        // RAM 13 starts at 0 so the decrements wrap to known values: 255 after one and 254 after
        // two. incfsz turns 5 into 6, which is not zero, so both are carried out.
        rig.chip.registers().setValue(kRam12Row + 1, 0);
        rig.open(c.tutorial);
        // Clicks on until the calculator row is on show, which spares the table a step number per
        // tutorial.
        while (!rig.tutorial.row()) {
            rig.tutorial.stepClick();
        }
        rig.setBoxes(c.left, c.right);
        rig.stepToRun();
        rig.run();
        EXPECT_EQ(rig.chip.registers().value(c.row), c.expected);
    }
}

// A request is an operation number followed by two operands as 8 binary digits. swapf works on the
// file register alone, so its right box, 18, becomes the first operand and the second is zero. An
// addwf box of 300 goes out as 255, and an empty box as zero.
TEST(Tutorial, LessonRequestTexts)
{
    struct Case {
        const char* tutorial;
        const char* left;
        const char* right;
        const char* request;
    };
    const Case cases[] = {
        {"swapf", "5", "18", "7,00010010,00000000"},  {"comf", "240", "", "8,11110000,00000000"},
        {"sublw", "5", "7", "1,00000101,00000111"},   {"addwf", "300", "", "0,11111111,00000000"},
        {"andwf", "12", "10", "2,00001100,00001010"}, {"rrf", "3", "", "6,00000011,00000000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tutorial);
        TutorialRig rig;
        rig.open(c.tutorial);
        rig.setBoxes(c.left, c.right);
        // The request is read after CheckEdits, which is what brings the boxes into range.
        rig.tutorial.CheckEdits();
        EXPECT_EQ(rig.tutorial.lessonRequest(), c.request);
    }
}

// An empty box becomes 0, leading zeros go, and the boxes are locked against further typing.
TEST(Tutorial, CheckEditsNormalisesTheBoxes)
{
    TutorialRig rig;
    rig.open("addwf");
    rig.setBoxes("", "007");
    rig.tutorial.CheckEdits();
    EXPECT_EQ(rig.tutorial.leftBox, "0");
    EXPECT_EQ(rig.tutorial.rightBox, "7");
    EXPECT_FALSE(rig.tutorial.boxesEnabled());
}

namespace {

// Where a tutorial's calculator row puts its boxes: the file register, W, the literal or the bit number.
enum class BoxRole { File, W, Literal, Bit, Unused };

// Ties a caption to the core's instruction and says which operand each box feeds, so one test body
// can serve both one-box and two-box tutorials. An Unused box still gets a number typed in, but
// that number is left out of the expected result.
struct CalcTutorial {
    const char* caption;
    InstructionKind kind;
    int calcStep;
    BoxRole left;
    BoxRole right;
};

// For the two subtractions the left box is the number subtracted from and the right box is W, so
// sublw has Literal on the left and subwf has File. swapf still shows W on the left, although the
// instruction doesn't use it.
constexpr CalcTutorial kCalcTutorials[] = {
    {"addwf", InstructionKind::ADDWF, 8, BoxRole::W, BoxRole::File},
    {"addlw", InstructionKind::ADDLW, 22, BoxRole::W, BoxRole::Literal},
    {"andlw", InstructionKind::ANDLW, 33, BoxRole::W, BoxRole::Literal},
    {"andwf", InstructionKind::ANDWF, 42, BoxRole::W, BoxRole::File},
    {"bcf", InstructionKind::BCF, 50, BoxRole::File, BoxRole::Bit},
    {"bsf", InstructionKind::BSF, 57, BoxRole::File, BoxRole::Bit},
    {"btfsc", InstructionKind::BTFSC, 66, BoxRole::File, BoxRole::Bit},
    {"btfss", InstructionKind::BTFSS, 76, BoxRole::File, BoxRole::Bit},
    {"clrf", InstructionKind::CLRF, 107, BoxRole::Unused, BoxRole::File},
    {"clrw", InstructionKind::CLRW, 113, BoxRole::Unused, BoxRole::W},
    {"comf", InstructionKind::COMF, 122, BoxRole::File, BoxRole::Unused},
    {"decf", InstructionKind::DECF, 131, BoxRole::File, BoxRole::Unused},
    {"incf", InstructionKind::INCF, 140, BoxRole::File, BoxRole::Unused},
    {"decfsz", InstructionKind::DECFSZ, 151, BoxRole::File, BoxRole::Unused},
    {"incfsz", InstructionKind::INCFSZ, 164, BoxRole::File, BoxRole::Unused},
    {"iorlw", InstructionKind::IORLW, 180, BoxRole::W, BoxRole::Literal},
    {"rlf", InstructionKind::RLF, 212, BoxRole::File, BoxRole::Unused},
    {"rrf", InstructionKind::RRF, 220, BoxRole::File, BoxRole::Unused},
    {"sublw", InstructionKind::SUBLW, 9, BoxRole::Literal, BoxRole::W},
    {"subwf", InstructionKind::SUBWF, 22, BoxRole::File, BoxRole::W},
    {"xorlw", InstructionKind::XORLW, 32, BoxRole::W, BoxRole::Literal},
    {"xorwf", InstructionKind::XORWF, 41, BoxRole::W, BoxRole::File},
    {"iorwf", InstructionKind::IORWF, 51, BoxRole::W, BoxRole::File},
    {"swapf", InstructionKind::SWAPF, 59, BoxRole::W, BoxRole::File},
};

bool isBitTest(InstructionKind kind)
{
    return kind == InstructionKind::BTFSC || kind == InstructionKind::BTFSS;
}

// Says where the example leaves its result: W for these kinds, and RAM 12 for the remaining kinds
// in the table that write one.
bool toW(InstructionKind kind)
{
    using K = InstructionKind;
    return kind == K::ADDLW || kind == K::ANDLW || kind == K::IORLW || kind == K::XORLW || kind == K::SUBLW ||
           kind == K::CLRW;
}

} // namespace

// Each tutorial's calculator and its example agree with the chip core: the result the row shows is the one the
// core's instruction computes from the boxes, and the example, run on the chip, leaves that result and the core's
// flags. Values are chosen to set and clear C, DC and Z.
TEST(Tutorial, EveryCalculationIsTheChipsOwnInstructionResult)
{
    // Worked for addwf: 15 + 1 sets DC alone, 255 + 1 gives 0 with Z, C and DC set, 128 + 128
    // gives 0 with Z and C but no DC, and 200 + 100 sets C alone. 5 and 7 make the subtractions
    // borrow in one operand order.
    const std::pair<int, int> values[] = {{0, 0}, {15, 1}, {200, 100}, {255, 1}, {5, 7}, {128, 128}, {1, 255}};
    const std::pair<int, int> bitValues[] = {{8, 3}, {8, 2}, {255, 0}, {0, 7}, {127, 7}};
    for (const CalcTutorial& t : kCalcTutorials) {
        const bool bits = t.right == BoxRole::Bit;
        // The two arrays differ in length and so in type. Turning both into spans gives the
        // conditional one type to loop over.
        for (const auto& [left, right] :
             bits ? std::span<const std::pair<int, int>>(bitValues) : std::span<const std::pair<int, int>>(values)) {
            for (const bool carryIn : {false, true}) {
                SCOPED_TRACE(::testing::Message()
                             << t.caption << " left " << left << " right " << right << " carry " << carryIn);
                TutorialRig rig;
                rig.chip.registers().setValue(Row::STATUS, carryIn ? Status::C : 0);
                rig.open(t.caption);
                while (rig.tutorial.TutorStep() + 1 < t.calcStep) {
                    rig.tutorial.stepClick();
                }
                rig.setBoxes(std::to_string(left), std::to_string(right));
                rig.tutorial.stepClick();
                ASSERT_EQ(rig.tutorial.drawnStep()->number, t.calcStep);

                // An operand no box feeds stays 0.
                int file = 0, w = 0, literal = 0;
                const auto place = [&](BoxRole role, int value) {
                    (role == BoxRole::File ? file : role == BoxRole::W ? w : literal) = value;
                };
                if (t.left != BoxRole::Unused) {
                    place(t.left, left);
                }
                // For bit instructions the right box is a bit number, not an operand. It becomes
                // the mask instead: bit 3 gives 8.
                if (t.right != BoxRole::Unused && !bits) {
                    place(t.right, right);
                }
                const int mask = bits ? 1 << right : 0;
                const std::uint8_t status = rig.chip.registers().value(Row::STATUS);
                const instruction::Alu expected = instruction::compute(t.kind, file, w, literal, mask, status);
                if (isBitTest(t.kind)) {
                    EXPECT_EQ(rig.tutorial.resultText(), expected.skip ? "skip" : "exec");
                    continue; // its example decrements RAM 12 after the test
                }
                // The label may show a full sum while the core's result is a byte: 300 on the
                // label matches 44 from the core.
                EXPECT_EQ(std::stoi(rig.tutorial.resultText()) % 256, expected.r);

                rig.stepToRun();
                ASSERT_TRUE(rig.tutorial.armed());
                // Taken after arming and before the run, so flags the instruction leaves alone are
                // compared with what they were just before it.
                const std::uint8_t before = rig.chip.registers().value(Row::STATUS);
                rig.run();
                const RegisterFile& regs = rig.chip.registers();
                EXPECT_EQ(toW(t.kind) ? regs.value(Row::W) : regs.value(kRam12Row), expected.r);
                const std::uint8_t after = regs.value(Row::STATUS);
                EXPECT_EQ((after & Status::Z) != 0, expected.zero ? expected.r == 0 : (before & Status::Z) != 0);
                // A negative carry or digit in the expected result means the instruction doesn't
                // touch that flag, so its old state must survive. Otherwise the value is the
                // flag's new state, 0 or 1.
                EXPECT_EQ((after & Status::C) != 0, expected.carry < 0 ? (before & Status::C) != 0 : expected.carry);
                EXPECT_EQ((after & Status::DC) != 0,
                          expected.digit < 0 ? (before & Status::DC) != 0 : expected.digit == 1);
            }
        }
    }
}
