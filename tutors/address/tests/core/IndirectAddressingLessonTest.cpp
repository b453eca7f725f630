/*
 * Plays lesson 6, in which the postman makes three deliveries, knocking at the FSR house and then
 * at the house its value names. The tests tick to known steps and check his place, the knocks, the
 * head scratching and the dog. What Stop does depends on how far the lesson has come: early on it
 * ends the lesson, later it jumps to the closing part at step 212. The last test drives WalkTheDog
 * directly, without the lesson's steps.
 */
#include "AddressFixture.h"

using namespace kivoaddress;
using namespace kivoaddress::testing;
using namespace platform::colours;

namespace {
class IndirectAddressingLesson : public AddressFixture {};
} // namespace

TEST_F(IndirectAddressingLesson, EachDeliveryReadsFsrThenKnocksAtTheHouseItNames)
{
    start(6);
    struct Stop {
        int step; // the stand at the target's door
        int passed;
        bool left;
    };
    // The rows must stay in playing order, since the loop only ticks forward through one run of
    // the lesson.
    const Stop stops[] = {{73, 118, true}, {131, 435, false}, {190, 118, true}};
    for (const Stop& stop : stops) {
        SCOPED_TRACE(stop.step);
        ASSERT_TRUE(tickUntilStep(stop.step));
        // Walking left he ends at or just below the x he passes, walking right just above it; 3
        // pixels is the tolerance either way.
        if (stop.left) {
            EXPECT_LT(m_tutor->street().PostmanX, stop.passed);
            EXPECT_GE(m_tutor->street().PostmanX, stop.passed - 3);
        } else {
            EXPECT_GT(m_tutor->street().PostmanX, stop.passed);
            EXPECT_LE(m_tutor->street().PostmanX, stop.passed + 3);
        }
    }
    ASSERT_TRUE(tickUntilStep(212));
    EXPECT_EQ(m_sound.file("MediaPlayer1"), "bp.wav");
    playToEnd();
    EXPECT_TRUE(state().LessonIdle);
    EXPECT_TRUE(m_text.wrote("If the FSR value = 0, then Indirect Addressing will result in a NOP."));
    EXPECT_TRUE(m_text.wrote("The data from the W Reg was delivered to RAM Adress 1, which is TMR0."));
    EXPECT_EQ(m_sound.playCount("MediaPlayer3"), 3) << "a knock at the FSR house in each delivery";
}

TEST_F(IndirectAddressingLesson, ThePostmanScratchesHisHeadEightFramesAndSkipEndsItAtTheNextFrame)
{
    start(6);
    ASSERT_TRUE(tickUntilStep(60));
    // Eight ticks use up the eight frames, and the step then moves on with the loop flag cleared.
    tick(8);
    EXPECT_EQ(state().LessonStep, 61);
    EXPECT_FALSE(state().InLoop);

    ASSERT_TRUE(tickUntilStep(118));
    // Two frames in, the loop is well short of its eight, so reaching step 119 after one more tick
    // is the work of Skip.
    tick(2);
    engine().NextSBClick();
    tick();
    EXPECT_EQ(state().LessonStep, 119);
    EXPECT_EQ(engine().clock().interval(), 200);
}

TEST_F(IndirectAddressingLesson, StopBeforeStep141EndsFullyAndLaterPlaysTheClosingPart)
{
    start(6);
    ASSERT_TRUE(tickUntilStep(122));
    engine().stopSBClick();
    EXPECT_TRUE(state().LessonIdle);
    EXPECT_EQ(engine().clock().interval(), 100);

    start(6);
    // By step 142 the return point is set, and that is why the same Stop now goes to step 212
    // instead of the idle state.
    ASSERT_TRUE(tickUntilStep(142));
    EXPECT_TRUE(state().ReturnPoint);
    engine().stopSBClick();
    EXPECT_EQ(state().LessonStep, 212);
    playToEnd();
    EXPECT_TRUE(state().LessonIdle);
}

TEST_F(IndirectAddressingLesson, TheDogTrotsDuringTheLastDeliveryAndStopsWithStop)
{
    start(6);
    ASSERT_TRUE(tickUntilStep(180));
    RamStreet& street = m_tutor->street();
    EXPECT_TRUE(street.DogWalking);
    const int x = street.DogX;
    tick(3);
    EXPECT_GT(street.DogX, x);
    engine().stopSBClick();
    EXPECT_EQ(state().LessonStep, 212);
    EXPECT_FALSE(street.DogWalking) << "the dog does not trot across the closing screen";
}

// The dog trots right six laps, stands, waits nine calls, trots back nine laps leaving its dot on the second,
// and stops.
TEST_F(IndirectAddressingLesson, TheDogSceneRunsItsWholeWalkAndStops)
{
    RamStreet& street = m_tutor->street();
    // The walk depends on these counters and the position, so they are zeroed to make the call
    // count and distances below exact.
    street.DogFrame = 0;
    street.DogLaps = 0;
    street.DogX = 0;
    street.DogWalking = true;
    int calls = 0;
    int furthest = 0;
    // The limit of 500 calls keeps a dog that does not stop from hanging the run; the check after
    // the loop tells the two endings apart.
    while (street.DogWalking && calls < 500) {
        street.WalkTheDog();
        furthest = std::max(furthest, street.DogX);
        ++calls;
    }
    EXPECT_FALSE(street.DogWalking);
    EXPECT_EQ(furthest, 2 * (5 + 4 * 5)); // frames 0-4, then five more laps of four
    EXPECT_EQ(pixel(59, 276), Olive);
    // 25 calls right, the stand (2), the wait at frame 7 (10), 4 + 8 x 4 calls back, the stop.
    EXPECT_EQ(calls, 25 + 2 + 10 + 4 + 32 + 1);
    // From 50 he goes back 76 pixels and ends at -26, left of the picture's edge.
    EXPECT_EQ(street.DogX, 50 - 2 * 38);
}
