#include "AddressFixture.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <sstream>

using namespace kivoaddress;
using kivoaddress::testing::AddressFixture;

namespace {

// The screen lays a row of digits out at a fixed pitch, a space half of it (six tenths of the em at the lessons'
// point size, 96 dpi): a digit written over another covers it only when both stand on the same column.
int pitchFor(int points)
{
    const int pixels = (points * 96 + 36) / 72;
    return (pixels * 6 + 5) / 10;
}

bool isDigitRow(const std::string& text)
{
    return std::any_of(text.begin(), text.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }) &&
           std::all_of(text.begin(), text.end(),
                       [](char c) { return c == ' ' || std::isdigit(static_cast<unsigned char>(c)); });
}

struct Cell {
    int left;
    int pitch;
    // Where the fake painter drew this digit, and in what colour: gone from there, the digit was wiped.
    int sampleX;
    int sampleY;
    platform::Rgb colour;
};

// The digits a lesson has on the screen, row by row, as it writes them: each write takes the place of what it
// covers, a digit wiped by a fill or a picture is forgotten, and a digit that half covers another is reported.
class DigitRows {
public:
    // The writes of one tick, after the tick drew them on the canvas.
    void tick(const std::vector<tutors::testing::FakeTextPainter::Written>& writes, const platform::Raster& canvas,
              std::vector<std::string>& faults)
    {
        for (auto& [key, row] : m_rows) {
            std::erase_if(row, [&](const Cell& c) {
                const bool covered = std::any_of(writes.begin(), writes.end(), [&](const auto& w) {
                    return w.y == key.first && w.x < c.left + c.pitch && span(w) > c.left;
                });
                return !covered && canvas.pixel(c.sampleX, c.sampleY) != c.colour;
            });
        }
        for (const auto& w : writes) {
            write(w, faults);
        }
    }

private:
    static int span(const tutors::testing::FakeTextPainter::Written& w)
    {
        return w.x + static_cast<int>(w.text.size()) * pitchFor(w.style.size);
    }

    void write(const tutors::testing::FakeTextPainter::Written& w, std::vector<std::string>& faults)
    {
        std::vector<Cell>& row = m_rows[{w.y, w.style.size}];
        if (!isDigitRow(w.text) || w.style.colour == platform::colours::Black) {
            std::erase_if(row, [&](const Cell& c) { return c.left < span(w) && c.left + c.pitch > w.x; });
            return;
        }
        const int pitch = pitchFor(w.style.size);
        const int fakeCell = tutors::testing::FakeTextPainter::cellWidth(w.style.size);
        int x = w.x;
        for (std::size_t i = 0; i < w.text.size(); ++i) {
            if (w.text[i] == ' ') {
                x += pitch / 2;
                continue;
            }
            for (const Cell& old : row) {
                if (old.left != x && old.left < x + pitch && old.left + old.pitch > x) {
                    std::ostringstream fault;
                    fault << "\"" << w.text << "\" at (" << w.x << ", " << w.y << ") puts a digit at x " << x
                          << " over one at x " << old.left;
                    faults.push_back(fault.str());
                }
            }
            std::erase_if(row, [&](const Cell& old) { return old.left < x + pitch && old.left + old.pitch > x; });
            row.push_back({x, pitch, w.x + static_cast<int>(i) * fakeCell + fakeCell / 2, w.y + 4, w.style.colour});
            x += pitch;
        }
    }

    std::map<std::pair<int, int>, std::vector<Cell>> m_rows;
};

class DigitColumnsTest : public AddressFixture {};

} // namespace

// Every lesson, played with OK pressed whenever it waits: each digit it writes into a row of digits already on
// the screen stands on that row's column, so no seam or stray dot of the earlier digit shows.
TEST_F(DigitColumnsTest, EveryDigitWrittenIntoARowStandsOnItsColumn)
{
    for (int lessonNo = 1; lessonNo <= AddressTutor::kLessonCount; ++lessonNo) {
        SCOPED_TRACE(::testing::Message() << "lesson " << lessonNo);
        std::size_t processed = m_text.written().size();
        DigitRows rows;
        std::vector<std::string> faults;
        const auto playTick = [&] {
            tick();
            const auto& written = m_text.written();
            std::vector<tutors::testing::FakeTextPainter::Written> writes;
            for (; processed < written.size(); ++processed) {
                if (written[processed].y < 390) { // the narration box is written line by line, not into rows
                    writes.push_back(written[processed]);
                }
            }
            rows.tick(writes, engine().canvas(), faults);
        };
        start(lessonNo);
        int presses = 0;
        int resting = 0;
        int step = -1;
        for (int ticks = 0; ticks < 100000 && !state().LessonIdle; ++ticks) {
            if (++resting == 300) { // a user waits, then presses OK, or Stop when there is no OK
                resting = 0;
                if (m_tutor->OKButt.shown() && m_tutor->OKButt.enabled && ++presses < 30) {
                    m_tutor->OKButtClick();
                } else {
                    engine().stopSBClick();
                }
            }
            playTick();
            if (state().LessonStep != step) {
                step = state().LessonStep;
                resting = 0;
            }
        }
        for (const std::string& fault : faults) {
            ADD_FAILURE() << fault;
        }
    }
}
