// The programming dialogue against a scripted port: each reply is fed by hand and the commands sent are checked.
#include "TestRecords.h"

#include "programmer/core/ProgrammerScreen.h"
#include "programmer/tests/support/NoCanvas.h"
#include "programmer/tests/support/ScriptedPort.h"

#include "platform/testing/FakeDesktop.h"
#include "platform/testing/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>

using kivoburner::ChipRecord;
using kivoburner::ProgrammerScreen;
using kivoburner::testing::makeRecord;
using kivoburner::testing::NoCanvas;
using kivoburner::testing::ScriptedPort;
using kivoburner::testing::tableText;

namespace {

// Picks the first record of the table, or with serialEeprom set the first serial EEPROM (the two-wire 24C01).
class PickFirst final : public kivoburner::ScreenDialogs {
public:
    // Index 0 always suits the table as it stands on return: with serialEeprom set, the table is
    // switched first, so 0 then means the first serial EEPROM and no longer the first record of
    // picps.ini.
    std::optional<int> chooseChip(kivoburner::DeviceTable& table, bool& eepromChoice,
                                  const std::filesystem::path&) override
    {
        if (serialEeprom) {
            table.useSerialEeproms();
        }
        eepromChoice = serialEeprom;
        return 0;
    }
    std::optional<std::pair<int, int>> saveRange(int, int, const ChipRecord*) override { return std::nullopt; }
    std::optional<std::string> oscalValue(const std::string&, const std::string&) override { return "55"; }
    bool serialEeprom = false;
};

// A window with one device in its table, on the programmer page, the device chosen.
class DialogueTest : public ::testing::Test {
protected:
    // Can be called again within one test, as the loops over cases do. The screen stays the same,
    // so the start-up click is made once, and a switch toggled in an earlier case may still be
    // set.
    void choose(ChipRecord record)
    {
        m_folder.write("picps.ini", tableText({record}));
        std::filesystem::current_path(m_folder.path());
        if (!m_screen.startUpDone()) {
            m_screen.StartUpTimer();
            m_screen.mouseDown(390, 95);
            m_screen.mouseUp(390, 95);
        }
        // The table is loaded from the file just written before C is pressed, because the chooser
        // takes record 0 of whatever the table holds at that moment.
        m_screen.table().GetPICIniFile(m_folder.file("picps.ini"));
        m_screen.keyPress('C');
        // Choosing goes on in steps driven by the start-up timer. No real time passes here, so the
        // ticks are given by hand until the step count is back at 0.
        while (m_screen.startUpStep() > 0) {
            m_screen.startUpTimer().tick();
        }
        // Boxes shown while starting and choosing are dropped, so a test that expects no message,
        // or exactly one, counts its own alone.
        m_desktop.clear();
    }
    // A 16C5X chosen with MULTYV and fuse-only on, P pressed and the board's four opening "Y"s given.
    void startFuseOnlyWrite5x()
    {
        choose(small(4, 16));
        // M and F toggle their switches, so each is pressed only when its switch is off. Pressing
        // them blindly would turn them off again in the second case of a loop.
        if (!m_screen.switches().multyv) {
            m_screen.keyPress('M');
        }
        if (!m_screen.switches().fuseOnly) {
            m_screen.keyPress('F');
        }
        m_desktop.clear();
        m_screen.keyPress('P');
        m_port.reply("YYYY");
    }
    // Builds a record without EEPROM whose fuse names are the fixed digits 0 and 1, so that its
    // configuration reads as all ones: 3FFF for the 14-bit modes. A test that needs a named fuse
    // overwrites the line of that bit.
    static ChipRecord small(int mode, int words)
    {
        ChipRecord record =
            makeRecord("TINY", {"0", "0", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1"});
        record.lines[ChipRecord::kMode] = std::to_string(mode);
        record.lines[ChipRecord::kRomWords] = std::to_string(words);
        record.lines[ChipRecord::kEepromBytes] = "0";
        if (mode == 3 || mode == 4) {
            // Names are stored from bit 15 down, so entries 0 to 3 are bits 15 to 12. Setting them
            // to "0" narrows the all-ones configuration from 3FFF to 0FFF for the 12-bit modes.
            for (int p = 0; p < 4; ++p) {
                record.lines[static_cast<std::size_t>(ChipRecord::kFuseNames + p)] = "0";
            }
        }
        return record;
    }
    // The board's "Q" closes the ended dialogue: the time-out stops and the window takes the next operation.
    void closeWithTheBoardsQ()
    {
        EXPECT_EQ(m_screen.protocolState(), -1);
        m_port.reply("Q");
        EXPECT_FALSE(m_screen.waitTimer().enabled());
        // Emptied so that the next case of a loop starts with no old commands; sentSinceOpening
        // would otherwise begin at the opening of the earlier case.
        m_port.sent.clear();
    }
    // Returns what was sent after the first command that begins with "PH", which is the last one
    // of the opening. A later "PH" does not restart the list, so the sent commands must be cleared
    // between two operations.
    std::vector<std::string> sentSinceOpening() const
    {
        std::vector<std::string> after;
        bool open = false;
        for (const std::string& command : m_port.sent) {
            if (open) {
                after.push_back(command);
            }
            // Updated after the test above, so the "PH" command itself stays out of the result.
            open = open || command.rfind("PH", 0) == 0;
        }
        return after;
    }

    // The order of these members matters. The folder comes before the override that uses its path,
    // and the screen comes last because it is built on the canvas, the dialogs and the port, which
    // must outlive it.
    platform::testing::FakeDesktop m_desktop;
    platform::testing::TempFolder m_folder;
    platform::testing::ProgramFolderOverride m_home{m_folder.path()};
    NoCanvas m_canvas;
    PickFirst m_dialogs;
    ScriptedPort m_port;
    ProgrammerScreen m_screen{m_canvas, m_dialogs, m_port};
};

} // namespace

TEST_F(DialogueTest, ReplyHoldsTwentyCharactersAndTheTwentyFirstOverwritesTheLast)
{
    choose(small(1, 16));
    m_port.reply("0123456789ABCDEFGHIJKLMNO");
    EXPECT_EQ(m_screen.replyText(), "0123456789ABCDEFGHIO");
}

TEST_F(DialogueTest, SurplusCharactersAreDroppedWithTheStep)
{
    choose(small(0, 16));
    m_screen.image().setWord(0, 0x2805);
    m_screen.keyPress('A'); // no blank check
    m_screen.keyPress('P');
    m_port.reply("YYYYZZZZ"); // the opening needs four
    EXPECT_EQ(m_screen.replyText(), "");
    // Had a Z been kept, it would have been taken as the reply to G2805. Word 0 needs no address
    // command before it.
    EXPECT_EQ(sentSinceOpening(), (std::vector<std::string>{"G2805"}));
}

TEST_F(DialogueTest, FirstWordAlwaysWrittenThenBlankRunsSkipped)
{
    choose(small(0, 16));
    // Word 5 is the one word that is not blank: word 0 goes out as G3FFF all the same, words 1 to
    // 4 are jumped over with A0005, and words 6 to 15 are left out, so F follows G1234 directly.
    m_screen.image().setWord(5, 0x1234);
    m_screen.keyPress('A');
    m_screen.keyPress('P');
    m_port.reply("YYYY");
    // One Y each for G3FFF, A0005 and G1234.
    for (int i = 0; i < 3; ++i) {
        m_port.reply("Y");
    }
    EXPECT_EQ(sentSinceOpening(), (std::vector<std::string>{"G3FFF", "A0005", "G1234", "F"}));
}

TEST_F(DialogueTest, TwelveBitLoopSendsOneMoreAddressBeforeX)
{
    ChipRecord record = small(3, 16);
    choose(record);
    m_screen.image().setWord(0, 0x0A55);
    m_screen.keyPress('A');
    // The question opens inside the key press below, so its answer has to be queued beforehand.
    m_desktop.answerNext(platform::Answer::No); // no OSCAL value
    m_screen.keyPress('P');
    m_port.reply("YYYY");
    m_port.reply("Y"); // M
    m_port.reply("Y"); // G0A55
    m_port.reply("Y"); // A0010
    // The chip has 16 words, so A0010 is the address just past the last word, 000F. Mode 0 has no
    // such step and goes from its last word straight to F.
    EXPECT_EQ(sentSinceOpening(), (std::vector<std::string>{"M", "G0A55", "A0010", "X"}));
}

TEST_F(DialogueTest, FailureAddressesNameTheLastWordInModeOneAndTheNextElsewhere)
{
    struct Case {
        int mode;
        const char* message;
    };
    // Both modes have word 0 refused, yet mode 1 reports 0000 and mode 0 reports 0001.
    const Case cases[] = {{1, "Programming failed at address: 0000"}, {0, "Programming failed at address: 0001"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        choose(small(c.mode, 16));
        m_screen.image().setWord(0, 0x2805);
        // The switch keeps its state from the previous case, and A toggles it. Without this test
        // the second case would turn the blank check back on and get other replies than it
        // expects.
        if (m_screen.switches().erased) {
            m_screen.keyPress('A');
        }
        m_screen.keyPress('P');
        // Mode 1 opens with three replies and then needs two more for J1T1 before the first word
        // is sent; mode 0 opens with four. The N below must meet the first word in both.
        m_port.reply(c.mode == 1 ? "YYY" : "YYYY");
        if (c.mode == 1) {
            m_port.reply("YY"); // J1T1
        }
        m_port.reply("N");
        EXPECT_EQ(m_desktop.lastMessage(), c.message);
        EXPECT_EQ(m_port.sent.back(), "Q");
        EXPECT_EQ(m_screen.protocolState(), -1);
    }
}

TEST_F(DialogueTest, ABlankRunPastTheEndFillsTheRestAndEndsThePass)
{
    choose(small(0, 16));
    m_screen.image().setWord(3, 0x1234);
    m_screen.keyPress('R');
    m_port.reply("YYYY");
    // K is followed by four hex digits for the run and four for the word it repeats. 0040 is 64,
    // far beyond the 16 words, so the fill has to stop at the end of the image, and word 3 loses
    // its 1234.
    m_port.reply("K00403FFF");
    EXPECT_EQ(m_screen.image().word(3), 0x3FFF);
    // Z asks for the configuration, the step that follows the words in mode 0.
    EXPECT_EQ(m_port.sent.back(), "Z");
}

TEST_F(DialogueTest, AnXAfterACancelShowsNothing)
{
    choose(small(0, 16));
    m_screen.keyPress('V');
    // During an operation N cancels it, which sends Q and leaves a mark that makes the next X
    // expected.
    m_screen.keyPress('N');
    EXPECT_EQ(m_port.sent.back(), "Q");
    m_port.reply("X");
    EXPECT_TRUE(m_desktop.messages().empty());
    EXPECT_EQ(m_port.sent.back(), "U");
    EXPECT_FALSE(m_screen.cancelMark());

    // The first X used up the mark, so the same reply in a fresh verify counts as an error.
    m_screen.keyPress('V');
    m_port.reply("X");
    EXPECT_EQ(m_desktop.lastMessage(), "Serial data error");
}

TEST_F(DialogueTest, RepliesThatArriveDuringABoxWaitForIt)
{
    choose(small(0, 16));
    m_screen.image().setWord(0, 0x2805);
    m_screen.keyPress('P');
    // The blank check finds ROM not erased; while the question is open the reply to "X" is already in.
    m_desktop.answerNext(platform::Answer::Yes);
    // Four Ys finish the opening and the R is the blank check's answer. The box opens and is
    // answered within this call, which is why the Yes is queued first.
    m_port.reply("YYYYR");
    EXPECT_EQ(m_desktop.lastMessage(), "ROM is not erased. Do you wish to continue?");
    EXPECT_EQ(m_port.sent.back(), "X");
    // The Yes alone sends X and no data; the first word goes out once X has been answered.
    m_port.reply("Y");
    EXPECT_EQ(m_port.sent.back(), "G2805");
}

TEST_F(DialogueTest, SixteenC5XFuseWarningOnlyWhenTheLowTwelveBitsAreNotAllOnes)
{
    // No fuse is named here, so the configuration stays at 0FFF and programming starts without a
    // question.
    choose(small(4, 16));
    m_screen.image().setWord(0, 0x0A55);
    m_screen.keyPress('P');
    EXPECT_TRUE(m_desktop.messages().empty());
    m_screen.keyPress('N');
    // The cancelled dialogue is closed by the board's Q before another chip is chosen.
    m_port.reply("Q");

    ChipRecord record = small(4, 16);
    // Entry 15 is bit 0, as the names run from bit 15 down. The bit needs a name and an icon so
    // that the test can switch it off.
    record.lines[ChipRecord::kFuseNames + 15] = "WDTE";
    kivoburner::testing::setIcon(record, 0, 0, "wdte.bmp");
    kivoburner::testing::setBitTest(record, 0, 0, true);
    choose(record);
    m_screen.fuses().DrawIconText(2); // bit 0 off: 0FFE
    m_screen.image().setWord(0, 0x0A55);
    m_desktop.answerNext(platform::Answer::No);
    m_screen.keyPress('P');
    // Checked first because front() on an empty list is undefined.
    ASSERT_FALSE(m_desktop.messages().empty());
    EXPECT_EQ(m_desktop.messages().front().text,
              "The factory may have preset the fuses if this is an OTP chip.\rYour new fuse settings may render the "
              "chip inoperable.\rDo you wish to continue?");
    EXPECT_EQ(m_screen.protocolState(), -1);
}

TEST_F(DialogueTest, DataOnlyImagesOfModesZeroAndTwoHaveNothingToProgram)
{
    ChipRecord record = small(2, 16);
    record.lines[ChipRecord::kEepromBytes] = "16";
    choose(record);
    m_screen.image().setEepromByte(0, 0x12);
    // Choosing the chip may already have sent something, so the count is compared and the list is
    // not expected to be empty.
    const std::size_t before = m_port.sent.size();
    m_screen.keyPress('P');
    EXPECT_EQ(m_desktop.lastMessage(), "Nothing to program.");
    EXPECT_EQ(m_port.sent.size(), before);
}

TEST_F(DialogueTest, ASerialErrorEndsTheRunningFlow)
{
    choose(small(0, 16));
    m_screen.keyPress('V');
    // Without a running flow, the -1 expected after the error would prove nothing.
    ASSERT_NE(m_screen.protocolState(), -1);
    m_port.onError();
    EXPECT_EQ(m_screen.protocolState(), -1);
    EXPECT_EQ(m_desktop.lastMessage(), "Serial access error. You may need to reset the programmer board.");
    EXPECT_FALSE(m_screen.waitTimer().enabled());
}

TEST_F(DialogueTest, TheLoaderWaitsOnAReplyOtherThanYUntilTheTimeOut)
{
    choose(small(0, 16));
    // The data record holds the bytes 01 00 02 00 at address 0, low byte first, which gives the
    // words 0001 and 0002. Its checksum F9 brings the sum 04+01+02 to 100 hex.
    m_folder.write("ser74.hex", ":0400000001000200F9\n:00000001FF\n");
    // These two clicks lead to the system page; the assertion below stops the test if the layout
    // has moved, as the later clicks would then miss their button.
    m_screen.mouseDown(593, 40);
    m_screen.mouseUp(593, 40);
    m_screen.mouseDown(390, 275);
    m_screen.mouseUp(390, 275);
    ASSERT_EQ(m_screen.currentPage(), ProgrammerScreen::SystemPage);
    m_screen.mouseDown(165, 155);
    m_screen.mouseUp(165, 155);
    EXPECT_EQ(m_port.sent.back(), "L");
    m_port.reply("N");
    // The N neither advances the loader nor ends it: L stays the last command and the loader goes
    // on waiting until the ticks run out.
    EXPECT_TRUE(m_screen.systemBusy());
    EXPECT_EQ(m_port.sent.back(), "L");
    for (int tick = 0; tick < 40; ++tick) {
        m_screen.waitTimer().tick();
    }
    EXPECT_FALSE(m_screen.systemBusy());
    EXPECT_EQ(m_screen.pageMessage(), "No Response from 16F84 chip");

    // A new press starts from the first step again.
    m_screen.mouseDown(165, 155);
    m_screen.mouseUp(165, 155);
    m_port.reply("Y");
    EXPECT_EQ(m_port.sent.back(), "V");
    m_port.reply("Y");
    EXPECT_EQ(m_port.sent.back(), "P0001");
    m_port.reply("Y");
    EXPECT_EQ(m_port.sent.back(), "P0002");
    // The location shown is the address of the word just sent, counted from 0, so 0002, the second
    // word, is at 0001h.
    EXPECT_EQ(m_screen.pageMessage(), "Programming Location  0001h");
    m_port.reply("Y");
    // The F command follows the last word, though the hex file has no record for it.
    EXPECT_EQ(m_port.sent.back(), "F3FBA");
    m_port.reply("Y");
    EXPECT_EQ(m_port.sent.back(), "Q");
    m_port.reply("Q");
    EXPECT_EQ(m_screen.pageMessage(), "Programming Complete");
}

// How the loading ends when the board refuses a word or the configuration word, or stays silent after the Q.
TEST_F(DialogueTest, TheLoaderTellsHowItsLoadingEnded)
{
    const struct {
        // The first reply answers V, the next ones P0001, P0002 and F3FBA in that order. An N in
        // second place therefore refuses a word, and one in fourth place refuses the
        // configuration.
        std::vector<std::string> replies; // after the link test's Y
        const char* message;
    } cases[] = {
        {{"Y", "N", "Q"}, "Programming Error"},
        {{"Y", "Y", "Y", "N", "Q"}, "Fuse Error"},
        {{"Y", "Y", "Y", "Y"}, "ERROR: PLEASE TURN PROGRAMMER SUPPLY OFF FOR RESET"},
    };
    choose(small(0, 16));
    m_folder.write("ser74.hex", ":0400000001000200F9\n:00000001FF\n");
    m_screen.mouseDown(593, 40);
    m_screen.mouseUp(593, 40);
    m_screen.mouseDown(390, 275);
    m_screen.mouseUp(390, 275);
    ASSERT_EQ(m_screen.currentPage(), ProgrammerScreen::SystemPage);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        // The chip is not chosen again, because each press starts the loader from its first step.
        m_screen.mouseDown(165, 155);
        m_screen.mouseUp(165, 155);
        m_port.reply("Y");
        for (const std::string& reply : c.replies) {
            m_port.reply(reply);
        }
        EXPECT_EQ(m_port.sent.back(), "Q");
        // The first two cases have ended with the board's Q and take no tick. The third gets no
        // answer to Q, so the ticks have to run it to its time-out.
        for (int tick = 0; tick < 40 && m_screen.systemBusy(); ++tick) {
            m_screen.waitTimer().tick();
        }
        EXPECT_FALSE(m_screen.systemBusy());
        EXPECT_EQ(m_screen.pageMessage(), c.message);
    }
}

TEST_F(DialogueTest, AReplyThatIsNotItsNumberEndsTheReadWithASerialDataError)
{
    struct Case {
        const char* what;
        int mode;
        std::vector<std::string> replies; // after the opening's "YYYY"
        // Modes 3 and 4 read the configuration ahead of the words, so a fault there comes before
        // any word has been stored, while mode 0 has its words by then.
        int firstWord;                    // the word read before the fault is kept; -1: none was read
    };
    // A run may arrive in two parts, as in K0001 and 3FGF: the reply is judged when its nine
    // characters are in. In the 16C5X word case FFF is the configuration, 0AB is word 0 and GH? is
    // the faulty word 1.
    const Case cases[] = {
        {"a word of letters", 0, {"12AB", "NNNN"}, 0x12AB},
        {"a blank run with a garbled address", 0, {"K0G013FFF"}, -1},
        {"a blank run with a garbled word", 0, {"K0001", "3FGF"}, -1},
        {"a data byte of letters", 1, {"K00103FFF", "3FFF", "Y", "ZZ"}, 0x3FFF},
        {"a 16C5X word of letters", 4, {"FFF", "0AB", "GH?"}, 0x00AB},
        {"a configuration of letters", 0, {"K00103FFF", "ZZZZ"}, 0x3FFF},
        {"a 12-bit configuration of letters", 3, {"0FGF"}, -1},
        {"a 16C5X configuration of letters", 4, {"F?F"}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ChipRecord record = small(c.mode, 16);
        // The mode 1 case needs data bytes, or the read would end before it asked for the one
        // answered with ZZ.
        record.lines[ChipRecord::kEepromBytes] = c.mode == 1 ? "8" : "0";
        choose(record);
        m_screen.keyPress('R');
        m_port.reply("YYYY");
        for (const std::string& reply : c.replies) {
            m_port.reply(reply);
        }
        ASSERT_FALSE(m_desktop.messages().empty());
        EXPECT_EQ(m_desktop.lastMessage(), "Serial data error");
        EXPECT_EQ(m_desktop.messages().back().type, platform::MessageType::Error);
        EXPECT_EQ(m_port.sent.back(), "Q");
        if (c.firstWord >= 0) {
            EXPECT_EQ(m_screen.image().word(0), c.firstWord);
        }
        closeWithTheBoardsQ();
    }
}

// Found by fuzzing the replies: after the blank check's "T0", and while a 12-bit read went on after its
// configuration, the time-out was left stopped, so a board that said no more held the window for good.
TEST_F(DialogueTest, EveryAwaitedReplyEndsAtTheTimeOut)
{
    struct Case {
        const char* what;
        int mode;
        char operation;
        // Includes the opening and stops one reply short, so the flow is left waiting for the step
        // named in the text.
        std::vector<std::string> replies;
    };
    const Case cases[] = {
        {"12-bit program, the reply to T0", 3, 'P', {"YYYY", "0FFF", "Y"}},
        {"12-bit read after its configuration", 3, 'R', {"YYYY", "0FFF"}},
        {"16C5X program, the reply to T0", 4, 'P', {"YYYY", "YY"}},
        {"16C5X read after its configuration", 4, 'R', {"YYYY", "FFF"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        choose(small(c.mode, 16));
        m_screen.image().setWord(0, 0x0A55);
        // Programming needs the blank check on to reach T0, and the reads are run with it off. A
        // is pressed only if the state left by the previous case is not the wanted one.
        if (m_screen.switches().erased != (c.operation == 'P')) {
            m_screen.keyPress('A');
        }
        m_desktop.answerNext(platform::Answer::No); // no OSCAL value
        m_screen.keyPress(c.operation);
        for (const std::string& reply : c.replies) {
            m_port.reply(reply);
        }
        // The flow must still be waiting here; had it ended by itself, the ticks below would test
        // nothing.
        ASSERT_NE(m_screen.protocolState(), -1);
        for (int tick = 0; tick < 40; ++tick) {
            m_screen.waitTimer().tick();
        }
        EXPECT_EQ(m_screen.protocolState(), -1);
        EXPECT_EQ(m_desktop.lastMessage(), "No Response from programmer board");
    }
}

// The 16C5X configuration, written with MULTYV, is read back at the Hi and the Lo level, and each read-back must be
// exactly the three digits the header carried (FFF here): anything else ends the program at that level.
TEST_F(DialogueTest, SixteenC5XFuseReadBackFailsAtTheLevelWhoseReplyDiffers)
{
    struct Case {
        const char* what;
        std::vector<std::string> replies; // after the opening, from the reply to "KWF" on
        const char* message;
        std::vector<std::string> sent; // after the opening
    };
    // VU selects the Hi level and VL the Lo level, with a KRF read-back after each. A failure at
    // Hi goes straight to Q, so VL is never sent.
    const std::vector<std::string> hiOnly{"KWF", "VU", "KRF", "Q"};
    const std::vector<std::string> both{"KWF", "VU", "KRF", "VL", "KRF", "Q"};
    // The digits are gathered until three are in, so F and FF together make a good FFF. They are
    // compared as characters: fff has the same value as FFF but fails, and NNN is just three wrong
    // characters.
    const Case cases[] = {
        {"both levels read back", {"Y", "Y", "FFF", "Y", "FFF"}, "Programming complete", both},
        {"replies in pieces", {"Y", "Y", "F", "FF", "Y", "FF", "F"}, "Programming complete", both},
        {"the write refused", {"N"}, "Programming Fuse failed", {"KWF", "Q"}},
        {"a wrong Hi", {"Y", "Y", "FFE"}, "Programming Fuse Hi failed", hiOnly},
        {"a wrong Lo", {"Y", "Y", "FFF", "Y", "7FF"}, "Programming Fuse Lo failed", both},
        {"a Hi that is no number", {"Y", "Y", "G?F"}, "Programming Fuse Hi failed", hiOnly},
        {"a Lo in lower case", {"Y", "Y", "FFF", "Y", "fff"}, "Programming Fuse Lo failed", both},
        {"a Hi of the board's refusal", {"Y", "Y", "NNN"}, "Programming Fuse Hi failed", hiOnly},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        startFuseOnlyWrite5x();
        for (const std::string& reply : c.replies) {
            m_port.reply(reply);
        }
        ASSERT_FALSE(m_desktop.messages().empty());
        EXPECT_EQ(m_desktop.lastMessage(), c.message);
        EXPECT_EQ(sentSinceOpening(), c.sent);
        closeWithTheBoardsQ();
    }
}

TEST_F(DialogueTest, SixteenC5XFuseReadBackFromASilentBoardEndsAtTheTimeOut)
{
    struct Case {
        const char* what;
        std::vector<std::string> replies;
        const char* lastSent;
    };
    // Both read-backs use KRF, so the last command is the same for Hi and Lo. Two digits out of
    // three do not complete a reply, and the flow goes on waiting for the third.
    const Case cases[] = {
        {"silent after the Hi read-back", {"Y", "Y"}, "KRF"},
        {"silent after the Lo read-back", {"Y", "Y", "FFF", "Y"}, "KRF"},
        {"a Hi cut short", {"Y", "Y", "FF"}, "KRF"},
        {"silent after the level change", {"Y"}, "VU"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        startFuseOnlyWrite5x();
        for (const std::string& reply : c.replies) {
            m_port.reply(reply);
        }
        EXPECT_EQ(m_port.sent.back(), c.lastSent);
        // Stops one tick short of the limit to pin down the boundary: the flow still runs and no
        // box has opened. The single tick after it ends the flow.
        for (int tick = 1; tick < kivoburner::BoardDialogue::kTimeoutTicks; ++tick) {
            m_screen.waitTimer().tick();
        }
        ASSERT_NE(m_screen.protocolState(), -1);
        EXPECT_TRUE(m_desktop.messages().empty());
        m_screen.waitTimer().tick();
        EXPECT_EQ(m_screen.protocolState(), -1);
        EXPECT_EQ(m_desktop.lastMessage(), "No Response from programmer board");
        // A time-out leaves U as the last command where a failed check leaves Q, and no Q from the
        // board is awaited here.
        EXPECT_EQ(m_port.sent.back(), "U");
        m_port.sent.clear();
    }
}

// A configuration read back with a letter where the fuses hold a 0 digit once counted that digit as 0 and passed.
TEST_F(DialogueTest, AVerifiedConfigurationThatIsNoNumberIsAFuseVerifyError)
{
    struct Case {
        const char* what;
        int mode;
        std::uint16_t fuses;
        std::vector<std::string> replies; // after the opening
    };
    // Mode 0 verifies the words before the configuration, so all 16 words have to match first:
    // 2805 for word 0, then fifteen blank ones. The seventeenth reply is the faulty configuration.
    std::vector<std::string> wordsThenConfiguration{"2805"};
    for (int word = 1; word < 16; ++word) {
        wordsThenConfiguration.emplace_back("3FFF");
    }
    wordsThenConfiguration.emplace_back("3F?F");
    // The ? stands where the fuses have a 0 digit: 3F?F against 3F0F, and 0?F against 00F. The
    // 16C5X checks its configuration first and so needs no words.
    const Case cases[] = {
        {"14-bit, Z", 0, 0x3F0F, wordsThenConfiguration},
        {"16C5X, KRR", 4, 0x000F, {"0?F"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        choose(small(c.mode, 16));
        // A 12-bit word cannot hold 2805, so mode 4 gets 0805.
        m_screen.image().setWord(0, c.mode == 4 ? 0x0805 : 0x2805);
        m_screen.fuses().setValue(c.fuses);
        m_desktop.clear();
        m_screen.keyPress('V');
        m_port.reply("YYYY");
        for (const std::string& reply : c.replies) {
            m_port.reply(reply);
        }
        EXPECT_EQ(m_desktop.lastMessage(), "Fuse Verify Error");
        EXPECT_EQ(m_port.sent.back(), "Q");
        EXPECT_EQ(m_screen.protocolState(), -1);
        m_port.reply("Q");
    }
}

// A configuration read whose two CP0 positions disagree fits no template: the icons and the heading show all ones
// instead, its box comes in place of "Finished reading", and the board is told to quit.
TEST_F(DialogueTest, AConfigurationReadThatFitsNoTemplateShowsAllOnes)
{
    struct Case {
        const char* what;
        int mode;
        std::vector<std::string> replies; // after the opening's "YYYY"; bit 5 set, bit 4 clear
        const char* message;
        const char* allOnes;
    };
    // The digit E is 1110 for bits 7 to 4, which sets bit 5 and clears bit 4. The expected text
    // runs from bit 15 down, with two leading zeros for 14 bits and four for 12.
    const Case cases[] = {
        {"14-bit, after the words", 0, {"K00103FFF", "3FEF"}, "Fuse data did not match template", "0011111111111111"},
        {"12-bit, before the words", 3, {"0FEF"}, "Fuse data does not match template", "0000111111111111"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ChipRecord record = small(c.mode, 16);
        record.lines[static_cast<std::size_t>(ChipRecord::kFuseNames + 10)] = "CP0"; // bit 5
        record.lines[static_cast<std::size_t>(ChipRecord::kFuseNames + 11)] = "CP0"; // bit 4
        kivoburner::testing::setIcon(record, 0, 4, "code.bmp");
        choose(record);
        m_screen.keyPress('R');
        m_port.reply("YYYY");
        for (const std::string& reply : c.replies) {
            m_port.reply(reply);
        }
        // Exactly one box shows that "Finished reading" did not follow the error.
        ASSERT_EQ(m_desktop.messages().size(), 1u);
        EXPECT_EQ(m_desktop.lastMessage(), c.message);
        EXPECT_EQ(m_desktop.messages().back().type, platform::MessageType::Error);
        EXPECT_EQ(m_screen.fuses().FuseString(), c.allOnes);
        EXPECT_EQ(m_screen.headingText(), std::string("Read from chip    TINY    ") + c.allOnes);
        EXPECT_EQ(m_port.sent.back(), "Q");
        closeWithTheBoardsQ();
    }
}

namespace {

// Notes, as each box opens, whether the reply time-out runs under it; the boxes go on to the desktop.
class TimeoutUnderBoxes final : public platform::MessageSink {
public:
    // The sink in force is remembered before this one takes its place, so boxes still reach the
    // desktop and get their queued answers. The object has to be destroyed before the earlier sink
    // is.
    explicit TimeoutUnderBoxes(const platform::Timer& timeout) : m_timeout(timeout), m_next(platform::messageSink())
    {
        platform::setMessageSink(this);
    }
    ~TimeoutUnderBoxes() override { platform::setMessageSink(m_next); }
    // A copy would put the old sink back on its own destruction while the first object was still
    // meant to be listening.
    TimeoutUnderBoxes(const TimeoutUnderBoxes&) = delete;
    TimeoutUnderBoxes& operator=(const TimeoutUnderBoxes&) = delete;

    platform::Answer show(const platform::Message& message) override
    {
        // Noted before the box is passed on, since the state wanted is the one at opening. One
        // entry is added per box, so the list also tells how many there were.
        timing.push_back(m_timeout.enabled());
        return m_next->show(message);
    }
    void beep(platform::BeepKind kind) override { m_next->beep(kind); }
    std::vector<bool> timing;

private:
    const platform::Timer& m_timeout;
    platform::MessageSink* m_next;
};

} // namespace

// Every read ends alike: the board is told to quit before "Finished reading", the time-out rests while the box is
// up, and runs again afterwards until the board's "Q" has come.
TEST_F(DialogueTest, EveryReadFinishesWithTheTimeOutRestingUnderItsBox)
{
    struct Case {
        const char* what;
        int mode;
        bool serialEeprom;
        std::string opening;
        std::vector<std::string> replies;
        std::string untilTheBox; // given again and again until a box opens
    };
    // Mode 0 gets its run of 16 blank words and then the configuration, mode 3 the other way
    // round. The other two take one value per reply, so the same text is repeated instead of
    // listing them all.
    const Case cases[] = {
        {"14-bit", 0, false, "YYYY", {"K00103FFF", "3FFF"}, ""},
        {"12-bit", 3, false, "YYYY", {"0FFF", "K00100FFF"}, ""},
        {"16C5X", 4, false, "YYYY", {}, "FFF"},
        {"two-wire serial EEPROM", 0, true, "YYY", {}, "FF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Set before choosing, because the chooser reads the flag to decide which table to use.
        m_dialogs.serialEeprom = c.serialEeprom;
        choose(small(c.mode, 16));
        // Installed after choosing, so boxes from that stage are not noted, and removed at the end
        // of each case.
        const TimeoutUnderBoxes boxes(m_screen.waitTimer());
        m_screen.keyPress('R');
        m_port.reply(c.opening);
        for (const std::string& reply : c.replies) {
            m_port.reply(reply);
        }
        // The upper limit keeps a read that never opens its box from hanging the test; the message
        // check below then fails.
        for (int more = 0; !c.untilTheBox.empty() && m_desktop.messages().empty() && more < 4096; ++more) {
            m_port.reply(c.untilTheBox);
        }
        EXPECT_EQ(m_desktop.lastMessage(), "Finished reading");
        // One entry, false: a single box opened and the time-out was at rest.
        EXPECT_EQ(boxes.timing, std::vector<bool>{false});
        EXPECT_EQ(m_port.sent.back(), "Q");
        EXPECT_TRUE(m_screen.waitTimer().enabled());
        closeWithTheBoardsQ();
    }
}

// A 16C5X word read back unlike the image ends the verify at that word's address.
TEST_F(DialogueTest, SixteenC5XVerifyFailsAtTheFirstWordThatDiffers)
{
    struct Case {
        const char* what;
        std::vector<std::string> words; // after the configuration's "FFF"
        const char* message;
    };
    // The image holds A55, a blank FFF and C01. Each list is right up to its last word, which
    // differs by one bit, so its position is the address reported. The blank word 1 is compared
    // like the others.
    const Case cases[] = {
        {"the first word", {"A54"}, "Verify Error at address:  0000"},
        {"a blank word", {"A55", "FFE"}, "Verify Error at address:  0001"},
        {"the last word written", {"A55", "FFF", "C00"}, "Verify Error at address:  0002"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        choose(small(4, 16));
        m_screen.image().setWord(0, 0x0A55);
        m_screen.image().setWord(2, 0x0C01);
        m_screen.keyPress('V');
        m_port.reply("YYYY");
        m_port.reply("FFF");
        for (const std::string& word : c.words) {
            m_port.reply(word);
        }
        EXPECT_EQ(m_desktop.lastMessage(), c.message);
        EXPECT_EQ(m_port.sent.back(), "Q");
        // One KRR fetches the configuration and one each word, so a failure at word 1 makes three.
        // Another one would mean that the verify read on after the difference.
        EXPECT_EQ(std::count(m_port.sent.begin(), m_port.sent.end(), "KRR"), 1 + std::ssize(c.words));
        closeWithTheBoardsQ();
    }
}
