/*
 * Sends ProgrammerBoard the byte strings a host program would send and checks its replies, chip
 * contents, mode and log. Most tests prepare a fresh board's chip, pins or faults and hand play a
 * list of commands with their replies; others call exchange and endBurst directly, where the
 * grouping of bytes into bursts matters. Programming sessions open with a device string built by
 * header. Board state carries over from one step to the next, so the order of the steps in a list
 * matters.
 */
#include "boardemu/core/ProgrammerBoard.h"

#include <gtest/gtest.h>

namespace boardemu {
namespace {

// One command and the complete reply to it; an empty reply means that the board must stay silent.
struct Step {
    std::string command;
    std::string reply;
};

// Sends each command on its own, after a pause, and checks the reply to it.
void play(ProgrammerBoard& board, const std::vector<Step>& steps)
{
    for (const Step& s : steps) {
        SCOPED_TRACE(s.command);
        // Some replies are settled only by the pause, such as a lone letter that could also begin
        // a longer command. What endBurst returns is therefore added to the immediate reply before
        // comparing.
        std::string reply = board.exchange(s.command);
        for (const auto& late : board.endBurst()) {
            reply += late;
        }
        EXPECT_EQ(reply, s.reply);
    }
}

// Builds the 20 characters that follow PH: one mode digit, four digits of program words, three of
// data bytes, a fixed 0100E3, the calibration flag, four digits of configuration and the kind. The
// mode is written without padding, so it must be a single digit to keep the later fields in their
// places.
std::string header(int mode, int words, int bytes, int config, bool calibration, char kind)
{
    return std::to_string(mode) + hexDigits(words, 4) + hexDigits(bytes, 3) + "0100E3" + (calibration ? "1" : "0") +
           hexDigits(config, 4) + kind;
}

const std::string kPic16F84 = header(1, 0x400, 0x40, 0x3FFA, false, '0');

TEST(ProgrammerBoard, HeaderLayoutMatchesTheProgrammersExample)
{
    EXPECT_EQ(kPic16F84, "104000400100E303FFA0");
    const auto parsed = boardlink::parseDeviceHeader(kPic16F84);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->mode, 1);
    EXPECT_EQ(parsed->romWords, 1024);
    EXPECT_EQ(parsed->dataBytes, 64);
    EXPECT_EQ(parsed->vpp, 3);
    EXPECT_EQ(parsed->config, 0x3FFA);
    // The first string is one character short; the second has the full length but a mode digit of
    // 9. Both must be rejected.
    EXPECT_FALSE(boardlink::parseDeviceHeader("104000400100E303FFA"));
    EXPECT_FALSE(boardlink::parseDeviceHeader("904000400100E303FFA0"));
}

TEST(ProgrammerBoard, PortMirroringAnswersWithThePins)
{
    ProgrammerBoard board;
    // A reply is PORTA then PORTB, two hex digits each, read after the command has taken effect.
    // W0 and W1 load the latches, W2 and W3 the directions, where a set bit makes an input. With
    // AA in PORTB's latch, W3F0 leaves only the low nibble driven and gives 0A; U0 then lifts the
    // other four pins and gives FA.
    play(board, {
                    {"S", "S"},
                    {"RP", "0000"},   // after reset every pin is an undriven input
                    {"W1AA", "0000"}, // the latch is set, but TRISB still makes them inputs
                    {"W300", "00AA"}, // PORTB outputs now show the latch
                    {"W01F", "00AA"},
                    {"W200", "0FAA"}, // PORTA outputs; RA4 is open-drain and nothing outside pulls it up
                    {"W3F0", "0F0A"}, // high nibble back to inputs, no pull-ups
                    {"U0", "0FFA"},   // OPTION bit 7 clear: pull-ups on
                    {"U1", "0F0A"},
                    {"W0FF", "0F0A"}, // PORTA is five bits wide
                    {"S", "S"},
                    {"Q", "Q"},
                });
    EXPECT_EQ(board.mode(), ProgrammerBoard::Mode::Idle);
}

TEST(ProgrammerBoard, PortMirroringReadsTheBoardsInputs)
{
    ProgrammerBoard board;
    // The last argument masks the PORTB pins that are driven from outside: 55 under the mask 0F
    // reads 05, and the pull-ups make it F5. W200 turns PORTA into outputs with a zero latch,
    // which hides the outside 15.
    board.setPinInputs(0x15, 0x55, 0x0F);
    // PORTB's low nibble is driven by the board; the rest follows the pull-ups.
    play(board, {{"S", "S"}, {"RP", "1505"}, {"U0", "15F5"}, {"W200", "00F5"}, {"Q", "Q"}});
}

// As on the chip: an RA4 output can pull the pin low, never drive it high.
TEST(ProgrammerBoard, RA4IsOpenDrain)
{
    ProgrammerBoard board;
    board.setPinInputs(0x10, 0x00, 0x00);
    play(board, {{"S", "S"},
                 {"RP", "1000"},   // an input reads the outside level
                 {"W010", "1000"}, // latch 1, still an input
                 {"W200", "1000"}, // an output with latch 1 reads the outside level
                 {"W000", "0000"}, // latch 0 pulls it low
                 {"W01F", "1F00"}});
    // The latch still holds 1F from the last step. Now that the outside level is low, RA4 reads 0
    // while the other four outputs stay high, which gives 0F.
    board.setPinInputs(0x00, 0x00, 0x00);
    play(board, {{"RP", "0F00"}});
}

TEST(ProgrammerBoard, AnalogModeAcknowledgesPowerAndReadsTheConverter)
{
    ProgrammerBoard board;
    board.setAnalogValue(0xC3);
    play(board, {{"A", "G"}, {"S1", "Y"}, {"R", "C3"}, {"S0", "Y"}, {"Q", "Q"}});
    EXPECT_FALSE(board.analogPower());
    // This session stops before S0, so the power can be seen switched on.
    play(board, {{"A", "G"}, {"S1", "Y"}});
    EXPECT_TRUE(board.analogPower());
}

// The same letters mean other things in other modes: the context says where a command ends.
TEST(ProgrammerBoard, CommandsAreParsedByContext)
{
    struct Case {
        const char* what;
        std::string bytes;
        std::string replies;
    };
    // Each string goes out in one exchange, so only the parser's context separates the commands. A
    // device header earns YY and each programming command after it one Y. SW300W155RPQ splits into
    // S, W300 (0000), W155 (0055), RP (0055) and Q.
    const Case cases[] = {
        {"R alone reads the converter", "ARQ", "G80Q"},
        {"R starts RP in mirroring", "SRPQ", "S0000Q"},
        {"S1 acknowledged in analog", "AS1Q", "GYQ"},
        {"whole exchange in one write", "SW300W155RPQ",
         "S00000055"
         "0055Q"},
        {"programming session", "PH" + kPic16F84 + "J1T1BQ", "YYYYYQ"},
        {"unknown in idle", "Z", "X"},
        // After a byte the board cannot read, the rest of the burst is not read as commands.
        {"unknown in mirroring", "SZQ", "SX"},
        {"bad digit in mirroring", "SW1G0Q", "SX"},
        {"bad header", "PH" + std::string(20, '?') + "Q", "X"},
        {"a programming command while idle gives one X", "G2805", "X"},
        {"a header opens a session from mirroring", "SPH" + kPic16F84 + "J1", "SYYY"},
        {"a header opens a session from analog mode", "APH" + kPic16F84 + "J1", "GYYY"},
        {"a header opens a session from the loader", "LPH" + kPic16F84 + "J1", "YYYY"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProgrammerBoard board;
        EXPECT_EQ(board.exchange(c.bytes), c.replies);
    }
}

TEST(ProgrammerBoard, AnEepromPicIsErasedProgrammedVerifiedAndRead)
{
    ProgrammerBoard board;
    // Word 5 lies in the gap that A0010 jumps over below, so only the erase can make it blank
    // again.
    board.chip().program[5] = 0x1234;
    play(board, {
                    {"PH" + kPic16F84 + "W", "YYY"},
                    {"J1T1", "YY"},
                    {"B", "Y"},
                    {"G2805", "Y"},
                    {"G0000", "Y"},
                    {"A0010", "Y"},
                    {"G3FFF", "Y"},
                    {"G0123", "Y"},
                    {"X", "Y"},
                    {"EW41", "Y"},
                    {"EW42", "Y"},
                    {"X", "Y"},
                    {"VU", "Y"},
                    {"I", "2805"},
                    {"I", "0000"},
                    {"I", "3FFF"},
                    {"X", "Y"},
                    {"ER", "41"},
                    {"ER", "42"},
                    {"ER", "FF"},
                    {"F", "Y"},
                    {"C", "Y"},
                    {"VL", "Y"},
                    {"C", "Y"},
                    {"Z", "3FFA"},
                    {"B", "R"},
                    {"Q", "Q"},
                });
    EXPECT_EQ(board.chip().program[5], 0x3FFF) << "W erases the chip";
    // A0010 puts 3FFF at 10h, and the next G therefore writes 11h.
    EXPECT_EQ(board.chip().program[0x11], 0x0123);
}

TEST(ProgrammerBoard, AReadSkipsBlankRunsWithAKReply)
{
    ProgrammerBoard board;
    board.chip().program[0] = 0x2805;
    board.chip().program[1] = 0x0000;
    board.chip().program[0x10] = 0x1234;
    // R answers a word that is not blank with its four digits. At a blank run it jumps ahead and
    // answers K, the address reached and the word there: from address 2 the next used word is 1234
    // at 10h, so the reply is K00101234.
    play(board, {
                    {"PH" + kPic16F84 + "J1T1", "YYYY"},
                    {"R", "2805"},
                    {"R", "0000"},
                    {"R", "K00101234"},
                    {"R", "K04003FFF"}, // nothing left: the device size and the blank word
                    {"X", "Y"},
                    {"I", "2805"},
                });
}

TEST(ProgrammerBoard, BlankCheckNamesWhatIsNotErased)
{
    struct Case {
        const char* what;
        std::function<void(ChipModel&)> dirty;
        std::string letter;
    };
    // The dirty places are the last ones inside the device: 3FFh of 400h words and 3Fh of 40h
    // bytes. Word 400h is the first one outside and must not count.
    const Case cases[] = {
        {"blank", [](ChipModel&) {}, "Y"},
        {"program word", [](ChipModel& c) { c.program[0x3FF] = 0; }, "R"},
        {"data byte", [](ChipModel& c) { c.data[0x3F] = 0; }, "E"},
        {"configuration", [](ChipModel& c) { c.config = 0x3FF0; }, "F"},
        {"past the device", [](ChipModel& c) { c.program[0x400] = 0; }, "Y"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProgrammerBoard board;
        c.dirty(board.chip());
        // The opening leaves out the W, which would erase the dirty place before B could find it.
        EXPECT_EQ(board.exchange("PH" + header(0, 0x400, 0x40, 0x3FFF, false, '0') + "J1T1B"), "YYYY" + c.letter);
    }
}

TEST(ProgrammerBoard, ATwelveBitPartWithItsCalibrationWord)
{
    ProgrammerBoard board;
    board.chip().calibration = 0x0C80;
    const std::string pic12 = header(3, 0x200, 0, 0x0FEA, true, '2');
    EXPECT_EQ(pic12, "302000000100E310FEA2");
    // D reads the blank configuration 0FFF before F and 0FEA after it. B answers Y although the
    // calibration word is already 0C80, so that word does not count as dirt. A0200 is sent again
    // before each access to the calibration word, because the access before it has moved the
    // address on.
    play(board, {
                    {"PH" + pic12 + "J1T1", "YYYY"},
                    {"D", "0FFF"},
                    {"B", "Y"},
                    {"T0", "Y"},
                    {"X", "Y"},
                    {"M", "Y"},
                    {"G0A25", "Y"},
                    {"A0200", "Y"},
                    {"X", "Y"},
                    {"M", "Y"},
                    {"VU", "Y"},
                    {"I", "0A25"},
                    {"I", "0FFF"},
                    {"F", "Y"},
                    {"D", "0FEA"},
                    {"A0200", "Y"}, // the calibration word sits past the last program word
                    {"I", "0C80"},
                    {"A0200", "Y"},
                    {"G0C70", "Y"},
                    {"A0200", "Y"},
                    {"I", "0C70"},
                    {"Q", "Q"},
                });
}

TEST(ProgrammerBoard, AFourteenBitCalibrationWordIsTheLastWord)
{
    ProgrammerBoard board;
    board.chip().calibration = 0x3480;
    // Here the calibration word takes the last of the 400h program addresses, 3FFh, instead of one
    // past the end. The closing B still answers Y with 3470 there, so the blank check passes over
    // it.
    play(board, {
                    {"PH" + header(0, 0x400, 0, 0x3FFF, true, '0') + "J1T1", "YYYY"},
                    {"A03FF", "Y"},
                    {"I", "3480"},
                    {"A03FF", "Y"},
                    {"G3470", "Y"},
                    {"A03FF", "Y"},
                    {"I", "3470"},
                    {"B", "Y"},
                });
}

// A part whose configuration bits 1 and 0 are PO and PE takes each word as 4 x word + 2 x PO + PE: what is
// written reads back whole, and a blank word reads in the same form (3FFF gives FFFD).
TEST(ProgrammerBoard, APartWithParityBitsKeepsTheWordsAsSent)
{
    ProgrammerBoard board;
    const std::string parityPart = header(0, 0x400, 0, 0xFFFF, false, '1');
    // 2805h times 4 is A014h, and PO adds 2, which gives A016. For a blank word 3FFFh times 4 is
    // FFFCh and PE adds 1. The R pass uses the same form in its K reply.
    play(board, {
                    {"PH" + parityPart + "J1T1", "YYYY"},
                    {"GA016", "Y"}, // 2805 with PO 1 and PE 0
                    {"G0002", "Y"}, // 0000 with PO 1 and PE 0
                    {"X", "Y"},
                    {"I", "A016"},
                    {"I", "0002"},
                    {"I", "FFFD"},
                    {"X", "Y"},
                    {"R", "A016"},
                    {"R", "0002"},
                    {"R", "K0400FFFD"},
                });
    // The chip model holds the bare word without the two parity bits: A016h divided by 4 is 2805h.
    EXPECT_EQ(board.chip().program[0], 0x2805);
    EXPECT_EQ(board.chip().program[1], 0x0000);
}

TEST(ProgrammerBoard, ASixteenC5XPartStartsAtItsConfiguration)
{
    ProgrammerBoard board;
    const std::string c54 = header(4, 0x200, 0, 0x0FFB, false, '2');
    // The position starts at the configuration, and the first KI steps to word 0. KWR and KRR each
    // move on by one, so KWR123 fills word 0, the next KI skips word 1 and KWR456 fills word 2.
    // Reading back therefore gives 123, FFF, 456.
    play(board, {
                    {"PH" + c54 + "J1T1", "YYYY"},
                    {"KB", "Y"},
                    {"T0", "Y"},
                    {"T1", "Y"},
                    {"KI", "Y"},
                    {"KWR123", "Y"},
                    {"KI", "Y"},
                    {"KWR456", "Y"},
                    {"KX", "Y"},
                    {"KI", "Y"},
                    {"VU", "Y"},
                    {"KRR", "123"},
                    {"KRR", "FFF"},
                    {"KRR", "456"},
                    {"KWF", "Y"},
                    {"KRF", "FFB"},
                    {"KRR", "123"}, // after the configuration read the words start again
                    {"KX", "Y"},
                    {"KRR", "FFB"}, // the first read of a pass is the configuration
                    {"KRR", "123"},
                    {"KB", "N"},
                    {"Q", "Q"},
                });
}

TEST(ProgrammerBoard, SerialEepromsOfBothKinds)
{
    ProgrammerBoard board;
    // The commands starting with 2 carry a three-digit address, those starting with S a four-digit
    // one; a write adds the two digits of the byte.
    play(board, {
                    {"PH" + header(2, 0, 0x100, 0x3FFF, false, '0') + "J1", "YYY"},
                    {"2W00541", "Y"},
                    {"2R005", "41"},
                    {"2R006", "FF"},
                    {"SW000742", "Y"},
                    {"SR0007", "42"},
                    {"Q", "Q"},
                });
    // The fault touches only the two-wire commands. SR0005 still reads the 41 that 2W00541 stored,
    // so both kinds share one memory and a new opening without W keeps it.
    board.faults().noAcknowledge = true;
    play(board, {{"PH" + header(2, 0, 0x100, 0x3FFF, false, '0') + "J1", "YYY"}, {"2R000", "N"}, {"SR0005", "41"}});
}

TEST(ProgrammerBoard, TheLoaderTakesWordLinesAndTheConfiguration)
{
    ProgrammerBoard board;
    play(board, {{"L", "Y"}, {"V", "Y"}, {"P2805", "Y"}, {"P0000", "Y"}, {"F3FBA", "Y"}, {"Q", "Q"}});
    EXPECT_EQ(board.loadedFirmware(), (std::vector<std::uint16_t>{0x2805, 0x0000}));
    EXPECT_EQ(board.loadedConfig(), 0x3FBA);
    // Writes are counted from 0 and the count starts again with the session, so the first P passes
    // and the second is refused.
    board.faults().refuseWriteAt = 1;
    play(board, {{"L", "Y"}, {"V", "Y"}, {"P2805", "Y"}, {"P0000", "N"}});
}

TEST(ProgrammerBoard, FaultKnobs)
{
    const std::string open = "PH" + kPic16F84 + "J1T1";
    {
        SCOPED_TRACE("refused write");
        ProgrammerBoard board;
        board.faults().refuseWriteAt = 1;
        play(board, {{open, "YYYY"}, {"G2805", "Y"}, {"G2805", "N"}});
    }
    {
        SCOPED_TRACE("refused data write");
        ProgrammerBoard board;
        board.faults().refuseDataWriteAt = 0;
        play(board, {{open, "YYYY"}, {"EW00", "N"}});
    }
    {
        SCOPED_TRACE("verify mismatch");
        ProgrammerBoard board;
        // The index counts from 0, so the third word read is the wrong one. A mismatch flips the
        // lowest bit: 2807 reads as 2806.
        board.faults().verifyMismatchAt = 2;
        play(board, {{open, "YYYY"},
                     {"G2805", "Y"},
                     {"G2806", "Y"},
                     {"G2807", "Y"},
                     {"X", "Y"},
                     {"I", "2805"},
                     {"I", "2806"},
                     {"I", "2806"}});
    }
    {
        SCOPED_TRACE("X reply");
        ProgrammerBoard board;
        // Commands are counted from 1, unlike the write and verify indexes: S is the first and RP
        // the second. Only that one command gets the X, and the RP after it is answered as usual.
        board.faults().xReplyAtCommand = 2;
        play(board, {{"S", "S"}, {"RP", "X"}, {"RP", "0000"}});
    }
    {
        SCOPED_TRACE("silence");
        ProgrammerBoard board;
        // A silent board still takes in the commands, as the log shows.
        board.faults().silent = true;
        play(board, {{"S", ""}, {"W1AA", ""}, {"Q", ""}});
        EXPECT_EQ(board.log(), (std::vector<std::string>{"S", "W1AA", "Q"}));
    }
}

// A session that ends half-way leaves the board in some mode; the next program's opening must still work.
TEST(ProgrammerBoard, AFreshSessionWorksAfterAnyHalfFinishedOne)
{
    const std::string open = "PH" + kPic16F84;
    struct Left {
        const char* what;
        std::string bytes;
    };
    // The entries leave the board between commands as well as inside one: G28 lacks two digits and
    // W1A lacks one.
    const Left left[] = {
        {"a programming flow cut after its opening", open + "J1T1"},
        {"a programming command cut half-way", open + "J1T1G28"},
        {"a session left in mirror mode", "SW1AA"},
        {"a mirror command cut half-way", "SW1A"},
        {"a session left in analog mode", "AS1"},
    };
    struct Fresh {
        const char* what;
        std::vector<Step> steps;
    };
    // Each opening is tried after each leftover, so nothing may leak from the old session. W300
    // must answer 0000 even after SW1AA, which means that S starts with a cleared latch. U also
    // begins U0 and U1 in mirroring, so a lone U relies on the pause that play puts after each
    // command.
    const Fresh fresh[] = {
        {"the simulator's real-world mode", {{"S", "S"}, {"W300", "0000"}, {"W1AA", "00AA"}, {"Q", "Q"}}},
        {"the simulator's analog mode", {{"A", "G"}, {"S1", "Y"}, {"R", "80"}, {"Q", "Q"}}},
        {"the programmer's reset and opening", {{"U", ""}, {open + "W", "YYY"}, {"J1T1", "YY"}, {"Q", "Q"}}},
        {"the programmer's opening alone", {{open + "W", "YYY"}, {"J1T1", "YY"}, {"G2805", "Y"}, {"Q", "Q"}}},
        {"the loader", {{"U", ""}, {"L", "Y"}, {"V", "Y"}, {"Q", "Q"}}},
    };
    for (const Left& l : left) {
        for (const Fresh& f : fresh) {
            SCOPED_TRACE(std::string(l.what) + ", then " + f.what);
            ProgrammerBoard board;
            board.exchange(l.bytes);
            // Without this pause the first bytes of the next program would be taken as the missing
            // digits of the cut command.
            board.endBurst(); // the pause before the next program starts
            play(board, f.steps);
            EXPECT_EQ(board.mode(), ProgrammerBoard::Mode::Idle);
        }
    }
}

// The loader is another chip's program: only the reset letter brings the board's own firmware back.
TEST(ProgrammerBoard, ACutLoaderSessionEndsWithTheResetLetter)
{
    ProgrammerBoard board;
    // P takes four digits, so the loader is cut in the middle of a word.
    board.exchange("LVP28");
    board.endBurst();
    play(board, {{"U", ""}, {"S", "S"}, {"Q", "Q"}});
}

TEST(ProgrammerBoard, APauseDropsAPartialCommandAndEndsADroppedBurst)
{
    ProgrammerBoard board;
    // W1A gets no reply and is dropped at the pause, so RP is read as a new command and not as its
    // last digit.
    play(board, {{"S", "S"}, {"W1A", ""}, {"RP", "0000"}});
    EXPECT_EQ(board.exchange("ZW1AA"), "X") << "the W1AA after the unreadable Z is part of its burst";
    board.endBurst();
    // The pause has ended the dropped burst, so W1AA counts again. It answers 0000 because PORTB
    // is still all inputs; the 00AA after W300 shows that the latch was set.
    EXPECT_EQ(board.exchange("W1AA"), "0000");
    // A lone letter that the idle board knows is taken from the idle state, whatever the mode was.
    play(board, {{"W300", "00AA"}, {"A", "G"}, {"S", "S"}, {"RP", "0000"}});
    // R can begin RP in mirroring, so the board waits for more. The pause drops it without a reply
    // and without leaving the mode.
    board.exchange("R");
    EXPECT_TRUE(board.endBurst().empty()) << "a lone R is no command of the idle board";
    EXPECT_EQ(board.mode(), ProgrammerBoard::Mode::Mirror);
}

TEST(ProgrammerBoard, TheResetButtonReturnsToIdleFromAnyMode)
{
    for (const std::string& opening : std::vector<std::string>{"S", "A", "L", "PH" + kPic16F84}) {
        SCOPED_TRACE(opening);
        ProgrammerBoard board;
        // The extra W is an unfinished write in mirroring and the erase after a device header, so
        // the reset also meets a command that is still waiting for its digits.
        board.exchange(opening + "W");
        board.reset();
        EXPECT_EQ(board.mode(), ProgrammerBoard::Mode::Idle);
        EXPECT_FALSE(board.analogPower());
        play(board, {{"S", "S"}, {"RP", "0000"}});
    }
}

// Each switch drives one failure of the programs: the command that meets it and the reply that fails.
TEST(ProgrammerBoard, FaultSwitchesForEveryFailureMessage)
{
    const std::string open = "PH" + kPic16F84 + "J1T1";
    const std::string c54 = "PH" + header(4, 0x200, 0, 0x0FFB, false, '2') + "J1T1";
    struct Case {
        const char* failure;
        std::function<void(BoardFaults&)> set;
        std::vector<Step> steps;
    };
    // Limits a mismatch to one verify level: with U it shows after VU and is gone after VL, with L
    // the other way round. The returned function keeps its own copies of the letter and the
    // setter, so it can outlive this call.
    const auto level = [](char letter, std::function<void(BoardFaults&)> set) {
        return [=](BoardFaults& f) {
            set(f);
            f.mismatchLevel = letter;
        };
    };
    const auto configMismatch = [](BoardFaults& f) { f.configMismatch = true; };
    const Case cases[] = {
        {"Programming Fuse failed", [](BoardFaults& f) { f.refuseConfig = true; }, {{open, "YYYY"}, {"F", "N"}}},
        {"Programming Fuse failed (16C5X)",
         [](BoardFaults& f) { f.refuseConfig = true; },
         {{c54, "YYYY"}, {"KWF", "N"}, {"KRF", "FFF"}}},
        {"the loader's Fuse Error",
         [](BoardFaults& f) { f.refuseConfig = true; },
         {{"L", "Y"}, {"V", "Y"}, {"P2805", "Y"}, {"F3FBA", "N"}, {"Q", "Q"}}},
        {"Programming Fuse Hi failed",
         level('U', configMismatch),
         {{open, "YYYY"}, {"F", "Y"}, {"VU", "Y"}, {"C", "N"}, {"VL", "Y"}, {"C", "Y"}}},
        {"Programming Fuse Lo failed",
         level('L', configMismatch),
         {{open, "YYYY"}, {"F", "Y"}, {"VU", "Y"}, {"C", "Y"}, {"VL", "Y"}, {"C", "N"}}},
        {"Programming Fuse Hi failed (16C5X KRF)",
         level('U', configMismatch),
         {{c54, "YYYY"}, {"KWF", "Y"}, {"VU", "Y"}, {"KRF", "FFA"}, {"VL", "Y"}, {"KRF", "FFB"}}},
        {"Fuse Verify Lo Error",
         level('L', configMismatch),
         {{open, "YYYY"}, {"F", "Y"}, {"VU", "Y"}, {"Z", "3FFA"}, {"VL", "Y"}, {"Z", "3FFB"}}},
        {"Verify Error Hi only",
         level('U', [](BoardFaults& f) { f.verifyMismatchAt = 0; }),
         {{open, "YYYY"},
          {"G2805", "Y"},
          {"VU", "Y"},
          {"X", "Y"},
          {"I", "2804"},
          {"VL", "Y"},
          {"X", "Y"},
          {"I", "2805"}}},
        {"Verify Error Lo only",
         level('L', [](BoardFaults& f) { f.verifyMismatchAt = 0; }),
         {{open, "YYYY"},
          {"G2805", "Y"},
          {"VU", "Y"},
          {"X", "Y"},
          {"I", "2805"},
          {"VL", "Y"},
          {"X", "Y"},
          {"I", "2804"}}},
        {"EEPROM Verify error",
         [](BoardFaults& f) { f.dataMismatchAt = 1; },
         {{open, "YYYY"}, {"X", "Y"}, {"EW41", "Y"}, {"EW42", "Y"}, {"X", "Y"}, {"ER", "41"}, {"ER", "43"}}},
        {"ERROR: Serial Timeout. after the mode was entered",
         [](BoardFaults& f) { f.silentFromCommand = 3; },
         {{"S", "S"}, {"W1AA", "0000"}, {"RP", ""}, {"Q", ""}}},
        {"the loader's supply message: its closing Q goes unanswered",
         [](BoardFaults& f) { f.silentFromCommand = 4; },
         {{"L", "Y"}, {"V", "Y"}, {"F3FBA", "Y"}, {"Q", ""}}},
        {"a two-wire serial EEPROM that acknowledges nothing",
         [](BoardFaults& f) { f.noAcknowledge = true; },
         {{"PH" + header(2, 0, 0x100, 0x3FFF, false, '0') + "J1", "YYY"}, {"2W00541", "N"}, {"2R005", "N"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.failure);
        ProgrammerBoard board;
        // The fault is set before the opening is sent, so the commands of the opening count too.
        c.set(board.faults());
        play(board, c.steps);
    }
}

TEST(ProgrammerBoard, EveryCommandIsLogged)
{
    ProgrammerBoard board;
    board.exchange("SW1AARPQ");
    board.exchange("PH" + kPic16F84 + "J1T1G3FFFUZ");
    // Both bursts are split into single commands, and a device header is logged whole with its PH.
    // Q does not clear the log. Z would read the configuration in a programming session; it is
    // logged as unknown here because U has already returned the board to idle.
    EXPECT_EQ(board.log(),
              (std::vector<std::string>{"S", "W1AA", "RP", "Q", "PH" + kPic16F84, "J1", "T1", "G3FFF", "U", "?Z"}));
}

} // namespace
} // namespace boardemu
