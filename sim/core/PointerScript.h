#pragma once

#include <string>
#include <utility>
#include <vector>

namespace kivosim {

// The tutorials' highlight script, played every 300 ms: blinking STATUS (or INTCON) bits on the overlay,
// the result label, and the Stack and PC panels.
class PointerScript {
public:
    enum class PanelColour { White, Yellow, Lime };

    // A step starts a script position.
    void start(int position);
    void stop() { m_running = false; }
    bool running() const { return m_running; }
    // One 300 ms tick; result: the tutorial's result for positions 8 to 10.
    void tick(int result);

    int PointerStep() const { return m_step; }
    int BlinkCount() const { return m_blinks; }
    // The overlay's digits and the x ranges last erased (white) over them.
    const std::string& overlay() const { return m_overlay; }
    const std::vector<std::pair<int, int>>& erased() const { return m_erased; }
    void setOverlay(const std::string& digits);
    const std::string& resultText() const { return m_result; }
    bool resultYellow() const { return m_resultYellow; }
    PanelColour stackColour() const { return m_stack; }
    PanelColour pcColour() const { return m_pc; }
    void whitePanels();

private:
    void blinkPanel(PanelColour& panel, PanelColour on);

    int m_step = 0;
    int m_blinks = 0;
    bool m_running = false;
    std::string m_overlay = "00000000";
    std::vector<std::pair<int, int>> m_erased;
    std::string m_result;
    bool m_resultYellow = false;
    PanelColour m_stack = PanelColour::White;
    PanelColour m_pc = PanelColour::White;
};

} // namespace kivosim
