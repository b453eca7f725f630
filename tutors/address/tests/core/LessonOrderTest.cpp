#include "AddressFixture.h"

#include "platform/core/Random.h"

#include <algorithm>
#include <array>
#include <map>
#include <tuple>

using namespace kivoaddress;
using namespace kivoaddress::testing;
using namespace platform::colours;

namespace {

// Steps of a listing the user presses OK for before pressing Stop.
constexpr int kPressesBeforeStop = 80;
constexpr int kSkipped = 0; // lesson 11 with Skip to interactive right after Start

// What a lesson showed: every text written, where and in which colour, and the last picture.
struct Result {
    std::vector<std::tuple<int, int, std::string, platform::Rgb>> texts;
    std::vector<platform::Rgb> picture;
    bool operator==(const Result&) const = default;
};

class LessonOrder : public AddressFixture {
protected:
    void freshTutor()
    {
        m_tutor = std::make_unique<AddressTutor>(tutors::EnginePorts{m_text, m_pictures, m_sound});
        engine().FormCreate();
        engine().clock().tick();
    }

    // Plays the lesson to its end with the same random numbers each time, as a user who presses OK whenever it
    // can (typing PCLATH 00000001 into the box lesson 11 shows) and Stop after every 80 steps of a listing.
    Result play(int lesson)
    {
        platform::Random::program().seed(36);
        m_text.clear();
        start(lesson == kSkipped ? 11 : lesson);
        if (lesson == kSkipped) {
            engine().SkipSBClick();
        }
        int presses = 0;
        for (int i = 0; i < 100000 && !state().LessonIdle; ++i) {
            if (m_tutor->OKButt.shown() && m_tutor->OKButt.enabled) {
                if (m_tutor->PCLAEdit.shown()) {
                    m_tutor->PCLAEdit.text = "00000001";
                }
                const int before = state().LessonStep;
                m_tutor->OKButtClick();
                if (state().LessonStep != before && ++presses == kPressesBeforeStop) {
                    presses = 0;
                    engine().stopSBClick();
                }
            }
            tick();
        }
        EXPECT_TRUE(state().LessonIdle);
        Result result;
        for (const auto& w : m_text.written()) {
            result.texts.emplace_back(w.x, w.y, w.text, w.style.colour);
        }
        const platform::Raster& bg = engine().canvas();
        for (int y = 0; y < bg.height(); ++y) {
            for (int x = 0; x < bg.width(); ++x) {
                result.picture.push_back(bg.pixel(x, y));
            }
        }
        return result;
    }
};

} // namespace

// Lessons 9, 10 and 11 share no state: played in any order, each shows what it shows when it is the first lesson
// played, and so does lesson 11 entered by Skip to interactive after them (Count cleared at Loop1).
TEST_F(LessonOrder, LessonsNineTenAndElevenPlayTheSameInEveryOrder)
{
    std::map<int, Result> alone;
    for (int lesson : {9, 10, 11, kSkipped}) {
        freshTutor();
        alone[lesson] = play(lesson);
    }
    std::array<int, 3> order{9, 10, 11};
    do {
        SCOPED_TRACE(::testing::Message() << order[0] << ", " << order[1] << ", " << order[2]);
        freshTutor();
        for (int lesson : order) {
            EXPECT_TRUE(play(lesson) == alone[lesson]) << "lesson " << lesson;
        }
        EXPECT_TRUE(play(kSkipped) == alone[kSkipped]) << "lesson 11 from Skip to interactive";
    } while (std::next_permutation(order.begin(), order.end()));
}

TEST_F(LessonOrder, SkipToInteractiveAfterTheCallListingStartsLesson11AtLoop1WithCountCleared)
{
    start(9);
    ASSERT_TRUE(tickUntilStep(82));
    engine().stopSBClick();
    ASSERT_TRUE(okUntilStep(181));
    ASSERT_EQ(m_tutor->values().CountValue, 86);
    engine().ListBoxDropDown();
    start(11);
    EXPECT_EQ(m_tutor->values().CountValue, 0);
    EXPECT_EQ(m_tutor->values().LoopTest, 0);
    engine().SkipSBClick();
    ASSERT_TRUE(tickUntilStep(119));
    tick();
    m_tutor->PCLAEdit.text = "00000001";
    m_tutor->OKButtClick();
    tick();
    EXPECT_EQ(state().LessonStep, 27) << "Loop1";
}

TEST_F(LessonOrder, Lesson11sCountWrapsAsAnEightBitRegister)
{
    start(11);
    ASSERT_TRUE(okUntilStep(93));
    m_tutor->values().CountValue = 255;
    tick();
    EXPECT_EQ(m_tutor->values().CountValue, 0);
    EXPECT_EQ(lastTextAt(300, 145), "Count = 0  ");
}
