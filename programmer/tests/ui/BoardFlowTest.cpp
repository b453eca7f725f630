// The programming flows end to end against the software board on a pseudo-terminal.
#include "BurnerTestSupport.h"

#include "boardemu/core/BootSocket.h"
#include "boardemu/core/ChipDump.h"
#include "boardemu/core/PtyBoardHost.h"
#include "lib/inhx8m/Inhx8m.h"
#include "programmer/core/FirmwareFile.h"
#include "programmer/core/HexLoader.h"
#include "serial/tests/SerialTestSupport.h"

#include "platform/testing/ExternalTool.h"
#include "platform/testing/TextFit.h"

#include <QLabel>
#include <fstream>
#include <mutex>

using kivoburner::testing::BurnerWindowTest;

namespace {

// The gap between the words at 0 and the one at 100h makes the flow move the board's address on,
// and the three `de` bytes at 2100h land in the data EEPROM. The words assemble to 3055h, 008Ch,
// 2800h and 3442h, which the transcript of the first test expects.
constexpr const char* kProgram = R"(        list p=16f84
        __config 0x3FF1
        org 0
start   movlw 0x55
        movwf 0x0C
        goto start
        org 0x100
        retlw 0x42
        org 0x2100
        de 1, 2, 3
        end
)";

// Puts a real window in front of a software board and keeps a log of the commands that board
// receives. A test calls startBoard, then chosen, presses a key, pumps events with finish and then
// judges the last message, the log or the chip itself. The log is filled from the board's callback
// and read by the test, so both go through m_mutex. A test with several rows stops and drops the
// host after each row, so the next one meets a fresh chip.
class BoardFlowTest : public BurnerWindowTest {
protected:
    // Must run before the window is made, since KIVO_COM1 names the port to open. The path is
    // known only once the host has started. A failed ASSERT leaves just this helper, not the test
    // that called it.
    void startBoard(boardemu::BoardFaults faults = {})
    {
        m_host = std::make_unique<boardemu::PtyBoardHost>(faults);
        ASSERT_TRUE(m_host->start());
        m_host->setOnCommand([this](const std::string& command, const std::string&) {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_commands.push_back(command);
        });
        setenv("KIVO_COM1", m_host->slavePath().c_str(), 1);
    }
    void TearDown() override
    {
        // The callback uses m_mutex and m_commands, which are destroyed before m_host because
        // members go in reverse order of declaration, so the host is stopped while they still
        // exist. It is null after tests that dropped it themselves.
        if (m_host) {
            m_host->stop();
        }
        BurnerWindowTest::TearDown();
    }

    std::unique_ptr<kivoburner::BurnerWindow> chosen(const QString& name, bool eeprom = false)
    {
        auto window = programmerPage();
        EXPECT_TRUE(window->boardPort().isOpen());
        choose(*window, name, eeprom);
        return window;
    }

    // Runs the started flow until the board's closing "Q" has come back.
    bool finish(kivoburner::BurnerWindow& window)
    {
        auto& screen = window.screen();
        // State -1 alone is not enough: the wait timer must be off as well. The window gets the
        // board's replies as events, so they are pumped here until both hold, or for 20 s, after
        // which the result is false.
        return serial::testing::pumpUntil(
            serial::EventQueue::userInterface(),
            [&screen] { return screen.protocolState() == -1 && !screen.waitTimer().enabled(); }, 20000);
    }

    using Commands = std::vector<std::string>;
    // `first` is taken by value so it can grow and be returned, which leaves the shared lists
    // passed in unchanged and lets calls nest in the order the commands are sent.
    static Commands then(Commands first, const Commands& second)
    {
        first.insert(first.end(), second.begin(), second.end());
        return first;
    }

    // Programs the words 0A55h and 0C01h into `device` against a fresh board, with the `switches` keys pressed
    // first and code protection answered Yes: what the window sent after opening the board.
    Commands programTwoWords(const QString& device, const char* switches)
    {
        startBoard();
        auto window = chosen(device);
        window->screen().image().setWord(0, 0x0A55);
        window->screen().image().setWord(1, 0x0C01);
        // Each character is one key press: A leaves out the blank check, M turns on MULTYV and F
        // restricts the run to the fuses.
        for (const char* k = switches; *k; ++k) {
            key(*window, *k);
        }
        clearCommands();
        m_desktop.clear();
        m_desktop.answerNext(platform::Answer::Yes); // code protection
        key(*window, 'P');
        const bool finished = finish(*window);
        EXPECT_TRUE(finished);
        EXPECT_EQ(m_desktop.lastMessage(), "Programming complete");
        // Copied before the host goes away; the host is then dropped so the next call can start
        // its own.
        const Commands sent = commands();
        m_host->stop();
        m_host.reset();
        // Without this return, front() and begin() + 1 below would act on an empty list; the empty
        // result still fails the caller's comparison.
        if (!finished || sent.empty()) {
            ADD_FAILURE() << "the flow did not finish with a command sent";
            return {};
        }
        // The opening differs from chip to chip, so only its PH is checked, and it is left out of
        // the result so that transcripts begin with what follows.
        EXPECT_EQ(sent.front().rfind("PH", 0), 0u);
        return Commands(sent.begin() + 1, sent.end());
    }

