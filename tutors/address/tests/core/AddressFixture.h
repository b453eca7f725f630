#pragma once

#include "tutors/address/core/AddressPictures.h"
#include "tutors/address/core/AddressTutor.h"

#include "tutors/engine/testing/TutorFixture.h"

#include <algorithm>
#include <string>
#include <vector>

namespace kivoaddress::testing {

// KivoAddress's tutor on fake ports, with every picture at its size, created and past its first tick.
class AddressFixture : public tutors::testing::TutorFixture<AddressTutor, addressPictureSizes> {
protected:
    // Ticks until the lesson reaches the step (at most `limit` ticks); false when it never does.
    bool tickUntilStep(int step, int limit = 20000)
    {
        for (int i = 0; i < limit && state().LessonStep != step; ++i) {
            tick();
        }
        return state().LessonStep == step;
    }

    // Plays until the lesson ends, at most `limit` ticks; returns the ticks played.
    int playToEnd(int limit = 20000)
    {
        int ticks = 0;
        for (; ticks < limit && !state().LessonIdle; ++ticks) {
            tick();
        }
        return ticks;
    }

    // Presses OK whenever it is in sight and enabled, a tick between presses, until the lesson reaches the step
    // (at most `limit` ticks); false when it never does.
    bool okUntilStep(int step, int limit = 50000)
    {
        for (int i = 0; i < limit && state().LessonStep != step; ++i) {
            if (m_tutor->OKButt.shown() && m_tutor->OKButt.enabled) {
                m_tutor->OKButtClick();
                if (state().LessonStep == step) {
                    break;
                }
            }
            tick();
        }
        return state().LessonStep == step;
    }

    // The narration lines written so far, in order.
    std::vector<std::string> narration() const
    {
        std::vector<std::string> lines;
        for (const auto& written : m_text.written()) {
            if (written.y >= 390) {
                lines.push_back(written.text);
            }
        }
        return lines;
    }

    bool narrated(const std::string& line) const
    {
        const std::vector<std::string> lines = narration();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }

    // The last text written at the place, and its colour; empty and a colour no text has when none was.
    std::string lastTextAt(int x, int y) const
    {
        const auto* last = lastAt(x, y);
        return last ? last->text : std::string{};
    }
    platform::Rgb lastColourAt(int x, int y) const
    {
        const auto* last = lastAt(x, y);
        return last ? last->style.colour : 0x123456;
    }
};

} // namespace kivoaddress::testing
