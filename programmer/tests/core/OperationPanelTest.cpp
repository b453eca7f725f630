/*
 * Drives an OperationPanel against a canvas that records pastes and fills in order, then compares
 * the whole record, so an extra or missing drawing fails as well as a misplaced one. Frames, texts
 * and flood fills leave no trace here. The record only grows, so it is cleared before one step is
 * looked at alone.
 */
#include "programmer/core/OperationPanel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kivoburner {
namespace {

// Writes down each paste and fill as text.
class DrawnCanvas final : public Canvas {
public:
    std::vector<std::string> drawn;

    void paste(const std::string& name, int x, int y) override
    {
        drawn.push_back(name + "@" + std::to_string(x) + "," + std::to_string(y));
    }
    void fill(int left, int, int right, int, Colour) override
    {
        // Only the horizontal span is kept, which is what the bar's length changes: progress 10
        // gives 84-94.
        drawn.push_back("fill " + std::to_string(left) + "-" + std::to_string(right));
    }
    void frame(int, int, int, int, Colour, int) override {}
    void text(int, int, const std::string&, Font, Colour, Colour) override {}
    void textCentred(int, int, int, int, const std::string&, Font, Colour, Colour) override {}
    void floodFill(int, int, Colour, Colour) override {}
};

// The bar is painted only when its length changes; an emptied bar, or a new operation, paints it again.
TEST(OperationPanel, ProgressPaintsOnlyWhatChanged)
{
    DrawnCanvas canvas;
    OperationPanel panel(canvas);
    panel.progress(0);
    panel.progress(10);
    panel.progress(10);
    EXPECT_EQ(canvas.drawn, (std::vector<std::string>{"fill 84-94"}));
    panel.lamp("bar");
    panel.progress(10);
    panel.clearProgress();
    panel.progress(0);
    panel.progress(10);
    // The pasted empty bar and clearProgress each make the panel forget the painted length, so the
    // same 10 paints twice more, while 0 paints nothing.
    EXPECT_EQ(canvas.drawn, (std::vector<std::string>{"fill 84-94", "bar@82,67", "fill 84-94", "fill 84-94"}));
}

TEST(OperationPanel, LampsHaveTheirPlacesAndResetLeavesTheVoltageLampToTheImage)
{
    DrawnCanvas canvas;
    OperationPanel panel(canvas);
    panel.lamp("progon");
    panel.lamp("vhi");
    panel.lamp("nolamp");
    // A name without a place on the panel leaves no entry.
    EXPECT_EQ(canvas.drawn, (std::vector<std::string>{"progon@75,363", "vhi@219,306"}));
    canvas.drawn.clear();
    panel.reset(false);
    EXPECT_EQ(canvas.drawn, (std::vector<std::string>{"bar@82,67", "funca@75,363", "funcb@86,425"}));
    canvas.drawn.clear();
    panel.reset(true);
    EXPECT_EQ(canvas.drawn, (std::vector<std::string>{"bar@82,67", "vmed@219,306", "funca@75,363", "funcb@86,425"}));
}

} // namespace
} // namespace kivoburner