    // Returns a copy, so a caller can index it while the board goes on adding to the log.
    std::vector<std::string> commands()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_commands;
    }
    void clearCommands()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_commands.clear();
    }
    int count(const std::string& command)
    {
        const auto all = commands();
        return static_cast<int>(std::count(all.begin(), all.end(), command));
    }

    void loadHex(kivoburner::BurnerWindow& window, const std::filesystem::path& file)
    {
        m_desktop.chooseNext(file.string());
        key(window, 'L');
    }

    std::filesystem::path assembled()
    {
        // The temporary stream closes at the end of the statement, so the source is written out
        // before gpasm opens it.
        std::ofstream(m_folder.file("prog.asm")) << kProgram;
        EXPECT_EQ(platform::testing::runTool({"gpasm", "-a", "inhx8m", "-p", "p16f84", "prog.asm"},
                                             m_folder.file("gpasm.log"), m_folder.path()),
                  0);
        return m_folder.file("prog.hex");
    }

    std::unique_ptr<boardemu::PtyBoardHost> m_host;
    std::mutex m_mutex;
    std::vector<std::string> m_commands;
};

// Reads with the inhx8m library directly instead of the programmer's own loader, and gives the
// words by address, so a test can ask whether an address was in the file at all.
inhx8m::WordImage wordsOf(const std::filesystem::path& file)
{
    std::ifstream in(file);
    const inhx8m::ReadResult read = inhx8m::read(in);
    EXPECT_TRUE(read.ok());
    return inhx8m::toWords(inhx8m::toBytes(read.records));
}

} // namespace

// One chip goes through program, verify and read, and the image is then saved. Each step relies on
// the one before, so the hex saved at the end must hold the words the assembler put in the first.
TEST_F(BoardFlowTest, ProgramVerifyReadAndSaveAGpasmHexFor16F84)
{
    if (!platform::testing::findOnPath("gpasm")) {
        GTEST_SKIP() << "gpasm is not installed";
    }
    startBoard();
    auto window = chosen("16F84");
    const auto hex = assembled();
    loadHex(*window, hex);
    m_desktop.clear();
    clearCommands();

    key(*window, 'P');
    ASSERT_TRUE(finish(*window));
    EXPECT_EQ(m_desktop.lastMessage(), "Programming complete");
    EXPECT_EQ(m_desktop.messages().back().type, platform::MessageType::Information);
    const auto programmed = commands();
    // The board logs the opening, its suffix commands and each later command on its own.
    const std::vector<std::string> start{"PH104000400100E303FF10",
                                         "W",
                                         "J1",
                                         "T1",
                                         "G3055",
                                         "G008C",
                                         "G2800",
                                         "A0100",
                                         "G3442",
                                         "X",
                                         "EW01",
                                         "EW02",
                                         "EW03"};
    ASSERT_GE(programmed.size(), start.size());
    EXPECT_EQ(std::vector<std::string>(programmed.begin(), programmed.begin() + 13), start);
    // Data bytes are written even where blank: 64 less the three given leaves 61 of FFh. Both
    // spellings of the command are counted.
    EXPECT_EQ(count("EW FF") + count("EWFF"), 61);
    EXPECT_EQ(programmed[programmed.size() - 2], "F");
    EXPECT_EQ(programmed.back(), "Q");
    // The board's chip, written out as the board's --dump-hex does, holds the file's words.
    std::string problem;
    m_host->withBoard([&](boardemu::ProgrammerBoard& board) {
        problem = boardemu::writeChipHex(board.chip(), board.header(), m_folder.file("chip.hex"));
    });
    ASSERT_EQ(problem, "");
    const inhx8m::WordImage chip = wordsOf(m_folder.file("chip.hex"));
    for (const auto& [address, word] : wordsOf(hex)) {
        ASSERT_EQ(chip.count(address), 1u) << address;
        EXPECT_EQ(chip.at(address), word) << address;
    }

    m_desktop.clear();
    clearCommands();
    key(*window, 'V');
    ASSERT_TRUE(finish(*window));
    EXPECT_EQ(m_desktop.lastMessage(), "Data verified");
    const auto verified = commands();
    ASSERT_GE(verified.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(verified.begin(), verified.begin() + 3),
              (std::vector<std::string>{"PH104000400100E303FF10", "J1", "T1"}));
    // Unlike programming, the verify steps through each of the 1024 words and 64 data bytes, blank
    // or not.
    EXPECT_EQ(count("I"), 1024);
    EXPECT_EQ(count("ER"), 64);

    // Read the chip back into a blank image and save it.
    window->screen().image().ClearROMList(false);
    m_desktop.clear();
    key(*window, 'R');
    ASSERT_TRUE(finish(*window));
    EXPECT_EQ(m_desktop.lastMessage(), "Finished reading");
    EXPECT_FALSE(window->screen().source().fileLoaded());
    // The heading names the chip's read, no longer the file loaded before.
    EXPECT_EQ(window->screen().headingText().rfind("Read from chip    16F84    ", 0), 0u);
    window->refresh();
    platform::testing::expectTextFits(*window);
    // Stands in for the modal run of the save dialogue: it clicks a button at once and returns the
    // result, so the test does not block waiting for a user.
    window->dialogs().exec = [](QDialog& dialog) {
        dialog.findChild<QAbstractButton*>("BitBtn1")->click();
        return dialog.result();
    };
    m_desktop.chooseNext(m_folder.file("read.hex").string());
    key(*window, 'S');
    const inhx8m::WordImage original = wordsOf(hex);
    const inhx8m::WordImage saved = wordsOf(m_folder.file("read.hex"));
    for (const auto& [address, word] : original) {
        ASSERT_EQ(saved.count(address), 1u) << address;
        EXPECT_EQ(saved.at(address), word) << address;
    }
}

