/*
 * Plays whole lessons on a board driven by hand and compares what ends up on a recording canvas
 * with the arithmetic worked out in advance. A lesson is chosen, its numbers go into the pad as
 * binary strings, Go starts it, and the clocks are ticked until it ends. The canvas then yields
 * rows of digits, underlines and picture names, while the host yields counts of dialogs and
 * answers. Interactive tests also pass the positions of the questions to answer wrongly. The carry
 * bit and the last answer live on the board between lessons, so the order of plays within a test
 * matters.
 */
#include "BoardDriver.h"
#include "platform/core/Clock.h"

#include <gtest/gtest.h>

using namespace kivoclass;
using namespace kivoclass::testing;

namespace {

// Heights in board pixels at which the canvas is asked for a row of eight digits. The carry is
// written on the result row too, left of the digits at x 40.
constexpr int kRowA = 80;
constexpr int kRowB = 136;
constexpr int kResultRow = 285;

class BoardTest : public CreatedBoard {
protected:
    // The first tick loads the pictures and makes the board ready, so the tests here start past
    // that stage.
    BoardTest() { board.timer1().tick(); }

    // Runs one lesson from menu choice to end. Positions in wrongAt count the questions from 0 in
    // the order they are asked, so {2} spoils the third answer. One-number lessons are given 0 for
    // b.
    void play(BoardOperation operation, int a, int b, std::vector<int> wrongAt = {})
    {
        board.chooseLesson(operation);
        board.pad().entry1 = DecToBinary(a);
        board.pad().entry2 = DecToBinary(b);
        board.startButClick();
        runLesson(board, std::move(wrongAt));
    }

    // ASSERT_TRUE returns only from this helper, and needs it to return void; the calling test
    // goes on after a failure.
    void interactive()
    {
        board.Interactive1Click();
        ASSERT_TRUE(host.answerButtons);
    }

    // The underline colours of the result row from the left, "G" green, "R" red, "." none.
    std::string marks(int y = 336) const
    {
        std::string out;
        // The underline at 38 belongs to the carry; the other eight stand 40 pixels apart from
        // 110, most significant digit first. A string such as "GRGGGGGGG" therefore means a right
        // carry and a wrong top digit.
        for (int x : {38, 110, 150, 190, 230, 270, 310, 350, 390}) {
            // A place that was never asked has no entry, which is told apart from a wrong answer
            // stored as false.
            const auto found = canvas.underlines.find({x, y});
            out += found == canvas.underlines.end() ? '.' : (found->second ? 'G' : 'R');
        }
        return out;
    }
};

} // namespace

TEST_F(BoardTest, FirstTickLoadsThePicturesAndShowsTheEmptyBoard)
{
    EXPECT_TRUE(canvas.picturesLoaded);
    EXPECT_FALSE(board.lessonClockRunning());
    EXPECT_FALSE(board.boardSound());
    EXPECT_FALSE(board.operation().has_value());
    board.startButClick();
    EXPECT_EQ(host.dialogs, 0) << "Go does nothing before a lesson is chosen";
}

TEST_F(BoardTest, ChoosingALessonShowsItsHeadingAndTruthTable)
{
    board.chooseLesson(BoardOperation::Xor);
    // The whole list is compared, so order counts, and after the second choice the Xor pictures
    // must be gone from the record.
    EXPECT_EQ(canvas.images, (std::vector<std::string>{"xortt", "exor"}));
    board.chooseLesson(BoardOperation::Add);
    EXPECT_EQ(canvas.images, (std::vector<std::string>{"add"}));
}

