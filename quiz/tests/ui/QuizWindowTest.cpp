/*
 * Checks the drawn pictures and the real quiz window pixel by pixel. The picture tests need no
 * fixture; the window tests tick the quiz's timers by hand, click at window coordinates and read
 * colours back from two images. The background holds the lasting picture, while the surface also
 * carries passing effects such as the lit lamps. The first tick of timer 1 draws the screen, so a
 * window test runs it before it looks at pixels or presses the button.
 */
#include "quiz/ui/QuizWindow.h"
#include "platform/core/Random.h"
#include "platform/testing/FakeDesktop.h"
#include "platform/testing/GuiHelpers.h"
#include "platform/testing/TempFolder.h"
#include "platform/testing/TextFit.h"
#include "quiz/core/LampChase.h"
#include "quiz/core/QuestionBase.h"
#include "quiz/core/QuestionLine.h"
#include "quiz/core/Verdict.h"
#include "quiz/ui/QuizPictures.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <array>
#include <gtest/gtest.h>

using namespace kivoask;
using platform::testing::child;

namespace {

// Entry 0 is unused, so box numbers 1 to 3 index both arrays directly.
constexpr std::array<int, 4> kFrameLeft{0, 20, 225, 430};
constexpr std::array<int, 4> kBoxX{0, 110, 313, 520};

// The lamp centres of an answer frame, relative to the frame.
std::vector<QPoint> lampCentres()
{
    std::vector<QPoint> lamps;
    // Two rows of 13 lamps reach from x 12 to 12 + 13 * 12 = 168. The corners belong to the rows,
    // so the sides add only three lamps each, 32 in all.
    for (int k = 0; k <= 12; ++k) {
        lamps.emplace_back(12 + 13 * k, 12);
        lamps.emplace_back(12 + 13 * k, 65);
    }
    for (int y : {25, 38, 51}) {
        lamps.emplace_back(12, y);
        lamps.emplace_back(168, y);
    }
    return lamps;
}

class QuizWindowTest : public ::testing::Test {
protected:
    QuizWindowTest() : folder(temp.path())
    {
        // The seed is set before any question is drawn, so each run shows the same questions.
        platform::Random::program().setFixedSeed(84);
        window.show();
    }

    // Runs the quiz until both timers stand still, which is when it waits for the user. A running
    // chase is finished before timer 1 gets a tick. The limit of 1000 turns a timer that never
    // stops into a failure instead of a hang.
    void settle()
    {
        Quiz& quiz = window.quiz();
        for (int guard = 0; guard < 1000; ++guard) {
            if (quiz.timer2().enabled()) {
                quiz.timer2().tick();
            } else if (quiz.timer1().enabled()) {
                quiz.timer1().tick();
            } else {
                return;
            }
        }
        FAIL() << "the quiz never settled";
    }

    void click(int x, int y) { QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(x, y)); }
    QPushButton* quest() { return child<QPushButton>(&window, QStringLiteral("Quest")); }

    // The mask drops the alpha byte, so the value compares directly with rgb() or a plain colour
    // number.
    QRgb surfaceAt(int x, int y) const { return window.surface().pixel(x, y) & 0xFFFFFF; }
    QRgb backgroundAt(int x, int y) const { return window.background().pixel(x, y) & 0xFFFFFF; }

    platform::testing::FakeDesktop desktop;
    platform::testing::TempFolder temp;
    platform::testing::ProgramFolderOverride folder;
    // Declared last, so the fake desktop and the folder override exist before the window is built
    // and are still there when it is destroyed.
    QuizWindow window;
};

QRgb rgb(const QColor& colour)
{
    return colour.rgb() & 0xFFFFFF;
}

} // namespace

TEST(QuizPictures, EveryPictureHasItsSize)
{
    struct Case {
        const char* name;
        int width;
        int height;
    };
    const Case cases[] = {
        {"bckgnd", 255, 255}, {"titlem", 287, 61}, {"title", 287, 61},   {"form", 191, 35},  {"for", 191, 35},
        {"choicm", 236, 32},  {"choice", 236, 32}, {"scorem", 106, 97},  {"score", 106, 97}, {"questm", 174, 104},
        {"quest", 174, 104},  {"ostrelm", 98, 10}, {"sonm", 45, 30},     {"son", 45, 30},    {"soffm", 45, 30},
        {"soff", 45, 30},     {"flash", 179, 75},  {"bnflash", 179, 75}, {"blank", 10, 10},
    };
    for (const Case& t : cases) {
        const QImage picture = quizPicture(QString::fromLatin1(t.name));
        EXPECT_EQ(picture.size(), QSize(t.width, t.height)) << t.name;
    }
    // An unknown name gives a null image, not an error, and the lookup ignores case.
    EXPECT_TRUE(quizPicture(QStringLiteral("no such picture")).isNull());
    EXPECT_EQ(quizPicture(QStringLiteral("FLASH")).size(), QSize(179, 75));
}

