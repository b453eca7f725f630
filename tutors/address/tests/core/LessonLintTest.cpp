#include "AddressFixture.h"

#include <algorithm>
#include <map>
#include <set>
#include <vector>

using namespace kivoaddress;
using namespace kivoaddress::testing;

namespace {

// The longest narration line a box holds: 92 characters of the tutors' font fit its 604 pixels.
constexpr std::size_t kLongestNarration = 92;
// No wait of a lesson lasts this many ticks on one step.
constexpr int kRestBeforeStop = 2000;
// Ticks the user takes before an entry, and before a press of OK that only steps a listing.
constexpr int kThinking = 30;
constexpr int kStepping = 2;
// Presses of OK that step a listing before the user presses Stop: lesson 11 needs ten passes of its loop.
int pressesBeforeStop(int lessonNo)
{
    return lessonNo == 11 ? 700 : 60;
}

// What the user types into the entry boxes each time OK waits for an entry: RP0, then the 7 address bits.
struct Entry {
    const char* rp0;
    const char* address;
    const char* fsr = "";
};
const std::map<int, std::vector<Entry>> kEntries{
    {5, {{"0", "0000101"}, {"1", "0000101"}, {"0", "0000000"}}}, // lower road, upper road, refused
    // Left and right of the FSR house, the FSR house, the upper road, another page, refused.
    {7,
     {{"", "", "00000001"},
      {"", "", "00000110"},
      {"", "", "00000100"},
      {"", "", "10000001"},
      {"", "", "00001100"},
      {"", "", "00000000"}}},
};
// What the user types into the PCLATH box each time a lesson shows it: no page bits, page 2, page 3, then the
// table's page with PCLATH bits 4-3 set, from then on.
const std::map<int, std::vector<const char*>> kPclathEntries{
    {11, {"00000000", "00000010", "11111111", "00001001"}},
};

class LessonLint : public AddressFixture {
protected:
    // Plays the lesson to its full stop as a user who types the lesson's entries and presses OK while OK waits,
    // presses Stop once the lesson rests with nothing left to enter, and Skip to interactive at `skipAt` (-1:
    // never). Adds the steps it passed to `visited`.
    void play(int lessonNo, int skipAt, std::set<int>& visited)
    {
        start(lessonNo);
        const auto entries = kEntries.find(lessonNo);
        const auto pclath = kPclathEntries.find(lessonNo);
        std::size_t entered = 0;
        std::size_t pclathEntered = 0;
        int presses = 0;
        int resting = 0;
        int last = -1;
        for (int ticks = 0; ticks < 100000 && !state().LessonIdle; ++ticks) {
            if (ticks == skipAt) {
                engine().SkipSBClick();
            }
            if (resting == kThinking && m_tutor->OKButt.shown() && m_tutor->OKButt.enabled &&
                entries != kEntries.end() && entered < entries->second.size()) {
                m_tutor->StatEdit.text = entries->second[entered].rp0;
                m_tutor->InsEdit.text = entries->second[entered].address;
                m_tutor->FSREdit.text = entries->second[entered].fsr;
                ++entered;
                m_tutor->OKButtClick();
            } else if (resting == kStepping && m_tutor->OKButt.shown() && m_tutor->OKButt.enabled &&
                       entries == kEntries.end()) {
                if (m_tutor->PCLAEdit.shown() && pclath != kPclathEntries.end()) {
                    const std::vector<const char*>& typed = pclath->second;
                    m_tutor->PCLAEdit.text = typed[std::min(pclathEntered++, typed.size() - 1)];
                }
                m_tutor->OKButtClick();
                if (++presses == pressesBeforeStop(lessonNo)) {
                    presses = 0;
                    engine().stopSBClick();
                }
            }
            if (++resting == kRestBeforeStop) {
                engine().stopSBClick();
            }
            if (state().LessonStep != last) {
                last = state().LessonStep;
                visited.insert(last);
                resting = 0;
            }
            tick();
        }
        EXPECT_TRUE(state().LessonIdle) << "still at step " << state().LessonStep;
    }
};

} // namespace

// Every lesson has a script, reaches its full stop, reaching no undefined step and jumping to no missing one;
// played plainly and with Skip to interactive it passes every step it has; and its narration fits the box.
TEST_F(LessonLint, EveryScriptEndsVisitsItsStepsAndItsNarrationFits)
{
    for (int lessonNo = 1; lessonNo <= AddressTutor::kLessonCount; ++lessonNo) {
        const tutors::LessonEntry* lesson = engine().lesson(lessonNo);
        ASSERT_NE(lesson, nullptr);
        SCOPED_TRACE(lesson->listText);
        ASSERT_NE(lesson->script, nullptr) << "every lesson plays";
        m_text.clear();
        std::set<int> visited;
        play(lessonNo, -1, visited);
        play(lessonNo, 50, visited);
        EXPECT_TRUE(engine().faults().empty()) << engine().faults().front();
        for (int step : lesson->script->steps()) {
            EXPECT_TRUE(visited.count(step)) << "step " << step;
        }
        for (const auto& written : m_text.written()) {
            if (written.y >= 390) {
                EXPECT_LE(written.text.size(), kLongestNarration) << written.text;
            }
        }
    }
}