TEST_F(BoardFlowTest, FailuresTheBoardCanProduce)
{
    struct Case {
        const char* what;
        boardemu::BoardFaults faults;
        char key;
        const char* message;
    };
    const auto fault = [](auto set) {
        boardemu::BoardFaults f;
        set(f);
        return f;
    };
    // The texts are compared whole, so the width of the address counts: 0001 for a program word, 2
    // for a refused data byte, 07 for a differing one.
    const Case cases[] = {
        {"a refused write", fault([](auto& f) { f.refuseWriteAt = 1; }), 'P', "Programming failed at address: 0001"},
        {"a refused data byte", fault([](auto& f) { f.refuseDataWriteAt = 2; }), 'P',
         "EEPROM Data Programming failed at address: 2"},
        {"a refused configuration", fault([](auto& f) { f.refuseConfig = true; }), 'P', "Programming Fuse failed"},
        {"a verify mismatch", fault([](auto& f) { f.verifyMismatchAt = 5; }), 'V', "Verify Error at address:  0005"},
        {"a data mismatch", fault([](auto& f) { f.dataMismatchAt = 7; }), 'V', "EEPROM Verify Error at address:  07"},
        {"an X reply", fault([](auto& f) { f.xReplyAtCommand = 2; }), 'P', "Serial data error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        startBoard(c.faults);
        auto window = chosen("16F84");
        // The faults need something to act on: word 1 is 0000h and data byte 2 is 10h, so both
        // addresses named in the refusal rows are really written.
        window->screen().image().setWord(0, 0x2805);
        window->screen().image().setWord(1, 0x0000);
        window->screen().image().setEepromByte(2, 0x10);
        if (c.key == 'V') {
            // What is verified was programmed first.
            key(*window, 'P');
            ASSERT_TRUE(finish(*window));
            ASSERT_EQ(m_desktop.lastMessage(), "Programming complete");
        }
        m_desktop.clear();
        key(*window, c.key);
        ASSERT_TRUE(finish(*window));
        ASSERT_FALSE(m_desktop.messages().empty());
        EXPECT_EQ(m_desktop.lastMessage(), c.message);
        EXPECT_EQ(m_desktop.messages().back().type, platform::MessageType::Error);
        m_host->stop();
        m_host.reset();
    }
}

TEST_F(BoardFlowTest, SilenceEndsAfterTwelveSeconds)
{
    boardemu::BoardFaults silent;
    silent.silent = true;
    startBoard(silent);
    auto window = chosen("16F84");
    key(*window, 'E');
    // Shows that the operation has begun, or the -1 at the end would prove nothing.
    EXPECT_NE(window->screen().protocolState(), -1);
    // Ticks are given by hand instead of waiting. Twelve seconds are 40 ticks of 300 ms, so after
    // 39 the dialogue is still open and the fortieth ends it.
    for (int tick = 0; tick < 39; ++tick) {
        window->screen().waitTimer().tick();
    }
    EXPECT_NE(window->screen().protocolState(), -1);
    window->screen().waitTimer().tick();
    EXPECT_EQ(window->screen().protocolState(), -1);
    EXPECT_EQ(m_desktop.lastMessage(), "No Response from programmer board");
}

// The key starts a check, so a data byte made non-blank directly on the chip between the two runs
// is reported by the second.
TEST_F(BoardFlowTest, EraseIsABlankCheck)
{
    startBoard();
    auto window = chosen("16F84");
    key(*window, 'E');
    ASSERT_TRUE(finish(*window));
    EXPECT_EQ(m_desktop.lastMessage(), "Chip is erased");
    m_host->withBoard([](boardemu::ProgrammerBoard& board) { board.chip().data[3] = 0x00; });
    key(*window, 'E');
    ASSERT_TRUE(finish(*window));
    EXPECT_EQ(m_desktop.lastMessage(), "EEPROM is not erased");
    EXPECT_EQ(commands().front(), "PH104000400100E303FFF0");
    EXPECT_EQ(commands()[3], "B");
}

// With nothing in the image, Verify is the board's blank check as Erase is, with its own word for a blank chip.
TEST_F(BoardFlowTest, VerifyOfABlankImageIsABlankCheck)
{
    startBoard();
    auto window = chosen("16F84");
    key(*window, 'V');
    ASSERT_TRUE(finish(*window));
    // The capital V sets this apart from the "Data verified" that follows a comparison of words.
    EXPECT_EQ(m_desktop.lastMessage(), "Data Verified");
    EXPECT_EQ(m_desktop.messages().back().type, platform::MessageType::Information);
    EXPECT_EQ(commands().front(), "PH104000400100E303FFF0");
    m_host->withBoard([](boardemu::ProgrammerBoard& board) { board.chip().data[3] = 0x00; });
    m_desktop.clear();
    key(*window, 'V');
    ASSERT_TRUE(finish(*window));
    EXPECT_EQ(m_desktop.lastMessage(), "EEPROM is not erased");
    EXPECT_EQ(m_desktop.messages().back().type, platform::MessageType::Error);
}

TEST_F(BoardFlowTest, ABlankModeOneImageWritesItsConfiguration)
{
    startBoard();
    auto window = chosen("16F84");
    click(*window, 480, 340); // watchdog off: 3FFB
    clearCommands();
    key(*window, 'P');
    ASSERT_TRUE(finish(*window));
    // The whole log is compared: with a blank image no word or data byte is sent, only F for the
    // configuration. The changed word 3FFB stands in the opening, before its last digit.
    EXPECT_EQ(commands(), (std::vector<std::string>{"PH104000400100E303FFB0", "W", "J1", "T1", "F", "Q"}));
    EXPECT_EQ(m_desktop.lastMessage(), "Programming complete");
    std::uint16_t config = 0;
    m_host->withBoard([&config](boardemu::ProgrammerBoard& board) { config = board.chip().config; });
    EXPECT_EQ(config, 0x3FFB);
}

TEST_F(BoardFlowTest, ModeZeroBlankCheckAsksAndNothingToProgram)
{
    startBoard();
    auto window = chosen("16C71");
    // A blank image on a mode-0 part is turned down before anything is sent, as the empty log
    // shows.
    key(*window, 'P');
    EXPECT_EQ(m_desktop.lastMessage(), "Nothing to program.");
    EXPECT_TRUE(commands().empty());

    window->screen().image().setWord(0, 0x0123);
    // Word 4 lies outside what is to be programmed, which is word 0 alone, yet the blank check
    // still objects to it.
    m_host->withBoard([](boardemu::ProgrammerBoard& board) { board.chip().program[4] = 0; });
    // Answers are handed out in the order queued, so the Yes for the warning must come before the
    // No that stops the run.
    m_desktop.answerNext(platform::Answer::Yes); // the code-protect warning
    m_desktop.answerNext(platform::Answer::No);  // not erased: stop
    key(*window, 'P');
    ASSERT_TRUE(finish(*window));
    EXPECT_EQ(m_desktop.lastMessage(), "ROM is not erased. Do you wish to continue?");
    EXPECT_EQ(commands().back(), "Q");
}

TEST_F(BoardFlowTest, CancelledReadBlanksTheImage)
{
    boardemu::BoardFaults slow;
    // At 5 ms a reply, reading 1024 words takes over 5 s, so a cancel after 100 ms falls well
    // inside the read.
    slow.replyDelayMs = 5;
    startBoard(slow);
    auto window = chosen("16F84");
    window->screen().image().setWord(3, 0x1234);
    key(*window, 'R');
    serial::testing::pumpUntil(
        serial::EventQueue::userInterface(), [] { return false; }, 100);
    key(*window, 'N');
    // Cancel only sets a mark; the dialogue still has to wind up with the board, and the mark is
    // gone once it has.
    EXPECT_TRUE(window->screen().cancelMark());
    ASSERT_TRUE(finish(*window));
    // The test's own 1234h is gone: a cancelled read does not bring the former image back.
    EXPECT_EQ(window->screen().image().word(3), 0x3FFF);
    EXPECT_FALSE(window->screen().cancelMark());
}

TEST_F(BoardFlowTest, CancelledProgramSaysWhereItStopped)
{
    boardemu::BoardFaults slow;
    slow.replyDelayMs = 5;
    startBoard(slow);
    auto window = chosen("16F84");
    // Each word is non-blank, so each needs a write of its own; at 5 ms a reply the run far
    // outlasts the 150 ms before Cancel.
    for (int address = 0; address < 1024; ++address) {
        window->screen().image().setWord(address, 0x0123);
    }
    key(*window, 'P');
    serial::testing::pumpUntil(
        serial::EventQueue::userInterface(), [] { return false; }, 150);
    key(*window, 'N');
    ASSERT_TRUE(finish(*window));
    ASSERT_FALSE(m_desktop.messages().empty());
    const std::string message = m_desktop.lastMessage();
    const std::string lead = "Programming cancelled at address: ";
    ASSERT_EQ(message.rfind(lead, 0), 0u) << message;
    EXPECT_EQ(message.substr(lead.size() + 4), ". The chip is only partly programmed.");
    EXPECT_EQ(m_desktop.messages().back().type, platform::MessageType::Information);
    // The words before the address were written, the one there was not.
    const int stop = std::stoi(message.substr(lead.size(), 4), nullptr, 16);
    // Both neighbours are looked up below: 0 would make stop - 1 wrap round, and 1024 would index
    // past the last word.
    ASSERT_GT(stop, 0);
    ASSERT_LT(stop, 1024);
    m_host->withBoard([stop](boardemu::ProgrammerBoard& board) {
        EXPECT_EQ(board.chip().program[static_cast<std::size_t>(stop - 1)], 0x0123);
        EXPECT_EQ(board.chip().program[static_cast<std::size_t>(stop)], 0x3FFF);
    });

    // A cancelled verify leaves the image and says nothing.
    m_desktop.clear();
    key(*window, 'V');
    key(*window, 'N');
    ASSERT_TRUE(finish(*window));
    EXPECT_TRUE(m_desktop.messages().empty());
}

TEST_F(BoardFlowTest, SerialEepromProgramVerifyReadAndNoAcknowledge)
{
    startBoard();
    auto window = chosen("24C01", true);
    window->screen().image().setEepromByte(0, 0x41);
    window->screen().image().setEepromByte(63, 0x5A);
    key(*window, 'P');
    ASSERT_TRUE(finish(*window));
    EXPECT_EQ(m_desktop.lastMessage(), "Programming complete");
    // The address has three hex digits and the data two: 000 and 41, then 03F, which is 63, and
    // 5A.
    EXPECT_EQ(count("2W00041"), 1);
    EXPECT_EQ(count("2W03F5A"), 1);
    key(*window, 'V');
    ASSERT_TRUE(finish(*window));
    EXPECT_EQ(m_desktop.lastMessage(), "Data verified");
    window->screen().image().clearEeprom();
    key(*window, 'R');
    ASSERT_TRUE(finish(*window));
    EXPECT_EQ(m_desktop.lastMessage(), "Finished reading");
    EXPECT_EQ(window->screen().image().eepromByte(63), 0x5A);
    key(*window, 'E');
    ASSERT_TRUE(finish(*window));
    EXPECT_EQ(m_desktop.lastMessage(), "Device is not blank at address:  000");

    // The fault is set on the running board, which lets the earlier steps pass first.
    m_host->withBoard([](boardemu::ProgrammerBoard& board) { board.faults().noAcknowledge = true; });
    key(*window, 'R');
    ASSERT_TRUE(finish(*window));
    EXPECT_EQ(m_desktop.lastMessage(), "Acknowledge Error while reading");
    EXPECT_EQ(m_desktop.messages().back().type, platform::MessageType::Information);
}

TEST_F(BoardFlowTest, TwelveBitPartsProgramVerifyReadAndErase)
{
    struct Case {
        const char* name;
        const char* header;
        const char* firstWrite;
    };
    // The opening starts with the mode, 3 or 4, then 0200h for the 512 words. The two parts also
    // write a word differently: 0A55h goes out as G0A55 to one and as KWRA55, with three digits,
    // to the other.
    const Case cases[] = {
        {"12C508", "30200000190BT310FFF2", "G0A55"},
        {"16C54", "40200000190BT300FFF2", "KWRA55"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startBoard();
        auto window = chosen(c.name);
        key(*window, 'A'); // no blank check
        auto& image = window->screen().image();
        image.setWord(0, 0x0A55);
        image.setWord(2, 0x0C01);
        clearCommands();
        m_desktop.clear();
        // This question comes before the one on code protection, and of the two chips the 12C508
        // alone raises it, so its answer is queued first and for that chip only.
        if (std::string(c.name) == "12C508") {
            m_desktop.answerNext(platform::Answer::No); // no OSCAL value
        }
        m_desktop.answerNext(platform::Answer::Yes); // code protection
        key(*window, 'P');
        ASSERT_TRUE(finish(*window));
        EXPECT_EQ(m_desktop.lastMessage(), "Programming complete");
        const auto programmed = commands();
        ASSERT_GE(programmed.size(), 4u);
        EXPECT_EQ(programmed[0], std::string("PH") + c.header);
        EXPECT_NE(std::find(programmed.begin(), programmed.end(), c.firstWrite), programmed.end());

        key(*window, 'V');
        ASSERT_TRUE(finish(*window));
        EXPECT_EQ(m_desktop.lastMessage(), "Data verified");

        image.ClearROMList(true);
        key(*window, 'R');
        ASSERT_TRUE(finish(*window));
        EXPECT_EQ(m_desktop.lastMessage(), "Finished reading");
        EXPECT_EQ(image.word(0), 0x0A55);
        EXPECT_EQ(image.word(2), 0x0C01);
        // A blank word is 0FFFh here, twelve bits, not the 3FFFh of the 14-bit parts.
        EXPECT_EQ(image.word(1), 0x0FFF);

        key(*window, 'E');
        ASSERT_TRUE(finish(*window));
        EXPECT_EQ(m_desktop.lastMessage(),
                  std::string(c.name) == "16C54" ? "Device is not blank" : "ROM is not erased");
        m_host->stop();
        m_host.reset();
    }
}

TEST_F(BoardFlowTest, OscalProgramsAndReadsOnlyTheCalibrationWord)
{
    startBoard();
    m_host->withBoard([](boardemu::ProgrammerBoard& board) { board.chip().calibration = 0x0C7A; });
    auto window = chosen("12C508");
    key(*window, 'O');
    ASSERT_TRUE(window->screen().switches().oscal);
    key(*window, 'R');
    ASSERT_TRUE(finish(*window));
    EXPECT_EQ(m_desktop.lastMessage(), "OSCAL Value = 0C7A");
    EXPECT_EQ(commands()[3], "A0200"); // mode 3 addresses the calibration word past the last program word

    std::string offered;
    // The dialogue is answered in code: the offered value is kept for the check below and a single
    // digit is typed in its place.
    window->dialogs().exec = [&offered](QDialog& dialog) {
        auto* edit = dialog.findChild<QLineEdit*>("CalEd");
        offered = edit->text().toStdString();
        edit->setText("5");
        dialog.accept();
        return dialog.result();
    };
    clearCommands();
    m_desktop.answerNext(platform::Answer::Yes); // overwrite the OSCAL value
    key(*window, 'P');
    ASSERT_TRUE(finish(*window));
    EXPECT_EQ(offered, "7A");
    EXPECT_EQ(m_desktop.lastMessage(), "OSCAL Programmed");
    const auto sent = commands();
    ASSERT_GE(sent.size(), 6u);
    EXPECT_EQ(sent[3], "A0200");
    // The typed 5 is filled up to 05 and joined to 0Ch, the opcode of a twelve-bit MOVLW.
    EXPECT_EQ(sent[4], "G0C05");
    // The image keeps the value in its last program word, 511, although the board was addressed at
    // 0200h, which is 512.
    EXPECT_EQ(window->screen().image().word(511), 0x0C05);
}

TEST(CalDialog, CancelAlwaysClosesAndOneDigitGetsALeadingZero)
{
    // One dialogue is used twice, so the second half also shows that it works again after a
    // cancel. The second argument of prepare fills the field.
    kivoburner::CalDialog dialog;
    dialog.prepare("34", "");
    dialog.show();
    dialog.accept();
    EXPECT_TRUE(dialog.isVisible()); // OK with an empty field keeps the dialog open
    dialog.reject();
    EXPECT_FALSE(dialog.isVisible());
    dialog.prepare("34", "7");
    dialog.show();
    dialog.accept();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.value(), "07");
}

TEST_F(BoardFlowTest, LampsLightAtTheirPlacesAndThePanelResets)
{
    boardemu::BoardFaults silent;
    // A board that never answers holds the operation open after the key, so the lit lamp can be
    // looked at.
    silent.silent = true;
    startBoard(silent);
    auto window = chosen("16F84");
    const QRgb red = 0xFF0000;
    struct Case {
        char key;
        QPoint corner;
    };
    const Case cases[] = {{'V', {146, 363}}, {'R', {86, 425}}, {'E', {214, 363}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_NE(pixel(*window, c.corner.x(), c.corner.y()), red);
        key(*window, c.key);
        EXPECT_EQ(pixel(*window, c.corner.x(), c.corner.y()), red);
        key(*window, 'N');
        // With no reply to come, the forty ticks run out the wait; this ends the operation and
        // resets the panel.
        for (int tick = 0; tick < 40; ++tick) {
            window->screen().waitTimer().tick();
        }
        EXPECT_NE(pixel(*window, c.corner.x(), c.corner.y()), red);
    }
}

TEST_F(BoardFlowTest, MoreFlowsOneSuccessAndOneFailureEach)
{
    struct Case {
        const char* what;
        const char* device;
        bool eeprom;
        const char* switches; // keys pressed before the operation
        boardemu::BoardFaults faults;
        char operation;
        const char* message;
        platform::MessageType type;
    };
    const auto fault = [](auto set) {
        boardemu::BoardFaults f;
        set(f);
        return f;
    };
    using Type = platform::MessageType;
    // mismatchLevel picks the reading that goes wrong: U for the one reported as Hi, L for the one
    // reported as Lo. Both rows press M, as the two levels belong to MULTYV.
    const Case cases[] = {
        {"fuse only", "16F84", false, "F", {}, 'P', "Programming complete", Type::Information},
        {"fuse only, refused", "16F84", false, "F", fault([](auto& f) { f.refuseConfig = true; }), 'P',
         "Programming Fuse failed", Type::Error},
        {"MULTYV program", "16F84", false, "M", {}, 'P', "Programming complete", Type::Information},
        {"MULTYV program, Lo mismatch", "16F84", false, "M", fault([](auto& f) {
             f.verifyMismatchAt = 0;
             f.mismatchLevel = 'L';
         }),
         'P', "PROM Verify Lo error at address:  0000", Type::Error},
        {"mode 0 with the blank check", "16C71", false, "", {}, 'P', "Programming complete", Type::Information},
        {"mode 0, Hi mismatch", "16C71", false, "AM", fault([](auto& f) {
             f.verifyMismatchAt = 0;
             f.mismatchLevel = 'U';
         }),
         'P', "PROM Verify Hi error at address:  0000", Type::Error},
        {"16C5X with the blank check", "16C54", false, "", {}, 'P', "Programming complete", Type::Information},
        {"16C5X, refused write", "16C54", false, "A", fault([](auto& f) { f.refuseWriteAt = 0; }), 'P',
         "Programming failed at address: 0001", Type::Error},
        {"three-wire EEPROM", "93C56", true, "", {}, 'P', "Programming complete", Type::Information},
        {"three-wire EEPROM, silent", "93C56", true, "", fault([](auto& f) { f.silentFromCommand = 3; }), 'P',
         "No Response from programmer board", Type::Error},
        {"serial EEPROM blank", "24C02", true, "", {}, 'E', "Device is blank", Type::Information},
        {"two-wire EEPROM, no acknowledge", "24C02", true, "", fault([](auto& f) { f.noAcknowledge = true; }), 'V',
         "Acknowledge Error while reading", Type::Information},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        startBoard(c.faults);
        auto window = chosen(c.device, c.eeprom);
        // 0805h fits a twelve-bit word as well as a 14-bit one, so one value serves all program
        // rows; the EEPROM rows use byte 1.
        window->screen().image().setWord(0, 0x0805);
        window->screen().image().setEepromByte(1, 0x22);
        for (const char* k = c.switches; *k; ++k) {
            key(*window, *k);
        }
        m_desktop.clear();
        for (int i = 0; i < 2; ++i) {
            m_desktop.answerNext(platform::Answer::Yes); // warnings
        }
        key(*window, c.operation);
        const bool silent = c.faults.silentFromCommand.has_value();
        if (silent) {
            // The board answers its first commands before going quiet. Pumping lets those replies
            // in first, so the forty ticks then run out the wait that no reply will end.
            serial::testing::pumpUntil(
                serial::EventQueue::userInterface(), [] { return false; }, 200);
            for (int tick = 0; tick < 40; ++tick) {
                window->screen().waitTimer().tick();
            }
        }
        ASSERT_TRUE(finish(*window));
        ASSERT_FALSE(m_desktop.messages().empty());
        EXPECT_EQ(m_desktop.lastMessage(), c.message);
        EXPECT_EQ(m_desktop.messages().back().type, c.type);
        m_host->stop();
        m_host.reset();
    }
}

// The first press only asks for the link and the second sends the hex. The boot chip is reached
// through a socket object in place of the serial port's control lines, so the test can read back
// both the chip and the steps that reached it.
TEST_F(BoardFlowTest, BootPageWritesBootHexThroughTheControlLinesInTwoPresses)
{
    startBoard();
    shipTable();
    std::filesystem::copy_file(std::filesystem::path(KIVO_BURNER_SOURCE_DIR) / "firmware" / "boot.hex",
                               m_folder.file("boot.hex"));
    auto socket = std::make_shared<boardemu::BootSocket>();
    auto window = std::make_unique<kivoburner::BurnerWindow>(socket);
    // The window is built directly to pass in the socket, so the start-up timer is ticked here by
    // hand.
    window->screen().startUpTimer().tick();
    // The waits of the boot programming are replaced by nothing, which keeps the run short.
    window->screen().setBootWait([](int) {});
    auto& screen = window->screen();
    click(*window, 390, 215); // Boot
    ASSERT_EQ(screen.currentPage(), kivoburner::ProgrammerScreen::BootPage);
    EXPECT_EQ(pixel(*window, 419, 239), 0x800000u);

    click(*window, 180, 360);
    EXPECT_TRUE(screen.linkAsked());
    EXPECT_EQ(screen.pageMessage(), "Please insert Link #2 for VPP and repress button");
    EXPECT_EQ(pixel(*window, 419, 239), 0xFF0000u);
    EXPECT_TRUE(socket->commands().empty());

    click(*window, 180, 360);
    EXPECT_EQ(screen.pageMessage(), "boot.hex sent. Remove Link #2, then turn off power");
    window->refresh();
    platform::testing::expectTextFits(*window);
    EXPECT_EQ(pixel(*window, 419, 239), 0x800000u);
    const auto lines = kivoburner::readHexLines(m_folder.file("boot.hex"));
    ASSERT_TRUE(lines.has_value());
    const auto words = kivoburner::firmwareWords(*lines);
    const boardemu::ChipModel chip = socket->chip();
    for (std::size_t i = 0; i < words.size(); ++i) {
        // Program words have 14 bits, so the value in the text is cut to them before the
        // comparison.
        EXPECT_EQ(chip.program[i], std::stoul(words[i], nullptr, 16) & 0x3FFF) << i;
    }
    EXPECT_EQ(chip.config, 0x3FFA);
    // A closed list of steps: the two Load commands are matched by their start, the others whole,
    // and a step outside the list fails.
    for (const std::string& command : socket->commands()) {
        EXPECT_TRUE(command.rfind("Load Data", 0) == 0 || command.rfind("Load Configuration", 0) == 0 ||
                    command == "Begin Programming" || command == "Increment Address")
            << command;
    }

    std::filesystem::remove(m_folder.file("boot.hex"));
    // The missing file is noticed, so the hex is read again for each run instead of being kept
    // from the first.
    click(*window, 180, 360);
    click(*window, 180, 360);
    EXPECT_EQ(screen.pageMessage(), "Error: Cannot find boot.hex");
}

TEST_F(BoardFlowTest, SystemPageLoadsSer74HexAtTwelveHundredBaud)
{
    startBoard();
    std::filesystem::copy_file(std::filesystem::path(KIVO_BURNER_SOURCE_DIR) / "firmware" / "ser74.hex",
                               m_folder.file("ser74.hex"));
    shipTable();
    auto window = start();
    auto& screen = window->screen();
    QTest::mouseClick(window->findChild<QLabel*>("Label4"), Qt::LeftButton);
    EXPECT_EQ(screen.bootChipLabel(), "Boot Chip = 74A");
    click(*window, 390, 275); // System
    ASSERT_EQ(screen.currentPage(), kivoburner::ProgrammerScreen::SystemPage);
    // Entering the page is enough to change the port's speed; no button has been pressed yet.
    EXPECT_EQ(window->boardPort().serial().Baudrate(), 1200);
    EXPECT_EQ(pixel(*window, 443, 217), 0x800000u);
    clearCommands();
    click(*window, 165, 155);
    EXPECT_TRUE(screen.systemBusy());
    EXPECT_EQ(pixel(*window, 443, 217), 0xFF0000u);
    click(*window, 625, 5); // no release acts while it loads, not even the corner
    EXPECT_EQ(screen.currentPage(), kivoburner::ProgrammerScreen::SystemPage);
    ASSERT_TRUE(serial::testing::pumpUntil(
        serial::EventQueue::userInterface(), [&screen] { return !screen.systemBusy(); }, 10000));
    EXPECT_EQ(screen.pageMessage(), "Programming Complete");
    window->refresh();
    platform::testing::expectTextFits(*window);
    const auto sent = commands();
    // The log is indexed from both ends, which needs this minimum. Words go out behind P, and the
    // configuration goes behind F just before the closing Q.
    ASSERT_GE(sent.size(), 5u);
    EXPECT_EQ(sent[0], "L");
    EXPECT_EQ(sent[1], "V");
    EXPECT_EQ(sent[2], "P1683");
    EXPECT_EQ(sent[sent.size() - 2], "F3FB2");
    EXPECT_EQ(sent.back(), "Q");
    EXPECT_EQ(pixel(*window, 443, 217), 0x800000u);
}

TEST_F(BoardFlowTest, SystemLoadingFailuresAndARestart)
{
    boardemu::BoardFaults refuse;
    refuse.refuseWriteAt = 2;
    startBoard(refuse);
    std::filesystem::copy_file(std::filesystem::path(KIVO_BURNER_SOURCE_DIR) / "firmware" / "ser74.hex",
                               m_folder.file("ser74.hex"));
    shipTable();
    auto window = start();
    auto& screen = window->screen();
    click(*window, 390, 275);
    click(*window, 165, 155);
    ASSERT_TRUE(serial::testing::pumpUntil(
        serial::EventQueue::userInterface(), [&screen] { return !screen.systemBusy(); }, 10000));
    EXPECT_EQ(screen.pageMessage(), "Programming Error");

    // A board that stops answering: the page waits 12 s, then says so; the next press starts cleanly.
    m_host->withBoard([](boardemu::ProgrammerBoard& board) { board.faults().silent = true; });
    clearCommands();
    click(*window, 165, 155);
    // Pumping first lets the press take effect and events under way arrive, before forty ticks run
    // out the wait.
    serial::testing::pumpFor(serial::EventQueue::userInterface(), 100);
    for (int tick = 0; tick < 40; ++tick) {
        screen.waitTimer().tick();
    }
    EXPECT_FALSE(screen.systemBusy());
    EXPECT_EQ(screen.pageMessage(), "No Response from 16F84 chip");
    // The press that follows a time-out must begin again with the link test and not carry on from
    // the broken run.
    click(*window, 165, 155);
    EXPECT_TRUE(screen.systemBusy());
    EXPECT_EQ(screen.pageMessage(), "Testing serial link");

    // The file goes while the page is busy; presses do nothing until the wait has run out, so the
    // forty ticks come before the next press.
    std::filesystem::remove(m_folder.file("ser74.hex"));
    for (int tick = 0; tick < 40; ++tick) {
        screen.waitTimer().tick();
    }
    click(*window, 165, 155);
    EXPECT_EQ(screen.pageMessage(), "Error: Cannot find ser74.hex");
}

// The 16C5X program with MULTYV verifies the words and the fuses at both levels, in this order.
TEST_F(BoardFlowTest, SixteenC5XProgramWithMultyvVerifiesAtBothLevels)
{
    // Both rows end in this part: the configuration is written once with KWF and read with KRF
    // after VU and again after VL. In the words list, 2 written and 510 stepped over make the 512
    // of the chip.
    const Commands fuses{"KWF", "VU", "KRF", "VL", "KRF", "Q"};
    // The 512 words of a 16C54: two written, the rest stepped over, then read back at the Hi and the Lo level.
    const Commands words =
        then(then(then(then(then(Commands{"KI", "KWRA55", "KWRC01"}, Commands(510, "KI")), {"KX", "KI", "VU"}),
                       Commands(512, "KRR")),
                  {"KX", "KI", "VL"}),
             Commands(512, "KRR"));
    struct Case {
        const char* what;
        const char* switches;
        Commands transcript; // after the opening
    };
    // F leaves out the words altogether, so its transcript goes from T1 straight to the fuses.
    const Case cases[] = {
        {"program", "AM", then(then({"J1", "T1"}, words), fuses)},
        {"fuse only", "AMF", then({"J1", "T1"}, fuses)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(programTwoWords("16C54", c.switches), c.transcript);
    }
}

// The mode-0 program with MULTYV reads the words written back at the Hi and then the Lo level, then writes and
// checks the configuration at both levels, in this order; with the blank check first when the chip may not be
// erased.
TEST_F(BoardFlowTest, ModeZeroProgramWithMultyvVerifiesAtBothLevels)
{
    const Commands written{"G0A55", "G0C01", "X", "VU", "I", "I", "X", "VL", "I", "I", "F", "VU", "C", "VL", "C", "Q"};
    struct Case {
        const char* what;
        const char* switches;
        Commands transcript; // after the opening
    };
    // Without A the check B comes first, followed by an X of its own before the writing starts.
    const Case cases[] = {
        {"with the blank check", "M", then({"J1", "T1", "B", "X"}, written)},
        {"erased", "AM", then({"J1", "T1"}, written)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(programTwoWords("16C71", c.switches), c.transcript);
    }
}

// The configuration written with MULTYV and read back at both levels against the board: the 16C5X reads it with
// "KRF", the 14-bit parts check it with "C"; a board whose configuration differs at one level fails there.
TEST_F(BoardFlowTest, FuseReadBackFailsAtTheLevelWhereTheBoardDiffers)
{
    struct Case {
        const char* what;
        const char* device;
        std::optional<char> mismatchLevel; // none: the configuration reads back as written
        const char* message;
        Commands transcript; // after the opening
    };
    // A wrong Hi ends the run after the first read, so VL is never sent. A wrong Lo sends the same
    // commands as a good run, so there the message alone tells them apart.
    const Case cases[] = {
        {"16C5X", "16C54", std::nullopt, "Programming complete", {"J1", "T1", "KWF", "VU", "KRF", "VL", "KRF", "Q"}},
        {"16C5X, a wrong Hi", "16C54", 'U', "Programming Fuse Hi failed", {"J1", "T1", "KWF", "VU", "KRF", "Q"}},
        {"16C5X, a wrong Lo",
         "16C54",
         'L',
         "Programming Fuse Lo failed",
         {"J1", "T1", "KWF", "VU", "KRF", "VL", "KRF", "Q"}},
        {"14-bit, a wrong Hi", "16F84", 'U', "Programming Fuse Hi failed", {"J1", "T1", "F", "VU", "C", "Q"}},
        {"14-bit, a wrong Lo",
         "16F84",
         'L',
         "Programming Fuse Lo failed",
         {"J1", "T1", "F", "VU", "C", "VL", "C", "Q"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        boardemu::BoardFaults faults;
        faults.configMismatch = c.mismatchLevel.has_value();
        faults.mismatchLevel = c.mismatchLevel;
        startBoard(faults);
        auto window = chosen(c.device);
        // MULTYV and fuse only together: no words are written, so the transcript holds just the
        // configuration steps.
        key(*window, 'M');
        key(*window, 'F');
        clearCommands();
        m_desktop.clear();
        m_desktop.answerNext(platform::Answer::Yes); // code protection
        key(*window, 'P');
        ASSERT_TRUE(finish(*window));
        EXPECT_EQ(m_desktop.lastMessage(), c.message);
        const Commands sent = commands();
        ASSERT_FALSE(sent.empty());
        EXPECT_EQ(Commands(sent.begin() + 1, sent.end()), c.transcript);
        m_host->stop();
        m_host.reset();
    }
}

TEST_F(BoardFlowTest, FuseReadBackFromABoardThatFallsSilentEndsAtTheTimeOut)
{
    boardemu::BoardFaults faults;
    faults.silentFromCommand = 6; // the opening, "J1", "T1", "KWF", "VU": the first "KRF" is not answered
    startBoard(faults);
    auto window = chosen("16C54");
    key(*window, 'M');
    key(*window, 'F');
    clearCommands();
    m_desktop.clear();
    m_desktop.answerNext(platform::Answer::Yes); // code protection
    key(*window, 'P');
    // The log must show the KRF before a tick is given, or the ticks could run out an earlier wait
    // and the wrong step would be tested.
    ASSERT_TRUE(serial::testing::pumpUntil(
        serial::EventQueue::userInterface(), [this] { return count("KRF") == 1; }, 5000));
    serial::testing::pumpFor(serial::EventQueue::userInterface(), 100);
    EXPECT_NE(window->screen().protocolState(), -1);
    for (int tick = 0; tick < kivoburner::BoardDialogue::kTimeoutTicks; ++tick) {
        window->screen().waitTimer().tick();
    }
    ASSERT_TRUE(finish(*window));
    EXPECT_EQ(m_desktop.lastMessage(), "No Response from programmer board");
    EXPECT_EQ(m_desktop.messages().back().type, platform::MessageType::Error);
    // The second level is not tried after the time-out.
    EXPECT_EQ(count("VL"), 0);
}
