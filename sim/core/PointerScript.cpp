/*
 * Plays short highlight scripts, one step per tick. start() picks a position, and tick() acts on
 * the step and moves it on, jumping back until the shared blink count reaches kBlinks. Most
 * positions are pairs, an erasing step and a writing step, taken from a table.
 */
#include "sim/core/PointerScript.h"

#include <array>

namespace kivosim {

namespace {

constexpr int kBlinks = 8;

struct BlinkPair {
    int first; // erasing position; the writing position follows it
    std::vector<std::pair<int, int>> erase;
    const char* pattern;
};

const std::array<BlinkPair, 11>& blinkPairs()
{
    static const std::array<BlinkPair, 11> pairs{{
        {0, {{40, 65}}, "00000000"},
        {2, {{41, 49}}, "00000100"},
        {4, {{57, 65}}, "00000001"},
        {6, {{49, 57}}, "00000010"},
        {11, {{41, 49}}, "00000000"},
        {13, {{1, 9}}, "10000000"},
        {15, {{1, 9}}, "00000000"},
        {17, {{24, 40}}, "00010000"},
        {19, {{49, 57}}, "00000000"},
        {21, {{41, 49}, {57, 65}}, "00000101"},
        {23, {{57, 65}}, "00000000"},
    }};
    return pairs;
}

} // namespace

void PointerScript::start(int position)
{
    m_step = position;
    m_blinks = 0;
    m_running = true;
    m_resultYellow = false; // a result blinks in its fresh colour each time
}

void PointerScript::setOverlay(const std::string& digits)
{
    m_overlay = digits;
    m_erased.clear();
}

void PointerScript::whitePanels()
{
    m_stack = m_pc = PanelColour::White;
}

// Colours the panel on even counts and whitens it on odd ones. The count of 8 is even, so the last
// tick leaves it white.
void PointerScript::blinkPanel(PanelColour& panel, PanelColour on)
{
    panel = m_blinks % 2 == 0 ? on : PanelColour::White;
    ++m_blinks;
    if (m_blinks >= kBlinks) {
        m_running = false; // it ends white
    }
}

void PointerScript::tick(int result)
{
    if (!m_running) {
        return;
    }
    switch (m_step) {
    case 8:
        m_result.clear();
        break;
    case 9:
        m_result = std::to_string(result);
        if (++m_blinks < kBlinks) {
            // The increment at the end turns 7 into 8, so clearing and writing repeat. After the
            // eighth round step 10 shows the low byte: a result of 300 ends as 44.
            m_step = 7;
        }
        break;
    case 10:
        m_running = false;
        m_resultYellow = true;
        m_result = std::to_string(result % 256);
        break;
    case 25:
        blinkPanel(m_stack, PanelColour::Yellow);
        // Returning skips the increment; otherwise the Stack panel's blink would run on into the
        // PC panel's.
        return;
    case 26:
        blinkPanel(m_pc, PanelColour::Lime);
        return;
    default:
        for (const BlinkPair& pair : blinkPairs()) {
            if (m_step == pair.first) {
                m_erased = pair.erase;
                break;
            }
            if (m_step == pair.first + 1) {
                setOverlay(pair.pattern);
                if (++m_blinks < kBlinks) {
                    // One less than the erasing step, because the increment below follows. Eight
                    // rounds take 16 ticks, or 4.8 s at 300 ms.
                    m_step = pair.first - 1;
                } else {
                    m_running = false;
                }
                break;
            }
        }
        break;
    }
    ++m_step;
}

} // namespace kivosim