TEST(QuizPictures, MasksAreWhiteExactlyWhereTheirImageLetsTheBackgroundShow)
{
    // Only pairs without a solid outline follow this rule at each pixel; the panel and icon masks
    // also cover some black of their image.
    const std::pair<const char*, const char*> pairs[] = {
        {"titlem", "title"},
        {"form", "for"},
        {"choicm", "choice"},
    };
    for (const auto& [maskName, imageName] : pairs) {
        const QImage mask = quizPicture(QString::fromLatin1(maskName));
        const QImage image = quizPicture(QString::fromLatin1(imageName));
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const bool clear = (image.pixel(x, y) & 0xFFFFFF) == 0;
                // ASSERT stops at the first bad pixel, where EXPECT could report thousands.
                ASSERT_EQ(mask.pixel(x, y) & 0xFFFFFF, clear ? 0xFFFFFFu : 0u) << maskName << " at " << x << "," << y;
            }
        }
    }
    // A panel's mask keeps the black well for the number solid.
    EXPECT_EQ(quizPicture(QStringLiteral("scorem")).pixel(50, 60) & 0xFFFFFF, 0u);
    EXPECT_EQ(quizPicture(QStringLiteral("questm")).pixel(86, 70) & 0xFFFFFF, 0u);
}

TEST(QuizPictures, FlashHasSeparateOliveLampsOnBlackAroundANavyBox)
{
    const QImage flash = quizPicture(QStringLiteral("flash"));
    const QImage wrong = quizPicture(QStringLiteral("bnflash"));
    for (const QPoint lamp : lampCentres()) {
        EXPECT_EQ(flash.pixel(lamp) & 0xFFFFFF, rgb(kOlive)) << lamp.x() << "," << lamp.y();
        EXPECT_NE(wrong.pixel(lamp) & 0xFFFFFF, rgb(kOlive));
        // Black between neighbours, so a fill lights one lamp only.
        EXPECT_EQ(flash.pixel(lamp + QPoint(6, 0)) & 0xFFFFFF, 0u);
    }
    EXPECT_EQ(flash.pixel(90, 37) & 0xFFFFFF, rgb(kNavy));
    // Every point of every chase lands on a lamp, on the frame's black, or beside the frame.
    for (int frame = 1; frame <= 3; ++frame) {
        LampChase chase;
        chase.start(frame);
        bool last = false;
        while (!last) {
            last = chase.tick([&](int x, int y) {
                // Window coordinates become frame coordinates: in frame 1 the first point 32, 382
                // becomes 12, 12, a lamp centre. The second, 187, 435, becomes 167, 65, one pixel
                // off a centre but still on the lamp.
                const QPoint at(x - kFrameLeft[static_cast<std::size_t>(frame)], y - 370);
                if (flash.rect().contains(at)) {
                    const QRgb colour = flash.pixel(at) & 0xFFFFFF;
                    EXPECT_TRUE(colour == rgb(kOlive) || colour == 0u) << frame << ": " << x << "," << y;
                }
            });
        }
    }
}

TEST_F(QuizWindowTest, StartsAsTheQuizWindowAndDrawsTheScreenOnItsFirstTick)
{
    EXPECT_EQ(window.windowTitle(), QStringLiteral("KivoAsk"));
    EXPECT_EQ(window.size(), QSize(635, 456));
    // The button stays hidden until the first tick has drawn the screen.
    EXPECT_FALSE(quest()->isVisible());
    window.quiz().timer1().tick();
    EXPECT_TRUE(quest()->isVisible());
    EXPECT_EQ(quest()->text(), QStringLiteral("Press here to get a question"));
    EXPECT_EQ(quest()->geometry(), QRect(13, 253, 609, 25));
    EXPECT_EQ(backgroundAt(5, 100), rgb(kSilver));
    EXPECT_EQ(backgroundAt(10, 180), rgb(kYellow));
    EXPECT_EQ(backgroundAt(12, 240), rgb(kGreen));
    EXPECT_EQ(backgroundAt(100, 420), rgb(kNavy));
    // The first lamp of frame 1: the frame starts at 20, 370 and the lamp's centre lies 12 further
    // in each way.
    EXPECT_EQ(backgroundAt(20 + 12, 370 + 12), rgb(kOlive));
    platform::testing::expectTextFits(window);
}