TEST_F(BoardTest, LessonsWorkOutTheirResultOnTheBoard)
{
    struct Case {
        BoardOperation operation;
        int a;
        int b;
        const char* result; // the result row
        char carryBox;      // what stands at (40, 285)
        int answer;
    };
    // Results are kept to eight bits: 1 + 255 = 256 leaves 0 with carry 1. Subtraction adds the
    // two's complement: 3 - 5 becomes 3 + 251 = 254 without a carry, while 200 - 100 becomes 200 +
    // 156 = 356, which leaves 100 with carry 1. A '.' stands for lessons that write no carry.
    const Case cases[] = {
        {BoardOperation::Add, 3, 5, "00001000", '0', 8},
        {BoardOperation::Add, 1, 255, "00000000", '1', 0},
        {BoardOperation::Add, 128, 128, "00000000", '1', 0},
        {BoardOperation::Add, 0, 0, "00000000", '0', 0},
        {BoardOperation::Subtract, 3, 5, "11111110", '0', 254},
        {BoardOperation::Subtract, 0, 1, "11111111", '0', 255},
        {BoardOperation::Subtract, 200, 100, "01100100", '1', 100},
        // x - 0 borrows nothing: C is 1 as on the chip, though the complement of 0 fits eight bits as 0.
        {BoardOperation::Subtract, 1, 0, "00000001", '1', 1},
        {BoardOperation::Subtract, 5, 0, "00000101", '1', 5},
        {BoardOperation::Subtract, 0, 0, "00000000", '1', 0},
        {BoardOperation::Subtract, 9, 9, "00000000", '1', 0},
        {BoardOperation::And, 0xF0, 0x3C, "00110000", '.', 0x30},
        {BoardOperation::Or, 0xF0, 0x0F, "11111111", '.', 0xFF},
        {BoardOperation::Xor, 0xFF, 0x0F, "11110000", '.', 0xF0},
        {BoardOperation::Swap, 15, 0, "11110000", '.', 240},
        {BoardOperation::Complement, 0x55, 0, "10101010", '.', 0xAA},
    };
    // One board plays every case without being reset, so digits or a carry left over from the
    // lesson before would show up as a failure.
    for (const Case& t : cases) {
        SCOPED_TRACE(::testing::Message() << "op " << static_cast<int>(t.operation) << " a=" << t.a << " b=" << t.b);
        play(t.operation, t.a, t.b);
        EXPECT_FALSE(board.lessonClockRunning());
        EXPECT_EQ(canvas.row(kResultRow), t.result);
        EXPECT_EQ(canvas.cell(40, kResultRow), t.carryBox);
        EXPECT_EQ(board.boardAnswer(), t.answer);
        EXPECT_EQ(canvas.row(kRowA), DecToBinary(t.a)) << "number A stays written";
    }
}

TEST_F(BoardTest, SubtractionReplacesNumberBByItsTwosComplement)
{
    play(BoardOperation::Subtract, 3, 5);
    // 5 is 00000101; inverted it is 11111010, and adding one gives 11111011.
    EXPECT_EQ(canvas.row(kRowB), "11111011");
    EXPECT_EQ(board.digitsB(), "11111011");
    EXPECT_EQ(canvas.row(220), "........") << "the working row moved up into B's place";
    EXPECT_NE(std::find(canvas.images.begin(), canvas.images.end(), "twsc"), canvas.images.end());
    EXPECT_NE(std::find(canvas.images.begin(), canvas.images.end(), "nad"), canvas.images.end());
    EXPECT_EQ(canvas.lines, (std::vector<int>{208, 272}));
}

