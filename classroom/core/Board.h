#pragma once

#include "ChalkCanvas.h"
#include "Lessons.h"
#include "OneNumberLesson.h"
#include "ScribblePad.h"
#include "platform/core/Timer.h"

#include <optional>
#include <string>

namespace kivoclass {

// What the board asks of its window and of the link to the simulator.
class BoardHost {
public:
    virtual ~BoardHost() = default;
    // Shows the Scribble Pad modally; true when it was closed with OK.
    virtual bool runEntryDialog() = 0;
    virtual void setInteractiveItemEnabled(bool enabled) = 0;
    virtual void showAnswerButtons(bool shown) = 0;
    virtual void closeWindow() = 0;
    // The simulator's window: brought to the top, then told "done"; nothing when it is not running.
    virtual void answerSimulator() = 0;
};

// Tboardform's logic: the lesson menu, Go and Stop, the lesson script on the lesson clock, interactive answers,
// the lesson requests of the simulator and its "done", Go Home.
class Board {
public:
    Board(ChalkCanvas& canvas, BoardHost& host);

    void FormCreate();
    void chooseLesson(BoardOperation operation);
    void startButClick();
    void stopButClick();
    void Interactive1Click();
    void GoHome1Click();
    void ZSBClick() { answer('0'); }
    void WSBClick() { answer('1'); }
    // The window asks to close; false while the Go Home splash runs.
    bool closeQuery() const { return !m_timer2.enabled(); }
    void FormClose();
    void CopyDataReceived(const std::string& text);

    platform::Timer& timer1() { return m_timer1; }
    platform::Timer& timer2() { return m_timer2; }
    platform::Timer& chalkWait() { return m_chalkWait; }

    ScribblePad& pad() { return m_pad; }
    bool interactiveChecked() const { return m_interactiveChecked; }
    bool lessonClockRunning() const { return m_timer1.enabled() || m_chalkWait.enabled(); }
    bool startedBySimulator() const { return m_startedBySimulator; }
    std::optional<BoardOperation> operation() const { return m_operation; }
    int boardAnswer() const { return m_boardAnswer; }
    int carryBit() const { return m_carryBit; }
    int boardStep() const { return m_boardStep; }
    bool boardSound() const { return m_boardSound; }
    const std::string& digitsA() const { return m_digitsA; }
    const std::string& digitsB() const { return m_digitsB; }
    char expectedDigit() const { return m_expectedDigit; }
    bool awaitingAnswer() const { return m_interactiveRun && !lessonClockRunning() && m_boardStep != 0; }

    // The chalk operations of the lesson scripts.
    void DrawDigit(int stroke, char digit, char colour, int x, int y);
    void SetImageAttributes(char digit, char colour, int x, int y);
    bool MoveToBottom(int limit);
    bool MoveToTop(int limit);
    bool MoveToLeft(int limit);
    bool MoveToRight(int limit);
    void DrawUnderscore(int x);
    void EraseUnderscore(int x);
    void playChalk(const std::string& file);

    // The lesson clock stops for a pupil's answer.
    void stopForAnswer() { m_timer1.setEnabled(false); }
    void setInterval(int ms) { m_timer1.setInterval(ms); }
    bool interactiveRun() const { return m_interactiveRun; }
    void setExpectedDigit(char digit) { m_expectedDigit = digit; }
    void setCarryBit(int bit) { m_carryBit = bit; }
    ChalkCanvas& canvas() { return m_canvas; }
    int chalkX() const { return m_chalkX; }
    int chalkY() const { return m_chalkY; }

private:
    void Timer1Timer();
    void Timer2Timer();
    void firstTick();
    void StartSimulation();
    bool runStep(int step);
    void finishLesson();
    void moveSprite(int dx, int dy);
    void answer(char digit);
    void drawFrame(int x, int top, int bottom);

    void PrepareAddition(int column, int weight);
    bool DoBitManipulation();
    bool subtractionStep(int step);
    bool PerformANDORXOR();
    char CalcOperation(int mask) const;
    void ResetKivoSimWindow();

    ChalkCanvas& m_canvas;
    BoardHost& m_host;
    ScribblePad m_pad;
    platform::Timer m_timer1{50};
    platform::Timer m_timer2{1200};
    platform::Timer m_chalkWait{1};
    OneNumberLesson m_oneNumber;

    bool m_firstTickDone = false;
    bool m_boardSound = false;
    std::string m_playerFile = "CHLK1.WAV";
    std::uint64_t m_chalkStartedAt = 0;
    int m_pendingChalkWait = 0;
    bool m_digitInProgress = false;

    bool m_startedBySimulator = false;
    bool m_autoStart = false;
    bool m_interactiveChecked = false;
    int m_splashStep = 0;

    std::optional<BoardOperation> m_operation;
    bool m_twoNumbers = false;
    bool m_sumLines = false;
    int m_boardStep = 0;
    int m_animStep = 0;
    int m_numberA = 0;
    int m_numberB = 0;
    std::string m_digitsA = "00000000";
    std::string m_digitsB = "00000000";
    int m_boardAnswer = 0;
    int m_savedAnswer = 0;
    int m_columnX = 0;
    int m_columnSum = 0;
    int m_columnCarry = 0;
    int m_carryBit = 0;
    char m_expectedDigit = '0';
    bool m_interactiveRun = false;
    bool m_carryQuestion = false;
    bool m_answerRight = false;
    bool m_complementRow = false;
    bool m_lastColumn = false;
    std::string m_headingSlot;

    int m_chalkX = 100;
    int m_chalkY = 100;
    static constexpr int kChalkStep = 8;
};

} // namespace kivoclass
