// The body of a link message to KivoClass (a lesson request from the simulators), as the board takes it past the
// message's frame: the request starts its lesson, which then runs for a bounded number of clock ticks.
#include "FuzzSupport.h"
#include "classroom/core/Board.h"

namespace {

class NoChalk final : public kivoclass::ChalkCanvas {
public:
    void loadPictures() override {}
    void CleanBackground() override {}
    void DrawImage(const std::string&, int, int) override {}
    void beginSprite(const std::string&, const std::string&, int, int, bool) override {}
    void MoveImage(int, int, int, int) override {}
    void EraseImage(int, int) override {}
    void DrawRectangle(int, int, int, bool) override {}
    void EraseRectangle(int, int, int) override {}
    void drawUnderscore(int, int, bool) override {}
    void drawChalkLine(int) override {}
    void restoreCleanBoard(int, int, int, int) override {}
    void showBuffer() override {}
};

class QuietHost final : public kivoclass::BoardHost {
public:
    bool runEntryDialog() override { return false; }
    void setInteractiveItemEnabled(bool) override {}
    void showAnswerButtons(bool) override {}
    void closeWindow() override {}
    void answerSimulator() override {}
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    NoChalk canvas;
    QuietHost host;
    kivoclass::Board board(canvas, host);
    // The first clock tick readies the board, as after FormCreate (which would change the current folder).
    board.timer1().setEnabled(true);
    board.timer1().tick();
    board.CopyDataReceived(kivofuzz::textOf(data, size));
    for (int tick = 0; tick < 20000 && board.lessonClockRunning(); ++tick) {
        if (board.chalkWait().enabled()) {
            board.chalkWait().tick();
        } else {
            board.timer1().tick();
        }
    }
    board.stopButClick();
    return 0;
}