TEST_F(BoardTest, RotatesCarryTheirBitFromOneLessonToTheNext)
{
    // The rotates run through the carry: the top 1 of 10000000 moves out into it, and the old
    // carry 0 enters at the right, which leaves 0.
    play(BoardOperation::RotateLeft, 128, 0);
    EXPECT_EQ(canvas.row(kResultRow), "00000000");
    EXPECT_EQ(canvas.cell(40, kResultRow), '1');
    EXPECT_EQ(board.carryBit(), 1);
    EXPECT_EQ(board.boardAnswer(), 0);

    board.chooseLesson(BoardOperation::RotateLeft);
    // The previous answer, 0, has to win over the ones typed below. Rotating it left brings in the
    // carry 1 from the first lesson, giving 00000001 and a new carry of 0.
    board.pad().usePreviousAnswer = true;
    board.pad().entry1 = "11111111";
    board.startButClick();
    runLesson(board);
    EXPECT_EQ(board.digitsA(), "00000000");
    EXPECT_EQ(canvas.row(kResultRow), "00000001");
    EXPECT_EQ(canvas.cell(40, kResultRow), '0');
    EXPECT_EQ(board.boardAnswer(), 1);
    EXPECT_EQ(board.carryBit(), 0);

    // With carry 1, 00000011 rotated right gives 10000001: the old carry enters at the left and
    // the lowest 1 becomes the new carry.
    board.setCarryBit(1);
    // Otherwise the board would go on taking its last answer instead of the 0x03 played next.
    board.pad().usePreviousAnswer = false;
    play(BoardOperation::RotateRight, 0x03, 0);
    EXPECT_EQ(canvas.row(kResultRow), "10000001");
    EXPECT_EQ(canvas.cell(40, kResultRow), '1');
    EXPECT_EQ(board.boardAnswer(), 0x81);
}

TEST_F(BoardTest, CancelledDialogStartsNothing)
{
    board.chooseLesson(BoardOperation::Add);
    // The host now reports the dialog as cancelled: it still counts as shown, but no clock starts
    // and the typed number stays in the pad.
    host.dialogAnswer = false;
    board.pad().entry1 = "101";
    board.startButClick();
    EXPECT_EQ(host.dialogs, 1);
    EXPECT_FALSE(board.lessonClockRunning());
    EXPECT_EQ(board.pad().entry1, "101");
}

TEST_F(BoardTest, InteractiveAnswersAreMarkedGreenOrRed)
{
    interactive();
    // The answer at index 2 is the third one asked. And has no carry, so the first mark stays '.'.
    play(BoardOperation::And, 0xFF, 0x0F, {2});
    // Answers come from the least significant column: the third is column 5, underlined at 310.
    EXPECT_EQ(marks(), ".GGGGGRGG");
    EXPECT_EQ(canvas.row(kResultRow), "00001111") << "a wrong answer lets the lesson go on";
    EXPECT_TRUE(host.interactiveEnabled);
}

TEST_F(BoardTest, InteractiveAdditionAsksEverySumDigitAndTheCarryOut)
{
    interactive();
    // 255 + 1 gives eight zeros and a carry of 1, so nine answers are asked and the carry's
    // underline joins the row.
    play(BoardOperation::Add, 255, 1);
    EXPECT_EQ(marks(), "GGGGGGGGG");
    EXPECT_EQ(canvas.row(kResultRow), "00000000");
}

TEST_F(BoardTest, AWrongLastSumDigitStaysRedWhenTheCarryAnswerIsRight)
{
    interactive();
    // Eight sum digits (least significant first), then the carry out: the eighth answer is wrong.
    play(BoardOperation::Add, 255, 1, {7});
    EXPECT_EQ(marks(), "GRGGGGGGG");
    // Index 8 is the carry question, so the red mark moves to x 38, and the red one from the play
    // before must have been cleared.
    play(BoardOperation::Add, 255, 1, {8});
    EXPECT_EQ(marks(), "RGGGGGGGG");
}

TEST_F(BoardTest, InteractiveSubtractionAsksTheComplementDigitsToo)
{
    interactive();
    // The complement is asked from the left, unlike the sum: a wrong answer at index 0 marks the
    // most significant column, x 110.
    play(BoardOperation::Subtract, 3, 5, {0});
    std::string complementMarks;
    for (int x : {110, 150, 190, 230, 270, 310, 350, 390}) {
        // The lookup throws when an underline is missing, so a complement digit that was never
        // asked fails the test too.
        complementMarks += canvas.underlines.at({x, 266}) ? 'G' : 'R';
    }
    EXPECT_EQ(complementMarks, "RGGGGGGG");
    // The digits written are the right ones whatever was answered, so 3 - 5 still ends as 254.
    EXPECT_EQ(canvas.row(kResultRow), "11111110");
    // The carry out of 5 - 0 is asked too, and 1 is its right answer.
    play(BoardOperation::Subtract, 5, 0);
    EXPECT_EQ(marks(), "GGGGGGGGG");
    EXPECT_EQ(canvas.cell(40, kResultRow), '1');
}