// The score and question panels sit on the silver with nothing dark around their rims.
TEST_F(QuizWindowTest, ThePanelsShowNoDarkPixelsOnTheSilverAroundThem)
{
    window.quiz().timer1().tick();
    const QRect panels[] = {QRect(500, 40, 106, 97), QRect(8, 35, 174, 104)};
    for (const QRect& panel : panels) {
        // The range goes one pixel beyond the panel on each side, so a dark fringe just outside is
        // caught too.
        for (int y = panel.top() - 1; y <= panel.bottom() + 1; ++y) {
            for (int x = panel.left() - 1; x <= panel.right() + 1; ++x) {
                const QColor colour = QColor::fromRgb(backgroundAt(x, y));
                // The black well and the number in it are meant to be dark, so this area is left
                // out.
                const bool wellOrDigits =
                    (x >= panel.left() + 17 && y >= panel.top() + 44 && y < panel.top() + 89 && x < panel.right() - 10);
                if (!wellOrDigits) {
                    // The value of a colour is its largest channel, so the panel faces pass the
                    // limit of 0x50: the dark red has 0x80 and the dark green 0x60.
                    ASSERT_GT(colour.value(), 0x50) << x << "," << y;
                }
            }
        }
    }
}

// Every question of the base, and the checkpoint's and the end's texts with each verdict, fit the question box.
TEST_F(QuizWindowTest, EveryQuestionAndVerdictFitsTheQuestionBox)
{
    window.quiz().timer1().tick();
    for (const std::string_view line : questionBase()) {
        window.drawQuestionBox(parseQuestionLine(line).text);
        platform::testing::expectTextFits(window);
    }
    // One percentage for each of the six verdicts, from a.wav's band to f.wav's.
    for (const int percent : {0, 5, 35, 65, 90, 100}) {
        SCOPED_TRACE(percent);
        const std::string score = std::to_string(percent);
        // The texts are put together here as the quiz builds them, so a change of wording there
        // has to be repeated here to keep the fit tested.
        window.drawQuestionBox("20 Questions completed with a score of  " + score + "%.   " + WriteResult(percent) +
                               "    Do you want to continue?");
        platform::testing::expectTextFits(window);
        window.drawQuestionBox("You have completed the entire question base. Your overall score was " + score +
                               "%    " + WriteResult(percent));
        platform::testing::expectTextFits(window);
    }
}

// Every choice of the question base, the longest ("Arithmetic and logic") too, stays inside its navy box: the lamps
// and the black of the frame keep their colours, and the next question's fill leaves nothing behind.
TEST_F(QuizWindowTest, EveryChoiceFitsItsBoxAndLeavesNothingBehind)
{
    window.quiz().timer1().tick();
    // A deep copy of the strip with the three frames, taken while the boxes are empty; later
    // drawing does not change it.
    const QImage frames = window.background().copy(0, 370, 635, 75);
    // The navy box of frame 1 in window coordinates: 20 + 19 = 39 and 370 + 19 = 389.
    const QRect navy(39, 389, 140, 36);
    for (const std::string_view line : questionBase()) {
        const Question question = parseQuestionLine(line);
        for (const std::string& choice : {question.choiceA, question.choiceB, question.choiceC}) {
            // The boxes are refilled before each choice, so a spill can only come from the text
            // just drawn.
            window.fillAnswerBoxes();
            window.drawChoice(1, choice);
            const QImage drawn = window.background().copy(0, 370, 635, 75);
            for (int y = 0; y < frames.height(); ++y) {
                for (int x = 0; x < frames.width(); ++x) {
                    // The copy starts at window row 370, so the row is shifted back before it is
                    // compared with the box.
                    if (!navy.contains(x, y + 370)) {
                        ASSERT_EQ(drawn.pixel(x, y), frames.pixel(x, y))
                            << choice << " spills at " << x << "," << y + 370;
                    }
                }
            }
        }
        platform::testing::expectTextFits(window);
    }
    // After the last choice one fill must bring back the whole strip, the inside of the box
    // included.
    window.fillAnswerBoxes();
    EXPECT_EQ(window.background().copy(0, 370, 635, 75), frames);
}