TEST_F(BoardTest, InteractiveOneNumberLessonsAskEachLandingDigit)
{
    interactive();
    // Index 4 is the fifth digit to land; swapping the halves puts it in the leftmost column.
    play(BoardOperation::Swap, 0x0F, 0, {4});
    // The answers come in the order d0..d7 lands: 270, 310, 350, 390, then 110 (wrong), 150, 190, 230.
    EXPECT_EQ(marks(), ".RGGGGGGG");
    play(BoardOperation::Complement, 0, 0);
    EXPECT_EQ(marks(), ".GGGGGGGG");
}

TEST_F(BoardTest, StopEndsTheLessonAndKeepsThePicture)
{
    board.chooseLesson(BoardOperation::Add);
    board.startButClick();
    // Thirty ticks are enough to write part of number A but not to finish the lesson, so Stop
    // meets a running clock.
    for (int i = 0; i < 30; ++i) {
        board.timer1().tick();
    }
    board.stopButClick();
    EXPECT_FALSE(board.lessonClockRunning());
    EXPECT_NE(canvas.row(kRowA), "........");
    EXPECT_EQ(host.answers, 0) << "a lesson the teacher started is not answered";
    EXPECT_TRUE(host.interactiveEnabled);
}

TEST_F(BoardTest, ChalkSoundSetsTheWritingPace)
{
    // The fixture's board was created without a wave output and stays silent. The output is
    // therefore reported first, and a second board is created on the same canvas and host.
    desktop.setWaveOutputs(1);
    Board withSound{canvas, host};
    withSound.FormCreate();
    withSound.timer1().tick();
    ASSERT_TRUE(withSound.boardSound());
    withSound.chooseLesson(BoardOperation::Complement);
    withSound.startButClick();
    for (int i = 0; i < 4; ++i) {
        withSound.timer1().tick();
    }
    // The sound files are missing here: the wait after the digit is a tick, never for ever.
    EXPECT_FALSE(withSound.chalkWait().enabled());
    EXPECT_TRUE(withSound.timer1().enabled());
    EXPECT_NE(desktop.sounds().front().find("chlk0.wav"), std::string::npos);

    // The length is passed because the text contains zero bytes, at which a plain C string would
    // end. The file is 44 bytes long and holds no samples, so the wait has to be worked out from
    // the header.
    temp.write("chlk0.wav", std::string("RIFF\x24\x00\x00\x00WAVEfmt \x10\x00\x00\x00\x01\x00\x01\x00"
                                        "\x22\x56\x00\x00\xe8\x03\x00\x00\x02\x00\x10\x00"
                                        "data\xb8\x0b\x00\x00",
                                        44));
    platform::ManualClock clock;
    // A clock that moves only by hand keeps real time out of the expected interval: 3000 / 1000
    // seconds is exactly 3000 ms.
    platform::setClock(&clock);
    withSound.stopButClick();
    withSound.startButClick();
    for (int i = 0; i < 4; ++i) {
        withSound.timer1().tick();
    }
    // The clock is a local object, so it is taken out again before it goes out of scope.
    platform::setClock(nullptr);
    EXPECT_TRUE(withSound.chalkWait().enabled()) << "3000 bytes at 1000 bytes a second";
    EXPECT_EQ(withSound.chalkWait().interval(), 3000);
    // The lesson clock rests while the chalk sounds, and the tick of the wait turns it on again;
    // the two take turns.
    EXPECT_FALSE(withSound.timer1().enabled());
    withSound.chalkWait().tick();
    EXPECT_TRUE(withSound.timer1().enabled());
}