TEST_F(QuizWindowTest, RightAnswerLightsTheLampsOnTheSurfaceOnly)
{
    window.quiz().timer1().tick();
    quest()->click();
    settle();
    const int box = window.quiz().question().correctAnswer;
    click(kBoxX[static_cast<std::size_t>(box)], 405);
    // One tick short of the full 18: 13 light the rows and the next three the sides, so the lamps
    // are all lit by now. The last tick would draw the score and wipe them from the surface.
    for (int tick = 0; tick < 17; ++tick) {
        window.quiz().timer2().tick();
    }
    const int left = kFrameLeft[static_cast<std::size_t>(box)];
    for (const QPoint lamp : lampCentres()) {
        EXPECT_EQ(surfaceAt(left + lamp.x(), 370 + lamp.y()), rgb(kYellow)) << lamp.x() << "," << lamp.y();
        EXPECT_EQ(backgroundAt(left + lamp.x(), 370 + lamp.y()), rgb(kOlive));
    }
    window.quiz().timer2().tick();
    EXPECT_FALSE(window.quiz().timer2().enabled());
    EXPECT_EQ(window.quiz().rightCount(), 1);
    // Drawing the score repaints from the background: the lamps are olive again.
    EXPECT_EQ(surfaceAt(left + 12, 382), rgb(kOlive));
}

TEST_F(QuizWindowTest, WrongAnswerShowsTheDarkFrame)
{
    window.quiz().timer1().tick();
    quest()->click();
    settle();
    const int right = window.quiz().question().correctAnswer;
    const int wrong = right == 1 ? 2 : 1;
    click(kBoxX[static_cast<std::size_t>(wrong)], 405);
    const int left = kFrameLeft[static_cast<std::size_t>(wrong)];
    // Unlike the lamps of the chase, the dark frame goes into the background, so it stays until
    // the next press draws the olive frame again.
    EXPECT_NE(backgroundAt(left + 12, 382), rgb(kOlive));
    EXPECT_EQ(quest()->text(), QStringLiteral("Press here to get a question"));
    quest()->click();
    EXPECT_EQ(backgroundAt(left + 12, 382), rgb(kOlive));
}

TEST_F(QuizWindowTest, TwentyQuestionsThenTheCheckpointAndNoClosesTheWindow)
{
    window.quiz().timer1().tick();
    for (int i = 0; i < 20; ++i) {
        // An empty caption means a dead button, and going on from there would only add misleading
        // failures.
        ASSERT_FALSE(quest()->text().isEmpty());
        quest()->click();
        settle();
        ASSERT_TRUE(window.quiz().awaitAnswer());
        platform::testing::expectTextFits(window);
        const int box = window.quiz().question().correctAnswer;
        click(kBoxX[static_cast<std::size_t>(box)], 405);
        settle();
    }
    EXPECT_EQ(window.quiz().rightCount(), 20);
    quest()->click();
    // Only the start is compared, which leaves the verdict after the score open.
    EXPECT_TRUE(window.quiz().questionBoxText().starts_with("20 Questions completed with a score of  100%.   "));
    EXPECT_TRUE(quest()->text().isEmpty());
    settle();
    ASSERT_TRUE(window.quiz().continueAsked());
    platform::testing::expectTextFits(window);
    click(kBoxX[2], 405);
    EXPECT_FALSE(window.isVisible());
}

TEST_F(QuizWindowTest, SoundIconSwitchesWhenAWaveDeviceExists)
{
    // The device is added before the first tick, in time for the quiz to start with its sound on.
    desktop.setWaveOutputs(1);
    window.quiz().timer1().tick();
    ASSERT_TRUE(window.quiz().soundOn());
    const QImage onIcon = window.background().copy(0, 0, 45, 30);
    click(10, 10);
    EXPECT_FALSE(window.quiz().soundOn());
    EXPECT_NE(window.background().copy(0, 0, 45, 30), onIcon);
    click(10, 10);
    // The comparison is exact, so no trace of the other icon may remain after two switches.
    EXPECT_EQ(window.background().copy(0, 0, 45, 30), onIcon);
}
